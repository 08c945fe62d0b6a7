// The input bindings panel in a match's window (the debug menu's "Display Debug Input Bindings"): each
// action of the person's "Player" map with the controls bound to it in the scheme in use, the person's
// own rebindings included. Written when the match starts and again when the scheme or a binding changes.
#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class InputActionAsset;
class Label;
class PlayerInput;
class Scene;

class InputBindingsPanel : public Behaviour {
public:
    /// Cleared by the match's owner before the match goes.
    PlayerInput* input = nullptr;
    Ref<Label> lines;

    /// One line an action: "Pass: mouse leftButton, space"; a composite's parts as "w / up / s / down".
    static std::string Describe(const InputActionAsset& actions, const std::string& scheme);
    const std::string& Shown() const { return _shown; }

protected:
    void Update() override;

private:
    std::string _shown;

    ORVO_TYPE(InputBindingsPanel, Behaviour);
};

/// Instantiates the panel under the match scene's "Canvas" (throws ContentError without one).
InputBindingsPanel& ShowInputBindingsPanel(Scene& scene, PlayerInput& input);

}  // namespace orvo
