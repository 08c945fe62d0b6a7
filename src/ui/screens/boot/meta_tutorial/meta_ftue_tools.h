// The meta tutorial's tools on its overlay: lifting the tagged elements of the screens above the overlay's
// mask (and putting them back), opening the mask around them, finding the element the hand points at, and
// the instruction presenter and hand pointer. Screens mark their elements with the markers below.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class FTUEHandPointerPresenter;
class FTUEInstructionPresenter;
class IDataModel;
class IFTUEHandPointerPresenter;
class IFTUEInstructionPresenter;
class Label;
class MetaFTUECutoutMarker;
class RectTransform;
class UICutoutMask;

/// Elements lifted above the overlay while a sub-step with its tag runs.
class MetaFTUEHighlightMarker : public Behaviour {
public:
    const std::string& Tag() const { return _tag; }
    std::string _tag;
    ORVO_TYPE(MetaFTUEHighlightMarker, Behaviour);
};

/// A subtree a scoped cutout searches.
class MetaFTUEScopeMarker : public Behaviour {
public:
    const std::string& ScopeID() const { return _scopeID; }
    std::string _scopeID;
    ORVO_TYPE(MetaFTUEScopeMarker, Behaviour);
};

/// A cutout marker under this one with the same tag is not opened.
class MetaFTUEBlockMarker : public Behaviour {
public:
    const std::string& BlockTag() const { return _blockTag; }
    std::string _blockTag;
    ORVO_TYPE(MetaFTUEBlockMarker, Behaviour);
};

class IMetaFTUETools {
public:
    virtual ~IMetaFTUETools() = default;
    virtual Disposable CutoutUIElements(const std::string& scopeID, const std::string& tag) = 0;
    virtual Disposable HighlightUIElements(const std::string& tag) = 0;
    virtual RectTransform* FindFirstUIElementWithTag(const std::string& tag) = 0;
    virtual IFTUEInstructionPresenter* InstructionPresenter() = 0;
    virtual IFTUEHandPointerPresenter* HandPointerPresenter() = 0;
    virtual void SetDebugTitle(const std::string& title) = 0;
    virtual IDataModel* DataModel() = 0;
};

class MetaFTUETools : public Behaviour, public IMetaFTUETools {
public:
    static constexpr const char* kAlreadyInPlace = "Can't highlight before previous highlighting is still in place";

    void Initialise(IDataModel* dataModel) { m_DataModel = dataModel; }
    Disposable CutoutUIElements(const std::string& scopeID, const std::string& tag) override;
    Disposable HighlightUIElements(const std::string& tag) override;
    RectTransform* FindFirstUIElementWithTag(const std::string& tag) override;
    IFTUEInstructionPresenter* InstructionPresenter() override;
    IFTUEHandPointerPresenter* HandPointerPresenter() override;
    void SetDebugTitle(const std::string& title) override;
    IDataModel* DataModel() override { return m_DataModel; }
    /// Puts every lifted element back under its former parent (as its last child) and closes the mask.
    void ReleaseAll();
    bool HasHighlight() const { return !_highlightMarkers.empty(); }
    bool HasCutout() const { return !_cutoutMarkers.empty(); }
    /// A cutout marker is blocked when the nearest block marker on it or above it names the tag.
    static bool IsBlocked(const MetaFTUECutoutMarker& marker, const std::string& tag);

    Ref<SceneObject> _rootCanvas;
    Ref<FTUEInstructionPresenter> _instructionPresenter;
    Ref<FTUEHandPointerPresenter> _handPointerPresenter;
    Ref<Label> _debugTitle;
    Ref<UICutoutMask> _uiCutoutMask;

private:
    /// Where the markers are looked for: the user-interface manager's objects.
    SceneObject* SearchRoot() const;
    void ApplyCutout(const MetaFTUECutoutMarker& marker);
    void RestoreHighlights();
    void HideCutout();

    IDataModel* m_DataModel = nullptr;
    std::vector<Ref<MetaFTUEHighlightMarker>> _highlightMarkers;
    std::vector<Ref<SceneObject>> _highlightParents;
    /// Each lifted element's own layout, put back with it.
    struct Layout {
        glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, anchoredPosition{0}, sizeDelta{0};
    };
    std::vector<Layout> _highlightLayouts;
    std::vector<Ref<MetaFTUECutoutMarker>> _cutoutMarkers;
    std::vector<Ref<MetaFTUEScopeMarker>> _scopeMarkers;
    ORVO_TYPE(MetaFTUETools, Behaviour);
};

}  // namespace orvo
