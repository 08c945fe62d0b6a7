/*
 * Changes the player's squads and the looks they use, from line-up, name and pitch to goal effects
 * and character skins, along with the seen marks. The lookups in the unnamed namespace find a
 * squad, character or owned item in the player's data, and the commands throw ModelCommandError
 * when one is absent or locked. Equipping commands check ownership before they write, so a refusal
 * leaves the equipment unchanged. Pitch and skin changes are also sent as events with the old and
 * new ids.
 */
#include <algorithm>

#include "metagame/model/commands/commands.h"
#include "metagame/model/helpers/text_helpers.h"
#include "metagame/model/rules/name_rules.h"

namespace orvo {

using TextHelpers::Contains;
using TextHelpers::EqualsIgnoringCase;
namespace {

// The negative test matters because the cast to std::size_t would turn -1 into a huge index. The
// returned reference points into the player's list, so it should not be kept across a change in
// the number of squads.
SquadData& SquadAt(CommandContext& context, int index) {
    auto& squads = context.Data().SquadData.Squads;
    if (index < 0 || index >= static_cast<int>(squads.size())) {
        throw ModelCommandError("Attempting to access an invalid index of Squad Data!");
    }
    return squads[static_cast<std::size_t>(index)];
}

// Null means that the id is not in the list. A locked character is still returned, so callers test
// IsUnlocked themselves. Writes through the pointer change the player's data directly.
UserCharacterData* CharacterOf(CommandContext& context, const std::string& id) {
    auto& list = context.Data().CharactersData;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.Id == id; });
    return it != list.end() ? &*it : nullptr;
}

// Unlike CharacterOf, this treats a locked entry like a missing one, so a non-null result is
// enough for callers to go ahead.
OwnedItemData* Owned(std::vector<OwnedItemData>& list, const std::string& id) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.Id == id && e.IsUnlocked; });
    return it != list.end() ? &*it : nullptr;
}

/// Marks each id seen; the first one not owned refuses the whole command with `prefix` + id + `suffix`.
void MarkSeen(std::vector<OwnedItemData>& list, const std::vector<std::string>& ids,
              const std::string& prefix, const std::string& suffix) {
    for (const std::string& id : ids) {
        OwnedItemData* entry = Owned(list, id);
        if (entry == nullptr) {
            throw ModelCommandError(prefix + id + suffix);
        }
        entry->IsSeenInBench = true;
    }
}

}  // namespace

// ValidateTeam leaves its explanation in problem, which becomes the error text. Team and index are
// both checked before the first assignment, so a refusal leaves the squad as it was.
void Cmd_UpdateSquad::Execute(CommandContext& context) const {
    std::string problem;
    if (context.Model.ValidateTeam(SoccerPlayerIds, GoalkeeperId, problem) != ValidateTeamResult::OK) {
        throw ModelCommandError(problem);
    }
    SquadData& squad = SquadAt(context, SquadIndex);
    // The squad screen reports the edit ("TeamEdit") itself, once: the command adds no second report.
    squad.SoccerPlayerIds = SoccerPlayerIds;
    squad.GoalkeeperId = GoalkeeperId;
}

// The index is checked before the name, and the name is written only if NameRules::Check returns.
void Cmd_UpdateSquadName::Execute(CommandContext& context) const {
    SquadData& squad = SquadAt(context, SquadIndex);
    NameRules::Check(context, SquadName);
    squad.SquadName = SquadName;
}

void Cmd_UpdateActiveSquadIndex::Execute(CommandContext& context) const {
    UserSquadData& squads = context.Data().SquadData;
    // An index equal to the count names no squad either.
    if (SquadIndex < 0 || SquadIndex >= static_cast<int>(squads.Squads.size())) {
        throw ModelCommandError("Attempting to update the active squad index to an invalid squad index!");
    }
    // The screen that switches squads reports the change ("SelectedSquadChanged") itself.
    squads.ActiveSquadIndex = SquadIndex;
}

void Cmd_UpdateSeenCharacterInBench::Execute(CommandContext& context) const {
    for (const std::string& id : CharacterIds) {
        UserCharacterData* character = CharacterOf(context, id);
        if (character == nullptr || !character->IsUnlocked) {
            throw ModelCommandError("Trying to set a locked character " + id + " as seen");
        }
        character->IsSeenInBench = true;
    }
}

void Cmd_UpdateActivePitch::Execute(CommandContext& context) const {
    if (Owned(context.Data().PitchData.PitchDataList, PitchId) == nullptr) {
        throw ModelCommandError("Attempting to set locked pitch of " + PitchId + " as active pitch!");
    }
    // The pitch goes to the active squad, while a goal explosion goes to the squad its command
    // names. A stored active index outside the list is refused by SquadAt.
    SquadData& squad = SquadAt(context, context.Data().SquadData.ActiveSquadIndex);
    // Copied rather than referenced, because the event needs the id from before the assignment.
    const std::string old = squad.ActivePitchId;
    squad.ActivePitchId = PitchId;
    context.Send("PitchEdit", {{"OldPitch", old}, {"NewPitch", PitchId}});
}

void Cmd_EquipGoalExplosionToSquad::Execute(CommandContext& context) const {
    if (Owned(context.Data().GoalExplosionsData.GoalExplosionsList, GoalExplosionId) == nullptr) {
        throw ModelCommandError("Goal Explosion " + GoalExplosionId + " is not unlocked for this user!");
    }
    SquadAt(context, SquadIndex).GoalExplosionId = GoalExplosionId;
}

void Cmd_EquipGoalCelebrationToCharacter::Execute(CommandContext& context) const {
    if (Owned(context.Data().GoalCelebrationsData.GoalCelebrationsList, GoalCelebrationId) == nullptr) {
        throw ModelCommandError("Goal Celebration " + GoalCelebrationId + " is not unlocked for this user!");
    }
    UserCharacterData* character = CharacterOf(context, CharacterId);
    if (character == nullptr || !character->IsUnlocked) {
        throw ModelCommandError("Attempting to set locked character " + CharacterId + ", goal celebration " +
                                GoalCelebrationId + "!");
    }
    character->EquippedGoalCelebration = GoalCelebrationId;
}

void Cmd_EquipCharacterSkinToCharacter::Execute(CommandContext& context) const {
    if (Owned(context.Data().CharacterSkinsData.CharacterSkinsDataList, CharacterSkinId) == nullptr) {
        throw ModelCommandError("Attempting to set locked skin of " + CharacterSkinId + " as active skin!");
    }
    UserCharacterData* character = CharacterOf(context, CharacterId);
    if (character == nullptr || !character->IsUnlocked) {
        throw ModelCommandError("Attempting to set locked character " + CharacterId + ", skin " +
                                CharacterSkinId + "!");
    }
    auto skin = context.Model.Configs().Get<CharacterSkinConfig>(CharacterSkinId);
    // Owning both is not enough: the skin must belong to this character. The comparison ignores
    // case, so a config naming "Hero_A" accepts "hero_a", though CharacterOf above needs the exact
    // id.
    if (!EqualsIgnoringCase(skin->CharacterId, CharacterId)) {
        throw ModelCommandError("Attempting to set Skin " + CharacterSkinId + ", " + skin->CharacterId +
                                " that does not match character " + CharacterId + "!");
    }
    // Equipping the skin already worn succeeds without an event, so SkinEdit always carries two
    // different ids.
    if (character->SkinId == CharacterSkinId) {
        return;
    }
    const std::string old = character->SkinId;
    character->SkinId = CharacterSkinId;
    context.Send("SkinEdit", {{"CharacterId", CharacterId}, {"OldSkin", old}, {"NewSkin", CharacterSkinId}});
}

// The error text is joined from the two pieces around the id: an unowned "p1" gives "Trying to set
// a locked pitch p1 as seen".
void Cmd_UpdateSeenPitchesInBench::Execute(CommandContext& context) const {
    MarkSeen(context.Data().PitchData.PitchDataList, Ids, "Trying to set a locked pitch ", " as seen");
}
void Cmd_UpdateSeenGoalExplosionsInBench::Execute(CommandContext& context) const {
    MarkSeen(context.Data().GoalExplosionsData.GoalExplosionsList, Ids,
             "Trying to set a locked goal explosion ", " as seen.");
}
void Cmd_UpdateSeenGoalCelebrationsInBench::Execute(CommandContext& context) const {
    MarkSeen(context.Data().GoalCelebrationsData.GoalCelebrationsList, Ids,
             "Trying to set a locked goal celebration ", " as seen.");
}
void Cmd_UpdateSeenCharacterSkinsInBench::Execute(CommandContext& context) const {
    MarkSeen(context.Data().CharacterSkinsData.CharacterSkinsDataList, Ids,
             "Trying to set a locked character skin ", " as seen.");
}

}  // namespace orvo
