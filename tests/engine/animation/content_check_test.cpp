// The content check refuses, naming the file, every animator graph and clip the animator would drop when it
// loads them: what would run must have passed the check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animator_controller.h"
#include "engine/content/content.h"

namespace orvo::test {
namespace {

// Every test gets a settings tree of its own on disk. Write puts assets into it, ProblemsOf runs
// the check over the whole tree and keeps what concerns one file, and TearDown deletes it.
class AnimationContentCheck : public ::testing::Test {
protected:
    void SetUp() override {
        _root = std::filesystem::temp_directory_path() /
                ("orvo-animation-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // gtest's seed is 0 unless the tests are shuffled, so a run that ended before TearDown can
        // leave a folder of this very name; its files would be checked along with the new ones.
        std::filesystem::remove_all(_root);
        // An ofstream makes no folders: without both of these Write would fail silently and the
        // cases would have no files to check.
        std::filesystem::create_directories(_root / "settings" / "Animation" / "Clips");
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    void Write(const std::string& path, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed by the end of the statement,
        // before any check reads the file.
        std::ofstream(_root / "settings" / (path + ".yaml")) << text;
    }
    /// The problems of the check that name `path`.
    std::vector<std::string> ProblemsOf(const std::string& path) {
        Content content(_root);
        std::vector<std::string> named;
        for (const std::string& problem : content.CheckAll()) {
            // CheckAll reports on every file under the root, good and bad together. Matching up to
            // the extension keeps a path that merely begins like another from taking its problems.
            if (problem.find("settings/" + path + ".yaml") != std::string::npos)
                named.push_back(problem);
        }
        return named;
    }

    std::filesystem::path _root;
};

// `transition` and `clip` are YAML flow mappings pasted in as they are, so a case varies one of
// them while the rest of the graph stays valid. The default clip lasts 12 / 30 = 0.4 s.
std::string Graph(const std::string& transition, const std::string& clip = "{frameRate: 30, frames: 12}") {
    return "type: AnimatorController\n"
           "parameters:\n  - {name: Shoot, type: Trigger}\n"
           "layers:\n  - name: Base\n    states:\n"
           "      - name: Move\n        clip: " +
           clip + "\n        transitions:\n          - " + transition +
           "\n"
           "      - name: Kick\n";
}

TEST_F(AnimationContentCheck, RefusesWhatTheAnimatorWouldDropNamingTheFile) {
    struct Case {
        std::string path;
        std::string text;
        std::string problem;  // empty: passes
    };
    // EndlessClip has a rate and a frame count above 0, yet 1000 / 1.0e-38 is 1e41, beyond the
    // largest float (about 3.4e38), so its length becomes infinite. LateEvent puts an event at
    // frame 11 of 10.
    const Case cases[] = {
        {"Animation/Good", Graph("{to: Kick, conditions: [{parameter: Shoot, mode: If}]}"), ""},
        {"Animation/ByExitTime", Graph("{to: Kick, hasExitTime: true, exitTime: 0.9}"), ""},
        {"Animation/EveryFrame", Graph("{to: Kick, duration: 0.1}"), "neither a condition nor an exit time"},
        {"Animation/Missing", Graph("{to: Kik, hasExitTime: true}"), "leads to no state of its layer"},
        {"Animation/ZeroClip", Graph("{to: Kick, hasExitTime: true}", "{frameRate: 30, frames: 0}"),
         "a frame rate and a length above 0"},
        {"Animation/EndlessClip",
         Graph("{to: Kick, hasExitTime: true}", "{frameRate: 1.0e-38, frames: 1000}"), "is not finite"},
        {"Animation/Clips/Zero", "type: AnimationClip\nframeRate: 30\nframes: 0\n",
         "a frame rate and a length above 0"},
        {"Animation/Clips/LateEvent",
         "type: AnimationClip\nframes: 10\nevents:\n  - {frame: 11, name: Kicked}\n",
         "lies outside its clip"},
    };
    for (const Case& c : cases) {
        Write(c.path, c.text);
    }
    for (const Case& c : cases) {
        const std::vector<std::string> problems = ProblemsOf(c.path);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << c.path << ": " << (problems.empty() ? "" : problems.front());
        } else {
            // Exactly one problem is allowed, so a fault reported twice fails too. ASSERT rather
            // than EXPECT, because front() below must not run on an empty list.
            ASSERT_EQ(problems.size(), 1u) << c.path;
            EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
        }
    }
}

}  // namespace
}  // namespace orvo::test
