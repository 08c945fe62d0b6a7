// A rebinding page over the shipped player actions: one row per action, the keyboard and mouse edited, the
// generic popup made in code, and key presses given straight to the input system's keyboard.
#pragma once
#include "ui/framework/ui_fixture.h"

#include "engine/content/content.h"
#include "engine/input/actions/input_action.h"
#include "engine/loc/localization_system.h"
#include "engine/input/keyboard.h"
#include "ui/framework/popup/ui_generic_popup.h"
#include "ui/framework/widgets/ui_click_target.h"
#include "ui/screens/settings/input_rebinding_page.h"

namespace orvo::test {

class RebindingFixture : public UIFixture {
public:
    explicit RebindingFixture(std::vector<std::string> actions = {"Shoot", "Pass", "Tackle", "Clear", "Ability"}) {
        LocalizationSystem::SetMain(&texts);
        texts.SetTextsFolder(Content::Main().Root() / "texts");
        texts.SetStartupLocale("en");
        Task<> loaded = texts.InitializeAsync();
        Frames(1);
        loaded.Result();
        StartInput();
        AddGenericPopup();
        Start();
        Ref<SceneObject> object = scenes.CreateObject("RebindingPage");
        for (const std::string& name : actions) {
            Ref<SceneObject> row = scenes.CreateObject(name + "Row");
            row->SetParent(object.Get(), false);
            auto& action = row->AddComponent<UIInputRebindableAction>();
            action._actionReference = name;
            page_rows.push_back(&action);
        }
        page = &object->AddComponent<UIInputRebindingSettingsPage>();
        for (UIInputRebindableAction* row : page_rows)
            page->_uiRebindableActions.push_back(Ref<UIInputRebindableAction>(row));
        page->_isSchemeSwappingEnabled = true;  // no gamepad here: the keys are edited
        page->Initialize(&model);
        page->ShowUI();
        Frames(1);
    }

    UIInputRebindableAction& Row(const std::string& action) {
        for (UIInputRebindableAction* row : page_rows)
            if (row->AssignedAction()->Name() == action)
                return *row;
        throw std::runtime_error("no row " + action);
    }
    /// The keyboard-and-mouse set's rebindable binding of an action.
    std::string Binding(const std::string& action) {
        const InputBindingPackage* package = Row(action).KBMRebindableComposites().front().RebindablePackage();
        return package && package->HasBindingAssigned ? package->EffectivePath : std::string();
    }
    void SetBinding(const std::string& action, const std::string& path) {
        UIInputRebindableAction& row = Row(action);
        row.ApplyManualBindingOverride(row.KBMRebindableComposites().front().RebindableBindingIndex(), path);
    }
    void Pick(const std::string& action) {
        Row(action).OnRebindingTriggered(Row(action).KBMRebindableComposites().front().PromptComposite.FirstBindingIndex);
    }
    /// A key pressed for one frame, then released.
    void Press(Key key) {
        input->GetKeyboard().OnKey(static_cast<int>(key), true, false);
        Frames(1);
        input->GetKeyboard().OnKey(static_cast<int>(key), false, false);
        Frames(1);
    }
    UIGenericPopup* Popup() const { return dynamic_cast<UIGenericPopup*>(manager->FindCachedPanel("UIPopupGeneric")); }
    bool PopupShows(const std::shared_ptr<UIGenericPopupContent>& content) const {
        return Shown("UIPopupGeneric") && Popup()->CurrentContent() == content.get();
    }
    /// Runs frames until the clean-up after a rebinding is over.
    void CoolDown() { Frames(12); }

    ~RebindingFixture() override { LocalizationSystem::SetMain(nullptr); }

    LocalizationSystem texts;
    UIInputRebindingSettingsPage* page = nullptr;
    std::vector<UIInputRebindableAction*> page_rows;
};

}  // namespace orvo::test
