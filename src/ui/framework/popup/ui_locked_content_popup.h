// The popup of a locked item: the generic popup plus rows that say where the item can be had, each with a
// button that goes there. The locked item comes through the blackboard key "ItemConfig".
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/scene/behaviour.h"
#include "metagame/model/data/meta_enums.h"
#include "ui/framework/popup/ui_generic_popup.h"

namespace orvo {

struct UnlockableContentConfig;
class IReadMetaGameModel;

/// One row: the destination's text and its go button.
class UIDeeplinkEntry : public Behaviour {
public:
    void SetDeeplinkDestination(ContentSourceType destination);
    /// Reads the locked item, goes to the destination's screen (see the table in the .cpp).
    void OnGoPressed();
    std::optional<ContentSourceType> Destination() const { return _destination; }

    Ref<SceneObject> _btnGo;
    Ref<LocalizedLabel> _text;
    /// The text of each destination, by the enumerator's name.
    std::map<std::string, LocalizedStringRef> _contentSourceLocStrings;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::optional<ContentSourceType> _destination;
    Disposable _go;
    ORVO_TYPE(UIDeeplinkEntry, Behaviour);
};

class UILockedContentPopup : public UIGenericPopup {
public:
    static constexpr const char* LockedItemConfig = "ItemConfig";

    std::string GetPanelName() const override { return "UILockedContentPopup"; }
    void SetPopupContent(std::shared_ptr<UIGenericPopupContent> content) override;

    /// The item's sources without the season-pass entries of any season but the current one, in
    /// configuration order; none when it has no sources. A copy: the configuration record is not touched.
    static std::optional<std::vector<ContentSourceType>> FilterSources(const UnlockableContentConfig& item,
                                                                      const IReadMetaGameModel& model);

    std::vector<Ref<UIDeeplinkEntry>> _deeplinkEntries;

private:
    ORVO_TYPE(UILockedContentPopup, UIGenericPopup);
};

}  // namespace orvo
