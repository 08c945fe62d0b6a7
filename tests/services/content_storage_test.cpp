/*
 * Checks that content is served by what the catalog lists and not by what lies on disk, first
 * through ContentStorage directly, then over HTTP, and last through the real program. The fixture
 * builds a small content folder for each test, holding one listed bundle and one unlisted file.
 * Tests rewrite the catalog to change what may be served. The last test starts the program as a
 * child process, learns its port from the first line it prints and stops it with a signal.
 */
#include "services/content_storage.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "services/services_server.h"

extern char** environ;

namespace orvo::test {
namespace {

const std::string Hash(64, 'a');

class ContentStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep folders apart when tests run in parallel.
        root = std::filesystem::temp_directory_path() /
               ("orvo-storage-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An ofstream does not create missing folders, so this must come before the first Write.
        std::filesystem::create_directories(root / "templates");
        Write("templates/Cube.yaml", "name: Cube\n");
        Write("secret.txt", "not listed\n");
        WriteCatalog("templates/Cube.yaml");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next call reads it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
    void WriteCatalog(const std::string& bundle) {
        // The size matches both files that tests list: "name: Cube\n" and "not listed\n" are 11
        // bytes each. The hash is a filler of the right length and is not computed from the file.
        Write("catalog.json",
              R"({"catalogId": "orvo", "hash": "h", "locations": [], "bundles": [{"internalId": ")" + bundle +
                  R"(", "size": 11, "hash": ")" + Hash + R"("}]})");
        Write("catalog.hash", "h\n");
    }

    std::filesystem::path root;
};

TEST_F(ContentStorageTest, ServesOnlyTheCatalogAndItsBundles) {
    ContentStorage storage(root);
    // The unlisted file really exists, and templates/../secret.txt leads to it, so a refusal here
    // comes from the catalog check and not from a missing file.
    const std::pair<const char*, bool> cases[] = {
        {"catalog.json", true}, {"catalog.hash", true},          {"templates/Cube.yaml", true},
        {"secret.txt", false},  {"../secret.txt", false},        {"templates/../secret.txt", false},
        {"/etc/passwd", false}, {"templates/Cube.yaml/", false}, {"", false},
    };
    for (const auto& [path, served] : cases) {
        EXPECT_EQ(storage.Find(path).has_value(), served) << path;
    }
}

TEST_F(ContentStorageTest, ReadsTheCatalogAgainWhenItChangesAndRefusesABadOne) {
    ContentStorage storage(root);
    ASSERT_TRUE(storage.Find("templates/Cube.yaml"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a new modification time
    WriteCatalog("../secret.txt");
    EXPECT_FALSE(storage.Find("templates/Cube.yaml")) << "a refused catalog serves nothing";
    // One bad path makes the whole catalog refused, so the bundle served a moment ago is gone as
    // well.
    EXPECT_FALSE(storage.Find("../secret.txt"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    WriteCatalog("secret.txt");
    EXPECT_TRUE(storage.Find("secret.txt"));
}

TEST_F(ContentStorageTest, TheServerAnswersOverHttp) {
    ServicesServer::Options options;
    options.contentFolder = root;
    ServicesServer server(options);
    const int port = server.Start();
    httplib::Client client("127.0.0.1", port);
    auto cube = client.Get("/content/templates/Cube.yaml");
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->status, 200);
    EXPECT_EQ(cube->body, "name: Cube\n");
    // The %2e%2e form decodes to "..", which covers a path that only turns into a climb after URL
    // decoding.
    for (const char* path :
         {"/content/secret.txt", "/content/../secret.txt", "/content/%2e%2e/secret.txt", "/x"}) {
        auto refused = client.Get(path);
        ASSERT_TRUE(refused) << path;
        EXPECT_EQ(refused->status, 404) << path;
    }
}

TEST_F(ContentStorageTest, TheProgramPrintsTheChosenPortAndServes) {
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and the child drops the read end
    // it has no use for.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string content = root.string();
    std::vector<char*> argv = {
        const_cast<char*>("bin/orvo-services"), const_cast<char*>("--port"),        const_cast<char*>("0"),
        const_cast<char*>("--content"),         const_cast<char*>(content.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its copy of the write end, or the loop below would wait forever if
    // the child exited without printing a line.
    close(output[1]);
    std::string line;
    char c = 0;
    while (read(output[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    close(output[0]);
    const std::size_t colon = line.rfind(':');
    ASSERT_NE(line.find("listening on http://127.0.0.1:"), std::string::npos) << line;
    const int port = std::stoi(line.substr(colon + 1));
    EXPECT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto catalog = client.Get("/content/catalog.hash");
    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->body, "h\n");
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    // WIFEXITED is false for a process that the signal itself killed, so this passes only if the
    // program handled SIGTERM and returned 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "stops cleanly on SIGTERM";
}

}  // namespace
}  // namespace orvo::test
