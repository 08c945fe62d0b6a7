// A text that names an action in braces names the control the player has bound to it, for the device in use:
// the shipped keys, then the player's own after a rebinding, in English and German.
#include <gtest/gtest.h>

#include "engine/input/actions/input_action_asset.h"
#include "engine/loc/localization_system.h"
#include "ui/framework/input/bound_controls.h"

namespace orvo {
namespace {

// Checks the words made for bound controls against a small action asset and two string tables held
// in the file. The fixture parses the asset and makes its tables the main localization; the tests
// then ask for an action's words by device, or pass the whole set of words into a tutorial text.
// Bindings are picked by their group, and their ids are what the overrides in the rebinding test
// refer to, so renaming an id here means renaming it there.
constexpr const char* kActions = R"(name: Controls
controlSchemes:
  - {name: Gamepad, devices: [Gamepad]}
  - {name: Keyboard&Mouse, devices: [Keyboard, Mouse]}
maps:
  - name: Player
    actions:
      - name: Move
        type: Value
        bindings:
          - {id: move-stick, path: <Gamepad>/leftStick, groups: Gamepad}
          - id: move-keys
            composite: Vector2
            groups: Keyboard&Mouse
            parts: {up: [<Keyboard>/w, <Keyboard>/up], down: [<Keyboard>/s, <Keyboard>/down],
                    left: [<Keyboard>/a, <Keyboard>/left], right: [<Keyboard>/d, <Keyboard>/right]}
      - name: Pass
        type: Button
        bindings:
          - {id: pass-pad, path: <Gamepad>/buttonSouth, groups: Gamepad}
          - {id: pass-mouse, path: <Mouse>/leftButton, groups: Keyboard&Mouse}
      - name: Tackle
        type: Button
        bindings:
          - {id: tackle-pad, path: <Gamepad>/buttonEast, groups: Gamepad}
          - {id: tackle-key, path: <Keyboard>/space, groups: Keyboard&Mouse}
      - name: SkillButton
        type: Button
        bindings:
          - {id: skill-pad, path: <Gamepad>/rightShoulder, groups: Gamepad}
          - {id: skill-key, path: <Keyboard>/e, groups: Keyboard&Mouse}
)";

// Rows for controls are keyed by the last part of the binding's path: <Keyboard>/space finds
// Input_Control_space. buttonEast and leftShift have no row on purpose of the checks below, which
// expect BUTTON EAST and LEFT SHIFT; adding one would change those results.
constexpr const char* kWords =
    "Key,en,de\n"
    "Input_Words_And,and,und\n"
    "Input_Control_Unbound,(not bound),(nicht belegt)\n"
    "Input_Control_leftButton,the left mouse button,die linke Maustaste\n"
    "Input_Control_space,SPACE,die LEERTASTE\n"
    "Input_Control_buttonSouth,A,A\n"
    "Input_Control_leftStick,the left stick,den linken Stick\n";

// The name in braces has to match the action's name in the asset, since that is the key its words
// are stored under.
constexpr const char* kTutorial =
    "Key,en,de\n"
    "tackle_keyboard,Press {Tackle} near the opponent.,Drücke nahe am Gegner {Tackle}.\n";

// GoogleTest builds a new fixture for each test, so the overrides and the locale one test sets do
// not reach the next.
class BoundControlsTest : public ::testing::Test {
protected:
    BoundControlsTest() : actions(InputActionAsset::Parse(kActions, "controls.yaml")) {
        texts.AddTable(StringTable::FromCsv("Input", kWords, "Input.csv"));
        texts.AddTable(StringTable::FromCsv("FTUE", kTutorial, "FTUE.csv"));
        texts.SetSelectedLocale("en");
        LocalizationSystem::SetMain(&texts);
    }
    // This body runs before the members are destroyed, so the main localization is let go while
    // texts still exists.
    ~BoundControlsTest() override { LocalizationSystem::SetMain(nullptr); }

    // The words are built anew on each call, so they follow the bindings and locale of that
    // moment. An action absent from the result gives <missing>, which keeps it apart from one that
    // is present but reads as not bound.
    std::string Word(const char* action, TextDevice device = TextDevice::KeyboardMouse) {
        const FormatVariables words = BoundControlWords(actions.get(), device);
        const auto found = words.find(action);
        return found != words.end() ? std::get<std::string>(found->second) : "<missing>";
    }

    LocalizationSystem texts;
    std::shared_ptr<InputActionAsset> actions;
};

TEST_F(BoundControlsTest, EachActionReadsAsTheControlsBoundForTheDeviceInUse) {
    struct Case {
        const char* action;
        TextDevice device;
        const char* locale;
        const char* words;
    };
    // Move reads up, left, down, right, not in the order the asset lists its parts: W, A, S, then
    // the table's joining word and D.
    const Case cases[] = {
        {"Move", TextDevice::KeyboardMouse, "en", "W, A, S and D"},  // the first key of each direction
        {"Pass", TextDevice::KeyboardMouse, "en", "the left mouse button"},
        {"Tackle", TextDevice::KeyboardMouse, "en", "SPACE"},
        {"SkillButton", TextDevice::KeyboardMouse, "en", "E"},  // a letter key is its capital
        {"Move", TextDevice::Gamepad, "en", "the left stick"},
        {"Pass", TextDevice::Gamepad, "en", "A"},
        {"Tackle", TextDevice::Gamepad, "en", "BUTTON EAST"},  // no words in the table: its name in capitals
        {"Move", TextDevice::KeyboardMouse, "de", "W, A, S und D"},
        {"Tackle", TextDevice::KeyboardMouse, "de", "die LEERTASTE"},
        {"Pass", TextDevice::Touch, "en", "(not bound)"},  // touch has no scheme of its own here
    };
    for (const Case& c : cases) {
        // The locale is set before Word is called because the words are plain strings, already
        // translated when they are built.
        texts.SetSelectedLocale(c.locale);
        EXPECT_EQ(Word(c.action, c.device), c.words) << c.action << " " << static_cast<int>(c.device) << " " << c.locale;
    }
}

TEST_F(BoundControlsTest, ARebindingNamesThePlayersOwnControlAndARemovedOneReadsAsNotBound) {
    // Each entry finds its binding by map and action, then by id; for a composite the id also
    // names the part, as in move-keys/up2.
    actions->LoadBindingOverridesFromJson(R"({"bindings":[
        {"action":"Player/Tackle","id":"tackle-key","path":"<Keyboard>/k"},
        {"action":"Player/Pass","id":"pass-mouse","path":"<Keyboard>/leftShift"},
        {"action":"Player/Move","id":"move-keys/up2","path":"<Keyboard>/i"},
        {"action":"Player/SkillButton","id":"skill-key","path":""}]})");
    EXPECT_EQ(Word("Tackle"), "K");
    EXPECT_EQ(Word("Move"), "I, A, S and D");
    // The mouse binding now holds a key. With no row for leftShift, its name is split at the
    // capital and put in capitals.
    EXPECT_EQ(Word("Pass"), "LEFT SHIFT");
    EXPECT_EQ(Word("SkillButton"), "(not bound)");
    EXPECT_EQ(Word("Pass", TextDevice::Gamepad), "A") << "the gamepad's binding is not touched";
    // The text the tutorial shows, in both languages.
    const FormatVariables words = BoundControlWords(actions.get(), TextDevice::KeyboardMouse);
    EXPECT_EQ(texts.GetLocalizedString("FTUE", "tackle_keyboard", {}, words), "Press K near the opponent.");
    // The words built under English are reused here. That works because K reads the same in both
    // languages; SPACE would have stayed English inside the German sentence.
    texts.SetSelectedLocale("de");
    EXPECT_EQ(texts.GetLocalizedString("FTUE", "tackle_keyboard", {}, words), "Drücke nahe am Gegner K.");
}

}  // namespace
}  // namespace orvo
