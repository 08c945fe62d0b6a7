// Texts in the wording of the device the player uses: an entry's keyboard or gamepad variant when its table
// has one, the plain (touch) entry otherwise; and a label that follows the device as the player changes it.
#include <SDL.h>

#include "engine/input/virtual_gamepad.h"
#include "engine/loc/localization_system.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "ui/framework/input/device_texts.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

// Checks which wording is picked for the device in use, with a small string table installed as the
// main localisation system. One test asks for entry names directly; the other sends SDL events and
// virtual pad presses and reads the text off a label. The pass entry has no gamepad row, which
// gives the fallback something to act on.
constexpr const char* kTexts =
    "Key,en\n"
    "move,Use the stick to run.\n"
    "move_keyboard,\"Use W, A, S and D to run.\"\n"
    "move_gamepad,Use the left stick to run.\n"
    "pass,Tap the pass button.\n"
    "pass_keyboard,Click the left mouse button.\n"
    "hint,TAP TO CONTINUE\n"
    "hint_keyboard,PRESS ENTER TO CONTINUE\n"
    "hint_gamepad,PRESS A TO CONTINUE\n";

class DeviceTextsTest : public UIFixture {
protected:
    DeviceTextsTest() {
        texts.AddTable(StringTable::FromCsv("FTUE", kTexts, "FTUE.csv"));
        texts.SetSelectedLocale("en");
        LocalizationSystem::SetMain(&texts);
    }
    // The main system points at the member texts, so it has to be cleared here: a destructor's
    // body runs before its members are destroyed.
    ~DeviceTextsTest() override { LocalizationSystem::SetMain(nullptr); }

    static void Key(SDL_Scancode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = code;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        PushSdlEvent(event);
    }
    void Touch() {
        SDL_Event touch{};
        touch.type = SDL_FINGERDOWN;
        touch.tfinger.fingerId = 1;
        // SDL finger positions are normalised from 0 to 1, so this is the middle of the window.
        touch.tfinger.x = 0.5f;
        touch.tfinger.y = 0.5f;
        PushSdlEvent(touch);
        Frames(2);
        // The same event is reused, so the release carries the finger id of the press.
        touch.type = SDL_FINGERUP;
        PushSdlEvent(touch);
        Frames(2);
    }

    LocalizationSystem texts;
};

TEST_F(DeviceTextsTest, AnEntryTakesTheVariantOfTheDeviceWhenItsTableHasOne) {
    struct Case {
        const char* key;
        TextDevice device;
        const char* entry;
    };
    // Each row holds a key, a device and the entry name expected back. A key that is unknown or
    // empty returns as it came, with no suffix.
    const Case cases[] = {
        {"move", TextDevice::KeyboardMouse, "move_keyboard"},
        {"move", TextDevice::Gamepad, "move_gamepad"},
        {"move", TextDevice::Touch, "move"},
        {"pass", TextDevice::Gamepad, "pass"},  // no gamepad wording: the plain entry
        {"pass", TextDevice::KeyboardMouse, "pass_keyboard"},
        {"missing", TextDevice::KeyboardMouse, "missing"},
        {"", TextDevice::KeyboardMouse, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::string(TextDeviceSuffix(c.device)));
        EXPECT_EQ(DeviceTextEntry("FTUE", c.key, c.device), c.entry);
    }
    // An unknown table also gives the plain key, although FTUE does have move_keyboard.
    EXPECT_EQ(DeviceTextEntry("NoSuchTable", "move", TextDevice::KeyboardMouse), "move");
    // Without a front end's input manager nothing was used yet: the touch wording.
    EXPECT_EQ(CurrentTextDevice(), TextDevice::Touch);
}

TEST_F(DeviceTextsTest, AHintFollowsTheDeviceThePlayerTurnsTo) {
    StartInput();
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    Ref<SceneObject> object = scenes.CreateObject("Hint");
    auto& label = object->AddComponent<Label>();
    auto& localized = object->AddComponent<LocalizedLabel>();
    localized.SetEntry("FTUE", "hint");
    // Added once the label holds hint, the authored entry from which the variants are picked.
    object->AddComponent<DeviceTextVariant>();
    Frames(2);

    struct Step {
        const char* device;
        const char* shown;
    };
    // The key comes twice, so the last step also covers going back to a device used earlier.
    const Step steps[] = {{"key", "PRESS ENTER TO CONTINUE"}, {"gamepad", "PRESS A TO CONTINUE"},
                          {"touch", "TAP TO CONTINUE"}, {"key", "PRESS ENTER TO CONTINUE"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.device);
        const std::string device = step.device;
        if (device == "key") {
            Key(SDL_SCANCODE_DOWN, true);
            Frames(2);
            Key(SDL_SCANCODE_DOWN, false);
        } else if (device == "gamepad") {
            pad.Press(SDL_CONTROLLER_BUTTON_A, true);
            Frames(3);
            pad.Press(SDL_CONTROLLER_BUTTON_A, false);
        } else {
            Touch();
        }
        // The text is read after the release, so a device keeps its wording once the button is up.
        Frames(3);
        EXPECT_EQ(label.Text(), step.shown);
    }
    // Switched off and on again, it picks from the authored entry, not from the variant it showed.
    object->SetActive(false);
    // The device changes while the object is off and its last shown variant is the keyboard one.
    pad.Press(SDL_CONTROLLER_BUTTON_A, true);
    Frames(3);
    pad.Press(SDL_CONTROLLER_BUTTON_A, false);
    Frames(1);
    object->SetActive(true);
    // Picking from the shown hint_keyboard would look for hint_keyboard_gamepad, which the table
    // lacks, and the label would stay on the keyboard wording.
    EXPECT_EQ(localized.Key(), "hint_gamepad");
}

}  // namespace
}  // namespace orvo::test
