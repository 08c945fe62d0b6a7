// The result pages inside "UIPostMatch": plain widgets of the post-match screen, never opened by name. Each
// page has a button that flips to its paired page and a Next button that leaves the post-match flow for home
// (or reboots the session when the server's configuration changed). The statistics page lists one row per
// statistic the configuration names, the home side's value left and the away side's right.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <boost/describe/enum_to_string.hpp>
#include <fmt/format.h>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "foundation/collections/mono_dictionary.h"
#include "metagame/model/configs/general_configs.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class GameplayResult;
class IDataModel;
class Label;

class UIPostMatchResults : public Behaviour {
public:
    /// Shows the page and gives its Next button the selection.
    virtual void ShowUI();
    void HideUI();
    virtual void Initialize(IDataModel* dataModel, const GameplayResult& result);
    /// Hides this page and shows the paired one.
    void OnSwitchScreenBtnClicked();
    /// Leaves the post-match flow: home, with the match scene unloaded; or the reboot when the server's
    /// configuration changed.
    void OnNextBtnClicked();
    bool IsShown() const;

    Ref<SceneObject> _switchScreenButton;
    Ref<SceneObject> _nextButton;
    // The other page, held as a behaviour: a reference field of the page's own type would describe the type
    // from inside its own description.
    Ref<Behaviour> _pairedPostMatchScreen;

protected:
    void Awake() override;
    void OnDestroy() override;

    IDataModel* _dataModel = nullptr;

private:
    /// A button press in the frame the page was shown belongs to what showed it.
    bool TakesPress() const;

    std::int64_t _shownFrame = -1;
    std::vector<Disposable> _wiring;
    ORVO_TYPE(UIPostMatchResults, Behaviour);
};

/// One statistic: its label and both sides' values, the strictly larger one highlighted.
class UIPostMatchResultItem : public Behaviour {
public:
    void Initialize(const std::string& desc, float homePlayerScore, float awayPlayerScore, bool isShowPercent);

    Ref<Label> _textItemDescription;
    Ref<Label> _textHomePlayerScore;
    Ref<Label> _textAwayPlayerScore;
    Color _defaultTextColor = Color::White();
    Color _highlightedTextColor = Color(1, 0.824f, 0.247f);

private:
    ORVO_TYPE(UIPostMatchResultItem, Behaviour);
};

/// A statistic's row label, set in the editor.
struct MatchResultDisplayText {
    MatchResultDisplayType key = MatchResultDisplayType::BallHeldDuration;
    LocalizedStringRef text;
    ORVO_STRUCT(MatchResultDisplayText)
};

/// The editor-set text of `key` in a list of {key, text} entries; a key the list lacks throws
/// KeyNotFoundError naming the list and the key.
template <typename List, typename Key>
const LocalizedStringRef& TextOfKey(const List& list, const Key& key, const char* listName) {
    for (const auto& entry : list)
        if (entry.key == key)
            return entry.text;
    std::string name;
    if constexpr (std::is_enum_v<Key>)
        name = boost::describe::enum_to_string(key, "?");
    else
        name = std::to_string(key);
    throw KeyNotFoundError(fmt::format("{} has no entry for {}", listName, name));
}

class UIPostMatchResultsStats : public UIPostMatchResults {
public:
    static constexpr const char* _matchResultsDisplayConfigName = "MatchResultsDisplayConfig";

    /// Rebuilds the rows from the match's figures in the configuration's order.
    void Initialize(IDataModel* dataModel, const GameplayResult& result) override;
    void CleanupResultItems();
    const std::vector<Ref<UIPostMatchResultItem>>& Rows() const { return _resultItemLine; }

    Ref<SceneObject> _contentTransform;
    Ref<UIPostMatchResultItem> _resultItemLinePrefab;
    std::vector<MatchResultDisplayText> _matchLocalizedStrings;

protected:
    void OnDestroy() override;

private:
    std::vector<Ref<UIPostMatchResultItem>> _resultItemLine;
    ORVO_TYPE(UIPostMatchResultsStats, UIPostMatchResults);
};

}  // namespace orvo
