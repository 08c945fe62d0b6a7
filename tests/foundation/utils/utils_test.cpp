/*
 * Exercises small helpers mostly by tables of inputs and expected results: marker search and
 * removal in strings, punctuation stripping, UTF-8 repair, bounds, team colours, null checks,
 * scroll positions and parent search. The last test runs a component that hides its object, with a
 * local scheduler and scene manager in place of a running engine. Tests that install a local
 * content or scheduler as the global one reset it to null before they end, because the global
 * would otherwise refer to a destroyed local. Colour assets also sit in a static singleton slot,
 * so their content is unloaded first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/content/content.h"
#include "engine/platform/temp_folder.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "foundation/utils/punctuation_table.h"
#include "foundation/utils/small_utilities.h"
#include "foundation/utils/string_extensions.h"
#include "foundation/utils/text_encoding.h"
#include "foundation/utils/ui_extensions.h"

namespace orvo::test {
namespace {

class Panel : public Component {
    ORVO_TYPE(Panel, Component);
};

}  // namespace

ORVO_REGISTER(Panel) {}

namespace {

using namespace StringExtensions;

TEST(StringExtensions, FindsTextBetweenMarkers) {
    // The pair holds the index of the first character after the opening marker and the index of
    // the closing marker: in "a[bc]d" the text starts at 2 and "]" is at 4. A marker that is not
    // found gives -1.
    EXPECT_EQ(GetIndexOfFirstBetween("a[bc]d", "[", "]", 0), std::make_pair(2, 4));
    EXPECT_EQ(GetIndexOfFirstBetween("a[bc", '[', ']', 0), std::make_pair(2, -1));
    EXPECT_EQ(GetIndexOfFirstBetween("abc", "[", "]", 0), std::make_pair(-1, -1));
    // Searching from 1 skips the "[" at 0, so the match is the second pair, with its text at 4 and
    // its end at 5.
    EXPECT_EQ(GetIndexOfFirstBetween("[a][b]", "[", "]", 1), std::make_pair(4, 5));
    // Index 4 lies past the end of a text of length 3 and is refused, not treated as "not found".
    EXPECT_THROW(GetIndexOfFirstBetween("abc", "[", "]", 4), std::out_of_range);
    EXPECT_EQ(GetBetween("key=<value>;", "<", ">"), "value");
    EXPECT_EQ(GetBetween("key=<value", '<', '>'), std::nullopt);
    EXPECT_EQ(GetBetween("no markers", "<", ">"), std::nullopt);
}

TEST(StringExtensions, GetAllBetweenLetsOneMarkerCloseAndOpen) {
    // The "|" that ends "a" also begins "b"; if markers were used up in pairs, "b" would be lost.
    EXPECT_EQ(GetAllBetween("|a|b|c|", '|', '|'), (std::vector<std::string>{"a", "b", "c"}));
    // The last "{" has no closing marker and adds no entry.
    EXPECT_EQ(GetAllBetween("{x}{yy}{", "{", "}"), (std::vector<std::string>{"x", "yy"}));
    EXPECT_TRUE(GetAllBetween("nothing", "{", "}").empty());
    EXPECT_THROW(GetAllBetween("abc", "", "c"), std::invalid_argument);
}

TEST(StringExtensions, RemovesEndsLastsAndEveryOccurrence) {
    // Asking for more characters than there are empties the text instead of failing.
    EXPECT_EQ(RemoveEnd("abc", 5), "");
    EXPECT_EQ(RemoveEnd("abcdef", 2), "abcd");
    EXPECT_EQ(RemoveLast("a-b-c", "-"), "a-bc");
    EXPECT_EQ(RemoveLast("abc", "x"), "abc");
    // Taking "ab" out of the middle of "aabb" leaves "ab", which has to go as well.
    EXPECT_EQ(RemoveAll("aabb", "ab"), "");  // removing one occurrence forms another
    EXPECT_EQ(RemoveAll("x.y.z", "."), "xyz");
    // An empty text occurs in any string, so removing until none is left could not end.
    EXPECT_THROW(RemoveAll("abc", ""), std::invalid_argument);
}

TEST(StringExtensions, StripsPunctuationOnly) {
    // Currency and plus signs are symbols, not punctuation, so "5$ +" survives while the
    // apostrophe, brackets and full stop go. Blanks stay too.
    EXPECT_EQ(StripPunctuations("Hello, world! (It's 5$ + tax.)"), "Hello world Its 5$ + tax");
    EXPECT_EQ(StripPunctuations("\xC2\xBFQu\xC3\xA9?\xE2\x80\x94ja\xE3\x80\x82"),
              "Qu\xC3\xA9ja");  // ¿Qué?—ja。
    EXPECT_EQ(StripPunctuations(""), "");
}

/// One code point in UTF-8.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Two bytes: the lead takes the bits above the lowest six, the trail takes those six.
        // 0x060C gives 0xC0 | 0x18 = 0xD8 and 0x80 | 0x0C = 0x8C.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Four bytes, with six bits in each trail byte: 0x1E95E becomes F0 9E A5 9E.
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

TEST(StringExtensions, StripsEveryScriptsPunctuationAndKeepsWhatIsNot) {
    struct Case {
        char32_t code;
        bool stripped;
        const char* what;
    };
    const Case cases[] = {
        {0x060C, true, "Arabic comma"},
        {0x061F, true, "Arabic question mark"},
        {0x0964, true, "Devanagari danda"},
        {0x037E, true, "Greek question mark"},
        {0xFE10, true, "vertical comma form"},
        {0xFE19, true, "vertical ellipsis form"},
        {0xFE30, true, "vertical two-dot leader"},
        {0xFE4F, true, "wavy low line (connector)"},
        {0xFE50, true, "small comma"},
        {0xFE5D, true, "small opening bracket"},
        {0xFE6B, true, "small commercial at"},
        {0x2E42, true, "double low reversed quotation mark"},
        {0x10FFF, false, "unassigned"},
        {0x1E95E, true, "Adlam question mark"},
        {0x2E2F, false, "vertical tilde, a modifier letter"},
        {0xFE62, false, "small plus sign, a symbol"},
        {0xFE69, false, "small dollar sign, a currency"},
        {0xFE20, false, "combining ligature, a mark"},
        {0x0640, false, "Arabic tatweel, a modifier letter"},
        {0x2044, false, "fraction slash, a symbol"},
        {0x00A0, false, "no-break space"},
    };
    for (const Case& c : cases) {
        // A letter on each side shows that just the code point in the middle is removed and that
        // its neighbours survive.
        const std::string text = "a" + Utf8(c.code) + "b";
        EXPECT_EQ(StripPunctuations(text), c.stripped ? "ab" : text) << c.what;
    }
    // The lookup halves the table: it must be ascending and disjoint.
    const auto ranges = PunctuationRanges();
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // Both ends are inclusive, so a single code point is a range whose first and last are
        // equal.
        EXPECT_LE(ranges[i].first, ranges[i].last) << i;
        if (i > 0) {
            // Stricter than disjoint: neighbouring ranges must be merged as well. A range ending
            // at 0x21 followed by one starting at 0x22 would fail, since 0x22 is not less than
            // 0x22.
            EXPECT_LT(ranges[i - 1].last + 1, ranges[i].first) << i;
        }
    }
    // "نعم، ل؟": the Arabic comma and question mark go, the letters and the blank stay.
    EXPECT_EQ(StripPunctuations("\xD9\x86\xD8\xB9\xD9\x85\xD8\x8C \xD9\x84\xD8\x9F"),
              "\xD9\x86\xD8\xB9\xD9\x85 \xD9\x84");
}

TEST(TextEncoding, ReplacesEachIllFormedSequenceOnce) {
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \x82 escape.
    EXPECT_EQ(TextEncoding::SanitizeUtf8("a\xE2\x82"
                                         "b"),
              "a\xEF\xBF\xBD"
              "b");  // a truncated sequence: one mark
    // 0xC0 can never start a sequence and 0xAF is a trail byte without a lead, so each is replaced
    // on its own.
    EXPECT_EQ(TextEncoding::SanitizeUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // an overlong form: two
    // 0xED may not be followed by 0xA0, so no two of these bytes belong together and each gets its
    // own mark.
    EXPECT_EQ(TextEncoding::SanitizeUtf8("\xED\xA0\x80"),
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
    EXPECT_TRUE(TextEncoding::IsValidUtf8("\xF0\x9F\x98\x80 ok"));
}

TEST(SmallUtilities, BoundsColoursAndBootKeys) {
    // The second and third vectors are offsets from the first: on x the minimum is 1 - 1 = 0 and
    // the maximum is 1 + 2 = 3.
    CuboidBounds bounds{{1, 2, 3}, {-1, -1, -1}, {2, 2, 2}};
    EXPECT_EQ(bounds.LocalMinBounds(), glm::vec3(0, 1, 2));
    EXPECT_EQ(bounds.LocalMaxBounds(), glm::vec3(3, 4, 5));
    EXPECT_EQ(Vector3Utils::Sub(Vector3Utils::Add({1, 2, 3}, {1, 1, 1}), {2, 3, 4}), glm::vec3(0));

    auto made = std::make_shared<TeamColourUtils>();
    TeamColourUtils& colours = *made;
    EXPECT_EQ(colours.GetTeamArrowDefaultColor(true), TeamColourUtils::FromBytes(66, 185, 255));
    EXPECT_EQ(colours.GetTeamArrowPassColor(false), TeamColourUtils::FromBytes(255, 142, 96));
    colours.UserTeamPrimaryColor = {1, 0, 0, 1};
    EXPECT_EQ(colours.GetTeamPrimaryColor(true), glm::vec4(1, 0, 0, 1));
    // Only the user's side was set; the other side still has its initial zero colour.
    EXPECT_EQ(colours.GetTeamPrimaryColor(false), glm::vec4(0));

    testing::TempFolder folder;
    std::filesystem::create_directories(folder / "settings/Singleton");
    std::ofstream(folder / "settings/Singleton/TeamColourUtils.yaml")
        << "type: TeamColourUtils\nUserTeamPrimaryColor: [0, 0, 1, 1]\nOpponentTeamPrimaryColor: [1, 0, 0, "
           "1]\n";
    Content content(folder.Path());
    Content::SetMain(&content);
    // The file sets just the two primary colours, so the arrow colour checked below comes from the
    // type's own default.
    Ref<TeamColourUtils> asset = TeamColourUtils::Instance();
    ASSERT_TRUE(asset != nullptr);
    EXPECT_EQ(asset->GetTeamPrimaryColor(true), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(asset->GetTeamPrimaryColor(false), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(asset->GetTeamArrowControlColor(true),
              TeamColourUtils::FromBytes(41, 255, 255));  // not authored
    // Destroys the asset and so empties the static slot; the next test then loads the colours from
    // its own content.
    content.UnloadSettings();
    Content::SetMain(nullptr);

    // The keys are numbered from 1, so the last of the 15 ends in 15.
    ASSERT_EQ(BootLocalizationKeys::Messages().size(), 15u);
    EXPECT_EQ(BootLocalizationKeys::Messages().front(), "Boot/Message1");
    EXPECT_EQ(BootLocalizationKeys::Messages().back(), "Boot/Message15");
}

TEST(SmallUtilities, TheGamesTeamColoursLoadFromItsContent) {
    // Needs the real content: the folder named by ORVO_CONTENT, or else "content" relative to the
    // working directory.
    const char* root = std::getenv("ORVO_CONTENT");
    Content content(root != nullptr ? root : "content");
    Content::SetMain(&content);
    Ref<TeamColourUtils> colours = TeamColourUtils::Instance();
    ASSERT_TRUE(colours != nullptr) << "settings/Singleton/TeamColourUtils.yaml is missing from the content";
    struct Case {
        glm::vec4 colour;
        glm::vec4 expected;
    };
    const Case arrows[] = {
        {colours->GetTeamArrowDefaultColor(true), TeamColourUtils::FromBytes(66, 185, 255)},
        {colours->GetTeamArrowControlColor(true), TeamColourUtils::FromBytes(41, 255, 255)},
        {colours->GetTeamArrowPassColor(true), TeamColourUtils::FromBytes(41, 255, 255)},
        {colours->GetTeamArrowDefaultColor(false), TeamColourUtils::FromBytes(255, 142, 96)},
        {colours->GetTeamArrowControlColor(false), TeamColourUtils::FromBytes(255, 142, 96)},
        {colours->GetTeamArrowPassColor(false), TeamColourUtils::FromBytes(255, 142, 96)},
    };
    for (const Case& c : arrows) {
        for (int i = 0; i < 4; ++i) {
            // Leaves room for float rounding only.
            EXPECT_NEAR(c.colour[i], c.expected[i], 1e-6f);
        }
    }
    // The team colours are authored: visible, and told apart between the sides.
    for (bool user : {true, false}) {
        for (glm::vec4 colour : {colours->GetTeamPrimaryColor(user), colours->GetTeamSecondaryColor(user),
                                 colours->GetTeamTertiaryColor(user), colours->GetTeamUiColor(user)}) {
            // An unset primary colour is zero in all four channels, so it would fail both this
            // alpha check and the brightness check below.
            EXPECT_EQ(colour[3], 1.0f);
            EXPECT_GT(colour[0] + colour[1] + colour[2], 0.0f);
        }
    }
    EXPECT_NE(colours->GetTeamPrimaryColor(true), colours->GetTeamPrimaryColor(false));
    EXPECT_NE(colours->GetTeamUiColor(true), colours->GetTeamUiColor(false));
    content.UnloadSettings();
    Content::SetMain(nullptr);
}

TEST(SmallUtilities, ValidatorChecksPresenceOnly) {
    int value = 3;
    std::shared_ptr<int> none;
    std::vector<int> empty;
    std::vector<int> one{1};
    // A plain value is always present; the pointer forms below are the ones that can be null.
    EXPECT_TRUE(Validator::AssertIsNotNull(value));
    EXPECT_TRUE(Validator::AssertIsNotNull(&value));
    EXPECT_FALSE(Validator::AssertIsNotNull(none));
    EXPECT_FALSE(Validator::AssertListNotNullOrEmpty(empty));
    // The cast gives the null pointer a list type; a bare nullptr would not say which kind of list
    // is meant.
    EXPECT_FALSE(Validator::AssertListNotNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(Validator::AssertListNotNullOrEmpty(one));
    Validator::AssertTimeStringInput("not a time");  // swallowed
}

TEST(ScrollRectExtensions, ScrollsOnlyWhenTheTargetLeavesTheViewport) {
    // The fields are the two scroll switches, the current normalised position, the viewport size
    // and the content size. The distance that can be scrolled is content minus viewport, 200
    // across and 400 down, which gives the divisors in the table. Content y runs downwards into
    // negative values, so the viewport spans 0 to -100.
    ScrollViewGeometry view{true, true, {0.5f, 0.5f}, {100, 100}, {300, 500}};
    float h = 0, v = 0;
    struct Case {
        glm::vec2 center;
        int direction;
        bool moves;
        float horizontal;
        float vertical;
    };
    const Case cases[] = {
        {{50, -50}, 2, false, 0.5f, 0.5f},                   // fully inside
        {{-10, -50}, 0, true, 0.5f - 25.0f / 200.0f, 0.5f},  // left edge at -10 - 10 - 5
        {{120, -50}, 2, true, 0.5f + 35.0f / 200.0f, 0.5f},  // right edge 120 + 10 + 5, 35 past the viewport
        {{50, 5}, 1, true, 0.5f, 0.5f + 20.0f / 400.0f},     // top above the viewport
        {{50, -110}, 3, true, 0.5f, 0.5f - 25.0f / 400.0f},  // bottom below it
        {{50, -110}, 7, false, 0.5f, 0.5f},                  // no such direction
    };
    for (const Case& c : cases) {
        // {10, 10} is the target's half size and {5, 5} a margin. For the centre at y = -110 the
        // lower edge is -110 - 10 - 5 = -125, 25 below the viewport, so the vertical position
        // drops by 25/400; a larger value means further up.
        EXPECT_EQ(ScrollRectExtensions::TryGetNormalizedPositionsToNavigatedTarget(view, c.center, {10, 10},
                                                                                   c.direction, {5, 5}, h, v),
                  c.moves);
        // Checked for refused rows too: they must report the current 0.5, not the value left in h
        // by the row before.
        EXPECT_FLOAT_EQ(h, c.horizontal);
        EXPECT_FLOAT_EQ(v, c.vertical);
    }
    // With sideways scrolling off, a target well past the left edge no longer causes a move.
    view.horizontal = false;
    EXPECT_FALSE(ScrollRectExtensions::TryGetNormalizedPositionsToNavigatedTarget(view, {-50, -50}, {10, 10},
                                                                                  0, {0, 0}, h, v));
    // The scrollable distance is 100 - 100 = 0 here and cannot serve as a divisor.
    view = {true, true, {0, 0}, {100, 100}, {100, 100}};  // content that fits scrolls nowhere
    EXPECT_FALSE(ScrollRectExtensions::TryGetNormalizedPositionsToNavigatedTarget(view, {-50, -50}, {10, 10},
                                                                                  0, {0, 0}, h, v));
}

TEST(UIExtensions, SearchesTheParentsButNotTheObjectItself) {
    auto root = std::make_shared<SceneObject>();
    auto middle = std::make_shared<SceneObject>();
    auto leaf = std::make_shared<SceneObject>();
    middle->SetParent(root.get());
    leaf->SetParent(middle.get());
    leaf->AddComponent<Panel>();
    Panel* found = nullptr;
    // The leaf has a Panel of its own, but the search starts at its parent, so nothing is found
    // yet.
    EXPECT_FALSE(UIExtensions::TryFindComponentInParentChain(*leaf, found));
    EXPECT_EQ(found, nullptr);
    Panel& top = root->AddComponent<Panel>();
    // The middle object has no Panel, so the search has to go on past it up to the root.
    EXPECT_TRUE(UIExtensions::TryFindComponentInParentChain(*leaf, found));
    EXPECT_EQ(found, &top);
}

}  // namespace
}  // namespace orvo::test

#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "foundation/utils/disable_if_not_standalone_scene.h"

namespace orvo::test {
namespace {

TEST(DisableIfNotStandaloneScene, HidesItsObjectOnceAnotherSceneIsLoadedAndStaysHidden) {
    Scheduler scheduler;
    Scheduler::SetMain(&scheduler);
    SceneManager scenes;
    // Stands in for one frame step: destroyed objects are flushed first, then the scheduler runs
    // the work due at frame start. The component's reaction to a scene load is checked only after
    // such a step.
    auto nextFrame = [&] {
        scenes.FlushDestroyed();  // the end of the frame
        scheduler.RunFrameStart();
    };
    // Gives each scene a single object named after it, so no scene files are needed.
    scenes.SetSceneSource([](const std::string& name) {
        return std::vector<std::shared_ptr<SceneObject>>{SceneObject::MakeDetached(name)};
    });
    scenes.LoadScene("Main");
    Ref<SceneObject> overlay = scenes.CreateObject("DevOverlay");
    overlay->AddComponent<DisableIfNotStandaloneScene>();
    // Without this, the Single load on the next line would take the overlay away along with the
    // old scene.
    scenes.DontDestroyOnLoad(*overlay);
    scenes.LoadScene("Other", LoadSceneMode::Single);
    nextFrame();
    EXPECT_TRUE(overlay->IsActiveSelf());  // one scene: stays
    // Additive keeps "Other" loaded, so two scenes are now present and the overlay must hide.
    scenes.LoadScene("Hud", LoadSceneMode::Additive);
    nextFrame();
    EXPECT_FALSE(overlay->IsActiveSelf());
    scenes.LoadScene("Next", LoadSceneMode::Single);  // one scene again, but it no longer listens
    nextFrame();
    EXPECT_EQ(scenes.Scenes().size(), 1u);
    EXPECT_FALSE(overlay->IsActiveSelf());
    // The scheduler is a local, so the global must let go of it before the test returns.
    Scheduler::SetMain(nullptr);
}

}  // namespace
}  // namespace orvo::test
