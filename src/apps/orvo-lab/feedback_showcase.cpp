/*
 * Builds a small single-player match inside a scene object and leaves its footballers holding
 * scripted actions. Start publishes the passing helper, starts a runner, spawns one team object
 * that carries both the squad and the input records, then spawns a footballer per entry and
 * finally writes each one's held input. The squad's player list runs parallel to the entries,
 * which is how an entry's target index finds its receiver. OnDestroy withdraws the shared passing
 * pointer.
 */
#include "apps/orvo-lab/feedback_showcase.h"

#include <stdexcept>
#include "apps/orvo-lab/lab_squad.h"

#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/core/field/field_boundaries.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo::lab {

ORVO_REGISTER(FeedbackShowcaseEntry) {
    type.Field("position", &FeedbackShowcaseEntry::position)
        .Field("action", &FeedbackShowcaseEntry::action)
        .Field("held", &FeedbackShowcaseEntry::held)
        .Field("stick", &FeedbackShowcaseEntry::stick)
        .Field("wall", &FeedbackShowcaseEntry::wall)
        .Field("target", &FeedbackShowcaseEntry::target);
}

ORVO_REGISTER(FeedbackShowcase) {
    type.Field("footballer", &FeedbackShowcase::_footballer).Field("entries", &FeedbackShowcase::_entries);
}

namespace {
const NetworkPrefabRef kShowcaseTeam = NetworkPrefabRef::FromKey("Lab/FeedbackShowcaseTeam");
}  // namespace

// Defined here because the header only forward-declares GameplayUtilsPassing, and destroying the
// unique_ptr needs the complete type.
FeedbackShowcase::~FeedbackShowcase() = default;

void FeedbackShowcase::Start() {
    Ref<FieldBoundaries> field = FieldBoundaries::Instance();
    if (!field)
        throw std::runtime_error("the feedback showcase needs the pitch's boundaries in content");
    // Published through a static pointer before any footballer is spawned, while this object keeps
    // ownership, so the pointer must not outlive it.
    _passing = std::make_unique<GameplayUtilsPassing>(*field.Get(), [] { return nullptr; });
    BallPlayRules::Passing = _passing.get();

    NetworkRunner& runner = GetSceneObject().AddComponent<NetworkRunner>();
    _runner = Ref<NetworkRunner>(&runner);
    NetworkPrefabTable::Global().Register(kShowcaseTeam, [] {
        auto root = NetworkObject::MakeDetached("ShowcaseTeam");
        root->GetComponent<NetworkObject>()->AddBehaviour<DrillSquad>();
        root->GetComponent<NetworkObject>()->AddBehaviour<DrillSticks>();
        return root;
    });
    StartGameArgs args;
    args.gameMode = GameMode::Single;
    runner.StartGame(args);
    NetworkObject* teamObject =
        runner.Spawn(kShowcaseTeam, glm::vec3(0), glm::quat(1, 0, 0, 0), runner.LocalPlayer());
    auto* team = teamObject->GetBehaviour<DrillSquad>();
    team->owner = runner.LocalPlayer();  // the person's side: its footballers show what they hold
    auto* input = teamObject->GetBehaviour<DrillSticks>();

    const NetworkPrefabRef prefab = NetworkPrefabTable::Global().RegisterTemplate(_footballer);
    MPSoccerPlayerStats stats;
    stats.SpeedBase = 60;
    stats.PassBase = 60;
    std::int32_t index = 0;
    for (const FeedbackShowcaseEntry& entry : _entries) {
        NetworkObject* object = runner.Spawn(
            prefab, entry.position, LookRotation(glm::vec3(0, 0, -1)), runner.LocalPlayer(),
            [&](NetworkRunner&, NetworkObject& spawned) {
                // Input cache and team are handed over in the spawn callback, so both come from
                // the one team object spawned above.
                spawned.GetBehaviour<MPPlayerInput>()->SetUserInputCache(input);
                spawned.GetBehaviour<MPSoccerPlayer>()->Initialize(team, index, stats, "Showcase");
            });
        ++index;
        // A failed spawn still adds a null, keeping players[i] matched to _entries[i] for the
        // second loop and for target indices.
        team->players.push_back(object != nullptr ? object->GetBehaviour<MPSoccerPlayer>() : nullptr);
    }
    // Inputs wait for a second pass because an entry may target a footballer listed after it,
    // whose id exists only once it is spawned.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const FeedbackShowcaseEntry& entry = _entries[i];
        MPSoccerPlayer* player = team->players[i];
        if (player == nullptr || entry.action == InputActionName::None)
            continue;
        PlayerInputData data;
        data.ActionName = entry.action;
        data.ActionState = InputActionState::Charging;
        data.Flags = static_cast<std::uint32_t>(PlayerInputFlags::IsSelected);
        data.ActionData.Time = entry.held;
        data.ActionData.RawInput = entry.stick;
        data.ActionData.ActionVector = glm::vec3(entry.wall, 0);
        // A shot replaces the wall with a world point ten units along the stick, stick y becoming
        // world z: from the origin, stick (0.6, 0.8) aims at (6, 0, 8).
        if (entry.action == InputActionName::Shoot)
            data.ActionData.ActionVector =
                player->Position() + glm::vec3(entry.stick.x, 0, entry.stick.y) * 10.0f;
        // An index of -1, one past the list or one whose footballer failed to spawn leaves
        // TargetId at its default.
        if (entry.target >= 0 && entry.target < static_cast<std::int32_t>(team->players.size()) &&
            team->players[static_cast<std::size_t>(entry.target)] != nullptr)
            data.ActionData.TargetId =
                team->players[static_cast<std::size_t>(entry.target)]->NetworkBehaviourID();
        input->inputs[player] = data;
    }
}

void FeedbackShowcase::OnDestroy() {
    // Cleared only while it still points at this object's helper, so a pointer set by someone else
    // since then survives.
    if (BallPlayRules::Passing == _passing.get())
        BallPlayRules::Passing = nullptr;
}

}  // namespace orvo::lab
