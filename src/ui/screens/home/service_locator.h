// The front end's scene services, found by the screens that need them: the stadium's pitch controller.
#pragma once

namespace orvo {

class IPitchController;

struct ServiceLocator {
    /// Set by whoever owns the front-end stadium; none while there is no stadium (a test, a still).
    static IPitchController*& PitchController() {
        static IPitchController* controller = nullptr;
        return controller;
    }
};

}  // namespace orvo
