/*
 * Keeps the process-wide pointer to the current camera manager.
 */
#include "ui/framework/panels/menu_camera.h"

namespace orvo {

namespace {
// Not owned, and null until SetCurrent.
IMenuCameraManager* g_current = nullptr;
}

IMenuCameraManager* IMenuCameraManager::Current() { return g_current; }
void IMenuCameraManager::SetCurrent(IMenuCameraManager* manager) { g_current = manager; }

}  // namespace orvo
