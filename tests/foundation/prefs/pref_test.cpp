#include <gtest/gtest.h>

#include "engine/core/type_info.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/temp_folder.h"
#include "foundation/prefs/pref.h"

namespace orvo {
namespace {

enum class Pitch { Day, Night };
ORVO_ENUM(Pitch, Day, Night)

class PrefTest : public ::testing::Test {
protected:
    PrefTest() : store(std::make_unique<PrefsStore>(folder / "prefs.json")) {
        PrefsStore::SetMain(store.get());
    }
    ~PrefTest() override { PrefsStore::SetMain(nullptr); }

    void Restart() {
        PrefsStore::SetMain(nullptr);
        store.reset();  // a normal quit saves
        store = std::make_unique<PrefsStore>(folder / "prefs.json");
        PrefsStore::SetMain(store.get());
    }

    testing::TempFolder folder;
    std::unique_ptr<PrefsStore> store;
};

TEST_F(PrefTest, ABoolIsStoredAsOneOrZeroUnderThePrefixedKey) {
    Pref sound = Pref::CreateBool("Sound", true);
    EXPECT_TRUE(sound.GetBool());
    EXPECT_FALSE(store->HasKey("EnvPref_Sound"));
    sound.SetBool(false);
    EXPECT_EQ(store->Get("EnvPref_Sound"), PrefsStore::Value(0));
    EXPECT_EQ(sound.GetName(), "EnvPref_Sound");
}

TEST_F(PrefTest, ABoolReadsAnyPositiveIntegerAsTrue) {
    const std::pair<int, bool> cases[] = {{5, true}, {1, true}, {0, false}, {-1, false}};
    for (auto [stored, expected] : cases) {
        store->SetInt("EnvPref_Flag", stored);
        EXPECT_EQ(Pref::CreateBool("Flag", !expected).GetBool(), expected) << stored;
    }
}

TEST_F(PrefTest, AnEnumOutsideItsValuesBecomesZero) {
    store->SetInt("EnvPref_Pitch", 7);
    Pref pitch = Pref::CreateEnum("Pitch", Pitch::Night);
    EXPECT_EQ(pitch.GetEnum<Pitch>(), Pitch::Day);
    pitch.SetEnum(static_cast<Pitch>(7));
    EXPECT_EQ(pitch.GetEnum<Pitch>(), Pitch::Day);
    EXPECT_EQ(store->GetInt("EnvPref_Pitch", -1), 0);
    pitch.SetEnum(Pitch::Night);
    EXPECT_EQ(Pref::CreateEnum("Pitch", Pitch::Day).GetEnum<Pitch>(), Pitch::Night);
    Pref clampedDefault = Pref::CreateEnum("Other", static_cast<Pitch>(-3));
    clampedDefault.DeleteKey();
    EXPECT_EQ(clampedDefault.GetEnum<Pitch>(), Pitch::Day);
}

TEST_F(PrefTest, EveryTypeSurvivesARestart) {
    Pref::CreateInt("Int", 0).SetInt(-42);
    Pref::CreateFloat("Float", 0).SetFloat(0.3f);
    Pref::CreateString("LoginID", "").SetString("3f1c2d4e-0000-4000-8000-00000000abcd");
    Pref::CreateVector2Int("Cell", {}).SetVector2Int({-3, 9});
    Pref::CreateVector2("Button", {}).SetVector2({0.1f, -1234.5f});
    Pref::CreateVector3Int("Slot", {}).SetVector3Int({1, 2, 2147483647});
    Pref::CreateColor("Tint", {}).SetColor({255, 0, 128, 7});
    Restart();
    EXPECT_TRUE(store->HasKey("EnvPref_LoginID"));
    EXPECT_EQ(Pref::CreateInt("Int", 0).GetInt(), -42);
    EXPECT_EQ(Pref::CreateFloat("Float", 0).GetFloat(), 0.3f);
    EXPECT_EQ(Pref::CreateString("LoginID", "").GetString(), "3f1c2d4e-0000-4000-8000-00000000abcd");
    EXPECT_EQ(Pref::CreateVector2Int("Cell", {}).GetVector2Int(), glm::ivec2(-3, 9));
    EXPECT_EQ(Pref::CreateVector2("Button", {}).GetVector2(), glm::vec2(0.1f, -1234.5f));
    EXPECT_EQ(Pref::CreateVector3Int("Slot", {}).GetVector3Int(), glm::ivec3(1, 2, 2147483647));
    EXPECT_EQ(Pref::CreateColor("Tint", {}).GetColor(), PrefColor(255, 0, 128, 7));
}

TEST_F(PrefTest, AMalformedStoredVectorGivesTheDefault) {
    for (const char* text : {"1", "1,2,3", "a,b", "1,,2", "300,0,0,0", ""}) {
        store->SetString("EnvPref_Cell", text);
        EXPECT_EQ(Pref::CreateVector2Int("Cell", {4, 5}).GetVector2Int(), glm::ivec2(4, 5)) << text;
        store->SetString("EnvPref_Tint", text);
        EXPECT_EQ(Pref::CreateColor("Tint", {1, 2, 3, 4}).GetColor(), PrefColor(1, 2, 3, 4)) << text;
    }
}

TEST_F(PrefTest, SetColorKeepsTheNewColour) {
    Pref tint = Pref::CreateColor("Tint", {10, 20, 30, 255});
    tint.SetColor({1, 2, 3, 4});
    EXPECT_EQ(tint.GetColor(), PrefColor(1, 2, 3, 4));
}

TEST_F(PrefTest, DeleteKeyResetsEverySlotToItsDefault) {
    Pref speed = Pref::CreateFloat("Speed", 2.5f);
    speed.SetFloat(9.0f);
    speed.SetInt(3);  // a Pref keeps every slot, whatever its type
    speed.DeleteKey();
    EXPECT_FALSE(speed.HasKey());
    EXPECT_EQ(speed.GetFloat(), 2.5f);
    EXPECT_EQ(speed.GetInt(), 0);
}

TEST_F(PrefTest, APrefReadsTheStoreOnlyWhenCreated) {
    Pref first = Pref::CreateInt("Shared", 1);
    Pref second = Pref::CreateInt("Shared", 1);
    first.SetInt(2);
    EXPECT_EQ(second.GetInt(), 1);
    EXPECT_EQ(Pref::CreateInt("Shared", 1).GetInt(), 2);
    Pref::DeleteAll();
    store->SetInt("Unprefixed", 1);
    Pref::DeleteAll();
    EXPECT_FALSE(store->HasKey("Unprefixed"));
    EXPECT_FALSE(first.HasKey());
}

}  // namespace
}  // namespace orvo
