/*
 * Shows loading progress as the fill of an image, set by a caller or read from the scene loader in
 * Update.
 */
#include "ui/framework/panels/ui_loading_view.h"

#include "assets/scenes/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"

namespace orvo {

ORVO_REGISTER(UILoadingView) {
    type.Field("progressFill", &UILoadingView::m_ImgProgressFill).Field("isPolling", &UILoadingView::_isPolling);
}

void UILoadingView::SetProgressFill(float fill) {
    if (m_ImgProgressFill)
        m_ImgProgressFill->fillAmount = fill;
}

void UILoadingView::SetVisible(bool visible) { GetSceneObject().SetActive(visible); }

void UILoadingView::Update() {
    if (!_isPolling)
        return;
    Ref<scenes::SceneManager> loader = scenes::SceneManager::Instance();
    // Outside a load the bar keeps its last fill, so a value set by a caller is not overwritten.
    if (loader && loader->IsLoading())
        SetProgressFill(loader->LoadingProgress());
}

}  // namespace orvo
