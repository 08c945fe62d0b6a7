// The physics layers footballers switch between, looked up by name once.
#pragma once

namespace orvo {

struct Layers {
    /// "SkillingFootballer": a footballer during a skill move.
    static int Skill();
    /// "StunnedFootballer": a knocked-back footballer.
    static int Stun();
    /// "GameplayFootballer": every other footballer.
    static int GameplayFootballer();
};

}  // namespace orvo
