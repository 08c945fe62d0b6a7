// The front end's scene services, found by the screens that need them: the stadium's pitch controller and
// the stage the squad's figures stand on.
#pragma once

namespace orvo {

class IPitchController;
class SceneObject;

struct FrontEndServices {
    /// Set by whoever owns the front-end stadium; none while there is no stadium (a test, a still).
    static IPitchController*& PitchController() {
        static IPitchController* controller = nullptr;
        return controller;
    }
    /// The front-end stadium's root, under which the squad's figures stand; none without a stadium.
    static SceneObject*& FrontEndStage() {
        static SceneObject* stage = nullptr;
        return stage;
    }
};

}  // namespace orvo
