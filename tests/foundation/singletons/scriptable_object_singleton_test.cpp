/*
 * Checks how settings assets become singletons: a read of an empty slot loads a YAML file from the
 * main content and puts the asset on a static register, and quit processing calls the registered
 * handlers to empty the slots. Slots and register are static and shared by the tests, so the
 * fixture gives each test its own content folder and runs quit processing afterwards. An asset
 * that claims its slot by deserialisation stays off the register, which changes who has to clear
 * it. The last test follows the same register through a real process exit.
 */
#include "foundation/singletons/scriptable_object_singleton.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/scene/application.h"

namespace orvo {

class PitchTuning : public ScriptableObjectSingleton<PitchTuning> {
public:
    float pitchScale = 1.0f;
    int destroyCalls = 0;

    // Adds a count only. The base handler must still run, because quit processing reaches the
    // asset through this call and the slot is emptied by it.
    void OnDestroy() override {
        ++destroyCalls;
        ScriptableObjectSingleton::OnDestroy();
    }

    ORVO_TYPE(PitchTuning, ScriptableObjectSingleton<PitchTuning>);
};

ORVO_REGISTER(PitchTuning) {
    type.Field("pitchScale", &PitchTuning::pitchScale);
}

class CrowdTuning : public ScriptableObjectSingleton<CrowdTuning> {
public:
    int volume = 0;
    ORVO_TYPE(CrowdTuning, ScriptableObjectSingleton<CrowdTuning>);
};

ORVO_REGISTER(CrowdTuning) {
    type.Field("volume", &CrowdTuning::volume);
}

namespace {

class ScriptableObjectSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep parallel runs and neighbouring tests out of each
        // other's files.
        _root = std::filesystem::temp_directory_path() /
                ("orvo-singletons-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an interrupted run with the same process id would otherwise add its
        // assets to this test.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "settings" / "Singleton");
        Write("PitchTuning", "type: PitchTuning\npitchScale: 1.5\n");
        _content = std::make_unique<Content>(_root);
        Content::SetMain(_content.get());
    }

    void TearDown() override {
        // Runs while the content still holds the assets, so that no registered singleton carries
        // over into the next test.
        ScriptableObjectSingletonDestroyer::OnApllicationQuit();
        Content::SetMain(nullptr);
        _content.reset();
        std::filesystem::remove_all(_root);
    }

    // The file name has to match the type name, because the resource path is built from it:
    // "CrowdTuning" goes to settings/Singleton/CrowdTuning.yaml. The temporary stream closes at
    // the end of the statement, so the text is on disk before the next read.
    void Write(const std::string& type, const std::string& yaml) {
        std::ofstream(_root / "settings" / "Singleton" / (type + ".yaml")) << yaml;
    }

    static std::size_t Registered() { return ScriptableObjectSingletonDestroyer::Entries().size(); }

    std::filesystem::path _root;
    std::unique_ptr<Content> _content;
};

TEST_F(ScriptableObjectSingletonTest, FirstReadLoadsByTypeNameAndRegistersOnce) {
    EXPECT_EQ(PitchTuning::ResourcePath(), "Singleton/PitchTuning");
    Ref<PitchTuning> first = PitchTuning::Instance();
    ASSERT_TRUE(first);
    // The member's default is 1.0, so 1.5 can only have come from the file.
    EXPECT_FLOAT_EQ(first->pitchScale, 1.5f);
    EXPECT_TRUE(PitchTuning::Instance() == first.Get());
    EXPECT_EQ(ScriptableObjectSingletonDestroyer::Entries(),
              std::vector<IScriptableObjectSingletonDestroyer*>{first.Get()});
}

TEST_F(ScriptableObjectSingletonTest, MissingAssetReadsAsNullAndIsLookedForAgain) {
    EXPECT_TRUE(CrowdTuning::Instance() == nullptr);
    EXPECT_TRUE(CrowdTuning::Instance() == nullptr);
    EXPECT_EQ(Registered(), 0u);

    // Two reads have already failed by now. The file is still found, so a failed read leaves no
    // lasting null behind.
    Write("CrowdTuning", "type: CrowdTuning\nvolume: 7\n");
    ASSERT_TRUE(CrowdTuning::Instance());
    EXPECT_EQ(CrowdTuning::Instance()->volume, 7);
    EXPECT_EQ(Registered(), 1u);
}

TEST_F(ScriptableObjectSingletonTest, QuitProcessingEmptiesEverySlotAndTheNextReadRegistersAgain) {
    Write("CrowdTuning", "type: CrowdTuning\nvolume: 2\n");
    Ref<PitchTuning> pitch = PitchTuning::Instance();
    CrowdTuning::Instance();
    EXPECT_EQ(Registered(), 2u);

    ScriptableObjectSingletonDestroyer::OnApllicationQuit();
    EXPECT_EQ(Registered(), 0u);
    // Quit processing calls the handler without destroying the asset, so the count rises while the
    // object stays usable.
    EXPECT_EQ(pitch->destroyCalls, 1);
    EXPECT_FALSE(pitch->IsDestroyed()) << "the assets themselves stay";

    EXPECT_TRUE(PitchTuning::Instance() == pitch.Get()) << "the content still holds it";
    EXPECT_EQ(Registered(), 1u);
}

TEST_F(ScriptableObjectSingletonTest, TheApplicationsQuitNoticeRunsQuitProcessingOnce) {
    // Subscribes the register to the quit notice; with no subscriber, Invoke below would leave the
    // asset registered.
    Application::RunStartHooks(AppStartPhase::AfterFirstSceneLoad);
    ScriptableObjectSingletonDestroyer::OnApplicationStart();  // a second start subscribes nothing more
    Ref<PitchTuning> pitch = PitchTuning::Instance();
    Application::Quitting().Invoke();
    EXPECT_EQ(Registered(), 0u);
    EXPECT_EQ(pitch->destroyCalls, 1);
}

TEST_F(ScriptableObjectSingletonTest, AssetThatTookItsSlotOnLoadIsNotRegisteredAndKeepsItThroughQuit) {
    auto loaded = std::make_shared<CrowdTuning>();
    // Claims the empty slot directly, without the read through Instance that would have put the
    // asset on the register.
    loaded->OnAfterDeserialize();
    EXPECT_TRUE(CrowdTuning::Instance() == loaded.get());
    auto another = std::make_shared<CrowdTuning>();
    another->OnAfterDeserialize();  // the slot is taken
    EXPECT_TRUE(CrowdTuning::Instance() == loaded.get());

    ScriptableObjectSingletonDestroyer::OnApllicationQuit();
    EXPECT_EQ(Registered(), 0u);
    EXPECT_TRUE(CrowdTuning::Instance() == loaded.get());
    // Quit processing does not reach an unregistered asset, so the test empties the static slot
    // itself; the next test would otherwise find it taken.
    loaded->MarkDestroyed();
}

TEST_F(ScriptableObjectSingletonTest, DestroyingAnyAssetOfTheTypeEmptiesTheSlotAndUnregistersItsAsset) {
    Ref<PitchTuning> registered = PitchTuning::Instance();
    auto stray = std::make_shared<PitchTuning>();
    // The stray never held the slot, yet its destruction clears the slot and the register entry of
    // the other asset.
    stray->MarkDestroyed();
    EXPECT_EQ(Registered(), 0u);
    EXPECT_TRUE(registered) << "still alive";

    // The slot is empty, so the next read takes the content's asset again.
    EXPECT_TRUE(PitchTuning::Instance() == registered.Get());
    EXPECT_EQ(Registered(), 1u);

    _content->UnloadSettings();  // the engine destroys its assets
    EXPECT_EQ(Registered(), 0u);
    Ref<PitchTuning> reloaded = PitchTuning::Instance();
    ASSERT_TRUE(reloaded);
    // A read after unloading loads the file again, which gives a new object.
    EXPECT_FALSE(reloaded == registered);
    EXPECT_EQ(Registered(), 1u);
}

TEST_F(ScriptableObjectSingletonTest, QuitStopsAtAFailingHandler) {
    class Failing : public IScriptableObjectSingletonDestroyer {
    public:
        void OnDestroy() override { throw std::runtime_error("handler failed"); }
    };
    auto failing = std::make_shared<Failing>();
    // Registered before the pitch asset is read, so quit processing meets the throwing handler
    // first and never gets to the second entry. The count of 0 below depends on this order.
    ScriptableObjectSingletonDestroyer::Instance().AddInstanceToDestroy(failing);
    Ref<PitchTuning> pitch = PitchTuning::Instance();

    EXPECT_THROW(ScriptableObjectSingletonDestroyer::OnApllicationQuit(), std::runtime_error);
    EXPECT_EQ(pitch->destroyCalls, 0);

    // The failed pass leaves its entries in place. This one has to go, or the quit processing in
    // TearDown would throw again.
    ScriptableObjectSingletonDestroyer::Instance().RemoveInstanceToDestroy(failing.get());
    ScriptableObjectSingletonDestroyer::Instance().RemoveInstanceToDestroy(failing.get());  // absent: nothing
    EXPECT_EQ(Registered(), 1u);
}

// The register's list outlives every asset: the process's own content, made before any asset is registered
// and so destroyed after the register's statics, unloads its assets at exit and they unregister then.
TEST(ScriptableObjectSingletonAtExit, AssetsUnloadedByTheProcesssOwnContentAtExitUnregisterSafely) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: statics made in the order below
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("orvo-singletons-exit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "settings" / "Singleton");
    std::ofstream(root / "settings" / "Singleton" / "PitchTuning.yaml")
        << "type: PitchTuning\npitchScale: 2\n";
    // The child exits with 0 if the asset loaded and with 2 if it did not. A crash while statics
    // are torn down would end it differently, so code 0 covers both the load and the exit.
    EXPECT_EXIT(
        {
            ::setenv("ORVO_CONTENT", root.c_str(), 1);
            Content::SetMain(nullptr);
            Content::Main();
            std::exit(PitchTuning::Instance() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace orvo
