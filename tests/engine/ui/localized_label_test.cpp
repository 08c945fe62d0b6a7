#include "engine/ui/localized_label.h"

#include <gtest/gtest.h>

#include "engine/loc/localized_string.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"

namespace orvo {
namespace {

TEST(LocalizedLabelTest, FillsItsLabelFromTheTableAndFollowsArgumentsAndLocale) {
    LocalizationSystem texts;
    texts.AddTable(StringTable::FromCsv("Match", "Key,en,de\nCooldown,{0} s,{0} Sek.\n", "Match.csv"));
    texts.SetSelectedLocale("en");
    LocalizationSystem::SetMain(&texts);
    {
        SceneManager scenes;
        SceneObject& object = *scenes.CreateObject("Seconds").Get();
        Label& label = object.AddComponent<Label>();
        LocalizedLabel& text = object.AddComponent<LocalizedLabel>();
        text.SetEntry("Match", "Cooldown");
        text.SetArguments({std::int64_t{3}});
        EXPECT_EQ(label.Text(), "3 s");
        texts.SetSelectedLocale("de");
        EXPECT_EQ(label.Text(), "3 Sek.");
        text.SetEntry("", "");  // without an entry the argument alone shows
        text.SetArguments({std::int64_t{2}});
        text.RefreshString();
        EXPECT_EQ(label.Text(), "2");
        scenes.UnloadAll();
    }
    LocalizationSystem::SetMain(nullptr);
}

// A label enabled with an entry before the texts are loaded keeps its authored text instead of reading a
// locale that is not there yet, and follows the entry from the first refresh after they are.
TEST(LocalizedLabelTest, KeepsItsAuthoredTextUntilTheTextsAreLoaded) {
    LocalizationSystem texts;
    LocalizationSystem::SetMain(&texts);
    {
        SceneManager scenes;
        SceneObject& object = *scenes.CreateObject("Name").Get();
        Label& label = object.AddComponent<Label>();
        label.SetText("ABILITY");
        LocalizedLabel& text = object.AddComponent<LocalizedLabel>();
        EXPECT_EQ(label.Text(), "ABILITY") << "no entry and no arguments: nothing replaces the text";
        ASSERT_NO_THROW(text.SetEntry("Abilities", "Ability/Tornado"));
        text.RefreshString();
        EXPECT_EQ(label.Text(), "ABILITY");

        texts.AddTable(StringTable::FromCsv("Abilities", "Key,en\nAbility/Tornado,Tornado\n", "Abilities.csv"));
        texts.SetSelectedLocale("en");
        text.RefreshString();
        EXPECT_EQ(label.Text(), "Tornado");
        scenes.UnloadAll();
    }
    LocalizationSystem::SetMain(nullptr);
}

}  // namespace
}  // namespace orvo
