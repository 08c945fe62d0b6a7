/*
 * Fetches the list of server environments from a storage address and works out which one this
 * build should use. The loader gets and parses the list first, and a failure there ends the load.
 * Without a forced name it then reads small files named after the build tag, whose text is either
 * an environment name or the address of a required update. The result carries the list with an
 * optional name, or the list with an update address. Parsing is all or nothing: one malformed
 * entry rejects the whole list.
 */
#include "boot/environment_config.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "boot/address_policy.h"
#include "engine/platform/system_info.h"
#include "foundation/http/web_request_client.h"
#include "foundation/logging/build_info.h"
#include "metagame/client/online/matchmaking_online.h"

namespace orvo {
namespace {

constexpr const char* kLocalServicesUrl = "http://127.0.0.1:7480/";
// Longer than the 10 seconds that BootServices allows by default for a whole environment attempt.
constexpr double kRequestSeconds = 30;

// A missing or null field becomes an empty text, while a wrong type or an overlong text throws
// with the entry's index. The length is counted in bytes, so a non-ASCII letter uses up more than
// one.
std::string Field(const nlohmann::json& entry, const char* name, std::size_t index) {
    auto found = entry.find(name);
    if (found == entry.end() || found->is_null()) {
        return {};
    }
    if (!found->is_string()) {
        throw EnvironmentConfigError("Environment " + std::to_string(index) + ": " + name + " is not a text");
    }
    std::string text = found->get<std::string>();
    if (text.size() > EnvironmentConfig::kMaxFieldChars) {
        throw EnvironmentConfigError("Environment " + std::to_string(index) + ": " + name +
                                     " is longer than " + std::to_string(EnvironmentConfig::kMaxFieldChars) +
                                     " characters");
    }
    return text;
}

std::vector<std::string> Filters(const nlohmann::json& entry, std::size_t index) {
    std::vector<std::string> filters;
    auto found = entry.find("ExceptionsFilter");
    // An empty text stands for no filter (the local services write one).
    if (found == entry.end() || found->is_null() ||
        (found->is_string() && found->get<std::string>().empty())) {
        return filters;
    }
    if (!found->is_array() || found->size() > EnvironmentConfig::kMaxFilters) {
        throw EnvironmentConfigError("Environment " + std::to_string(index) +
                                     ": ExceptionsFilter is not a list of at most " +
                                     std::to_string(EnvironmentConfig::kMaxFilters) + " texts");
    }
    for (const nlohmann::json& filter : *found) {
        if (!filter.is_string() || filter.get<std::string>().size() > EnvironmentConfig::kMaxFieldChars) {
            throw EnvironmentConfigError("Environment " + std::to_string(index) +
                                         ": an ExceptionsFilter entry is not a text of at most " +
                                         std::to_string(EnvironmentConfig::kMaxFieldChars) + " characters");
        }
        filters.push_back(filter.get<std::string>());
    }
    return filters;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text
// cannot loop. In "x/[Platform]/y" with "abc" the match is at 2 and the next search starts at 5.
// The searched text must not be empty, since it would match at every step.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

bool ContainsLocal(const std::string& name) {
    std::string lower = name;
    // Taking each character as unsigned matters: std::tolower is undefined for negative values,
    // which non-ASCII bytes can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("local") != std::string::npos;
}

/// Fetches one build-tag file; none when it is missing or the request failed.
Task<std::optional<std::string>> FetchTagFile(WebRequestClient& client, std::string url) {
    // The client is held by reference across this wait, so the caller must keep it alive; Load
    // does so with its shared pointer.
    WebRequestResponse response = co_await client.GetAsync(std::move(url));
    if (response.Result() != ResultType::Success || !response.IsSuccessStatusCode()) {
        co_return std::nullopt;
    }
    co_return BuildInfo::Trimmed(response.Text());
}

EnvLoadResult UpdateResult(std::vector<EnvSettings> list, const std::string& address,
                           const std::string& platform) {
    return EnvLoadResult{EnvironmentConfig(std::move(list)), std::nullopt,
                         ReplaceAll(address, "[Platform]", platform)};
}

}  // namespace

// Matches the exact letter case and returns the first of several equal names. The pointer leads
// into this object's own list, so it must not outlive the object.
const EnvSettings* EnvironmentConfig::Find(const std::string& name) const {
    for (const EnvSettings& environment : _environments) {
        if (environment.Name == name) {
            return &environment;
        }
    }
    return nullptr;
}

std::vector<EnvSettings> EnvironmentConfig::ParseList(const std::string& body) {
    nlohmann::json list;
    try {
        list = nlohmann::json::parse(body, nullptr, true, false);
    } catch (const nlohmann::json::exception& error) {
        throw EnvironmentConfigError(std::string("Environments.json is not JSON: ") + error.what());
    }
    std::vector<EnvSettings> environments;
    // A body of JSON null counts as an empty list, whereas an empty body has already failed in the
    // parser.
    if (list.is_null()) {
        return environments;
    }
    if (!list.is_array()) {
        throw EnvironmentConfigError("Environments.json is not a list of environments");
    }
    if (list.size() > kMaxEnvironments) {
        throw EnvironmentConfigError("Environments.json lists more than " + std::to_string(kMaxEnvironments) +
                                     " environments");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        if (!entry.is_object()) {
            throw EnvironmentConfigError("Environment " + std::to_string(i) + " is not an object");
        }
        environments.push_back(EnvSettings{Field(entry, "Name", i), Field(entry, "BaseUrl", i),
                                           Field(entry, "StorageBaseUrl", i),
                                           Field(entry, "MaintenanceMessage", i), Filters(entry, i)});
    }
    return environments;
}

// File names are appended directly to this address, hence the closing slash.
std::string EnvironmentSource::BASE_URL() {
    std::string address = Environment::Get("ORVO_ENV_URL").value_or(kLocalServicesUrl);
    if (address.empty() || address.back() != '/') {
        address += '/';
    }
    return address;
}

// The client stays unset here, so Load creates one. Being inEditor changes two things there: a
// build tag without a dot gets the "_editor" suffix, and environments with "local" in their name
// stay in the list.
EnvironmentSource EnvironmentSource::ForThisBuild() {
    EnvironmentSource source;
    source.baseUrl = BASE_URL();
    source.buildTag = BuildInfo::GetBuildInfo();
    // A storage on this machine is a development set-up: its "local" environments are the ones it serves.
    source.inEditor = AddressPolicy::IsLoopbackHost(AddressPolicy::HostOf(source.baseUrl));
    return source;
}

Task<EnvLoadResult> EnvironmentLoader::Load(std::optional<std::string> envByBuildTag,
                                            EnvironmentSource source) {
    AddressPolicy::CheckServerAddress(source.baseUrl, "environment storage");
    std::shared_ptr<WebRequestClient> client =
        source.client ? source.client : WebRequestClient::CreateWebRequestClient();
    client->SetTimeout(WebRequestClient::Seconds(kRequestSeconds));
    client->SetMaxResponseBytes(EnvironmentConfig::kMaxListBytes);
    // 1: the list; any failure ends the load.
    WebRequestResponse listResponse =
        co_await client->GetAsync(source.baseUrl + EnvironmentConfig::kListFile);
    if (listResponse.Result() == ResultType::ConnectionError) {
        // No answer at all: the player's connection (or the storage) is down, which the connection screen
        // says.
        throw TimeoutException("Please check internet connection (" +
                               listResponse.ReasonPhrase().value_or("no answer") + ")");
    }
    listResponse.EnsureSuccessStatusCode();
    std::vector<EnvSettings> list = EnvironmentConfig::ParseList(listResponse.Text());
    // A copy, so that lookups by name still see the full list after entries are removed from the
    // other one.
    EnvironmentConfig config(list);

    std::optional<std::string> name = envByBuildTag;
    // A forced name skips the tag files, and with them the check for a required update.
    if (!name) {
        // 2: the build tag's own file, then its family's.
        client->SetMaxResponseBytes(EnvironmentConfig::kMaxTagFileBytes);
        const std::string& tag = source.buildTag;
        const std::size_t dot = tag.rfind('.');
        // The tag "1.2.main" asks for "1.2.main.config" and then, if needed, "main.config". The
        // tag "main" has no family: it asks once, for "main_editor.config" in the editor and
        // "main.config" elsewhere.
        std::string first = tag;
        if (source.inEditor && dot == std::string::npos) {
            first += "_editor";
        }
        name = co_await FetchTagFile(*client, source.baseUrl + first + ".config");
        // Has to come before the name lookup, because here the file's text is an address and not
        // an environment name.
        if (name && EnvironmentConfig::CheckForRequiredUpdate(*name)) {
            co_return UpdateResult(std::move(list), *name, source.platformName);
        }
        const std::string fallback = dot == std::string::npos ? tag : tag.substr(dot + 1);
        // The family's file is asked for only when the first file gave no listed name. A tag that
        // ends in a dot has an empty family and is skipped.
        if (!(name && config.Find(*name)) && !fallback.empty() && fallback != tag) {
            if (std::optional<std::string> family =
                    co_await FetchTagFile(*client, source.baseUrl + fallback + ".config")) {
                name = family;
                if (EnvironmentConfig::CheckForRequiredUpdate(*name)) {
                    co_return UpdateResult(std::move(list), *name, source.platformName);
                }
            }
        }
    }
    // 3: a name the list lacks is none, except the built-in offline environment.
    if (name && *name != EnvironmentConfig::kOfflineName && !config.Find(*name)) {
        name.reset();
    }
    // 4: development environments only inside the editor.
    if (!source.inEditor) {
        std::erase_if(list, [](const EnvSettings& environment) { return ContainsLocal(environment.Name); });
    }
    co_return EnvLoadResult{EnvironmentConfig(std::move(list)), name, std::nullopt};
}

// Sends no request and completes at once with an empty list. It takes the same argument as the
// loadEnvironments function of BootServices, so it can be used there, but ignores the forced name.
Task<EnvLoadResult> EnvironmentLoader::OfflineOnly(std::optional<std::string>) {
    return Task<EnvLoadResult>::FromResult(
        EnvLoadResult{EnvironmentConfig(), std::string(EnvironmentConfig::kOfflineName), std::nullopt});
}

}  // namespace orvo
