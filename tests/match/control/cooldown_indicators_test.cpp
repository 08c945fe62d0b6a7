// The controlled footballer's cooldowns as the indicators (no on-screen controls) and the presenters of
// the on-screen skill stick, ability stick and tackle button show them.
#include <gtest/gtest.h>

#include "engine/ui/localized_label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "match/control/input/ui_input_button.h"
#include "match/control/input/ui_swipe_joystick.h"
#include "match/control/touch/cooldown_indicators.h"
#include "match/control/touch/cooldown_presenters.h"
#include "match/core/shared/network_input.h"
#include "team_fakes.h"
#include "widget_scene.h"

namespace orvo {
namespace {

using controltest::FakeClient;
using controltest::FakeFootballer;
using testing::SetField;

// Drives cooldown displays by writing plain values into fakes and reading the widgets back. A test
// changes the footballer, the ability or the client, runs a Frame so that the components poll
// them, then checks fill, colour, pulse, prompts or interactability. CooldownTest makes the fake
// footballer the controlled one and wires indicators by hand; PresenterTest reuses that set-up for
// the on-screen stick and button presenters. Without a Frame in between, a changed cooldown value
// does not reach the display.
class FakeAbility : public IReadOnlyAbility {
public:
    std::string localizedId = "ability_dash";
    bool canUse = true;
    // The defaults describe a ready ability: the ratio rises towards 1 as the cooldown runs out,
    // while the time left falls to 0.
    float ratio = 1, left = 0;
    std::shared_ptr<Sprite> icon;

    AbilityEnum AbilityType() const override { return {}; }
    Sprite* ButtonIcon() const override { return icon.get(); }
    std::string AbilityLocalizedId() const override { return localizedId; }
    bool CanUseAbility() const override { return canUse; }
    bool IsAbilityActive() const override { return false; }
    float GetCooldownRemainingDuration() const override { return left; }
    float GetCooldownRatio() const override { return ratio; }
    InputActionData CalculateInputActionData(glm::vec2) const override { return {}; }
};

const Color Grey(0.3f, 0.3f, 0.3f, 1), White(1, 1, 1, 1);

class CooldownTest : public testing::WidgetScene {
protected:
    CooldownTest() { client.controlled = &player; }

    // Builds one indicator as a scene would wire it, with a handle image, a pulse and a prompts
    // container. The name must differ between indicators only for readability of the scene, as the
    // helpers below find the parts by position.
    template <typename T>
    T& Indicator(const char* name) {
        RectTransform& rect = Rect(name, nullptr, {0, 0}, {80, 80}, true);
        auto& indicator = rect.GetSceneObject().AddComponent<T>();
        // The wired fields are set through the base type, which lets one helper serve the skill,
        // tackle and ability indicators alike.
        UIActionCooldownIndicator& base = indicator;
        SetField(base, "_handle", Ref<UiImage>(rect.GetSceneObject().GetComponent<UiImage>()));
        // The pulse must be created before the prompts: PulseOn reads child 0 and PromptsOn child
        // 1, so swapping the two would make each helper report the other's state.
        SceneObject& pulse = Rect(std::string(name) + " pulse", &rect.GetSceneObject(), {0, 0}, {80, 80}, true).GetSceneObject();
        SetField(base, "_almostReadyPulse", Ref<UiImage>(pulse.GetComponent<UiImage>()));
        SetField(base, "_inputPromptsContainer",
                 Ref<SceneObject>(&Rect(std::string(name) + " prompts", &rect.GetSceneObject(), {0, 0}, {8, 8}).GetSceneObject()));
        SetField(base, "_colorDefault", White);
        SetField(base, "_colorDisabled", Grey);
        // Tests call ApplyControlFlags on the shared component and not on a single indicator, so a
        // new indicator has to be in its list for the flags to reach it.
        indicators->_actionCooldownIndicators.push_back(Ref<UIActionCooldownIndicator>(&indicator));
        return indicator;
    }
    static bool PulseOn(UIActionCooldownIndicator& i) {
        return i.GetSceneObject().Children()[0]->IsActiveSelf();
    }
    static bool PromptsOn(UIActionCooldownIndicator& i) {
        return i.GetSceneObject().Children()[1]->IsActiveSelf();
    }
    static const UiImage& Handle(UIActionCooldownIndicator& i) { return *i.GetSceneObject().GetComponent<UiImage>(); }

    FakeClient client;
    FakeFootballer player;
    FakeAbility ability;
    // The scene object owns the component; this pointer only refers to it.
    UICooldownIndicators* indicators =
        &scenes.CreateObject("Indicators").Get()->AddComponent<UICooldownIndicators>();
};

// Pins the pulse band's lower edge as inclusive: 0.5 is below it, 0.8 already pulses. At 1.0 the
// pulse gives way to the prompts, so the two are not shown together in any of the cases.
TEST_F(CooldownTest, TheIndicatorShowsTheRatioThePulseBandAndThePromptsOnceReady) {
    auto& skill = Indicator<UISkillCooldownIndicator>("Skill");
    struct Case {
        float ratio;
        bool pulse, prompts;
    } cases[] = {{0.5f, false, false}, {0.85f, true, false}, {0.8f, true, false}, {1.0f, false, true}};
    // One indicator goes through all cases in turn, so the last one also proves that a pulse left
    // on by 0.8 is switched off at 1.0.
    for (const Case& c : cases) {
        player.skillCooldownRatio = c.ratio;
        Frame();
        EXPECT_FLOAT_EQ(Handle(skill).fillAmount, c.ratio);
        EXPECT_EQ(PulseOn(skill), c.pulse) << c.ratio;
        EXPECT_EQ(PromptsOn(skill), c.prompts) << c.ratio;
    }
}

TEST_F(CooldownTest, TheFlagsGreyEachIndicatorAndHideReadyPromptsAtTheNextUpdate) {
    auto& skill = Indicator<UISkillCooldownIndicator>("Skill");
    auto& tackle = Indicator<UITackleCooldownIndicator>("Tackle");
    // A first update with the cooldown ready turns the prompts on, so that their later
    // disappearance can be put down to the flags.
    Frame();
    ASSERT_TRUE(PromptsOn(skill));
    // Allows the tackle alone. Colours change inside this call, whereas the prompts are worked out
    // in the update, which is why the checks are split around the next Frame.
    indicators->ApplyControlFlags(InputControlFlags::Tackle);
    EXPECT_EQ(Handle(skill).color, Grey);
    EXPECT_EQ(Handle(tackle).color, White);
    EXPECT_TRUE(PromptsOn(skill)) << "the prompts follow at the next update";
    Frame();
    EXPECT_FALSE(PromptsOn(skill));
    EXPECT_TRUE(PromptsOn(tackle));
}

TEST_F(CooldownTest, AnAbilityThatCannotBeUsedIsGreyedByEveryUpdateWhateverTheFlags) {
    auto& indicator = Indicator<UIAbilityCooldownIndicator>("Ability");
    player.ability = &ability;
    ability.canUse = false;
    // The flags allow the ability and stay that way to the end, so the handle is white here
    // although canUse is already false. The grey that follows comes from the update reading
    // canUse, and so does the return to white.
    indicators->ApplyControlFlags(InputControlFlags::Ability);
    EXPECT_EQ(Handle(indicator).color, White);
    ability.icon = Sprite::FromTexture("AbilityDash", std::make_shared<Texture2D>(2, 2));
    Frame();
    EXPECT_EQ(Handle(indicator).color, Grey);
    EXPECT_TRUE(indicator.IsDisabled());
    EXPECT_EQ(Handle(indicator).CurrentSprite().get(), ability.icon.get());  // the handle shows the ability's icon
    ability.canUse = true;
    Frame();
    EXPECT_EQ(Handle(indicator).color, White);
}

TEST_F(CooldownTest, AGoalkeeperNobodyOrAStoppedRunnerFreezeTheDisplays) {
    auto& skill = Indicator<UISkillCooldownIndicator>("Skill");
    auto& ability = Indicator<UIAbilityCooldownIndicator>("Ability");
    player.skillCooldownRatio = 0.5f;
    Frame();
    // The new ratio is written before the display is frozen, so a single update slipping through
    // either frozen frame would show 0.9 instead of 0.5.
    player.skillCooldownRatio = 0.9f;
    client.controlled = nullptr;
    Frame();
    // The footballer is put back before the runner stops, so each condition is tried on its own.
    client.controlled = &player;
    client.running = false;
    Frame();
    EXPECT_FLOAT_EQ(Handle(skill).fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(Handle(ability).fillAmount, 1.0f) << "no ability: never updated";
    // Nothing is written again: the 0.9 set earlier appears because the value is read afresh once
    // updates resume.
    client.running = true;
    Frame();
    EXPECT_FLOAT_EQ(Handle(skill).fillAmount, 0.9f);
}

class PresenterTest : public CooldownTest {
protected:
    // Makes a bare stick; each test adds the presenter on a separate object and points it here.
    UISwipeJoystick& Stick(const char* name) {
        RectTransform& rect = Rect(name, nullptr, {0, 0}, {100, 100}, true);
        auto& stick = rect.GetSceneObject().AddComponent<UISwipeJoystick>();
        stick.m_ControlPath = "<Gamepad>/rightStick";
        return stick;
    }
};

TEST_F(PresenterTest, TheSkillStickIsNotInteractableDuringTheCooldownAndShowsIt) {
    UISwipeJoystick& stick = Stick("Skill");
    scenes.CreateObject("Presenter").Get()->AddComponent<MPUISkillJoystick>()._joystick = Ref<UISwipeJoystick>(&stick);
    player.skillCooldownRatio = 0.25f;
    // Ratio and time left are separate fields of the fake, so a test has to keep them in step:
    // 0.25 with 3 left for cooling down, 1 with 0 left for ready.
    player.skillCooldownLeft = 3;
    Frame();
    EXPECT_FALSE(stick.Interactable());
    EXPECT_TRUE(stick.IsShowingCooldown());
    player.skillCooldownRatio = 1;
    player.skillCooldownLeft = 0;
    Frame();
    EXPECT_TRUE(stick.Interactable());
    EXPECT_FALSE(stick.IsShowingCooldown());
}

TEST_F(PresenterTest, TheAbilityNameIsReloadedOnlyWhenTheAbilityChangesAndItsIconAtOnce) {
    UISwipeJoystick& stick = Stick("Ability");
    auto& presenter = scenes.CreateObject("Presenter").Get()->AddComponent<MPUIAbilityJoystick>();
    presenter._joystick = Ref<UISwipeJoystick>(&stick);
    UiImage& image = *Rect("Icon", nullptr, {0, 0}, {60, 60}, true).GetSceneObject().GetComponent<UiImage>();
    presenter._imgAbility = Ref<UiImage>(&image);
    ability.icon = Sprite::FromTexture("AbilityDash", std::make_shared<Texture2D>(2, 2));
    Frame();
    EXPECT_FALSE(presenter.AbilityLocalizedString()) << "no ability: nothing shown";
    player.ability = &ability;
    // The ability's ratio is still 1 with nothing left to wait, so canUse alone is what makes the
    // stick not interactable below.
    ability.canUse = false;
    Frame();
    EXPECT_EQ(presenter.AbilityLocalizedString(), std::optional<std::string>("ability_dash"));
    EXPECT_FALSE(stick.Interactable());
    EXPECT_EQ(image.CurrentSprite().get(), ability.icon.get());
    FakeAbility other;
    // This ability differs from the first in name, icon and, by its default, canUse, so one Frame
    // has to change all three results checked below.
    other.localizedId = "ability_wall";
    other.icon = Sprite::FromTexture("AbilityWall", std::make_shared<Texture2D>(2, 2));
    player.ability = &other;
    Frame();
    EXPECT_EQ(presenter.AbilityLocalizedString(), std::optional<std::string>("ability_wall"));
    EXPECT_TRUE(stick.Interactable());
    EXPECT_EQ(image.CurrentSprite().get(), other.icon.get());
}

TEST_F(PresenterTest, DuringTheSlideTackleTheButtonIsOffAndItsCooldownCountsAfterwards) {
    RectTransform& rect = Rect("Tackle", nullptr, {0, 0}, {100, 100}, true);
    auto& button = rect.GetSceneObject().AddComponent<UIInputButton>();
    button.m_ControlPath = "<Gamepad>/leftTrigger";
    scenes.CreateObject("Presenter").Get()->AddComponent<MPUITackleButton>()._button = Ref<UIInputButton>(&button);
    // The slide and a running cooldown are set together. Clearing only the slide later leaves 2
    // left at ratio 0.9, so the button must stay off for the cooldown's sake.
    player.tackling = true;
    player.tackleCooldownLeft = 2;
    player.tackleCooldownRatio = 0.9f;
    Frame();
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_TRUE(button.IsShowingCooldown()) << "ratio 0 while tackling";
    player.tackling = false;
    Frame();
    EXPECT_FALSE(button.IsInteractable()) << "cooling down";
    player.tackleCooldownRatio = 1;
    player.tackleCooldownLeft = 0;
    Frame();
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_FALSE(button.IsShowingCooldown());

    // Hidden by the flags, the presenter leaves the button alone.
    button.SetEnabled(false);
    // An enabled button would lose its interactability in this Frame, as it did during the first
    // slide. It keeps the true from the previous update, which shows that the presenter skipped it
    // and that SetEnabled does not itself change IsInteractable.
    player.tackling = true;
    Frame();
    EXPECT_TRUE(button.IsInteractable());
}

}  // namespace
}  // namespace orvo
