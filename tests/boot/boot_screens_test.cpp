// Boot through the real screens: the boot scene's loading screen, consent popup and error view, the shared
// scene's user interface with the shipped panel templates from the built content, and the real offline
// session over a save in a private folder.
#include "boot_screens_fixture.h"

namespace orvo::test {
namespace {

TEST_F(BootScreensTest, AFirstStartGoesThroughTheWelcomeToHomeAndARebootOrSecondStartGoesStraightThere) {
    MakeBoot();
    ASSERT_TRUE(RunUntil([&] { return Showing("UIBootWelcomeScreen") != nullptr || errorView->IsShown(); }));
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    // The bar stepped through the offline keys in order, each at its share.
    // The first start of this version warms the effects up after the rest: the bar shows it at 90%.
    EXPECT_EQ(shownKeys, (std::vector<std::string>{"Boot/FindingEnvs", "Boot/BootOffline", "Boot/AllDone",
                                                   "Boot/PreparingShaders"}));
    EXPECT_EQ(shownFills, (std::vector<float>{0.15f, 0.5f, 1.0f, 0.9f}));
    EXPECT_EQ(Text(loading->GetSceneObject(), "LoadingSpace/Bar/Count"), "90%");
    RunUntil([&] { return !loading->GetSceneObject().IsActiveSelf(); }, 60);
    Frames(30);
    EXPECT_NE(Showing("UIContentUpdateAndFTUECheck"), nullptr) << "the welcome opens over the first screen";
    EXPECT_FALSE(loading->GetSceneObject().IsActiveSelf()) << "the loading screen fades out";

    // A reboot while the welcome shows: the old screens go with the old session, and the welcome comes back.
    boot->RebootSession(false);
    ASSERT_TRUE(RunUntil([&] {
        return (boot->SessionsBuilt() == 2 && Showing("UIBootWelcomeScreen") != nullptr) ||
               errorView->IsShown();
    }));
    EXPECT_FALSE(errorView->IsShown());
    auto* welcome = dynamic_cast<UIBootWelcomeScreen*>(Showing("UIBootWelcomeScreen"));
    ASSERT_NE(welcome, nullptr);
    ASSERT_TRUE(UIClickWiring::Click(*welcome->_continueButton));
    // A new player goes into the tutorial match. This one has the tutorial marked finished, as its skip does:
    // the match, with no step left to play, ends (or the player leaves it) and home follows.
    ASSERT_TRUE(RunUntil([&] { return Showing("UIPlayingFieldFTUE") != nullptr || errorView->IsShown(); }));
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    UIManager::Instance()->DataModel()->Ops().SkipToFinishFTUE();
    int waited = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (++waited == 120)
            if (Scene* scene = scenes.GetScene("Multiplayer"))
                for (const auto& root : scene->RootObjects())
                    if (auto* launcher = root->GetComponent<WindowGameplayLauncher>())
                        if (WindowMatch* match = launcher->CurrentMatch())
                            match->Match().RequestQuit();
        return Showing("UIHomeScreen") != nullptr || errorView->IsShown();
    }));
    EXPECT_EQ(Showing("UIContentUpdateAndFTUECheck"), nullptr);
    EXPECT_EQ(Showing("UIContentUpdate"), nullptr);

    // A reboot tears the session and the user interface down and ends on home again, without the welcome.
    int welcomes = 0;
    boot->RebootSession(false);
    ASSERT_TRUE(RunUntil([&] {
        welcomes += Showing("UIBootWelcomeScreen") != nullptr;
        return (boot->State() == BootState::Running && Showing("UIHomeScreen") != nullptr) ||
               errorView->IsShown();
    }));
    EXPECT_FALSE(errorView->IsShown());
    EXPECT_EQ(boot->SessionsBuilt(), 3);
    EXPECT_EQ(welcomes, 0);

    // The next start over the same save and preferences goes straight home too. The game stops as it
    // does at quit: the user interface (whose screens read the session's model) first, then the boot.
    StopAsTheGameDoes();
    MakeBoot();
    ASSERT_TRUE(RunUntil([&] {
        welcomes += Showing("UIBootWelcomeScreen") != nullptr;
        return Showing("UIHomeScreen") != nullptr || errorView->IsShown();
    }));
    EXPECT_FALSE(errorView->IsShown());
    EXPECT_EQ(welcomes, 0);
}

TEST_F(BootScreensTest, SettingsSavedInOneStartApplyToTheScreensAndTheMatchControlsOfTheNext) {
    struct BackToEnglish {
        ~BackToEnglish() { LocalizationSystem::Main().SetSelectedLocale("en"); }  // the process's texts
    } english;
    MakeBoot();
    ASSERT_TRUE(RunUntil([&] { return Showing("UIBootWelcomeScreen") != nullptr || errorView->IsShown(); }));
    ASSERT_FALSE(errorView->IsShown());
    Ref<LocalGameSettingsManager> settings = LocalGameSettingsManager::Instance();
    ASSERT_TRUE(settings && settings->IsInitialized()) << "boot set the shared settings up";
    EXPECT_EQ(Text(Showing("UIBootWelcomeScreen")->GetSceneObject(), "Window/Header"), "Welcome to Orvo");
    // What the settings screens store: German, the pass button moved, vibration off.
    settings->SetSelectedLanguage("de");
    settings->SetSwitchPassBtnPosition({-321, 123});
    settings->SetHapticsIsOn(false);
    ASSERT_TRUE(prefs.Save());

    // A new start of the game, whose process knows only the stored preferences.
    StopAsTheGameDoes();
    LocalizationSystem::Main().SetSelectedLocale("en");
    PrefsStore reread(folder / "prefs.json");
    PrefsStore::SetMain(&reread);
    struct BackToTheFixturesStore {
        PrefsStore* store;
        ~BackToTheFixturesStore() { PrefsStore::SetMain(store); }
    } restore{&prefs};
    MakeBoot();
    ASSERT_TRUE(RunUntil([&] { return Showing("UIBootWelcomeScreen") != nullptr || errorView->IsShown(); }));
    ASSERT_FALSE(errorView->IsShown());
    EXPECT_EQ(LocalizationSystem::Main().SelectedLocale().code, "de");
    EXPECT_EQ(Text(Showing("UIBootWelcomeScreen")->GetSceneObject(), "Window/Header"), "Willkommen bei Orvo");
    settings = LocalGameSettingsManager::Instance();
    ASSERT_TRUE(settings && settings->IsInitialized());
    EXPECT_FALSE(settings->HapticsIsOn());
    // The match's on-screen controls take the stored layout.
    std::optional<TouchButtonLayout> layout = TouchButtonLayout::FromSettings();
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->switchPass, glm::vec2(-321, 123));
    StopAsTheGameDoes();
    LocalizationSystem::Main().SetSelectedLocale("en");
}

TEST_F(BootScreensTest, ANewPlayersFirstStartPlaysTheWholeTutorialMatchByKeysAndMouseAndEndsHomeWithTheMetaTutorial) {
    // The platform's events reach the devices as in the game: a person's keys and mouse, injected.
    EventPump pump;
    InputSystem input(pump);
    const Disposable pumping = loop.AddFrameStartHook([&] { pump.PumpEvents(); });
    MakeBoot();
    ASSERT_TRUE(RunUntil([&] { return Showing("UIBootWelcomeScreen") != nullptr || errorView->IsShown(); }));
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    auto* welcome = dynamic_cast<UIBootWelcomeScreen*>(Showing("UIBootWelcomeScreen"));
    ASSERT_NE(welcome, nullptr);
    ASSERT_TRUE(UIClickWiring::Click(*welcome->_continueButton));
    // The first screen sends the new player into the tutorial match.
    ASSERT_TRUE(RunUntil([&] {
        return (Showing("UIPlayingFieldFTUE") != nullptr && ftue::TutorialMatchRuntime::Current() != nullptr) ||
               errorView->IsShown();
    }));
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");

    testing::TutorialPlayer person([this] { Frames(1); });
    int frame = 0;
    const bool home = RunUntil(
        [&] {
            person.Decide(++frame);
            testing::TutorialPlayer::TraceEvery(frame);
            return Showing("UIHomeScreen") != nullptr || errorView->IsShown();
        },
        30 * 60 * 12);
    person.ReleaseAll();
    IDataModel* model = UIManager::Instance()->DataModel();
    ASSERT_NE(model, nullptr);
    std::vector<std::string> recorded, skipped;
    for (const auto& step : model->Current()->GetUserData().UserFTUEData.FTUEProgress)
        (step.ID.rfind("skipFtueTask_", 0) == 0 ? skipped : recorded).push_back(step.ID);
    ASSERT_TRUE(home) << "recorded: " << ::testing::PrintToString(recorded);
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    EXPECT_EQ(recorded, (std::vector<std::string>{"ftue_movement", "ftue_passing", "ftue_tackling", "ftue_shooting"}));
    EXPECT_TRUE(skipped.empty()) << "every task was done, none skipped: " << ::testing::PrintToString(skipped);
    EXPECT_FALSE(model->Current()->GetNextFTUEStep().has_value()) << "the tutorial counts as finished";
    EXPECT_EQ(ftue::TutorialMatchRuntime::Current(), nullptr) << "the tutorial match is gone";
    // Home, with the meta tutorial's first step over it.
    ASSERT_TRUE(RunUntil([&] {
        auto* overlay = dynamic_cast<UIMetaFTUEOverlay*>(Showing("UIMetaFTUEOverlay"));
        return overlay != nullptr && overlay->CurrentStep() != nullptr;
    }, 30 * 10));
    EXPECT_EQ(dynamic_cast<UIMetaFTUEOverlay*>(Showing("UIMetaFTUEOverlay"))->CurrentStep()->StepId, "Meta_Home");
}

TEST_F(BootScreensTest, AnEnvironmentThatNeverAnswersShowsTheConnectionScreenWhoseButtonRetries) {
    int loads = 0;
    std::vector<std::shared_ptr<TaskCompletionSource<EnvLoadResult>>> unanswered;
    MakeBoot([&](std::optional<std::string>) -> Task<EnvLoadResult> {
        ++loads;
        unanswered.push_back(std::make_shared<TaskCompletionSource<EnvLoadResult>>());
        return unanswered.back()->GetTask();  // no answer, ever
    });
    ASSERT_TRUE(RunUntil([&] { return errorView->IsShown(); }, 400));  // 10 s of frames and a little
    EXPECT_EQ(loads, 1);
    BootLocalizationNaive texts;
    EXPECT_EQ(Text(errorView->GetSceneObject(), "Panel/Body"), texts.GetString("ErrorMessage/Connection"));
    EXPECT_EQ(Text(errorView->GetSceneObject(), "Panel/Button/Label"),
              texts.GetString("ErrorMessage/ConnectionButton"));
    Frames(30);
    EXPECT_EQ(loads, 1) << "no retry without the button";
    ASSERT_TRUE(UIClickWiring::Click(*errorView->_button));
    EXPECT_FALSE(errorView->IsShown());
    EXPECT_TRUE(RunUntil([&] { return loads == 2; }, 10));
    for (auto& load : unanswered)  // the late answers end the loads, which nobody waits for any more
        load->TrySetCanceled();
    Frames(2);
}

TEST_F(BootScreensTest, TheConsentRecordedIsWhatTheTogglesShowWhenThePlayerAnswers) {
    BootLocalizationNaive texts;
    screens.consent->SetLocalization(texts);
    struct Case {
        bool accept;
        bool advertising, personalised, storage;
        DataCollectionPopupResults expected;
    };
    const std::vector<Case> cases = {
        {true, true, true, true, {false, true, true, true, true}},
        {true, true, false, true, {false, true, true, false, true}},
        {false, true, true, true, {false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        Task<DataCollectionPopupResults> answer = screens.consent->Show();
        EXPECT_TRUE(consent->GetSceneObject().IsActiveSelf());
        EXPECT_EQ(Text(consent->GetSceneObject(), "Window/Header"),
                  texts.GetString("DataConsent/DataConsent_Header"));
        consent->_advertisingUseToggle->SetIsOn(c.advertising);
        consent->_adPersonalizationToggle->SetIsOn(c.personalised);
        consent->_adStorageToggle->SetIsOn(c.storage);
        UIClickWiring::Click(c.accept ? *consent->_acceptButton : *consent->_rejectButton);
        UIClickWiring::Click(*consent->_acceptButton);  // a second tap changes nothing
        ASSERT_TRUE(answer.IsCompleted());
        EXPECT_EQ(answer.Result(), c.expected);
        EXPECT_FALSE(consent->GetSceneObject().IsActiveSelf());
    }
}

TEST_F(BootScreensTest, AnOnlineFirstStartAsksForConsentAndRecordsWhatTheTogglesShow) {
    StartServicesAndBootOnline();
    ASSERT_TRUE(
        RunUntil([&] { return consent->GetSceneObject().IsActiveSelf() || errorView->IsShown(); }, 3000));
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    consent->_adPersonalizationToggle->SetIsOn(false);
    ASSERT_TRUE(UIClickWiring::Click(*consent->_acceptButton));
    ASSERT_TRUE(
        RunUntil([&] { return Showing("UIBootWelcomeScreen") != nullptr || errorView->IsShown(); }, 3000));
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    EXPECT_EQ(boot->Options()->Environment.Name, "Local");
    const std::optional<DataCollectionData>& recorded =
        boot->DataModel()->Current()->GetUserData().DataCollectionData;
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(*recorded, (DataCollectionData{true, true, true, false, true}));
}

}  // namespace
}  // namespace orvo::test
