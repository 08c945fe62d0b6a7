/*
 * Registers the three plain panels and makes the two placeholders active as soon as they are
 * initialised.
 */
#include "ui/framework/panels/basic_panels.h"

#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(UIBasicPanel) { type.Field("panelName", &UIBasicPanel::_panelName); }
ORVO_REGISTER(EmptyHUD) {}
ORVO_REGISTER(UIEmptyBottomNavigationBar) {}

void EmptyHUD::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    // Must follow the base call, which deactivates the object.
    GetSceneObject().SetActive(true);
}

void UIEmptyBottomNavigationBar::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    GetSceneObject().SetActive(true);
}

}  // namespace orvo
