/*
 * Checks a keyed state machine by having its states write each call into a shared log and
 * comparing that log, line by line, with the expected order. A machine builds its table in
 * CreateStates, initialises the states on Run, and then moves between them with SetState, which
 * states may also call from inside their own handlers. The tests pin down that nesting, the
 * behaviour while stopped, and what remains after an unknown key or a throwing state. Logs are
 * held by reference, so each one has to outlive the machine that writes to it.
 */
#include "foundation/state_machine/state_machine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include "engine/core/type_info.h"

namespace orvo {
namespace {

// Results has no state in either table below, which makes it the valid key that a machine must
// refuse.
enum class Phase : std::uint8_t { Idle, Setup, Playing, Paused, Results };
// Supplies the names used in error texts, such as "no state Results". A value outside the list has
// no name and prints as its number, so 42 gives "42".
ORVO_ENUM(Phase, Idle, Setup, Playing, Paused, Results)

using Log = std::vector<std::string>;

struct MatchData : StateMachineData {
    // Shows up in the log as "Init(7)", which proves that the machine handed its data to the
    // state.
    int round = 7;
};

/// Records every call; can be told to ask for one switch from OnEnter or OnExit.
class RecordingState : public State<Phase> {
public:
    RecordingState(std::string name, Log& log) : _name(std::move(name)), _log(log) {}

    void Init(const std::shared_ptr<StateMachineData>& data) override {
        auto match = std::dynamic_pointer_cast<MatchData>(data);
        _log.push_back(_name + ".Init(" + (match ? std::to_string(match->round) : "none") + ")");
    }
    void OnEnter() override {
        _log.push_back(_name + ".OnEnter");
        RequestOnce(_switchOnEnter);
    }
    void OnExit() override {
        _log.push_back(_name + ".OnExit");
        RequestOnce(_switchOnExit);
    }
    void Update() override { _log.push_back(_name + ".Update"); }

    bool Ask(Phase target, bool force = false) { return SetState(target, true, true, force); }

    std::optional<Phase> _switchOnEnter;
    std::optional<Phase> _switchOnExit;
    // The result of the nested SetState; empty until a request has been carried out.
    std::optional<bool> _answer;

private:
    // The request is cleared before SetState runs, because the switch can call back into this same
    // state. With Paused requested from Idle's OnExit, the nested switch calls Idle.OnExit again;
    // were the request still set, that call would ask once more and the recursion would not end.
    void RequestOnce(std::optional<Phase>& request) {
        if (request) {
            Phase target = *request;
            request.reset();
            _answer = SetState(target, true, true);
        }
    }

    std::string _name;
    Log& _log;
};

class MatchMachine : public StateMachine<Phase> {
public:
    MatchMachine(Log& log, Phase initial = Phase{},
                 std::shared_ptr<StateMachineData> data = std::make_shared<MatchData>())
        : StateMachine(std::move(data), initial), _log(log) {}

    // The cast holds because CreateStates puts nothing but RecordingState into the table.
    RecordingState& Get(Phase key) { return static_cast<RecordingState&>(States().At(key)); }

protected:
    // Reads _log, which is set only after the base constructor has finished. The table must
    // therefore be built later than that; a virtual call made during base construction would not
    // reach this override anyway.
    Table CreateStates() override {
        Table table;
        // Not in key order: initialisation follows the table.
        table.Emplace<RecordingState>(Phase::Setup, "Setup", _log);
        table.Emplace<RecordingState>(Phase::Idle, "Idle", _log);
        table.Emplace<RecordingState>(Phase::Playing, "Playing", _log);
        table.Emplace<RecordingState>(Phase::Paused, "Paused", _log);
        return table;
    }

private:
    Log& _log;
};

class StateMachineTest : public ::testing::Test {
protected:
    // Declared before the machine, so it is constructed first and destroyed last; the machine and
    // its states keep references to it.
    Log _log;
    MatchMachine _machine{_log};
};

TEST_F(StateMachineTest, RunInitialisesEveryStateInTableOrderThenEntersTheInitialState) {
    EXPECT_EQ(_machine.CurrentStateKey(), Phase::Idle);
    _machine.Update();  // stopped: nothing
    _machine.Run();
    _machine.Run();  // already running: nothing
    _machine.Update();
    EXPECT_EQ(_log, (Log{"Setup.Init(7)", "Idle.Init(7)", "Playing.Init(7)", "Paused.Init(7)", "Idle.OnEnter",
                         "Idle.Update"}));

    _log.clear();
    _machine.Stop();
    _machine.Stop();
    _machine.Update();
    EXPECT_EQ(_log, Log{"Idle.OnExit"});
    EXPECT_FALSE(_machine.IsRunning());
}

TEST_F(StateMachineTest, SwitchCallsExitAndEnterAsAsked) {
    struct Case {
        const char* name;
        Phase target;
        bool runExit, runEnter, force;
        bool result;
        Log calls;
    };
    const Case cases[] = {
        {"to another state", Phase::Playing, true, true, false, true, {"Idle.OnExit", "Playing.OnEnter"}},
        {"to the current state", Phase::Idle, true, true, false, false, {}},
        {"forced to the current state", Phase::Idle, true, true, true, true, {"Idle.OnExit", "Idle.OnEnter"}},
        {"forced, enter only", Phase::Idle, false, true, true, true, {"Idle.OnEnter"}},
        {"without exit", Phase::Playing, false, true, false, true, {"Playing.OnEnter"}},
        {"without enter", Phase::Playing, true, false, false, true, {"Idle.OnExit"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Log log;
        // A fresh machine for each row, so that each switch starts from Idle. Clearing the log
        // after Run drops the four Init lines and the first OnEnter.
        MatchMachine machine(log);
        machine.Run();
        log.clear();
        EXPECT_EQ(machine.SetState(test.target, test.runExit, test.runEnter, test.force), test.result);
        EXPECT_EQ(log, test.calls);
        // The one refused row, an unforced switch to the current state, has to leave the machine
        // on Idle.
        EXPECT_EQ(machine.CurrentStateKey(), test.result ? test.target : Phase::Idle);
    }
}

TEST_F(StateMachineTest, StoppedMachineSwitchesAndRunReentersTheCurrentState) {
    // The machine has never run, so Idle gets an OnExit without an earlier OnEnter, and Setup is
    // entered before its Init.
    EXPECT_TRUE(_machine.SetState(Phase::Setup));
    EXPECT_EQ(_log, (Log{"Idle.OnExit", "Setup.OnEnter"}));
    EXPECT_FALSE(_machine.IsRunning());

    _log.clear();
    _machine.Run();
    EXPECT_EQ(_log,
              (Log{"Setup.Init(7)", "Idle.Init(7)", "Playing.Init(7)", "Paused.Init(7)", "Setup.OnEnter"}));

    _machine.SetState(Phase::Playing);
    _machine.Stop();
    _log.clear();
    _machine.Run();  // re-enters where it stopped, not the initial state
    EXPECT_EQ(_log.back(), "Playing.OnEnter");
    // Four Init lines and one OnEnter: a second Run initialises the states again.
    EXPECT_EQ(_log.size(), 5u);
}

TEST_F(StateMachineTest, SwitchAskedFromOnExitRunsFirstAndTheOuterSwitchWins) {
    _machine.Run();
    _machine.Get(Phase::Idle)._switchOnExit = Phase::Paused;
    _log.clear();

    EXPECT_TRUE(_machine.SetState(Phase::Playing));

    // The outer switch calls Idle.OnExit, which asks for Paused while Idle is still current. The
    // nested switch therefore exits Idle a second time and enters Paused; then the outer switch
    // resumes and enters Playing.
    EXPECT_EQ(_log, (Log{"Idle.OnExit", "Idle.OnExit", "Paused.OnEnter", "Playing.OnEnter"}));
    EXPECT_EQ(_machine.Get(Phase::Idle)._answer, true);
    EXPECT_EQ(_machine.CurrentStateKey(), Phase::Playing);  // Paused was entered and never exited
}

TEST_F(StateMachineTest, SwitchAskedFromOnEnterReplacesTheNewState) {
    _machine.Run();
    _machine.Get(Phase::Playing)._switchOnEnter = Phase::Paused;
    _log.clear();

    EXPECT_TRUE(_machine.SetState(Phase::Playing));

    // Playing is already the current state when its OnEnter asks for Paused, so the nested switch
    // exits Playing in the normal way. The outer call still returns true although the machine ends
    // on Paused.
    EXPECT_EQ(_log, (Log{"Idle.OnExit", "Playing.OnEnter", "Playing.OnExit", "Paused.OnEnter"}));
    EXPECT_EQ(_machine.CurrentStateKey(), Phase::Paused);
}

TEST_F(StateMachineTest, StateAsksItsOwnMachine) {
    _machine.Run();
    RecordingState& idle = _machine.Get(Phase::Idle);
    EXPECT_FALSE(idle.Ask(Phase::Idle));
    EXPECT_TRUE(idle.Ask(Phase::Idle, true));
    EXPECT_TRUE(idle.Ask(Phase::Setup));
    EXPECT_EQ(_machine.CurrentStateKey(), Phase::Setup);

    Log log;
    // Never placed in a machine's table, so it has no machine to ask.
    RecordingState orphan("Orphan", log);
    EXPECT_THROW(orphan.Ask(Phase::Setup), std::logic_error);
}

TEST_F(StateMachineTest, UnknownKeyIsRefusedBeforeAnythingChanges) {
    _machine.Run();
    _log.clear();
    try {
        _machine.SetState(Phase::Results);
        FAIL() << "expected a StateNotFoundError";
    } catch (const StateNotFoundError& error) {
        EXPECT_STREQ(error.what(), "The state machine has no state Results.");
    }
    // The key is looked up before Idle's OnExit is called; otherwise the failed switch would have
    // left a line here.
    EXPECT_TRUE(_log.empty());
    EXPECT_EQ(_machine.CurrentStateKey(), Phase::Idle);
    _machine.Update();
    EXPECT_EQ(_log, Log{"Idle.Update"});

    Log log;
    MatchMachine startsNowhere(log, Phase::Results);
    // The initial key is checked before the first Init, so the log stays empty and the machine
    // stays stopped.
    EXPECT_THROW(startsNowhere.Run(), StateNotFoundError);
    EXPECT_FALSE(startsNowhere.IsRunning());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(KeyName(static_cast<Phase>(42)), "42");
}

class ThrowingState : public State<Phase> {
public:
    void OnEnter() override { throw std::runtime_error("enter failed"); }
};

class FragileMachine : public StateMachine<Phase> {
public:
    // Runs without data; the plain State entries in its table accept a null pointer in Init.
    FragileMachine() : StateMachine(nullptr) {}

protected:
    Table CreateStates() override {
        Table table;
        table.Emplace<State<Phase>>(Phase::Idle);
        table.Emplace<ThrowingState>(Phase::Playing);
        return table;
    }
};

TEST(StateMachineFailureTest, ErrorFromAStatePropagatesAfterTheSwitchIsMade) {
    FragileMachine machine;
    machine.Run();
    EXPECT_THROW(machine.SetState(Phase::Playing), std::runtime_error);
    // The key changes before OnEnter runs and is not rolled back when OnEnter throws.
    EXPECT_EQ(machine.CurrentStateKey(), Phase::Playing);

    FragileMachine startsThrowing;
    // Skipping OnEnter makes the throwing state current without an error, so the exception comes
    // from Run. By then the machine already counts as running.
    startsThrowing.SetState(Phase::Playing, true, false);
    EXPECT_THROW(startsThrowing.Run(), std::runtime_error);
    EXPECT_TRUE(startsThrowing.IsRunning());
}

TEST(StateTableTest, RefusesAKeyAddedTwice) {
    StateTable<Phase> table;
    table.Emplace<State<Phase>>(Phase::Idle);
    EXPECT_THROW(table.Emplace<State<Phase>>(Phase::Idle), std::invalid_argument);
    // The refused second entry leaves the first one in place.
    EXPECT_EQ(table.Size(), 1u);
}

}  // namespace
}  // namespace orvo
