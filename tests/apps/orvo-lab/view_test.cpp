// Runs the real `orvo-lab view` on a content scene and compares its picture with a golden one. Mesa's
// software rasteriser is deterministic enough for a small tolerance; set ORVO_UPDATE_GOLDEN=1 to rewrite
// the golden after a deliberate change of the look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/render/image.h"

namespace orvo {
namespace {

struct LabRun {
    int exitCode;
    std::string output;
};

// The process id keeps test processes running side by side apart; within one process the same name
// gives the same path, so runs must follow one another.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / fmt::format("orvo-view-{}-{}", ::getpid(), name);
}

// Goes through the shell, so standard error lands in the same log as standard output. The
// program's path is relative, so the tests must start in the directory that holds bin.
LabRun Lab(const std::string& arguments) {
    std::filesystem::path log = TempPath("log.txt");
    std::string command = fmt::format("./bin/orvo-lab view {} > {} 2>&1", arguments, log.string());
    int status = std::system(command.c_str());
    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    std::filesystem::remove(log);
    // std::system returns a wait status, not the exit code; -1 marks a shell that did not exit
    // normally.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

std::filesystem::path Golden(const char* name) {
    return std::filesystem::path(ORVO_GOLDEN_DIR) / name;
}

TEST(LabView, RendersTheShowcaseSceneLikeItsGolden) {
    std::filesystem::path out = TempPath("showcase.png");
    LabRun run =
        Lab(fmt::format("--scene Showcase --frames 2 --width 320 --height 180 --out {}", out.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image picture = Image::Load(out);
    // Removed before the comparison, so a mismatch leaves no picture behind.
    std::filesystem::remove(out);
    // In update mode the golden is written here and loaded just below, so the picture is compared
    // with itself.
    if (const char* update = std::getenv("ORVO_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        picture.SavePng(Golden("showcase_320x180.png"));
    }
    Image golden = Image::Load(Golden("showcase_320x180.png"));
    ImageDifference difference = CompareImages(picture, golden, 24);
    // Stops on a size mismatch, so the share is judged only between pictures of equal size.
    ASSERT_TRUE(difference.sameSize);
    EXPECT_LT(difference.differingShare, 0.01) << "largest channel difference " << difference.maxChannelDelta;
}

// Exit code 2 goes with a command line that is itself malformed or incomplete, such as --frames 0;
// code 1 goes with a well-formed one whose scene or screen cannot be used, such as NoSuchScene.
TEST(LabView, RefusesBadArgumentsWithTheReason) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {"--out x.png", 2, "--scene or --screen is required"},
        {"--screen UIGallery --scene Showcase --out x.png", 2, "--screen and --scene cannot go together"},
        {"--screen ../scenes/Showcase --width 8 --height 8 --out x.png", 1, "is not a screen name"},
        {"--screen UINoSuchScreen --width 8 --height 8 --out x.png", 1, "no screen \"UINoSuchScreen\""},
        {"--scene Showcase", 2, "--out is required"},
        {"--scene Showcase --frames 0 --out x.png", 2, "--frames \"0\" is not a count of 1 or more"},
        {"--scene Showcase --width wide --out x.png", 2, "--width \"wide\" is not a size in pixels"},
        {"--scene Showcase --colour red --out x.png", 2, "unknown option \"--colour\""},
        {"--scene Showcase --out", 2, "--out needs a value"},
        {"--scene NoSuchScene --width 8 --height 8 --out x.png", 1, "scenes/NoSuchScene.yaml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        LabRun run = Lab(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    // The path is relative to the working directory, so an x.png already there would fail this
    // check as well.
    EXPECT_FALSE(std::filesystem::exists("x.png"));
}

TEST(LabView, AnUnwritableOutputIsAnError) {
    // The arguments are valid and only the output's folder is missing, hence code 1 and not 2.
    LabRun run = Lab("--scene Showcase --width 8 --height 8 --out /nonexistent/dir/shot.png");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Picture \"/nonexistent/dir/shot.png\" cannot be written"), std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace orvo
