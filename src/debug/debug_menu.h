// The debug menu of development builds: stacked panels over the game, every part of them an element
// addressed by an integer id. Pages add rows (buttons, labels, sliders, toggles) to their panel and hear
// back through the callbacks they pass. The menu opens from three quick taps in the top-left corner or from a
// controller action; panels fade and slide in and out.
//
// A plain object, not a screen: its owner creates it, calls Init with a parent object and the input actions,
// drives Update every frame and calls DeInit at the end. Main thread only.
#pragma once
#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "foundation/prefs/pref.h"

namespace orvo {

class CanvasGroup;
class Canvas;
class Component;
class DebugMenuControllerInputSupport;
class DebugUIButtonBehaviour;
class InputActionAsset;
class SceneObject;

/// The number also indexes the template list.
enum class DebugElementType {
    Canvas,
    Panel,
    Button,
    RootButton,
    Label,
    Slider,
    Dropdown,
    Toggle,
    HorizontalLayout,
    InputField
};

/// A registered element, copied out on lookup.
struct DebugElement {
    int Id = -1;
    int PanelId = -1;  // the panel the element was added to; -1 for panels
    DebugElementType ElementType = DebugElementType::Canvas;
    Ref<SceneObject> Object;         // the outermost object: the row itself for a labelled row
    Ref<Component> Control;          // the element behaviour on the control object
    const void* CreateBy = nullptr;  // identity of the creator, compared only, never followed
};

struct DebugDelayedId {
    float Timer = 0;  // seconds still to wait before the panel starts to fade
    int Id = -1;
};

class DebugMenu {
public:
    static constexpr int InvalidId = -1;
    static constexpr std::size_t MaxStringLength = 14000;
    static constexpr int kSortOrder = 9998;
    /// The scene the root's "Build PSO Cache" button loads: it shows every shipped effect template once.
    static constexpr const char* kPsoCachingScene = "PSOCachingScene";
    static constexpr float DefaultPanelWidthPerc = 50;
    static constexpr float kCellHeight = 30;
    static constexpr float kCellPadding = 3;
    static constexpr float kHorizontalCellSpacing = 15;
    static constexpr float kPanelAlphaSpeed = 15;  // opacity per second
    static constexpr float kDelayedShowTime = 0.15f;
    static constexpr float kDefaultLabelPerc = 30;
    static constexpr float kDefaultToggleLabelPerc = 70;
    static constexpr float kRootPanelHeight = 1000;
    static constexpr float kCanvasWidth = 1000;
    static constexpr double kRootButtonDoubleClickTimeMs = 750;

    using PressAction = std::function<void(int id)>;
    using FloatAction = std::function<void(int id, float value)>;
    using BoolAction = std::function<void(int id, bool value)>;
    using IndexAction = std::function<void(int id, int index)>;
    using TextAction = std::function<void(const std::string& text)>;

    DebugMenu();
    ~DebugMenu();
    DebugMenu(const DebugMenu&) = delete;
    DebugMenu& operator=(const DebugMenu&) = delete;

    /// Builds the canvas under `parent` and the root panel "Debug Menu"; `actions` may be null (no
    /// controller support then).
    void Init(SceneObject& parent, const InputActionAsset* actions = nullptr);
    /// Removes everything Init added: the canvas with every panel and row, the controller support, the
    /// registered ids and the action listeners. Subscribers to the events stay.
    void DeInit();
    /// The owner's per-frame step: corner presses, controller support, and the fades of both lists.
    void Update(float dt);

    int DebugMenuPanelId() const { return _debugMenuPanelId; }
    int RootPanelId() const { return _rootPanelId; }
    bool IsInited() const { return _inited; }
    bool Visible() const;
    void SetVisible(bool visible);
    float Opacity() const;
    void SetOpacity(float opacity);
    bool ShowError() const;
    bool IsControllerSupported() const { return _controller != nullptr; }
    SceneObject* Root() const;
    const InputActionAsset* Actions() const { return _actions; }

    // Elements. Each add returns the new id, or -1 (creating nothing) when `panelId` is not a panel.
    int AddPanel(float topLeftX, float topLeftY, float width, bool showHeader, const std::string& title,
                 const void* createdBy, int parentPanelId, bool overlay);
    int AddPanelByScreenPercentage(float topLeftXPerc, float topLeftYPerc, float widthPerc, bool showHeader,
                                   const std::string& title, const void* createdBy, int parentPanelId,
                                   bool overlay);
    int AddButtonAndPanel(int parentPanelId, const std::string& name, const void* owner, float widthPerc);
    int AddButton(int panelId, const std::string& buttonText, bool interactable, PressAction onPressAction,
                  const void* createdBy, int pushPanelId = -1, int showPanelId = -1,
                  float optionalLabelWidthPerc = kDefaultLabelPerc, const std::string& optionalLabel = {});
    int AddRootButton(int panelId, bool interactable, PressAction onPressAction, const void* createdBy,
                      int pushPanelId, int showPanelId);
    int AddLabel(int panelId, const std::string& labelText, const void* createdBy,
                 const std::string& optionalLabel = {}, float optionalLabelWidthPerc = kDefaultLabelPerc);
    int AddSlider(int panelId, float minValue, float value, float maxValue, int decimalPlaces,
                  FloatAction onValueChangeAction, const void* createdBy,
                  const std::string& optionalLabel = {}, float optionalLabelWidthPerc = kDefaultLabelPerc);
    int AddDropdown(int panelId, int optionIndex, const std::vector<std::string>& options,
                    IndexAction onValueChangeAction, const void* createdBy, const std::string& optionalLabel = {},
                    float optionalLabelWidthPerc = kDefaultLabelPerc);
    int AddToggle(int panelId, bool toggled, BoolAction onValueChangeAction, const void* createdBy,
                  const std::string& optionalLabel = {},
                  float optionalLabelWidthPerc = kDefaultToggleLabelPerc);
    /// A text field; `onValueChangeAction` hears the text when an edit ends and at once when code sets it.
    int AddInputField(int panelId, const std::string& initialValue, TextAction onValueChangeAction,
                      const void* createdBy, const std::string& optionalLabel = {},
                      float optionalLabelWidthPerc = kDefaultLabelPerc);

    // Configuration: false, changing nothing, when the id does not name an element of the kinds accepted.
    bool ConfigureButton(int id, const std::string& buttonText, bool interactable, PressAction onPressAction,
                         int pushPanelId, int showPanelId);
    bool ConfigureSlider(int id, float minValue, float value, float maxValue, int decimalPlaces,
                         bool interactable, FloatAction onValueChangeAction);
    bool ConfigureSlider(int id, float value);
    /// The slider's own value when the user moved it since the last sync, else sets it to `value`.
    float SyncSliderValue(int sliderId, float value);
    bool SetSliderInteractable(int id, bool interactable);
    bool ConfigureLabel(int id, const std::string& labelText, bool raycastTarget, float fontSize, int r,
                        int g, int b, int a);
    /// False also for an empty option list (the row then shows no options).
    bool ConfigureDropdown(int id, int optionIndex, const std::vector<std::string>& options,
                           IndexAction onValueChangeAction);
    /// New options, keeping the selected text (index 0 when the new list lacks it).
    bool ConfigureDropdown(int id, const std::vector<std::string>& options);
    bool ConfigureDropdown(int id, int optionIndex);
    /// The selected index only; the change listeners run.
    void SetDropdownIndex(int id, int newIndex);
    bool ConfigureToggle(int id, bool toggled, BoolAction onValueChangeAction);
    bool ConfigureToggle(int id, bool toggled);
    bool ConfigureInputField(int id, const std::string& initialValue, TextAction onValueChangeAction);
    /// Sets the text; the change listener runs.
    bool UpdateInputFieldValue(int id, const std::string& value);
    bool SetButtonInteractable(int id, bool interactable);
    bool ConfigurePanelSiblingIndex(int id, int siblingIndex);
    bool ConfigurePanelAlpha(int id, float alpha);
    DebugUIButtonBehaviour* GetButton(int id) const;
    bool TryGetElementCopy(int id, DebugElementType elementType, DebugElement& element) const;
    static bool IsValidId(int id) { return id != InvalidId; }
    /// The content template an element kind is built from.
    static const char* TemplatePath(DebugElementType type);

    void RemoveElement(int id);
    int RemoveAllElementsCreatedBy(const void* createdBy);

    // Panels and visibility.
    void ShowRootPanel();
    void PushPanel(int panelId, int fromPanelId);
    void PopPanel(int panelId);
    void PopPanels(int panelId, int stackCountOffset);
    void PopAll(int panelId) { PopPanels(panelId, 0); }
    void PopPanelToFirst(int panelId) { PopPanels(panelId, 1); }
    void ShowPanel(int panelId, float delayTime);
    void HidePanel(int panelId, float delayTime);
    void HideAllPanels();
    void HideLastPanel();
    bool IsAnyPanelShowing() const { return !_showing.empty(); }
    bool IsPanelShowing(int panelId) const;
    bool IsOnlyPanelShowing(int panelId) const;
    void ButtonPressed(int id);
    void MinimiseButtonPressed(int id);
    void BackButtonPressed(int id) { PopPanel(id); }
    void CloseButtonPressed(int id);
    const std::vector<DebugDelayedId>& ShowingList() const { return _showing; }
    const std::vector<DebugDelayedId>& HidingList() const { return _hiding; }
    /// The panel's opacity (-1 when `panelId` is not a panel).
    float PanelOpacity(int panelId) const;

    // The corner gesture. Positions are screen pixels from the bottom left.
    void UpdateMouse();
    void UpdateTouch();
    void TryPressRootButton(glm::vec2 position, glm::vec2 screenSize);
    void RootButtonPressed();
    void UpdateCanvasAlphaAndRemoveAtTarget(std::vector<DebugDelayedId>& list, float dValue, float target,
                                            float dt);
    /// Explicit up and down navigation between the panel's rows, wrapping around.
    void SetupPanelNavigation(int id);

    Event<int> OnPreOpened, OnOpened, OnCloseButtonPressed, OnHidePanel, OnPanelOpened, OnPanelClosed;

private:
    struct RowParts;
    const DebugElement* Find(int id) const;
    const DebugElement* FindOfKind(int id, std::initializer_list<DebugElementType> kinds) const;
    class DebugUIPanelBehaviour* PanelBehaviour(int id) const;
    int Register(DebugElementType type, int panelId, SceneObject& outer, Component* control,
                 const void* createdBy);
    Ref<SceneObject> Instantiate(DebugElementType type, SceneObject* parent);
    /// Builds a row of `type` for `panelId` (labelled when `label` is not empty) and registers it; -1 when
    /// `panelId` is not a panel.
    int AddRow(DebugElementType type, int panelId, float height, const std::string& label, float labelPerc,
               const void* createdBy);
    void AppendRow(int id);
    void AddRootEntries();
    void OpenFromGesture();
    glm::ivec2 ScreenSize() const;
    /// The height panels may take, in canvas units.
    float AvailableHeight() const;

    std::optional<Pref> _prefAlpha, _prefShowError, _prefShowFps, _prefShowLogDir;
    std::vector<std::string> _templates;
    Ref<SceneObject> _root;
    Ref<Canvas> _canvas;
    Ref<CanvasGroup> _group;
    int _debugMenuPanelId = InvalidId;
    int _rootPanelId = InvalidId;
    int _nextId = 0;
    std::unique_ptr<std::unordered_map<int, DebugElement>> _elements;
    std::vector<DebugDelayedId> _showing, _hiding;
    int _minimisedPanelId = InvalidId;
    double _lastPressMs = 0;
    int _pressCount = 0;
    std::unique_ptr<DebugMenuControllerInputSupport> _controller;
    bool _inited = false;
    const InputActionAsset* _actions = nullptr;
    // The widget listeners the menu added, per element id; a configuration replaces an element's own.
    std::unordered_map<int, std::vector<Disposable>> _rowListeners;
};

}  // namespace orvo
