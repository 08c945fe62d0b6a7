// The name entry's template as the tests make it: the field with its text, the confirm button and the
// three markers, on a popup window.
#pragma once
#include <memory>

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/input_field.h"
#include "ui/screens/profile/edit_name_panel.h"

namespace orvo::test {

inline std::shared_ptr<SceneObject> MakeEditNameTemplate() {
    std::shared_ptr<SceneObject> root = SceneObject::MakeDetached("UIEditName");
    auto& panel = root->AddComponent<UIEditNamePanel>();
    panel.m_PanelType = PanelType::PopupWindow;
    panel.m_EnableInputShortcuts = false;
    auto child = [&](const char* name) {
        std::shared_ptr<SceneObject> object = SceneObject::MakeDetached(name);
        object->SetParent(root.get(), false);
        return Ref<SceneObject>(object.get());
    };
    Ref<SceneObject> field = child("Field");
    panel._nameInputField = Ref<InputField>(&field->AddComponent<InputField>());
    Ref<SceneObject> text = child("Text");
    panel._nameInputField->textComponent = Ref<Label>(&text->AddComponent<Label>());
    Ref<SceneObject> confirm = child("Confirm");
    confirm->AddComponent<Button>();
    panel._btnConfirm = confirm;
    panel._validNameFlagObject = child("Valid");
    panel._invalidNameFlagObject = child("Invalid");
    panel._unacceptableNameObject = child("Unacceptable");
    return root;
}

}  // namespace orvo::test
