// Every text the tutorial shows is in the game's tutorial table, in every language the table offers.
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/loc/localization_system.h"
#include "match/tutorial/tutorial_manager.h"
#include "match/tutorial/tutorial_texts.h"

namespace orvo::ftue {
namespace {

TEST(TutorialTexts, EveryBubbleTaskAndTitleHasAnEntryInEveryLanguage) {
    Clock clock(Clock::Mode::Virtual);
    Scheduler scheduler(&clock);
    // Loading is a task that moves on by frames, so the test installs its own clock and scheduler
    // and steps them by hand.
    Clock::SetMain(&clock);
    Scheduler::SetMain(&scheduler);
    LocalizationSystem texts;
    Task<> loaded = texts.InitializeAsync();
    // The frame limit turns a load that never finishes into a failed assertion instead of an
    // endless loop.
    for (int frame = 0; frame < 10 && !loaded.IsCompleted(); ++frame) {
        clock.BeginFrame(0.02);
        scheduler.RunFrameStart();
        scheduler.RunEndOfFrame();
    }
    ASSERT_TRUE(loaded.IsCompletedSuccessfully());
    const StringTable* table = texts.GetTable("FTUE");
    ASSERT_NE(table, nullptr);
    // Default-constructed states already carry their texts, so no match has to run.
    FTUEGameplayStates states;
    const std::vector<LocalizedTextRef> used = TextsOf(states);
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(used.empty());
    for (const LocalizedTextRef& text : used) {
        EXPECT_EQ(text.Table, "FTUE") << text.Key;
        for (const Locale& locale : texts.AvailableLocales())
            EXPECT_TRUE(table->Find(text.Key, locale.code).has_value()) << text.Key << " " << locale.code;
    }
    Scheduler::SetMain(nullptr);
    Clock::SetMain(nullptr);
}

}  // namespace
}  // namespace orvo::ftue
