/*
 * Loads animator graphs from settings files, validates them, and plays two of them to see which
 * events their states fire. The fixture reads graphs through a Content rooted beside the tests,
 * hands them to an animator and steps it by hand at 60 Hz, while a shared log collects the events.
 * The last test counts allocations around a run of steps, so whatever may allocate has to happen
 * before its count begins.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "animator_fixture.h"
#include "engine/content/content.h"
#include "support/counting_allocator.h"

namespace orvo::test {
namespace {

using Strings = std::vector<std::string>;

/// The graphs written for these tests, beside them in the source tree.
std::filesystem::path FixtureRoot() {
    const char* source = std::getenv("ORVO_SOURCE");
    // With the variable unset the path is relative, so the tests must then be started from the
    // root of the source tree.
    return std::filesystem::path(source != nullptr ? source : ".") / "tests" / "engine" / "animation" / "fixtures";
}

/// Validates every graph among the settings of `content`, counting them.
void ValidateAllGraphs(Content& content, int& graphs) {
    std::filesystem::path folder = content.Root() / "settings";
    // A root without settings is no failure: the count stays as it was, and iterating over a
    // missing folder would throw.
    if (!std::filesystem::is_directory(folder)) {
        return;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".yaml" || entry.path().filename() == "Layers.yaml") {
            continue;
        }
        std::ifstream file(entry.path());
        std::string line;
        bool isGraph = false;
        while (std::getline(file, line)) {
            // The whole line must match, so the same words indented inside another asset do not
            // make it a graph.
            isGraph = isGraph || line == "type: AnimatorController";
        }
        if (!isGraph) {
            continue;  // another type of asset
        }
        // LoadSettings takes a path relative to the settings folder, without extension and with
        // forward slashes: settings/Animation/Footballer.yaml becomes Animation/Footballer.
        std::string path = std::filesystem::relative(entry.path(), folder).replace_extension().generic_string();
        auto graph = content.LoadSettings<AnimatorController>(path);
        // ASSERT_NE leaves only this function, which must return void for it; that is why the
        // count goes out through a reference. The caller carries on after a failure.
        ASSERT_NE(graph, nullptr) << path;
        EXPECT_NO_THROW(graph->Validate()) << path;
        ++graphs;
    }
}

class ContentGraphs : public AnimatorTest {
protected:
    std::shared_ptr<AnimatorController> Load(const std::string& path) {
        auto graph = fixtures.LoadSettings<AnimatorController>(path);
        EXPECT_NE(graph, nullptr) << path;
        return graph;
    }
    /// Plays the state from its start for `seconds` in 60 Hz steps and answers the events it fired.
    Strings PlayFor(Animator& animator, std::string_view state, float seconds) {
        // The log outlives a call, so it is emptied first; clearing before Play keeps events fired
        // on entering the state.
        log->events.clear();
        EXPECT_TRUE(animator.Play(state)) << state;
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            animator.Step(1.0f / 60);
        }
        return log->events;
    }

    Content fixtures{FixtureRoot()};
};

TEST_F(ContentGraphs, EveryGraphOfTheGameAndOfTheseTestsValidates) {
    Content game(Content::DefaultRoot());
    int gameGraphs = 0;
    ValidateAllGraphs(game, gameGraphs);
    int fixtureGraphs = 0;
    ValidateAllGraphs(fixtures, fixtureGraphs);
    // Only the fixtures have a fixed number of graphs; adding one to their folder means raising
    // this count.
    EXPECT_EQ(fixtureGraphs, 2);
}

TEST_F(ContentGraphs, AFootballersKicksReleaseTheBallAndAKeepersThrowAndKickTheirs) {
    Animator& footballer = Make(Load("Animation/Footballer"));
    EXPECT_EQ(footballer.GetLayerIndex("RaisedHand"), 1);
    for (const char* kick : {"KickR", "Shooting", "Volley", "Header", "OverheadKick"}) {
        EXPECT_EQ(PlayFor(footballer, kick, 1.0f), Strings{"BallKicked"}) << kick;
    }
    EXPECT_TRUE(PlayFor(footballer, "Move", 2.0f).empty());
    // The animator has been in Move for two seconds. One step must consume the trigger and begin
    // the transition without finishing it, since Shooting is read as the next state, not the
    // current one.
    footballer.SetTrigger("ShotStart");
    footballer.Step(1.0f / 60);
    EXPECT_EQ(footballer.GetNextAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Shooting"));

    Animator& keeper = Make(Load("Animation/Goalkeeper"));
    EXPECT_EQ(PlayFor(keeper, "Throw", 1.0f), (Strings{"ThrowSFX", "Throw", "EndThrow"}));
    EXPECT_EQ(PlayFor(keeper, "Kick", 1.0f), Strings{"Kick"});
    EXPECT_TRUE(keeper.HasParameter(Animator::StringToHash("HasBall")));
}

TEST_F(ContentGraphs, StepsAndHashedCallsAllocateNothing) {
    Animator& footballer = Make(Load("Animation/Footballer"));
    // The first step is taken before the count begins, so anything set up on it is not charged to
    // the loop.
    footballer.Step(1.0f / 60);
    int speed = Animator::StringToHash("Speed");
    int shot = Animator::StringToHash("ShotStart");
    int move = Animator::StringToHash("Move");
    log->events.reserve(64);  // the test's own record of the kicks
    long before = AllocationCount();
    for (int step = 0; step < 240; ++step) {
        footballer.SetFloat(speed, static_cast<float>(step % 7) / 7.0f);
        // The shot is triggered at steps 0, 50, 100, 150 and 200, and Move is played again 40
        // steps after each of the first four, so the count covers transitions and direct plays as
        // well as idle steps.
        if (step % 50 == 0) {
            footballer.SetTrigger(shot);
        }
        if (step % 50 == 40) {
            footballer.Play(move);
        }
        footballer.Step(1.0f / 60);
        (void)footballer.GetCurrentAnimatorStateInfo(0).shortNameHash;
        (void)footballer.IsInTransition(0);
    }
    EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
}  // namespace orvo::test
