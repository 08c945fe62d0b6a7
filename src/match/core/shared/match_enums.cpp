/*
 * Describes one enumeration to the runtime type system by hand, because it has more entries than
 * the enumerator macro takes. The first call builds a description from a table of names and
 * numbers, adds the functions that read, write, copy and create a value through untyped pointers,
 * and interns it. Later calls return that same object. The table repeats the declaration in the
 * header, so an entry added or renumbered there has to be changed here as well.
 */
#include "match/core/shared/match_enums.h"

namespace orvo {

const TypeInfo& TypeOf<PlayerAnimationStates>::Get() {
    using E = PlayerAnimationStates;
    // A function-local static: the lambda runs once, on the first call, and the language makes
    // concurrent first calls wait for it.
    static const TypeInfo& info = [] {
        auto type = std::make_unique<TypeInfo>("PlayerAnimationStates", TypeKind::Enum, typeid(E), sizeof(E));
        const std::pair<const char*, int> values[] = {
            {"Move", 0},
            {"Sprint", 1},
            {"RunStop", 2},
            {"RunStart", 3},
            {"RunStartTurn", 4},
            {"KickR", 5},
            {"KickRotateLeft", 6},
            {"KickRotateRight", 7},
            {"KickBack", 8},
            {"RunKickBuildup", 9},
            {"StandKickBuildup", 10},
            {"Volley", 11},
            {"Header", 12},
            {"OverheadKick", 13},
            {"DribbleTurn", 14},
            {"DribbleTurnLeft", 15},
            {"DribbleTurnRight", 16},
            {"DribbleStop", 17},
            {"DribbleStart", 18},
            {"DribbleTrick1", 19},
            {"DribbleTrick2", 20},
            {"DribbleTrick3", 21},
            {"DribbleTrick4", 22},
            {"Skill_Back_1", 23},
            {"Skill_Left_1", 24},
            {"Skill_Right_1", 25},
            {"ControlChest", 26},
            {"ControlFront", 27},
            {"ControlBack", 28},
            {"ControlRight", 29},
            {"ControlLeft", 30},
            {"SlideTackle", 31},
            {"StandTackle", 32},
            {"Stunned", 33},
            {"Stunned_Recover", 34},
            {"StunnedBig", 35},
            {"Celebrate", 36},
            {"Shooting", 37},
            {"ST_MeteorShot", 1000},
            {"ST_Earthquake", 1001},
            {"ST_CoinDash", 1002},
            {"ST_Invincidribble", 1003},
            {"ST_Juiced", 1004},
            {"ST_MeteorBall", 1005},
            {"ST_VolleyShot", 1006},
            {"ST_CounterTactics", 1007},
            {"AbilityBruteCharge", 2000},
            {"AbilityBruteChargeHit", 2001},
            {"VolleyStart", 3000},
            {"HeaderStart", 3001},
            {"OverheadKickStart", 3002},
            {"QuickKickStart", 3003},
            {"QuickKickRunningStart", 3004},
        };
        for (const auto& [name, value] : values)
            type->AddEnumerator({name, value});
        // Both accessors trust the pointer to address a PlayerAnimationStates. The setter casts
        // the raw number without looking it up in the table.
        type->SetEnumAccess(
            [](const void* v) { return static_cast<std::int64_t>(*static_cast<const E*>(v)); },
            [](void* v, std::int64_t raw) { *static_cast<E*>(v) = static_cast<E>(raw); });
        type->SetCopy(&detail::CopyAssign<E>);
        type->SetMakeValue(&detail::MakeDefault<E>);
        // The reference wrapper stops the lambda's deduced return type from decaying to a copy, so
        // `info` binds to the interned object itself.
        return std::cref(detail::Intern(std::move(type)));
    }();
    return info;
}

}  // namespace orvo
