// Dresses a footballer's figure in the menus: the player's own kit (the team colour rules' primary shirt and
// socks, secondary shorts, tertiary trim; a goalkeeper in his dark kit) with the skin, hair and boots his
// character id picks, the same as on the pitch. Written into the figure renderer's property block when the
// object wakes, so every menu model shares the figure's mesh and material.
#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class MeshRenderer;

class MenuFootballerLook : public Behaviour {
public:
    /// Writes the look now.
    void Apply();

    Ref<MeshRenderer> _figure;
    std::string _characterId;
    bool _goalkeeper = false;
    int _number = 10;

protected:
    void Awake() override { Apply(); }

private:
    ORVO_TYPE(MenuFootballerLook, Behaviour);
};

}  // namespace orvo
