// The stadium behind the screens on the way into a match, in an offscreen window over an offline session: at
// home both halves are the player's own pitch, seen from the touch line; once the search has found an
// opponent on another pitch the camera looks down the far half, which is the opponent's; home again,
// the player's own half comes back and the camera comes down. With ORVO_PICTURES set, each step is saved
// there.
#include "ui/screens/match/front_end_window.h"

#include "assets/asset_management/asset_management_facade.h"
#include "metagame/client/matchmaking/ai_matchmaking_data.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/home/pitch_animation.h"
#include "ui/screens/home/pitch_controller.h"
#include "engine/ui/ui_image.h"
#include "foundation/utils/small_utilities.h"
#include "ui/screens/match/carousel/carousel_controller.h"
#include "ui/screens/match/matchmaking_character_banner.h"
#include "ui/framework/widgets/ui_tween_animation.h"

namespace orvo::test {
namespace {

class PitchSwapTest : public FrontEndWindow {
protected:
    std::string Picture(const char* step) const {
        const glm::ivec2 size = window->DrawableSize();
        return fmt::format("pitch-{}-{}x{}.png", step, size.x, size.y);
    }
    bool Loaded(const char* scene) const { return scenes.GetScene(scene) != nullptr; }
    /// A player past the tutorials at home, the stadium's halves both his own park pitch.
    void OpenHomeOnTheParkPitch() {
        session.dataModel->Ops().SkipToFinishMetaFTUE();
        _pitches = std::make_unique<PitchController>(AssetManagementFacade::Instance());
        FrontEndServices::PitchController() = _pitches.get();
        _pitches->Initialize(*session.dataModel);
        frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
        ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
        ASSERT_TRUE(
            RunUntil([&] { return Loaded("Pitch_pitch_park_Home") && Loaded("Pitch_pitch_park_Away"); }, 120));
    }
    void TearDown() override {
        FrontEndServices::PitchController() = nullptr;
        MatchmakingPanel::OnlineMatchmaking() = {};
        FrontEndWindow::TearDown();
    }
    std::unique_ptr<PitchController> _pitches;
    /// Where the stadium's camera rests after `move`.
    static glm::vec3 RestOf(PitchAnimEnum move) {
        PitchAnimations* moves = PitchAnimations::OfStage(FrontEndServices::FrontEndStage());
        if (moves != nullptr)
            for (const PitchAnimation& animation : moves->_animations)
                if (animation.AnimationEnum() == move && animation.TweenClip() != nullptr)
                    return animation.TweenClip()->_toPosition;
        return glm::vec3(1000);
    }
    glm::vec3 CameraPosition() const {
        SceneObject* camera = FrontEndServices::FrontEndStage()
                                  ? FrontEndServices::FrontEndStage()->FindChild("Stadium Camera")
                                  : nullptr;
        return camera != nullptr ? camera->GetTransform().LocalPosition() : glm::vec3(-1000);
    }
};

TEST_F(PitchSwapTest, TheSearchShowsTheOpponentsHalfOverBothAndHomeBringsThePlayersOwnBack) {
    ASSERT_NO_FATAL_FAILURE(OpenHomeOnTheParkPitch());
    PitchController& pitches = *_pitches;
    Frames(20);
    const glm::vec3 homeView = CameraPosition();
    EXPECT_EQ(homeView, RestOf(PitchAnimEnum::AnimMatchmakingToHome)) << "the touch line's view";
    Frame(Picture("home").c_str());

    // The search finds someone who plays on the neon pitch (the computer plays on the default one).
    IDataModel& model = *session.dataModel;
    MatchmakingPanel::OnlineMatchmaking() = [&model](std::string,
                                                     CancellationToken) -> Task<MatchInformation> {
        MatchInformation found =
            AIMatchmakingData::GenerateOfflineAIMatchInformation(*model.Current(), 0, 1, 0, false, "");
        found.OpponentUser.PitchId = "pitch_neon";
        co_return found;
    };
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIMatchmaking"; }, 60));
    ASSERT_TRUE(RunUntil([&] { return Loaded("Pitch_pitch_neon_Away"); }, 30 * 10));
    EXPECT_FALSE(Loaded("Pitch_pitch_park_Away")) << "the far half is the opponent's";
    EXPECT_TRUE(Loaded("Pitch_pitch_park_Home")) << "the player, at home, keeps the near half";
    EXPECT_FALSE(pitches.ReloadPitchOnDataModelUpdate());
    EXPECT_EQ(CameraPosition(), RestOf(PitchAnimEnum::AnimHomeToMatchmaking))
        << "the camera looks down the far half";
    Frame(Picture("search").c_str());

    // Back home before the launch: the player's own far half and the touch line's view return.
    frontEnd->Manager()->OpenUIPanel("UIHomeScreen", true);
    ASSERT_TRUE(
        RunUntil([&] { return Loaded("Pitch_pitch_park_Away") && !Loaded("Pitch_pitch_neon_Away"); }, 120));
    Frames(30);
    EXPECT_TRUE(pitches.ReloadPitchOnDataModelUpdate());
    EXPECT_EQ(CameraPosition(), homeView);
    Frame(Picture("home-again").c_str());
    pitches.Deinitialize();
}

TEST_F(PitchSwapTest, AwayTheCarouselsMaskTurnsRoundBeforeTheNearHalfTakesTheOpponentsPitch) {
    ASSERT_NO_FATAL_FAILURE(OpenHomeOnTheParkPitch());
    PitchController& pitches = *_pitches;
    // The opponent is the home side here, on the neon pitch.
    IDataModel& model = *session.dataModel;
    MatchmakingPanel::OnlineMatchmaking() = [&model](std::string,
                                                     CancellationToken) -> Task<MatchInformation> {
        MatchInformation found =
            AIMatchmakingData::GenerateOfflineAIMatchInformation(*model.Current(), 0, 1, 0, false, "");
        found.OpponentUser.PitchId = "pitch_neon";
        found.HomeTeamUserId = found.OpponentUser.UserId;
        co_return found;
    };
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIMatchmaking"; }, 60));
    auto* launch = Panel<MatchmakingPanel>("UIMatchmaking");
    ASSERT_NE(launch, nullptr);
    ASSERT_TRUE(launch->_carouselRotateMask);
    ASSERT_TRUE(RunUntil([&] { return launch->_carouselRotateMask->IsPlaying(); }, 30 * 10));
    EXPECT_FALSE(Loaded("Pitch_pitch_neon_Home")) << "the halves swap once the mask has turned";
    Frames(9);
    SceneObject* carousel = launch->_carouselController ? &launch->_carouselController->GetSceneObject() : nullptr;
    ASSERT_NE(carousel, nullptr);
    EXPECT_GT(std::abs(carousel->GetTransform().LocalEulerAngles().z), 1.0f) << "the mask is turning";
    Frame(Picture("away-mask-turning").c_str(), true);
    ASSERT_TRUE(RunUntil([&] { return Loaded("Pitch_pitch_neon_Home"); }, 30 * 5));
    EXPECT_FALSE(launch->_carouselRotateMask->IsPlaying());
    EXPECT_TRUE(Loaded("Pitch_pitch_park_Away")) << "away, the far half is the player's own";
    Frames(10);
    Frame(Picture("away-swapped").c_str());
    // The player's squad stands under his card on the left in his own colour, though he plays away.
    ASSERT_FALSE(launch->_homeSquadCharacterBanners.empty());
    const Ref<MatchmakingCharacterBanner>& left = launch->_homeSquadCharacterBanners.front();
    ASSERT_TRUE(left && left->_baseGradient);
    const glm::vec4 mine = TeamColourUtils::Current().GetTeamUiColor(true);
    EXPECT_NEAR(left->_baseGradient->color.r, mine.x, 1e-3);
    EXPECT_NEAR(left->_baseGradient->color.b, mine.z, 1e-3);
    frontEnd->Manager()->OpenUIPanel("UIHomeScreen", true);
    Frames(5);
    pitches.Deinitialize();
}

}  // namespace
}  // namespace orvo::test
