#include "ui/screens/boot/service_locator.h"

#include "assets/asset_management/asset_management_facade.h"
#include "ui/screens/home/pitch_controller.h"

namespace orvo {

ORVO_REGISTER(ServiceLocator) {}

ServiceLocator::ServiceLocator() = default;
ServiceLocator::~ServiceLocator() = default;

void ServiceLocator::Awake() {
    MonoSingleton<ServiceLocator>::Awake();
    if (!_pitchController)
        _pitchController = std::make_unique<orvo::PitchController>(AssetManagementFacade::Instance());
}

void ServiceLocator::OnDestroy() {
    if (_pitchController)
        _pitchController->Deinitialize();
    _pitchController.reset();
    MonoSingleton<ServiceLocator>::OnDestroy();
}

IPitchController* ServiceLocator::PitchController() const {
    return _pitchController.get();
}

}  // namespace orvo
