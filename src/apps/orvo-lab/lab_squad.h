// The scripted side and input the lab's drills and showcases give their footballers on a host.
#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/net/network_runner.h"
#include "match/core/gameplay/user_input_cache.h"
#include "match/core/shared/read_only_views.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo::lab {

/// A side of scripted footballers: the ball and the footballers' displays ask it who is a team-mate and who
/// is nearest a lob's landing. A computer side unless it is given the person's user.
class DrillSquad : public NetworkBehaviour, public IReadOnlyTeam {
public:
    orvo::TeamSide TeamSide() const override { return TeamSide::Home; }
    std::int32_t PlayerCount() const override { return static_cast<std::int32_t>(players.size()); }
    glm::vec4 PrimaryColor() const override { return {}; }
    glm::vec4 SecondaryColor() const override { return {}; }
    glm::vec4 TertiaryColor() const override { return {}; }
    // Setting owner is what turns this from a computer side into the person's side.
    bool IsLocalHumanTeam() const override { return !owner.IsNone(); }
    PlayerRef OwningUser() const override { return owner; }
    const IReadOnlyBasePlayer* ControlledPlayer() const override { return nullptr; }
    const IReadOnlyGoalKeeper* Goalkeeper() const override { return nullptr; }
    const IReadOnlySoccerPlayer* GetSoccerPlayer(std::int32_t i) const override {
        // Null for an index outside the list, and also for a slot whose footballer is null.
        return i >= 0 && i < PlayerCount() ? View(players[i]) : nullptr;
    }
    bool TryGetSoccerPlayer(std::int32_t i, const IReadOnlySoccerPlayer*& player) const override {
        return (player = GetSoccerPlayer(i)) != nullptr;
    }
    const IReadOnlySoccerPlayer* GetPlayerClosestToDirection(glm::vec3, glm::vec3, float&,
                                                             const IReadOnlySoccerPlayer*) const override {
        return nullptr;
    }
    // Linear search over the side that skips null slots and the excluded footballer. The action
    // state and the last float are ignored. With distances 5, 3 and 3 the second footballer wins,
    // since a tie does not replace the earlier find.
    const IReadOnlySoccerPlayer* GetNearestPlayer(glm::vec3 at, float& nearest,
                                                  const IReadOnlySoccerPlayer* exclude, ActionStateKey,
                                                  float) const override {
        // Stays at this huge value when nobody qualifies, and the result is then null.
        nearest = 3.4e38f;
        const IReadOnlySoccerPlayer* best = nullptr;
        for (MPSoccerPlayer* player : players) {
            const IReadOnlySoccerPlayer* view = View(player);
            // The null test must come first, because Position is called on the same footballer.
            if (view != nullptr && view != exclude && glm::distance(player->Position(), at) < nearest) {
                nearest = glm::distance(player->Position(), at);
                best = view;
            }
        }
        return best;
    }
    const IReadOnlySoccerPlayer* GetNearestGoalsidePlayer(glm::vec3, const IReadOnlySoccerPlayer*,
                                                          ActionStateKey) const override {
        return nullptr;
    }
    const IReadOnlySoccerPlayer* GetFurthestAttackingPlayer(const IReadOnlySoccerPlayer*,
                                                            ActionStateKey) const override {
        return nullptr;
    }
    // The list queries leave the caller's vector as it was, neither clearing nor adding to it.
    void GetPlayersInRadius(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float) const override {}
    void GetPlayersInRange(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float,
                           float) const override {}
    void GetPlayersInNearestOrder(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float,
                                  std::optional<ActionStateKey>) const override {}
    bool DoesTeamPossessBall() const override { return false; }
    bool HasPlayerBlockingRaycast(const Ray&, float, float) const override { return false; }

    // Goes up to the base class, then casts across to the read-only interface at run time. A null
    // footballer gives null, as does an object that does not implement the interface.
    static const IReadOnlySoccerPlayer* View(const MPSoccerPlayer* player) {
        return dynamic_cast<const IReadOnlySoccerPlayer*>(static_cast<const MPBasePlayer*>(player));
    }
    // Plain pointers that this class does not own. Slots may be null, and PlayerCount includes
    // them.
    std::vector<MPSoccerPlayer*> players;
    PlayerRef owner = PlayerRef::None();
    ORVO_TYPE(DrillSquad, NetworkBehaviour);
};

/// The script's input, one record per footballer, read by their input on the host.
class DrillSticks : public MPUserInputCache {
public:
    // Reports success even for a footballer with no record, who gets a default input, so whatever
    // the caller had in data is overwritten in either case.
    bool TryGetPlayerInputData(const IReadOnlyBasePlayer& player, PlayerInputData& data) const override {
        auto found = inputs.find(&player);
        data = found != inputs.end() ? found->second : PlayerInputData{};
        return true;
    }
    // Flattens the direction onto the ground and stores it at unit length: (3, 5, 4) has ground
    // length 5 and gives movement (0.6, 0.8). The new record replaces the old one whole, dropping
    // any action it held, and stays in force until it is replaced.
    void Run(const IReadOnlyBasePlayer& player, glm::vec3 direction, float magnitude = 1) {
        PlayerInputData input;
        float length = glm::length(glm::vec2(direction.x, direction.z));
        input.MovementDirection =
            length > 1e-5f ? glm::vec2(direction.x, direction.z) / length : glm::vec2(0);
        // A direction with almost no ground part, such as straight up, means standing still
        // whatever magnitude was asked for. The same threshold guards the division above.
        input.MovementMagnitude = length > 1e-5f ? magnitude : 0.0f;
        input.Flags = static_cast<std::uint32_t>(PlayerInputFlags::IsSelected);
        inputs[&player] = input;
    }
    // Keyed by the footballer's address, so an entry matters only while that object lives. Nothing
    // here removes entries.
    std::map<const IReadOnlyBasePlayer*, PlayerInputData> inputs;
    ORVO_TYPE(DrillSticks, MPUserInputCache);
};

}  // namespace orvo::lab
