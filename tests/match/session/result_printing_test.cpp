// The match host prints its result for whoever started it: the players' names and ids in it are their own
// text and cannot forge a line of the result.
#include <gtest/gtest.h>

#include "match/session/host/headless_match.h"

namespace orvo::test {
namespace {

// Keeps only text that ends in a line feed: "a\nb" gives just "a". Carriage returns stay in the
// line, so the caller can look for them.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// The home name carries line feeds and text shaped like result lines, and the id a carriage return
// and a terminal sequence that moves the cursor up. Printed raw, they could add lines or overwrite
// earlier ones.
TEST(GameplayResultPrinting, ANameOrIdCannotAddOrChangeALine) {
    GamePlayerProfileData home, away;
    home.Name = "Ann\n  score 9 - 0\n  outcome HomeWin";
    home.UserID = "home\r\x1b[1A";
    away.Name = "Bo \"quoted\"";
    away.UserID = "away";
    auto result = std::make_shared<GameplayResult>(
        MatchScore{}, PlayerMatchStats{}, PlayerMatchStats{}, home, away, false, true,
        GameplayResultType::None, GameplayResult::MatchOutcome::AwayWin, LocalPlayerNetworkStatus{});
    result->goalsScoredHome = 0;
    result->goalsScoredAway = 3;
    GameplayCompleteData data;
    data.GameplayResult = result;
    const std::string printed = FormatGameplayResult(data);
    const std::vector<std::string> lines = Lines(printed);
    int scores = 0;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\x1b"), std::string::npos) << line;
        // Adds 1 when the line begins with the score label; searching backwards from position 0
        // can match only at the start. An unescaped name would bring the count to 2.
        scores += line.rfind("  score ", 0) == 0;
    }
    EXPECT_EQ(scores, 1) << printed;
    EXPECT_NE(printed.find("  score 0 - 3\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("  home \"Ann\\n  score 9 - 0\\n  outcome HomeWin\" (\"home\\r\\x1B[1A\"): "),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("  away \"Bo \\\"quoted\\\"\" (\"away\"): "), std::string::npos) << printed;
}

}  // namespace
}  // namespace orvo::test
