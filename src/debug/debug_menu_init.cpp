// Building the menu (the canvas, the two fixed panels and the root panel's entries) and taking it down.
#include "assets/quality/debug_quality_manager.h"
#include "debug/build_info_presenter.h"
#include "debug/debug_controller_support.h"
#include "debug/debug_elements.h"
#include "debug/debug_menu.h"
#include "debug/debug_overlays.h"
#include "debug/log_viewer.h"
#include "engine/content/content.h"
#include "engine/loc/localization_system.h"
#include "engine/render/quality/quality_settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/button.h"

namespace orvo {

// Builds the menu's objects from content templates and takes them down again. Init prepares the
// prefs, templates and element table, creates the canvas, then a small panel holding the root
// button and the root panel with its settings rows. The order matters: AddPanel needs both the
// table and the canvas object, and the rows and the root button need the root panel's id. Rows
// start from stored prefs or the system they control, and their callbacks write changes back.
// DeInit empties this state, and a repeated Init runs it first.
void DebugMenu::Init(SceneObject& parent, const InputActionAsset* actions) {
    if (_inited)
        DeInit();
    // Set before the controller support is created, because that is handed only the menu and can
    // reach the actions just through Actions().
    _actions = actions;
    _prefAlpha = Pref::CreateFloat("DebugPrefAlpha", 0);
    _prefShowError = Pref::CreateBool("DebugPrefShowError", false);
    _prefShowFps = Pref::CreateBool("DebugPrefShowFPS", false);
    _prefShowLogDir = Pref::CreateBool("DebugPrefShowLogDir", false);
    // Every template read up front: a broken one fails here, naming its file, and not half-way through.
    _templates.clear();
    // The list position equals the enum value, from Canvas at 0 to InputField at 9. A kind added
    // after InputField needs this bound moved too, or its template is left out.
    for (int kind = 0; kind <= static_cast<int>(DebugElementType::InputField); ++kind) {
        _templates.emplace_back(TemplatePath(static_cast<DebugElementType>(kind)));
        Content::Main().Prototype(_templates.back());
    }
    _elements = std::make_unique<std::unordered_map<int, DebugElement>>();
    _elements->reserve(200);
    _showing.reserve(4);
    _hiding.reserve(4);

    _root = Content::Main().Instantiate(TemplatePath(DebugElementType::Canvas), &parent, parent.Manager());
    _root->SetName("DebugMenu");
    _canvas = Ref<Canvas>(_root->GetComponent<Canvas>());
    _group = Ref<CanvasGroup>(_root->GetComponent<CanvasGroup>());
    if (_canvas)
        _canvas->sortingOrder = kSortOrder;

    // This panel is 36 units wide and sits 250 units below the top. It has no header, so AddPanel
    // wires no header buttons for it.
    _debugMenuPanelId = AddPanel(0, 250, 36, false, "", this, InvalidId, false);
    _rootPanelId = AddPanel(0, 0, 500, true, "Debug Menu", this, InvalidId, false);
    // AddPanel shows the minimise button on every panel that is not an overlay, so it can only be
    // hidden afterwards.
    if (DebugUIPanelBehaviour* root = PanelBehaviour(_rootPanelId); root && root->minimiseButton)
        root->minimiseButton->GetSceneObject().SetActive(false);
    AddRootEntries();
    // Comes after both panels, as it sits on the first and pushes the second.
    AddRootButton(_debugMenuPanelId, true, nullptr, this, _rootPanelId, InvalidId);

    _controller = std::make_unique<DebugMenuControllerInputSupport>();
    _controller->Init(*this);

    // The stored switches are applied to the overlays here, and the row callbacks handle later
    // changes. An overlay without an instance is skipped.
    if (Ref<DebugFPSCounterManager> fps = DebugFPSCounterManager::Instance())
        fps->SetCounterEnabled(_prefShowFps->GetBool());
    if (Ref<DebugLogFolderPresenter> folder = DebugLogFolderPresenter::Instance())
        folder->Toggle(_prefShowLogDir->GetBool());
    // Build info has no pref: it is switched on at each Init, matching the `true` its toggle
    // starts with.
    if (Ref<DebugBuildInfoPresenter> info = DebugBuildInfoPresenter::Instance())
        info->Toggle(true);
    // Runs once the root rows exist, since it links the panel's rows to each other.
    SetupPanelNavigation(_rootPanelId);
    _inited = true;
}

// Dereferences the prefs without checking them, so Init must have created them first. The rows
// carry `this` as their creator, and most callbacks look up their target when they run instead of
// keeping a pointer to it.
void DebugMenu::AddRootEntries() {
    int root = _rootPanelId;
    // The slider works in whole percent and the pref in fractions: 55 sets an opacity of 0.55,
    // which is stored and becomes 55 again at the next build. The minimum of 10 keeps a drag from
    // making the menu fully transparent.
    AddSlider(
        root, 10, _prefAlpha->GetFloat() * 100, 100, 0,
        [this](int, float value) {
            SetOpacity(value * 0.01f);
            // Reads the opacity back so that the pref gets the clamped value.
            _prefAlpha->SetFloat(Opacity());
        },
        this, "Alpha", kDefaultLabelPerc);
    AddToggle(
        root, _prefShowError->GetBool(), [this](int, bool on) { _prefShowError->SetBool(on); }, this,
        "Show Errors", kDefaultToggleLabelPerc);
    AddToggle(
        root, _prefShowFps->GetBool(),
        [this](int, bool on) {
            _prefShowFps->SetBool(on);
            if (Ref<DebugFPSCounterManager> fps = DebugFPSCounterManager::Instance())
                fps->SetCounterEnabled(on);
        },
        this, "FPS counter", kDefaultToggleLabelPerc);
    // The chosen position is passed straight on as the quality level, so the names must be listed
    // in level order.
    AddDropdown(
        root, QualitySettings::CurrentLevel(), QualitySettings::Names(),
        [](int, int index) {
            if (Ref<DebugQualityManager> quality = DebugQualityManager::Instance())
                quality->SetQualityLevel(index);
        },
        this, "Graphics Quality", kDefaultLabelPerc);
    AddToggle(
        root, _prefShowLogDir->GetBool(),
        [this](int, bool on) {
            _prefShowLogDir->SetBool(on);
            if (Ref<DebugLogFolderPresenter> folder = DebugLogFolderPresenter::Instance())
                folder->Toggle(on);
        },
        this, "Show Log Directory", kDefaultToggleLabelPerc);
    AddToggle(
        root, true,
        [](int, bool on) {
            if (Ref<DebugBuildInfoPresenter> info = DebugBuildInfoPresenter::Instance())
                info->Toggle(on);
        },
        this, "Show Build Info", kDefaultToggleLabelPerc);
    // The state is read from the localization system, so the menu keeps no pref for it.
    AddToggle(
        root, LocalizationSystem::Main().ShowTextIds(),
        [](int, bool on) { LocalizationSystem::Main().SetShowTextIds(on); }, this, "Show Localized Text Ids",
        kDefaultToggleLabelPerc);
    AddButton(
        root, "Build PSO Cache for current Platform (see logs for results)", true,
        [](int) { SceneManager::Main().LoadScene(kPsoCachingScene, LoadSceneMode::Single); }, this);
    AddButton(root, "Open Log", true, [](int) { FullscreenLogFileViewer::Show(); }, this);
}

// Can be called on a menu that is not built, as each handle is checked or simply reset. Listeners
// go before the objects, so that destroying widgets cannot call back into a page or the menu. The
// prefs are kept, so ShowError still answers afterwards.
void DebugMenu::DeInit() {
    _inited = false;
    _controller.reset();  // its destructor removes the action listeners
    _rowListeners.clear();
    if (SceneObject* root = _root.Get(); root && root->Manager())
        root->Manager()->Destroy(*root);
    _templates.clear();
    _root.Reset();
    _canvas.Reset();
    _group.Reset();
    _debugMenuPanelId = InvalidId;
    _rootPanelId = InvalidId;
    // Without the table AddPanel returns InvalidId until the next Init.
    _elements.reset();
    _showing.clear();
    _hiding.clear();
    _minimisedPanelId = InvalidId;
}

SceneObject* DebugMenu::Root() const {
    return _root.Get();
}

bool DebugMenu::Visible() const {
    return _canvas && _canvas->IsEnabled();
}

// Switches only the canvas; the showing and hiding lists stay as they are, so a panel can count as
// showing while the menu is invisible.
void DebugMenu::SetVisible(bool visible) {
    if (_canvas)
        _canvas->SetEnabled(visible);
}

float DebugMenu::Opacity() const {
    return _group ? _group->alpha : 0;
}

// Clamps to 0 to 1 and does not touch the pref; the Alpha row's callback stores it.
void DebugMenu::SetOpacity(float opacity) {
    if (_group)
        _group->alpha = std::clamp(opacity, 0.0f, 1.0f);
}

// The pref is empty until the first Init, which reads as false.
bool DebugMenu::ShowError() const {
    return _prefShowError && _prefShowError->GetBool();
}

// Creates a panel that is registered but hidden. Position and width are in canvas units, with y
// counted downwards from the top. It returns InvalidId when the menu is not built.
int DebugMenu::AddPanel(float topLeftX, float topLeftY, float width, bool showHeader,
                        const std::string& title, const void* createdBy, int parentPanelId, bool overlay) {
    if (!_elements || !_root)
        return InvalidId;
    Ref<SceneObject> object = Instantiate(DebugElementType::Panel, _root.Get());
    auto* panel = object->GetComponent<DebugUIPanelBehaviour>();
    auto* rect = object->GetComponent<RectTransform>();
    rect->sizeDelta = {width, 100};
    // The y axis points up in the layout, so an offset of 250 down is stored as -250. The result
    // is also kept as the panel's start position.
    rect->anchoredPosition = {topLeftX, -topLeftY};
    panel->startPosition = rect->anchoredPosition;
    panel->SetHeaderVisible(showHeader);
    panel->SetTitleText(title);
    if (panel->backButton)
        panel->backButton->GetSceneObject().SetActive(false);
    if (panel->closeButton)
        panel->closeButton->GetSceneObject().SetActive(true);
    if (panel->minimiseButton)
        panel->minimiseButton->GetSceneObject().SetActive(!overlay);
    // The panel is not in the showing list yet, so it starts transparent, lets pointer input
    // through and is inactive.
    if (panel->group) {
        panel->group->alpha = 0;
        panel->group->blocksRaycasts = false;
    }
    object->SetActive(false);
    // Has to precede the subscriptions, since the listeners capture the id and are stored under
    // it.
    int id = Register(DebugElementType::Panel, InvalidId, *object, panel, createdBy);
    if (showHeader) {
        std::vector<Disposable>& listeners = _rowListeners[id];
        if (panel->minimiseButton)
            listeners.push_back(
                panel->minimiseButton->onClick.Subscribe([this, id] { MinimiseButtonPressed(id); }));
        if (panel->backButton)
            listeners.push_back(panel->backButton->onClick.Subscribe([this, id] { PopPanel(id); }));
        if (panel->closeButton) {
            listeners.push_back(panel->closeButton->onClick.Subscribe([this, id, overlay] {
                // An overlay's close button hides just that panel, without delay; other panels
                // take the menu's common close path.
                if (overlay)
                    HidePanel(id, 0);
                else
                    CloseButtonPressed(id);
            }));
        }
    }
    // The child list is created with the first child. A parent id that names no panel leaves the
    // new one without a parent.
    if (DebugUIPanelBehaviour* parent = PanelBehaviour(parentPanelId)) {
        if (!parent->childPanelIds)
            parent->childPanelIds.emplace();
        parent->childPanelIds->push_back(id);
    }
    return id;
}

int DebugMenu::AddPanelByScreenPercentage(float topLeftXPerc, float topLeftYPerc, float widthPerc,
                                          bool showHeader, const std::string& title, const void* createdBy,
                                          int parentPanelId, bool overlay) {
    // The canvas is 1000 units wide, so one percent is 10 units: a width of 50 gives 500. The same
    // factor is used for the vertical offset.
    return AddPanel(topLeftXPerc * 10, topLeftYPerc * 10, widthPerc * 10, showHeader, title, createdBy,
                    parentPanelId, overlay);
}

// The panel comes first because the button needs its id as the push target. Both get the same
// owner, so they can be removed together by creator. The result is the panel's id, to which the
// caller can add rows.
int DebugMenu::AddButtonAndPanel(int parentPanelId, const std::string& name, const void* owner,
                                 float widthPerc) {
    int panel = AddPanel(0, 0, widthPerc * 10, true, name, owner, InvalidId, false);
    AddButton(parentPanelId, name, true, nullptr, owner, panel, InvalidId);
    return panel;
}

}  // namespace orvo
