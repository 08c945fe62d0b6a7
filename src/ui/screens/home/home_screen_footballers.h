// The active squad standing on the front-end pitch behind the home screen: one figure per footballer and
// the goalkeeper, dressed in the player's kit and posed in a loose arc facing the camera.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class UIHomeScreenFootballers : public UIPanel {
public:
    enum class AnimationStyle : std::int32_t { Static = 0, PassingBall = 1 };

    UIHomeScreenFootballers();
    std::string GetPanelName() const override { return "UIHomeScreenFootballers"; }
    void ShowUI() override;
    void HideUI() override;
    /// Completes once the squad's figures stand on the pitch; cancelled when shown again or hidden first.
    Task<> LoadingTask();
    /// The squad's ids as they stand, the goalkeeper last.
    const std::vector<std::string>& ShownCharacters() const { return _shown; }
    /// Where the figure of line-up place `index` of `count` stands, and the way it faces (degrees about y).
    static glm::vec3 StandingPlace(int index, int count);

    /// The figure template each footballer is made from.
    std::string _figureTemplate = "templates/match/FigureModel";
    AnimationStyle _animationStyle = AnimationStyle::Static;

private:
    void RemoveFootballers();
    void SpawnSquad();

    std::vector<Ref<SceneObject>> _models;
    std::vector<std::string> _shown;
    std::shared_ptr<TaskCompletionSource<bool>> _loading;
    ORVO_TYPE(UIHomeScreenFootballers, UIPanel);
};

}  // namespace orvo
