// "UIPlayerLevelUp": the player's new level, shown by the full profile after it raised the level the XP
// allowed; its button closes it and the profile carries on.
#pragma once
#include "engine/core/ref.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class Label;

class UIPlayerLevelUp : public UIPanel {
public:
    UIPlayerLevelUp();
    void ShowUI() override;
    void HideUI() override;
    std::string GetPanelName() const override { return "UIPlayerLevelUp"; }

    Ref<Label> _textPlayerLevel;

private:
    ORVO_TYPE(UIPlayerLevelUp, UIPanel);
};

}  // namespace orvo
