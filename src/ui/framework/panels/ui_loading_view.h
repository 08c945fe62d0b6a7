// A progress bar that editor-bound events drive, or that follows the built-in scene loader while polling.
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class UiImage;

class UILoadingView : public Behaviour {
public:
    /// 0 to 1.
    void SetProgressFill(float fill);
    void SetVisible(bool visible);
    void SetPollSceneManager(bool poll) { _isPolling = poll; }

    Ref<UiImage> m_ImgProgressFill;
    bool _isPolling = false;

protected:
    void Update() override;

private:
    ORVO_TYPE(UILoadingView, Behaviour);
};

}  // namespace orvo
