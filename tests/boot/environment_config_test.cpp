// The environment files: the list, the build tag's file and its family's fallback, forced names, update
// addresses and the addresses the client accepts.
#include "boot/address_policy.h"
#include "boot/environment_config.h"
#include "boot_fakes.h"
#include "foundation/http/web_request_client.h"

namespace orvo::test {
namespace {

// File names are appended without a separator, so the slash at the end is needed. Requested() cuts
// off this same prefix.
constexpr const char* kBase = "https://envs.example/envs/";
// "Live" stands twice with different addresses, to show which one a search finds, and LocalServer
// is on loopback, so whether it is kept depends on the editor flag. The last two entries leave out
// their storage address, which is allowed.
constexpr const char* kList =
    R"([{"Name":"Live","BaseUrl":"https://api.example","StorageBaseUrl":"https://cdn.example/"},
        {"Name":"LocalServer","BaseUrl":"http://127.0.0.1:7480"},
        {"Name":"Live","BaseUrl":"https://second.example"}])";

// Runs the real loader over a table of prepared answers. A test fills the table with Answer, calls
// Load, and reads from Requested which files were asked for.
class EnvironmentConfigTest : public FrameFixture {
protected:
    // Runs frames until the load is complete and returns its result. A failed load comes out of
    // here as an exception, which the tests of unusable lists rely on.
    EnvLoadResult Load(std::optional<std::string> forced, std::string buildTag, bool inEditor = false) {
        EnvironmentSource source;
        source.baseUrl = kBase;
        source.buildTag = std::move(buildTag);
        source.inEditor = inEditor;
        source.client = std::make_shared<WebRequestClient>(provider);
        Task<EnvLoadResult> load = EnvironmentLoader::Load(std::move(forced), source);
        RunUntil([&] { return load.IsCompleted(); });
        return load.Result();
    }
    // Replaces an earlier answer for the same file, so a loop may call it again without clearing
    // the table.
    void Answer(const std::string& file, int status, std::string body) {
        provider->answers[std::string(kBase) + file] = {status, std::move(body)};
    }
    // The file names in the order they were asked for, repeats included. An address shorter than
    // the base would make substr throw.
    std::vector<std::string> Requested() const {
        std::vector<std::string> files;
        for (const std::string& url : provider->requested) {
            files.push_back(url.substr(std::string(kBase).size()));
        }
        return files;
    }

    // Shared by the client of each Load, so the requests of several loads add up until a test
    // clears them.
    std::shared_ptr<TableWebProvider> provider = std::make_shared<TableWebProvider>();
};

TEST_F(EnvironmentConfigTest, TheBuildTagFilesChooseTheEnvironment) {
    // An empty `envName` together with an empty `update` means that the load succeeded without
    // choosing anything. `requested` is compared whole, so an extra request or another order fails
    // the case.
    struct Case {
        const char* name;
        std::map<std::string, std::pair<int, std::string>> files;
        std::optional<std::string> forced;
        std::string tag;
        bool inEditor;
        std::optional<std::string> envName;
        std::optional<std::string> update;
        std::vector<std::string> requested;
    };
    // In the first case "1.4.2.prod.config" has no answer, so the part after the last dot gives
    // "prod.config", and its " Live\r\n" is trimmed to "Live". A name that the list lacks counts
    // like a missing file: the search goes on to the family's file and ends without a name. A tag
    // without a dot has no second file to try.
    const std::vector<Case> cases = {
        {"family fallback", {{"prod.config", {200, " Live\r\n"}}}, {}, "1.4.2.prod", false, "Live", {},
         {"Environments.json", "1.4.2.prod.config", "prod.config"}},
        {"own file wins", {{"1.4.2.prod.config", {200, "Live"}}, {"prod.config", {200, "Other"}}}, {}, "1.4.2.prod",
         false, "Live", {}, {"Environments.json", "1.4.2.prod.config"}},
        {"update address", {{"1.4.2.prod.config", {200, "\thttps://store.example/[Platform]/orvo \n"}}}, {},
         "1.4.2.prod", false, {}, "https://store.example/Android/orvo", {"Environments.json", "1.4.2.prod.config"}},
        {"tag without a dot", {{"dev.config", {200, "Live"}}}, {}, "dev", false, "Live", {},
         {"Environments.json", "dev.config"}},
        {"tag without a dot in the editor", {{"dev_editor.config", {200, "Live"}}}, {}, "dev", true, "Live", {},
         {"Environments.json", "dev_editor.config"}},
        {"a name the list lacks", {{"1.4.2.prod.config", {200, "Staging"}}}, {}, "1.4.2.prod", false, {}, {},
         {"Environments.json", "1.4.2.prod.config", "prod.config"}},
        {"Offline kept without an entry", {{"dev.config", {200, "Offline"}}}, {}, "dev", false, "Offline", {},
         {"Environments.json", "dev.config"}},
        {"forced name skips the tag files", {}, "Live", "1.4.2.prod", false, "Live", {}, {"Environments.json"}},
        {"forced name the list lacks", {}, "Staging", "1.4.2.prod", false, {}, {}, {"Environments.json"}},
        {"forced Offline", {}, "Offline", "dev", false, "Offline", {}, {"Environments.json"}},
        {"no tag file at all", {}, {}, "1.4.2.prod", false, {}, {},
         {"Environments.json", "1.4.2.prod.config", "prod.config"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The provider outlives the case, so files and requests of the one before would otherwise
        // still answer or be counted.
        provider->answers.clear();
        provider->requested.clear();
        Answer("Environments.json", 200, kList);
        for (const auto& [file, answer] : c.files) {
            Answer(file, answer.first, answer.second);
        }
        EnvLoadResult result = Load(c.forced, c.tag, c.inEditor);
        EXPECT_EQ(result.EnvName, c.envName);
        EXPECT_EQ(result.ForcedUpdateUrl, c.update);
        EXPECT_EQ(Requested(), c.requested);
    }
}

TEST_F(EnvironmentConfigTest, LocalEnvironmentsStayOnlyInTheEditorAndTheFirstOfANameIsFound) {
    Answer("Environments.json", 200, kList);
    // Without the editor flag LocalServer is dropped, which leaves the two "Live" entries; Find
    // returns the earlier one, and null for a name that is gone.
    EnvLoadResult outside = Load("Live", "dev");
    ASSERT_EQ(outside.Config.Environments().size(), 2u);
    EXPECT_EQ(outside.Config.Find("Live")->BaseUrl, "https://api.example");
    EXPECT_EQ(outside.Config.Find("LocalServer"), nullptr);
    EXPECT_EQ(Load("Live", "dev", true).Config.Environments().size(), 3u);
}

TEST_F(EnvironmentConfigTest, AnUnusableListEndsTheLoadNamingTheFault) {
    struct Case {
        int status;
        std::string body;
        std::string fault;
    };
    // Each body is wrong in one respect, and the text looked for names that respect: the status,
    // the outer form, a field's type, or the position of an entry, counted from 0.
    const std::vector<Case> cases = {
        {404, "[]", "404"},
        {200, "{\"Name\":\"Live\"}", "not a list"},
        {200, "[{\"Name\":7}]", "Name is not a text"},
        {200, "[{\"Name\":\"Live\",\"ExceptionsFilter\":[1]}]", "ExceptionsFilter"},
        {200, "[1]", "Environment 0 is not an object"},
        {200, "[{\"Name\":", "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Answer("Environments.json", c.status, c.body);
        // A plain try is used because the message has to be searched as well. ADD_FAILURE records
        // a failure without throwing, so a load that wrongly succeeds is not caught below.
        try {
            Load("Live", "dev");
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
        }
    }
    // A JSON null counts as an empty list, unlike an object, which is refused above. Offline is
    // forced because it needs no entry.
    Answer("Environments.json", 200, "null");
    EXPECT_TRUE(Load("Offline", "dev").Config.Environments().empty());
    std::string many = "[";
    // The bound is inclusive, so the list has one entry more than the limit. The comma goes before
    // each entry but the first.
    for (std::size_t i = 0; i <= EnvironmentConfig::kMaxEnvironments; ++i) {
        many += std::string(i ? "," : "") + "{\"Name\":\"E" + std::to_string(i) + "\"}";
    }
    EXPECT_THROW(EnvironmentConfig::ParseList(many + "]"), EnvironmentConfigError);
}

TEST(AddressPolicyTest, OnlyHttpsOrPlainHttpToThisMachine) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"https://api.example", true},          {"https://api.example:8443/v1", true},
        {"http://127.0.0.1:7480", true},        {"http://localhost/envs/", true},
        {"http://[::1]:7480/", true},           {"", true},
        {"http://api.example", false},          {"http://127.0.0.1.example.com/", false},
        {"ftp://api.example", false},           {"https://", false},
        {"http://user@evil.example@127.0.0.1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        if (c.accepted) {
            EXPECT_NO_THROW(AddressPolicy::CheckServerAddress(c.url, "server"));
        } else {
            EXPECT_THROW(AddressPolicy::CheckServerAddress(c.url, "server"), std::invalid_argument);
        }
    }
}

}  // namespace
}  // namespace orvo::test
