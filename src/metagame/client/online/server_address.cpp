/*
 * Picks a server address by building two tagged variants of the base address and asking each
 * whether it is live. The plain base address is the fallback when neither answers with success.
 */
#include "metagame/client/online/server_address.h"

#include <algorithm>

#include "foundation/http/web_request_client.h"

namespace orvo::MetagameServerBaseUrlResolver {
namespace {

void EraseAll(std::string& text, const std::string& what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.erase(at, what.size());
    }
}

/// An address given as digits and dots has no host label a deployment could be named by.
bool IsIpv4Literal(const std::string& baseUrl) {
    std::string host = baseUrl;
    EraseAll(host, "https://");
    EraseAll(host, "http://");
    // The host ends at the first colon or slash, so a port or path does not hide the digits; with
    // neither, the whole text is the host.
    host = host.substr(0, host.find_first_of(":/"));
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

}  // namespace

std::string PatchURL(const std::string& baseUrl, const std::string& buildTag, const std::string& delim) {
    std::string tag = buildTag;
    // A dot in the tag would split the host label in two. With tag 1.4 and delimiter "--", the
    // first label "meta" becomes "meta--1-4".
    std::replace(tag.begin(), tag.end(), '.', '-');
    // An address that names no scheme comes out with http.
    const std::string scheme = baseUrl.rfind("https", 0) == 0 ? "https://" : "http://";
    std::string rest = baseUrl;
    EraseAll(rest, "https://");
    EraseAll(rest, "http://");
    const std::size_t dot = rest.find('.');
    if (dot == std::string::npos) {
        return scheme + rest + delim + tag;
    }
    return scheme + rest.substr(0, dot) + delim + tag + rest.substr(dot);
}

Task<std::string> SelectBaseUrl(std::string baseUrlForEnv, std::string buildTag) {
    if (baseUrlForEnv.find("localhost") != std::string::npos || IsIpv4Literal(baseUrlForEnv)) {
        co_return baseUrlForEnv;
    }
    const std::string label = PatchURL(baseUrlForEnv, buildTag, "---");
    const std::string suffix = PatchURL(baseUrlForEnv, buildTag, "--");
    auto client = WebRequestClient::CreateWebRequestClient();
    client->SetTimeout(std::chrono::seconds(60));
    client->SetMaxResponseBytes(4096);
    Task<WebRequestResponse> labelProbe = client->GetAsync(label + "/live");
    Task<WebRequestResponse> suffixProbe = client->GetAsync(suffix + "/live");
    // The order of the awaits is the order of preference: the "---" variant wins even when the
    // other one answers sooner.
    if ((co_await labelProbe).IsSuccessStatusCode()) {
        co_return label;
    }
    if ((co_await suffixProbe).IsSuccessStatusCode()) {
        co_return suffix;
    }
    co_return baseUrlForEnv;
}

}  // namespace orvo::MetagameServerBaseUrlResolver
