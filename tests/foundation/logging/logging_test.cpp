/*
 * Tests the logger that puts the calling class in front of its messages, the build text helpers
 * and the logger that writes to a file. Messages are caught by a listener on the engine's log,
 * while the file tests read back what reached the disk. Scenes and content are found through
 * global main pointers, so a test sets them first and clears them before its locals go.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/content/content.h"
#include "engine/platform/temp_folder.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "foundation/logging/build_info.h"
#include "foundation/logging/tessal_file_logger.h"
#include "foundation/logging/tessal_logger.h"

namespace orvo {
namespace {

struct Entry {
    LogLevel level;
    std::string message;
};

// Collects log messages while it lives. The listener holds a pointer to this object, so the
// destructor has to remove it.
class LogCapture {
public:
    LogCapture() {
        Log::SetListener([this](LogLevel level, std::string_view, std::string_view message) {
            // The text is copied, since a view need not stay valid after the listener returns.
            entries.push_back({level, std::string(message)});
        });
    }
    ~LogCapture() { Log::SetListener(nullptr); }
    std::vector<Entry> entries;
};

// Its name is what the tests expect in the prefix; the calls themselves do not pass it.
class Boot {
public:
    void Start() { TessalLogger::Log("Starting"); }
    void Warn(int code) { TessalLogger::LogWarningFormat("code {} seen", code); }
    void Absent() { TessalLogger::LogError(nullptr); }
    std::exception_ptr Fail() {
        return TessalLogger::LogException(std::make_exception_ptr(std::runtime_error("disk full")));
    }
};

// Called from outside a class, which leaves the brackets empty: []42.
void FreeFunction() {
    TessalLogger::Log(42);
}

TEST(TessalLogger, PrefixesTheCallingClass) {
    LogCapture capture;
    Boot boot;
    boot.Start();
    boot.Warn(7);
    boot.Absent();
    FreeFunction();
    ASSERT_EQ(capture.entries.size(), 4u);
    EXPECT_EQ(capture.entries[0].message, "[Boot]Starting");
    EXPECT_EQ(capture.entries[0].level, LogLevel::Info);
    EXPECT_EQ(capture.entries[1].message, "[Boot]code 7 seen");
    EXPECT_EQ(capture.entries[1].level, LogLevel::Warning);
    // A null message is logged as the bare prefix.
    EXPECT_EQ(capture.entries[2].message, "[Boot]");
    EXPECT_EQ(capture.entries[2].level, LogLevel::Error);
    EXPECT_EQ(capture.entries[3].message, "[]42");
}

TEST(TessalLogger, ClassNamesFromFunctionNames) {
    // The cases cover what misleads a simple search for the last double colon: colons inside
    // template arguments or the return type, a lambda inside a method, and a namespace directly
    // before a free function, which must not pass for a class.
    const std::pair<const char*, const char*> cases[] = {
        {"void orvo::Boot::Start()", "Boot"},
        {"int orvo::(anonymous namespace)::Pool<std::pair<int, int>>::Take(int) const", "Pool"},
        {"auto orvo::Boot::Start()::(anonymous class)::operator()() const", "Boot"},
        {"void orvo::FreeFunction()", ""},
        {"main", ""},
        {"std::vector<int> Loader::Load(const std::string &)", "Loader"},
    };
    for (auto [function, owner] : cases) {
        EXPECT_EQ(TessalLogger::ClassOfFunction(function), owner) << function;
    }
}

TEST(TessalLogger, LogExceptionWrapsTheGivenError) {
    LogCapture capture;
    std::exception_ptr logged = Boot().Fail();
    try {
        // Rethrowing is the way to look inside an exception pointer. An error of another type is
        // not caught here and fails the test.
        std::rethrow_exception(logged);
    } catch (const TessalLoggedError& error) {
        EXPECT_STREQ(error.what(), "[Boot]disk full");
        try {
            // The original error is kept whole inside the wrapper, without the prefix.
            std::rethrow_exception(error.Inner());
        } catch (const std::runtime_error& inner) {
            EXPECT_STREQ(inner.what(), "disk full");
        }
    }
    ASSERT_EQ(capture.entries.size(), 1u);
    EXPECT_EQ(capture.entries[0].level, LogLevel::Error);
    // Searched for rather than compared, so the logged text may hold more than this.
    EXPECT_NE(capture.entries[0].message.find("[Boot]disk full"), std::string::npos);
}

TEST(BuildInfo, TrimsAndShortensTheBuildText) {
    const std::pair<const char*, const char*> playerFacing[] = {
        {"1.4.2.567", "1.4"}, {"1.4", "1.4"}, {"build", "build"}, {"7.", "7."}, {"", ""}};
    for (auto [text, shown] : playerFacing) {
        EXPECT_EQ(BuildInfo::PlayerFacing(text), shown) << text;
    }
    EXPECT_EQ(BuildInfo::Trimmed("\r\n\t 1.4.2 \n\n"), "1.4.2");
    EXPECT_EQ(BuildInfo::Trimmed(" \n"), "");

    testing::TempFolder folder;
    std::filesystem::create_directories(folder / "resources");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read. Its trailing spaces and line break test the trimming.
    std::ofstream(folder / "resources/BuildInfo.txt") << "2.3.1.99  \n";
    Content content(folder.Path());
    Content::SetMain(&content);
    EXPECT_EQ(BuildInfo::GetBuildInfo(), "2.3.1.99");
    EXPECT_EQ(BuildInfo::GetPlayerFacingBuildInfo(), "2.3");
    Content::SetMain(nullptr);
}

TEST(TessalFileLogger, FilePathComesFromTheFirstLoggerInTheScenes) {
    SceneManager scenes;
    SceneManager::SetMain(&scenes);
    scenes.CreateScene("Boot");
    // A scene without a logger gives an empty path, not an error.
    EXPECT_EQ(TessalFileLogger::FilePath(), "");
    Ref<SceneObject> object = scenes.CreateObject("Logger");
    object->AddComponent<TessalFileLogger>().SetFilePath("/tmp/orvo.log");
    EXPECT_EQ(TessalFileLogger::FilePath(), "/tmp/orvo.log");
    // Setting the path just records it; no file is opened.
    EXPECT_FALSE(object->GetComponent<TessalFileLogger>()->HasOpenWriter());
    SceneManager::SetMain(nullptr);
}

TEST(TessalFileLogger, AnOpenedLoggerWritesTheLogUntilItGoes) {
    orvo::testing::TempFolder folder;
    std::filesystem::path file = folder / "logs" / "orvo.log";
    // Makes an ordinary file whose path is then used as a folder, so that opening a log below it
    // has to fail.
    std::ofstream(folder / "placeholder").put('x');
    SceneManager scenes;
    SceneManager::SetMain(&scenes);
    scenes.CreateScene("Boot");
    Ref<SceneObject> refused = scenes.CreateObject("Refused");
    EXPECT_FALSE(refused->AddComponent<TessalFileLogger>().Open(folder / "placeholder" / "x.log"))
        << "a file stands where its folder should be";
    scenes.Destroy(*refused);
    // Destroying is completed by the flush. The refused logger has to be out of the scenes before
    // the path is looked up, because the lookup takes the first logger it finds.
    scenes.FlushDestroyed();
    Ref<SceneObject> object = scenes.CreateObject("Logger");
    auto& logger = object->AddComponent<TessalFileLogger>();
    ASSERT_TRUE(logger.Open(file));  // the folder is made
    EXPECT_EQ(TessalFileLogger::FilePath(), file.string());
    Log::Info("test", "kick-off at {}", 3);
    Log::Debug("test", "left out below info");
    std::thread other([] { Log::Warning("test", "from another thread"); });
    // Joined before the logger is destroyed, so the line from the other thread has been logged by
    // then.
    other.join();
    scenes.Destroy(*object);
    // Once this has run, the logger is gone and the next message must not reach the file.
    scenes.FlushDestroyed();
    Log::Info("test", "after the logger went");
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[info] [test] kick-off at 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] [test] from another thread\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("left out"), std::string::npos);
    EXPECT_EQ(text.find("after the logger went"), std::string::npos);
    SceneManager::SetMain(nullptr);
}

}  // namespace
}  // namespace orvo
