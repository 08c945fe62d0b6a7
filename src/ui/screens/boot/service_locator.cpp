/*
 * Creates the pitch controller when the locator wakes, publishes it through FrontEndServices, and
 * withdraws it before destroying it.
 */
#include "ui/screens/boot/service_locator.h"

#include "assets/asset_management/asset_management_facade.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/home/pitch_controller.h"

namespace orvo {

ORVO_REGISTER(ServiceLocator) {}

// Defined here, where PitchController is a complete type, as the unique_ptr member requires.
ServiceLocator::ServiceLocator() = default;
ServiceLocator::~ServiceLocator() = default;

void ServiceLocator::Awake() {
    MonoSingleton<ServiceLocator>::Awake();
    if (!_pitchController)
        _pitchController = std::make_unique<orvo::PitchController>(AssetManagementFacade::Instance());
    // The screens (home, the match search, the pitch select) reach the stadium's halves from here.
    FrontEndServices::PitchController() = _pitchController.get();
}

void ServiceLocator::OnDestroy() {
    // Clears the shared pointer only if it is still this locator's, so a controller published
    // since by another locator stays.
    if (FrontEndServices::PitchController() == _pitchController.get())
        FrontEndServices::PitchController() = nullptr;
    // Deinitialize needs the live object, so it precedes the reset.
    if (_pitchController)
        _pitchController->Deinitialize();
    _pitchController.reset();
    MonoSingleton<ServiceLocator>::OnDestroy();
}

IPitchController* ServiceLocator::PitchController() const {
    return _pitchController.get();
}

}  // namespace orvo
