// The debug menu's page "Metagame": a simulated server failure, the session's reboot, the latency to the
// matchmaking regions, and the meta-game clock moved to a typed date, a date picked with sliders, or just
// before a season starts or ends.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "debug/base_debug_panel.h"
#include "engine/core/disposable.h"
#include "foundation/serialization/date_time.h"

namespace orvo {

class IDataModel;
class IQosSampler;
struct QosMeasurement;

class DebugMetagame : public BaseDebugPanel {
public:
    /// The running session's model (null between sessions).
    using ModelSource = std::function<IDataModel*()>;
    /// The session's latency sampler; null when the session measures no latencies (offline).
    using SamplerSource = std::function<std::shared_ptr<IQosSampler>()>;

    static constexpr const char* kPanelName = "Metagame";
    static constexpr std::size_t kServerCallstackLength = 700;

    DebugMetagame(ModelSource gameDataModel, std::function<void()> rebootAction, SamplerSource samplers = {},
                  std::function<DateTime()> deviceClock = {});
    ~DebugMetagame() override;

    void Init(DebugMenu& menu) override;
    /// Removes every row the page made, then its panel and button.
    void DeInit() override;

    /// "\nSERVER:\n" + the first 700 characters of `callstack` + "\n\nCLIENT:".
    static std::string FormatServerException(const std::string& callstack);
    /// The recorded failure of a command batch that "Simulate server exception" reports. It holds no
    /// credential: the request's authorisation was taken out when it was recorded.
    static const std::string& SampleServerFailureLog();
    /// The measurements by latency, lowest first, "{region} ({ms})", each followed by ", ", a line break
    /// after every third, the last character dropped.
    static std::string FormatLatencies(std::vector<QosMeasurement> measurements);
    /// "MM/dd/yyyy HH:mm".
    static std::string FormatTime(DateTime time);
    /// A typed date: "MM/dd/yyyy HH:mm", "MM/dd/yyyy" or a configuration date text, as universal time.
    static std::optional<DateTime> ParseRequestedTime(const std::string& text);
    /// `time` rounded to the nearest multiple of `stepTicks` (exactly half a step rounds down).
    static DateTime RoundToNearest(DateTime time, std::int64_t stepTicks);
    /// The month in a text, 0 when the text is not a whole number.
    static int OnMonthToSetValueChanged(const std::string& text);

    std::string LatencyProvider() const { return _latencyProviders[_currentLatencyProvider]; }
    std::string LatencyProviderStr() const { return "Get " + LatencyProvider() + " latencies"; }
    bool DebugTimeEnabled() const { return _debugTimeEnabled; }
    const std::vector<std::string>& Seasons() const { return _seasons; }
    const std::string& SelectedSeasonId() const { return _selectedSeasonId; }
    bool ClockTimerRunning() const { return !_updateTimerSubscription.IsDisposed(); }

    // The rows' ids.
    int ButtonIdLatencies() const { return _buttonIdLatencies; }
    int LabelIdLatencies() const { return _labelIdLatencies; }
    int InputFieldIdGameTime() const { return _inputFieldIdGameTime; }
    int ToggleIdDebugGameTimeEnabled() const { return _toggleIdDebugGameTimeEnabled; }
    int LabelIdGameTime() const { return _labelIdGameTime; }
    int YearSliderId() const { return _yearToSetSlider; }
    int MonthSliderId() const { return _monthToSetSlider; }
    int DaySliderId() const { return _dayToSetSlider; }

    // What the rows do.
    void ForceServerException(int id);
    void OnLatencyProviderChanged(int id, int index);
    void OnGetLatencies(int id);
    void OnGameTimeChanged(const std::string& text);
    void ToggleDebugGameTime(int id, bool value);
    void SetYearToSet(int id, float value);
    void SetMonthToSet(int id, float value);
    void SetDayToSet(int id, float value);
    void SetInGameTime(int id);
    void SetSelectedSeason(int id, int index);
    void SetSeasonTimeMins(int id);
    void SetSeasonEndTimeMins(int id);

private:
    void HandleOnOpened(int panelId);
    void HandleOnClosed(int panelId);
    /// Moves the clock by `offsetTicks` (debug time on) or back (off) and shows `newTime`.
    void ProcessGameTimeRequest(bool value, std::int64_t offsetTicks, DateTime newTime);
    void UpdateTimeText(DateTime time);
    void WriteTimeLabel(const std::string& text);
    /// Moves the clock to `time` when some season is active then; false when none is.
    bool MoveToSeasonTime(DateTime time);
    void MoveToSelectedSeason(bool end);
    DateTime DeviceNow() const;
    IDataModel* Model() const;

    ModelSource _gameDataModel;
    std::function<void()> _rebootAction;
    SamplerSource _samplers;
    std::function<DateTime()> _deviceClock;
    std::vector<std::string> _latencyProviders{"PlayFab"};
    int _currentLatencyProvider = 0;
    int _buttonIdLatencies = -1, _labelIdLatencies = -1;
    int _inputFieldIdGameTime = -1, _toggleIdDebugGameTimeEnabled = -1, _labelIdGameTime = -1;
    int _yearToSetSlider = -1, _monthToSetSlider = -1, _dayToSetSlider = -1;
    std::string _requestedTime;
    bool _debugTimeEnabled = false;
    int _yearToSet = 2026, _monthToSet = 1, _dayToSet = 1;
    std::vector<std::string> _seasons;
    std::string _selectedSeasonId;
    Disposable _updateTimerSubscription;
    Disposable _openedSubscription, _closedSubscription;
    /// Cleared when the page goes: a latency measurement that ends later writes nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace orvo
