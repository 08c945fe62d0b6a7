// The front end's scene services, found through one scene singleton: the front-end pitch controller (the
// stadium's two halves). It lives in the shared scene, so each session gets a new one.
#pragma once
#include <memory>

#include "foundation/singletons/mono_singleton.h"

namespace orvo {

class IPitchController;
class PitchController;

class ServiceLocator : public MonoSingleton<ServiceLocator> {
public:
    ServiceLocator();
    ~ServiceLocator() override;

    /// The front-end pitch controller, made over the asset facade when the locator wakes.
    IPitchController* PitchController() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<orvo::PitchController> _pitchController;

    ORVO_TYPE(ServiceLocator, MonoSingleton<ServiceLocator>);
};

}  // namespace orvo
