// One line of the player's statistics on the full profile: the statistic's icon and name from its
// configuration, and its value read from the player's data (or the no-stat text when there is none).
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "metagame/model/configs/service_configs.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class IDataModel;
class IReadMetaGameModel;
class LocalizedLabel;
class UIIcon;

class UIProfileStatsItem : public Behaviour {
public:
    static constexpr const char* _statsTableReference = "Profile";
    static constexpr const char* _leaguesTableReference = "Leagues";
    static constexpr const char* _winRateValueTableReference = "Profile_Stats_WinRate_Value";

    /// Keeps both, finds the statistic's configuration, loads its icon and shows the current model.
    void Initialize(IDataModel* dataModel, PlayerStatType targetStat);
    void UpdateUI(const IReadMetaGameModel& model);

    /// What the value line shows for `stat`: the no-stat text when the player has no such value.
    LocalizedStringRef ValueText(const IReadMetaGameModel& model, PlayerStatType stat) const;
    PlayerStatType TargetStat() const { return _targetStat; }
    const PlayerStatConfig* Config() const { return _config.get(); }

    // Authored.
    /// The statistic this line shows; the screen hands it to Initialize.
    PlayerStatType _statType = PlayerStatType::WinCount;
    Ref<UIIcon> _statIcon;
    Ref<LocalizedLabel> _statNameStringEvent;
    Ref<LocalizedLabel> _statValueStringEvent;
    LocalizedStringRef _textNoStatLocalizedString{"Profile", "Profile_Stats_NoStat"};
    LocalizedStringRef _textQuantityLocalizedString{"Profile", "Profile_Stats_Quantity"};

private:
    IDataModel* _dataModel = nullptr;
    PlayerStatType _targetStat = PlayerStatType::WinCount;
    std::shared_ptr<PlayerStatConfig> _config;

    ORVO_TYPE(UIProfileStatsItem, Behaviour);
};

}  // namespace orvo
