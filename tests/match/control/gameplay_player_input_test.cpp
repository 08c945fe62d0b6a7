// The admission rule of the gameplay player input: one active action at a time under the control flags,
// the directions each action keeps, and what each phase raises.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "match/control/gameplay/gameplay_input_manager.h"
#include "match/control/gameplay/gameplay_player_input.h"

namespace orvo {
namespace {

using F = InputControlFlags;
using P = InputActionPhase;

// Feeds a GameplayPlayerInput a list of callback steps and compares the text log of the events it
// raises with an expected string. The rig turns a step into a control-flag change, if the step has
// one, followed by one callback, and its event handlers append to a single string, so order is
// checked along with content. The table test runs its rows on this. Two more tests use the same
// rig for the stored movement and for the manager that relays the events and passes the flags on.
struct Step {
    const char* action;  // the callback
    P phase;
    glm::vec2 value{0};
    std::optional<F> flags;  // applied before the callback when set
};

// The event handlers capture `this`, so a rig has to stay at the address where it was built.
class PlayerInputRig {
public:
    PlayerInputRig() {
        object = SceneObject::MakeDetached("Input");
        input = &object->AddComponent<GameplayPlayerInput>();
        // Makes a logger for events that carry a direction. Each entry ends in a space, so a pass
        // to the right adds "Pass(1,0) ", and the expected strings in the table need that last
        // space too.
        auto log2 = [this](const char* name) {
            return [this, name](glm::vec2 v) { log += fmt::format("{}({},{}) ", name, v.x, v.y); };
        };
        // The same for events without an argument. The name is kept as a bare pointer, which holds
        // because the names passed below are string literals.
        auto log0 = [this](const char* name) { return [this, name] { log += fmt::format("{} ", name); }; };
        // The returned Disposables are kept for the rig's whole life instead of being dropped at
        // the end of each statement.
        subs.push_back(input->SwitchFootballer.Subscribe(log2("Switch")));
        subs.push_back(input->TackleChargeStart.Subscribe(log0("TackleStart")));
        subs.push_back(input->Tackle.Subscribe(log0("Tackle")));
        subs.push_back(input->TackleCancel.Subscribe(log0("TackleCancel")));
        subs.push_back(input->ClearChargeStart.Subscribe(log2("ClearStart")));
        subs.push_back(input->ClearChargeUpdate.Subscribe(log2("ClearUpdate")));
        // Releasing a clearance carries no direction, unlike Pass and Shoot, though its start and
        // update events do.
        subs.push_back(input->ClearBall.Subscribe(log0("Clear")));
        subs.push_back(input->PassChargeStart.Subscribe(log2("PassStart")));
        subs.push_back(input->PassChargeUpdate.Subscribe(log2("PassUpdate")));
        subs.push_back(input->Pass.Subscribe(log2("Pass")));
        subs.push_back(input->ShootChargeStart.Subscribe(log2("ShootStart")));
        subs.push_back(input->ShootChargeUpdate.Subscribe(log2("ShootUpdate")));
        subs.push_back(input->Shoot.Subscribe(log2("Shoot")));
        subs.push_back(input->Skill.Subscribe(log2("Skill")));
        subs.push_back(input->AbilityChargeStart.Subscribe(log2("AbilityStart")));
        subs.push_back(input->AbilityChargeUpdate.Subscribe(log2("AbilityUpdate")));
        subs.push_back(input->Ability.Subscribe(log2("Ability")));
    }

    // The flags go in before the callback. A step can thus show what a flag change does by itself,
    // by pairing it with a Move callback, which adds nothing to the log.
    void Run(const Step& step) {
        if (step.flags)
            input->ApplyControlFlags(*step.flags);
        InputCallbackContext context;
        context.phase = step.phase;
        context.value = step.value;
        using C = void (GameplayPlayerInput::*)(const InputCallbackContext&);
        // Built on the first call and shared by all rigs, as member pointers are not tied to one
        // input. An unknown action name makes `at` throw, so a misspelt step fails the test
        // instead of being skipped.
        static const std::map<std::string, C> callbacks = {
            {"Move", &GameplayPlayerInput::OnInputMove},
            {"SwitchDirection", &GameplayPlayerInput::OnInputSwitchDirection},
            {"Switch", &GameplayPlayerInput::OnInputSwitch},
            {"PassDirection", &GameplayPlayerInput::OnInputPassDirection},
            {"Pass", &GameplayPlayerInput::OnInputPass},
            {"ShootDirection", &GameplayPlayerInput::OnInputShootDirection},
            {"Shoot", &GameplayPlayerInput::OnInputShoot},
            {"ClearDirection", &GameplayPlayerInput::OnInputClearDirection},
            {"Clear", &GameplayPlayerInput::OnInputClear},
            {"Tackle", &GameplayPlayerInput::OnInputTackle},
            {"SkillDirection", &GameplayPlayerInput::OnInputSkillDirection},
            {"SkillButton", &GameplayPlayerInput::OnInputSkillButton},
            {"Ability", &GameplayPlayerInput::OnInputAbility},
            {"AbilityDirection", &GameplayPlayerInput::OnInputAbilityDirection},
        };
        (input->*callbacks.at(step.action))(context);
    }

    std::shared_ptr<SceneObject> object;
    GameplayPlayerInput* input;
    std::vector<Disposable> subs;
    std::string log;
};

// `events` is the whole log after the last step, and `activeAfter` is the action still in progress
// then, None once it has ended.
struct Case {
    const char* name;
    F flags;
    std::vector<Step> steps;
    const char* events;
    F activeAfter;
};

// Leaves out PassCharge and ShootCharge, so that rows can add them in the middle of an action. In
// the PassCharge row the second Move sets the same flags again and logs nothing: the restart comes
// from the flag being added, not from its being set.
const F All = F::Movement | F::Switch | F::Tackle | F::Pass | F::Shoot | F::ClearBall | F::Skill | F::Ability;

TEST(GameplayPlayerInput, AdmitsOneActiveActionUnderTheControlFlags) {
    const glm::vec2 right{1, 0}, up{0, 1}, zero{0, 0};
    // The second row, traced: the stick goes right before the press, so the start logs
    // PassStart(1,0). The later zero does not replace the kept direction, so it logs
    // PassUpdate(1,0), and the release logs Pass(1,0) and leaves None active.
    const std::vector<Case> cases = {
        {"a performed pass with nothing started is dropped", All, {{"Pass", P::Performed}}, "", F::None},
        {"started then performed passes in the kept direction", All,
         {{"PassDirection", P::Started, right}, {"Pass", P::Started}, {"PassDirection", P::Performed, zero},
          {"Pass", P::Performed}},
         "PassStart(1,0) PassUpdate(1,0) Pass(1,0) ", F::None},
        {"a pass started while shooting is dropped; after the shot it is admitted", All,
         {{"Shoot", P::Started}, {"Pass", P::Started}, {"Shoot", P::Performed}, {"Pass", P::Started}},
         "ShootStart(0,0) Shoot(0,0) PassStart(0,0) ", F::Pass},
        {"a pass started while shooting is dropped; a cancelled shot lets it start", All,
         {{"Shoot", P::Started}, {"Pass", P::Started}, {"Shoot", P::Canceled}, {"Pass", P::Started}},
         "ShootStart(0,0) PassStart(0,0) ", F::Pass},
        {"removing Pass while passing ends it silently and drops its release", All,
         {{"Pass", P::Started}, {"Pass", P::Performed, zero, All & ~F::Pass}}, "PassStart(0,0) ", F::None},
        {"adding PassCharge restarts the charge once", All,
         {{"PassDirection", P::Started, up}, {"Pass", P::Started}, {"Move", P::Performed, zero, All | F::PassCharge},
          {"Move", P::Performed, zero, All | F::PassCharge}},
         "PassStart(0,1) PassStart(0,1) ", F::Pass},
        {"adding ShootCharge restarts the shot's charge", All,
         {{"Shoot", P::Started}, {"Move", P::Performed, zero, All | F::ShootCharge}},
         "ShootStart(0,0) ShootStart(0,0) ", F::Shoot},
        {"the skill button skills with no direction", All, {{"SkillButton", P::Started}, {"SkillButton", P::Performed}},
         "Skill(0,0) ", F::None},
        {"a zero skill swipe raises nothing but ends the action", All,
         {{"SkillDirection", P::Started}, {"SkillDirection", P::Performed, zero}, {"Tackle", P::Started}},
         "TackleStart ", F::Tackle},
        {"a skill swipe raises its direction", All, {{"SkillDirection", P::Started}, {"SkillDirection", P::Performed, up}},
         "Skill(0,1) ", F::None},
        {"a cancelled tackle ends and releases the held tackle", All,
         {{"Tackle", P::Started}, {"Tackle", P::Canceled}, {"Pass", P::Started}},
         "TackleStart TackleCancel PassStart(0,0) ", F::Pass},
        {"a cancelled skill swipe ends the action", All,
         {{"SkillDirection", P::Started}, {"SkillDirection", P::Canceled}, {"Shoot", P::Started}}, "ShootStart(0,0) ",
         F::Shoot},
        {"an action whose flag is off is dropped", F::Movement | F::Switch | F::Tackle, {{"Shoot", P::Started}}, "",
         F::None},
        {"a switch goes towards its stick and clears it", All,
         {{"SwitchDirection", P::Started, right}, {"Switch", P::Started}, {"Switch", P::Performed},
          {"Switch", P::Started}, {"Switch", P::Performed}},
         "Switch(1,0) Switch(0,0) ", F::None},
        {"the ability stick updates from its start", All,
         {{"Ability", P::Started}, {"AbilityDirection", P::Started, up}, {"AbilityDirection", P::Performed, zero},
          {"Ability", P::Performed}},
         "AbilityStart(0,0) AbilityUpdate(0,1) AbilityUpdate(0,1) Ability(0,1) ", F::None},
        {"a clearance carries no direction on release", All,
         {{"ClearDirection", P::Started, right}, {"Clear", P::Started}, {"Clear", P::Performed}},
         "ClearStart(1,0) Clear ", F::None},
        {"a direction performance without its button is dropped", All, {{"PassDirection", P::Performed, right}}, "",
         F::None},
    };
    for (const Case& c : cases) {
        // A new rig for each row keeps the log, the kept directions and the active action from
        // carrying over.
        PlayerInputRig rig;
        rig.input->ApplyControlFlags(c.flags);
        for (const Step& step : c.steps)
            rig.Run(step);
        // Comparing the whole string also catches an extra, repeated or misplaced event.
        EXPECT_EQ(rig.log, c.events) << c.name;
        EXPECT_EQ(rig.input->CurrentActiveControlAction(), c.activeAfter) << c.name;
    }
}

TEST(GameplayPlayerInput, MovementIsStoredWhateverTheFlagsAndActiveAction) {
    PlayerInputRig rig;
    rig.input->ApplyControlFlags(All);
    rig.Run({"Shoot", P::Started});
    // Takes Movement away but leaves Shoot on, so the shot stays active and both possible
    // obstacles to a Move are present at once.
    rig.input->ApplyControlFlags(F::Shoot);
    // Halves are exact in floating point, so the stored value can be compared without a tolerance.
    rig.Run({"Move", P::Performed, {0.5f, -0.5f}});
    EXPECT_EQ(rig.input->MovementInput(), glm::vec2(0.5f, -0.5f));
}

TEST(GameplayInputManager, RelaysEachEventOnceAndSpreadsTheFlags) {
    PlayerInputRig rig;
    auto managerObject = SceneObject::MakeDetached("Manager");
    auto& manager = managerObject->AddComponent<GameplayInputManager>();
    manager.SetPlayerInput(rig.input);
    manager.Initialize();
    manager.Initialize();  // a second registration leaves one subscription per event
    int passes = 0;
    // Declared after the counter that its handler refers to, so the subscription object is
    // destroyed before the counter.
    Disposable sub = manager.Pass.Subscribe([&](glm::vec2) { ++passes; });
    // The flags are given to the manager and checked on the player input; the two steps below set
    // none of their own.
    manager.SetControlFlags(All);
    EXPECT_EQ(rig.input->ControlFlags(), All);
    rig.Run({"Pass", P::Started});
    rig.Run({"Pass", P::Performed});
    // The press raises the charge start and the release raises Pass, so one pair counts once. A
    // count of two would mean that the second Initialize had subscribed again.
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(manager.Visible());  // no on-screen controls
    UIHighlightMarker* marker = nullptr;
    EXPECT_FALSE(manager.TryGetUIHighlightMarker(UIInputHighlightElement::Pass, marker));
    // Goes through the state values 0 to 10 by number, so renumbering MatchStateName means
    // changing the three numbers expected here.
    for (int state = 0; state <= 10; ++state)
        EXPECT_EQ(GameplayInputManager::AreActionsEnabledIn(static_cast<MatchStateName>(state)),
                  state == 5 || state == 6 || state == 8)
            << state;
}

}  // namespace
}  // namespace orvo
