// Small records shaped like the ones the game sends, for the wire tests.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/configs/config_entity.h"
#include "foundation/serialization/date_time.h"

namespace orvo::test {

struct ResolveUserRequest {
    std::string LoginId;
    ORVO_STRUCT(ResolveUserRequest)
};

struct SettingsConfig : ConfigEntityBase {
    int MaxSquadSize = 4;
    float MatchLength = 120.0f;
    ORVO_STRUCT_DERIVED(SettingsConfig, ConfigEntityBase)
};

struct CharacterConfig : ConfigEntityBase {
    std::string DisplayName;
    std::vector<int> Levels;
    ORVO_STRUCT_DERIVED(CharacterConfig, ConfigEntityBase)
};

enum class Rarity { Common, Rare, Epic };
ORVO_ENUM(Rarity, Common, Rare, Epic)

/// Enumerations whose values use the whole range of one byte, of either sign.
enum class Lane : std::uint8_t { Left = 0, Wide = 200, Edge = 255 };
ORVO_ENUM(Lane, Left, Wide, Edge)
enum class Tilt : std::int8_t { Down = -128, Level = 0, Up = 127 };
ORVO_ENUM(Tilt, Down, Level, Up)

struct Placement {
    Lane Side = Lane::Left;
    Tilt Lean = Tilt::Level;
    ORVO_STRUCT(Placement)
};

struct IModelCommand {
    virtual ~IModelCommand() = default;
    ORVO_STRUCT(IModelCommand)
};

struct Cmd_Upgrade : IModelCommand {
    std::string CharacterId;
    int Level = 1;
    ORVO_STRUCT_DERIVED(Cmd_Upgrade, IModelCommand)
};

struct CommandBatchItem {
    std::int64_t Sequence = 0;
    std::shared_ptr<IModelCommand> Command;
    ORVO_STRUCT(CommandBatchItem)
};

struct UserData {
    std::string Name = "guest";
    bool Tutorial = false;
    std::uint8_t Level = 1;
    std::int64_t Trophies = 0;
    double Rating = 0.0;
    float Speed = 0.0f;
    Rarity Best = Rarity::Common;
    std::map<std::string, int> Currencies;
    std::optional<DateTime> LastLogin;
    DateTime Created;
    std::vector<CommandBatchItem> Pending;
    ORVO_STRUCT(UserData)
};

/// Numbers at the edges of their types.
struct Counters {
    std::uint64_t Total = 0;
    std::int64_t Delta = 0;
    double Ratio = 0.0;
    float Scale = 0.0f;
    ORVO_STRUCT(Counters)
};

/// Registered but not a wire record.
struct LocalOnly {
    int Value = 0;
    ORVO_STRUCT(LocalOnly)
};

/// A record that can reach itself.
struct Link {
    std::shared_ptr<Link> Next;
    ORVO_STRUCT(Link)
};

/// A record that reaches itself through a list: a member and an element, two levels a step.
struct Branch {
    std::vector<std::shared_ptr<Branch>> Children;
    ORVO_STRUCT(Branch)
};

/// The two configuration records of the documented configuration cache.
std::vector<std::shared_ptr<IConfigEntity>> DocumentedConfigs();

}  // namespace orvo::test
