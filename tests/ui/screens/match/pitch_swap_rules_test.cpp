// Which halves of the stadium the match search swaps once an opponent is found, on a controller that records
// what it is asked: the opponent's pitch always on the opponent's side of the centre line.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/screens/home/pitch_controller.h"
#include "ui/screens/match/matchmaking_panel.h"

namespace orvo::test {
namespace {

// Runs MatchmakingPanel::SwapInOpponentsPitch on a controller that loads no scenes: its load
// methods go through one coroutine that notes the request as text. Each case then compares those
// notes with the loads expected for its home pitch, away pitch and side, and checks the reload
// flag.
class RecordingPitches final : public IPitchController {
public:
    bool ReloadPitchOnDataModelUpdate() const override { return reload; }
    void SetReloadPitchOnDataModelUpdate(bool value) override { reload = value; }
    Task<> Preload() override { co_return; }
    void Initialize(IDataModel&) override {}
    void Deinitialize() override {}
    Task<> LoadHomePitch(std::string id) override { return Load("home " + id, id); }
    // The loads of the player's own pitch leave their own wording, so a swap that used one would
    // not match any expected list.
    Task<> LoadUserHomePitch(bool) override { return Load("user home", ""); }
    Task<> GetHomeLoadTask() override { co_return; }
    Task<> LoadAwayPitch(std::string id) override { return Load("away " + id, id); }
    Task<> LoadUserAwayPitch() override { return Load("user away", ""); }
    Task<> GetAwayLoadTask() override { co_return; }
    Task<> LoadUserFullPitch(bool) override { return Load("user full", ""); }
    void SetRootObjectsActiveStatus(bool) override {}
    Event<>& OnPitchLoadStarted() override { return started; }
    Event<>& OnPitchLoadFinished() override { return finished; }

    std::vector<std::string> loads;
    // Starts true, so finding it false after a swap proves the swap cleared it.
    bool reload = true;
    Event<> started, finished;

private:
    Task<> Load(std::string what, std::string id) {
        // Noted before the throw, so a refused pitch still shows in the list.
        loads.push_back(std::move(what));
        if (id == "pitch_unknown")
            throw std::runtime_error("cannot find pitch pitch_unknown");
        // Makes this a coroutine, so the throw above is kept in the returned Task instead of
        // leaving the call itself.
        co_return;
    }
};

TEST(PitchSwapRules, TheOpponentsPitchGoesOnTheOpponentsSide) {
    struct Case {
        const char* name;
        std::string home, away;
        bool localIsHome;
        // Compared whole, so order and extra loads count: away, "home pitch_neon" must come before
        // "away pitch_park".
        std::vector<std::string> loads;
    };
    const std::vector<Case> cases = {
        {"the player at home: only the far half, the opponent's", "pitch_park", "pitch_neon", true,
         {"away pitch_neon"}},
        {"the player away: the near half is the opponent's, the far one the player's own", "pitch_neon",
         "pitch_park", false, {"home pitch_neon", "away pitch_park"}},
        {"an opponent's pitch the game does not know: asked for, refused, the search goes on", "pitch_park",
         "pitch_unknown", true, {"away pitch_unknown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPitches pitches;
        Task<> swap = MatchmakingPanel::SwapInOpponentsPitch(&pitches, c.home, c.away, c.localIsHome);
        // No frames are run here, so the swap must finish within the call.
        ASSERT_TRUE(swap.IsCompleted());
        // The unknown pitch's exception would come out here if the swap let it through.
        EXPECT_NO_THROW(swap.Result());
        EXPECT_EQ(pitches.loads, c.loads);
        EXPECT_FALSE(pitches.ReloadPitchOnDataModelUpdate()) << "model updates leave the swapped halves be";
    }
    Task<> none = MatchmakingPanel::SwapInOpponentsPitch(nullptr, "pitch_park", "pitch_neon", true);
    EXPECT_TRUE(none.IsCompleted()) << "no stadium, nothing to swap";
}

}  // namespace
}  // namespace orvo::test
