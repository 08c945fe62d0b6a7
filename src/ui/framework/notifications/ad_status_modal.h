// Follows a rewarded advert from request to result: an overlay while it is requested, the game's music and
// sound silenced while it plays, and a view of the result until the player closes it.
#pragma once
#include "engine/core/disposable.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

enum class AdShowResult : std::int32_t;

class AdStatusModal : public UIPanel {
public:
    std::string GetPanelName() const override { return "UIAdStatusModal"; }
    void ShowUI() override;
    /// Hides the background and the three result views (for the result views' buttons).
    void CloseFinishUI();

    Ref<SceneObject> _backgroundUI, _showAdUI, _finishAdRewardedUI, _finishAdCancelledUI, _finishAdFailedUI;

protected:
    void OnDestroy() override;

private:
    void OnFinished(AdShowResult result);

    Disposable _tryShowAdDisposable, _startShowAdDisposable, _finishShowAdDisposable;
    ORVO_TYPE(AdStatusModal, UIPanel);
};

}  // namespace orvo
