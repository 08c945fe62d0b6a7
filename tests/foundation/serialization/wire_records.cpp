/*
 * Gives the wire tests' records their runtime descriptions. Each registration block binds string
 * names to member pointers, and the list at the end pairs types with the name and assembly they
 * carry on the wire. A new member needs a Field entry here as well as its declaration, since
 * nothing else in these blocks mentions it. A function at the end builds two filled configuration
 * records that the seed builder reuses.
 */
#include "foundation/serialization/wire_records.h"

#include "foundation/serialization/wire_types.h"

namespace orvo::test {

ORVO_REGISTER(ResolveUserRequest) {
    type.Field("LoginId", &ResolveUserRequest::LoginId);
}
ORVO_REGISTER(SettingsConfig) {
    type.Field("MaxSquadSize", &SettingsConfig::MaxSquadSize)
        .Field("MatchLength", &SettingsConfig::MatchLength);
}
ORVO_REGISTER(CharacterConfig) {
    type.Field("DisplayName", &CharacterConfig::DisplayName).Field("Levels", &CharacterConfig::Levels);
}
// No fields of its own, but CommandBatchItem::Command points to this base, so it is registered
// alongside the derived command.
ORVO_REGISTER(IModelCommand) {}
ORVO_REGISTER(Cmd_Upgrade) {
    type.Field("CharacterId", &Cmd_Upgrade::CharacterId).Field("Level", &Cmd_Upgrade::Level);
}
ORVO_REGISTER(CommandBatchItem) {
    type.Field("Sequence", &CommandBatchItem::Sequence).Field("Command", &CommandBatchItem::Command);
}
ORVO_REGISTER(UserData) {
    type.Field("Name", &UserData::Name)
        .Field("Tutorial", &UserData::Tutorial)
        .Field("Level", &UserData::Level);
    type.Field("Trophies", &UserData::Trophies)
        .Field("Rating", &UserData::Rating)
        .Field("Speed", &UserData::Speed);
    type.Field("Best", &UserData::Best).Field("Currencies", &UserData::Currencies);
    type.Field("LastLogin", &UserData::LastLogin).Field("Created", &UserData::Created);
    type.Field("Pending", &UserData::Pending);
}
ORVO_REGISTER(Placement) {
    type.Field("Side", &Placement::Side).Field("Lean", &Placement::Lean);
}
ORVO_REGISTER(Counters) {
    type.Field("Total", &Counters::Total).Field("Delta", &Counters::Delta);
    type.Field("Ratio", &Counters::Ratio).Field("Scale", &Counters::Scale);
}
// Has no entry in the ORVO_WIRE_TYPE list below; adding one would make it an ordinary wire record.
ORVO_REGISTER(LocalOnly) {
    type.Field("Value", &LocalOnly::Value);
}
ORVO_REGISTER(Branch) {
    type.Field("Children", &Branch::Children);
}

ORVO_REGISTER(Link) {
    type.Field("Next", &Link::Next);
}

// The order matters: the seed builder takes element 0 as the settings and element 1 as the
// striker. The settings values differ from the member defaults (5 against 4, 90.5 against 120).
std::vector<std::shared_ptr<IConfigEntity>> DocumentedConfigs() {
    auto settings = std::make_shared<SettingsConfig>();
    settings->Id = "settings";
    settings->MaxSquadSize = 5;
    settings->MatchLength = 90.5f;
    auto striker = std::make_shared<CharacterConfig>();
    striker->Id = "striker";
    striker->DisplayName = "Kai";
    striker->Levels = {1, 2};
    return {settings, striker};
}

// The second argument is the full type name, the third its assembly. The plus sign in
// CommandBatchItem's name is the .NET notation for a nested type.
ORVO_WIRE_TYPE(ResolveUserRequest, "Orvo.Shared.ResolveUserMessaging.ResolveUserRequest", "Orvo.Shared")
ORVO_WIRE_TYPE(SettingsConfig, "SettingsConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(CharacterConfig, "CharacterConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(Rarity, "Orvo.Shared.Data.Rarity", "Orvo.Shared")
ORVO_WIRE_TYPE(IModelCommand, "Orvo.Shared.Commands.IModelCommand", "Orvo.Shared")
ORVO_WIRE_TYPE(Cmd_Upgrade, "Orvo.Shared.Commands.Cmd_Upgrade", "Orvo.Shared")
ORVO_WIRE_TYPE(CommandBatchItem, "Orvo.Shared.CommandBatchMessaging.CommandBatchRequest+CommandBatchItem",
               "Orvo.Shared")
ORVO_WIRE_TYPE(UserData, "Orvo.Shared.Data.UserData", "Orvo.Shared")
ORVO_WIRE_TYPE(Placement, "Orvo.Shared.Data.Placement", "Orvo.Shared")
ORVO_WIRE_TYPE(Counters, "Orvo.Shared.Data.Counters", "Orvo.Shared")
ORVO_WIRE_TYPE(Link, "Orvo.Shared.Data.Link", "Orvo.Shared")
ORVO_WIRE_TYPE(Branch, "Orvo.Shared.Data.Branch", "Orvo.Shared")

}  // namespace orvo::test
