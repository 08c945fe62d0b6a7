/*
 * Fills one debug menu page and carries out what its rows ask for, mostly shifting the game clock.
 * The typed date, the date sliders and the season buttons all end as an offset in ticks from the
 * device clock, which ProcessGameTimeRequest applies to the session's model. Init must run first,
 * since it creates the rows and stores the ids the handlers write to. While the page is open, a
 * timer refreshes the clock label from the model, which is fetched through a callback because the
 * session can change.
 */
#include "debug/pages/debug_metagame.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "debug/debug_menu.h"
#include "engine/core/exception_log.h"
#include "engine/core/log.h"
#include "engine/core/reactive.h"
#include "engine/core/task.h"
#include "foundation/logging/debug_build_info.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/online/qos_sampler.h"
#include "metagame/model/configs/season_configs.h"
#include "metagame/model/helpers/meta_helpers.h"

namespace orvo {

namespace {

constexpr std::int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;

// Whole seconds go through FromUnixSeconds and the rest is added as ticks, ten to the microsecond:
// 1'500'250 microseconds are second 1 plus 5'002'500 ticks.
DateTime SystemUtcNow() {
    using namespace std::chrono;
    const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    DateTime now = DateTime::FromUnixSeconds(since / 1'000'000, DateTimeKind::Utc);
    now.ticks += (since % 1'000'000) * 10;
    return now;
}

std::shared_ptr<SeasonPassConfig> FindSeason(const IDataModel& model, const std::string& id) {
    for (auto& season : model.Configs().GetAll<SeasonPassConfig>()) {
        if (season->Id == id)
            return season;
    }
    return nullptr;
}

DateTime Plus(DateTime time, std::int64_t ticks) {
    time.ticks += ticks;
    return time;
}

}  // namespace

// An empty device clock is replaced by the system clock, so DeviceNow can call it unchecked. The
// other three callbacks may stay empty and are tested before use.
DebugMetagame::DebugMetagame(ModelSource gameDataModel, std::function<void()> rebootAction,
                             SamplerSource samplers, std::function<DateTime()> deviceClock)
    : _gameDataModel(std::move(gameDataModel)),
      _rebootAction(std::move(rebootAction)),
      _samplers(std::move(samplers)),
      _deviceClock(deviceClock ? std::move(deviceClock) : std::function<DateTime()>(SystemUtcNow)) {}

// A latency coroutine may still be waiting; it checks this flag before it touches the page.
DebugMetagame::~DebugMetagame() {
    *_alive = false;
}

IDataModel* DebugMetagame::Model() const {
    return _gameDataModel ? _gameDataModel() : nullptr;
}

// Offsets are measured from this clock and not from the shifted game clock, so a second move
// replaces the first instead of adding to it.
DateTime DebugMetagame::DeviceNow() const {
    DateTime now = _deviceClock();
    now.kind = DateTimeKind::Utc;
    return now;
}

void DebugMetagame::Init(DebugMenu& menu) {
    BaseDebugPanel::Init(menu);
    CreateButtonAndPanel(kPanelName);
    const int panel = _panelID;
    constexpr float kShare = DebugMenu::kDefaultLabelPerc;
    constexpr float kToggleShare = DebugMenu::kDefaultToggleLabelPerc;

    // Passing `this` as the owner of each row lets DeInit remove them all with one call.
    menu.AddButton(panel, "Simulate server exception", true, [this](int id) { ForceServerException(id); }, this);
    menu.AddButton(
        panel, "Reboot", true,
        [this](int) {
            if (_rebootAction)
                _rebootAction();
        },
        this);
    menu.AddLabel(panel, "Latencies", this);
    menu.AddDropdown(panel, 0, _latencyProviders,
                     [this](int id, int index) { OnLatencyProviderChanged(id, index); }, this);
    _buttonIdLatencies =
        menu.AddButton(panel, LatencyProviderStr(), true, [this](int id) { OnGetLatencies(id); }, this);
    _labelIdLatencies = menu.AddLabel(panel, "", this);
    _inputFieldIdGameTime = menu.AddInputField(
        panel, "0", [this](const std::string& text) { OnGameTimeChanged(text); }, this, "Set Date/Time",
        kToggleShare);
    _toggleIdDebugGameTimeEnabled = menu.AddToggle(
        panel, _debugTimeEnabled, [this](int id, bool on) { ToggleDebugGameTime(id, on); }, this,
        "Enable debug Date/Time", kToggleShare);
    menu.AddLabel(panel, "General", this);
    _yearToSetSlider = menu.AddSlider(
        panel, 2026, 2026, 2030, 0, [this](int id, float value) { SetYearToSet(id, value); }, this, "Set Year",
        kShare);
    _monthToSetSlider = menu.AddSlider(
        panel, 1, 1, 12, 0, [this](int id, float value) { SetMonthToSet(id, value); }, this, "Set Month", kShare);
    _dayToSetSlider = menu.AddSlider(
        panel, 1, 1, 31, 0, [this](int id, float value) { SetDayToSet(id, value); }, this, "Set Day", kShare);
    menu.AddButton(panel, "Set Specific Time", true, [this](int id) { SetInGameTime(id); }, this);

    // Dropped first, so a repeated Init lists no id twice. The list is a snapshot of the model at
    // this moment.
    _seasons.clear();
    _selectedSeasonId.clear();
    if (IDataModel* model = Model()) {
        for (const auto& season : model->Configs().GetAll<SeasonPassConfig>())
            _seasons.push_back(season->Id);
    }
    if (!_seasons.empty())
        _selectedSeasonId = _seasons.front();
    menu.AddLabel(panel, "Season Pass", this);
    // A list without seasons makes the row show no options; the season buttons then do nothing.
    menu.AddDropdown(panel, 0, _seasons, [this](int id, int index) { SetSelectedSeason(id, index); }, this);
    menu.AddButton(panel, "Set Date/Time for season - 2 mins", true, [this](int id) { SetSeasonTimeMins(id); },
                   this);
    menu.AddButton(panel, "Set Date/Time to end of season", true, [this](int id) { SetSeasonEndTimeMins(id); },
                   this);
    _labelIdGameTime = menu.AddLabel(panel, "Game Time: ", this);

    _openedSubscription = menu.OnPanelOpened.Subscribe([this](int id) { HandleOnOpened(id); });
    _closedSubscription = menu.OnPanelClosed.Subscribe([this](int id) { HandleOnClosed(id); });
    _yearToSet = 2026;
    _monthToSet = 1;
    _dayToSet = 1;
    SetupNavigation();
}

// The subscriptions capture `this`, so they end before the rows and the panel go.
void DebugMetagame::DeInit() {
    _updateTimerSubscription.Dispose();
    _openedSubscription.Dispose();
    _closedSubscription.Dispose();
    if (_debugMenu)
        _debugMenu->RemoveAllElementsCreatedBy(this);
    BaseDebugPanel::DeInit();
}

std::string DebugMetagame::FormatServerException(const std::string& callstack) {
    return "\nSERVER:\n" + callstack.substr(0, kServerCallstackLength) + "\n\nCLIENT:";
}

void DebugMetagame::ForceServerException(int) {
    // Reported as an unhandled error is: the error presenter shows its screen.
    Log::Exception("debug", std::make_exception_ptr(
                                std::runtime_error(FormatServerException(SampleServerFailureLog()))));
}

// With one provider in the list, any index becomes 0; the clamp needs a non-empty list. The button
// is configured anew because its caption carries the provider's name.
void DebugMetagame::OnLatencyProviderChanged(int, int index) {
    _currentLatencyProvider = std::clamp(index, 0, static_cast<int>(_latencyProviders.size()) - 1);
    if (_debugMenu)
        _debugMenu->ConfigureButton(_buttonIdLatencies, LatencyProviderStr(), true,
                                    [this](int id) { OnGetLatencies(id); }, DebugMenu::InvalidId,
                                    DebugMenu::InvalidId);
}

// Sorts its own copy; equal latencies keep their incoming order. A 30 and B 10 build "B (10), A
// (30), " and lose the last space. With exactly three entries the dropped character is the line
// break.
std::string DebugMetagame::FormatLatencies(std::vector<QosMeasurement> measurements) {
    std::stable_sort(measurements.begin(), measurements.end(),
                     [](const QosMeasurement& a, const QosMeasurement& b) { return a.Latency < b.Latency; });
    std::string text;
    for (std::size_t i = 0; i < measurements.size(); ++i) {
        text += fmt::format("{} ({}), ", measurements[i].Region, measurements[i].Latency);
        if ((i + 1) % 3 == 0)
            text += "\n";
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

void DebugMetagame::OnGetLatencies(int) {
    if (LatencyProvider() != "PlayFab" || !_debugMenu)
        return;
    std::shared_ptr<IQosSampler> sampler = _samplers ? _samplers() : nullptr;
    if (!sampler) {
        _debugMenu->ConfigureLabel(_labelIdLatencies, "This session measures no latencies (offline).", true, 15,
                                   255, 255, 255, 255);
        return;
    }
    // Nothing is captured, because the lambda object is gone after this statement while the
    // coroutine may still be suspended; parameters are kept in the coroutine's frame. The shared
    // pointer keeps the sampler alive during the wait.
    [](DebugMetagame* page, std::weak_ptr<bool> alive, std::shared_ptr<IQosSampler> sampler) -> Task<> {
        std::vector<QosMeasurement> measured = co_await sampler->Measure();
        // `page` may dangle after the wait, so the flag has to be tested before the first access
        // through it.
        auto live = alive.lock();
        if (!live || !*live || !page->_debugMenu)
            co_return;
        page->_debugMenu->ConfigureLabel(page->_labelIdLatencies, FormatLatencies(std::move(measured)), true, 15,
                                         255, 255, 255, 255);
    }(this, _alive, std::move(sampler))
                                           .Forget();
}

void DebugMetagame::OnGameTimeChanged(const std::string& text) {
    _requestedTime = text;
}

std::optional<DateTime> DebugMetagame::ParseRequestedTime(const std::string& text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0;
    int read = 0;
    char rest = 0;
    // The final " %c" catches leftover text by raising the count, while %n adds nothing to it.
    // "03/15/2026 18:30" gives 5 and passes, with an "x" appended it gives 6 and fails.
    // "03/15/2026" stops the first scan at 3 and matches the second, hour and minute still 0.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d%n %c", &month, &day, &year, &hour, &minute, &read, &rest) ==
            5 ||
        std::sscanf(text.c_str(), "%d/%d/%d%n %c", &month, &day, &year, &read, &rest) == 3) {
        try {
            return DateTime::FromParts(year, month, day, hour, minute, 0, 0, DateTimeKind::Utc);
        } catch (const std::invalid_argument&) {
            return std::nullopt;
        }
    }
    try {
        return DateTimeHelper::StringToUTCDateTime(text);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

void DebugMetagame::ToggleDebugGameTime(int, bool value) {
    DateTime now = DeviceNow();
    if (!value) {
        ProcessGameTimeRequest(false, 0, now);
        return;
    }
    if (_requestedTime.empty())
        return;
    std::optional<DateTime> requested = ParseRequestedTime(_requestedTime);
    if (!requested)
        return;  // the toggle shows on, the clock stays as it was
    // `now` is read once, so adding the offset back gives exactly the requested time.
    std::int64_t offset = requested->ticks - now.ticks;
    ProcessGameTimeRequest(true, offset, Plus(now, offset));
}

void DebugMetagame::ProcessGameTimeRequest(bool value, std::int64_t offsetTicks, DateTime newTime) {
    if (IDebugBuildInfoPresenter* info = DebugBuildInfo::Presenter())
        info->SetGameTimeOverride(value ? "on" : "");
    IDataModel* model = Model();
    if (model)
        model->Ops().DebugSetGameTimeEnabled(value);
    // A dynamic_cast of null yields null, so a missing session throws here just as a model of
    // another type does.
    auto* withDebug = dynamic_cast<GameDataModel*>(model);
    if (!withDebug)
        throw std::runtime_error("Couldn't cast TimeContext to ITimeContextWithDebug");
    withDebug->SetDebugTimeOffset(offsetTicks);
    UpdateTimeText(newTime);
    // Set last, so it keeps its old value when the cast above fails.
    _debugTimeEnabled = value;
}

void DebugMetagame::SetYearToSet(int, float value) {
    _yearToSet = static_cast<int>(value);
}

void DebugMetagame::SetMonthToSet(int, float value) {
    _monthToSet = static_cast<int>(value);
}

void DebugMetagame::SetDayToSet(int, float value) {
    _dayToSet = static_cast<int>(value);
}

// Aims at midnight UTC of the chosen day. The date is built before anything is changed, so 31
// February only puts a message in the label.
void DebugMetagame::SetInGameTime(int) {
    DateTime target;
    try {
        target = DateTime::FromParts(_yearToSet, _monthToSet, _dayToSet, 0, 0, 0, 0, DateTimeKind::Utc);
    } catch (const std::invalid_argument&) {
        // The sliders offer day 31 of every month: a day the month lacks is refused, changing nothing.
        WriteTimeLabel(fmt::format("{:02}/{:02}/{:04} is not a date: nothing changed", _monthToSet, _dayToSet,
                                   _yearToSet));
        return;
    }
    std::int64_t offset = target.ticks - DeviceNow().ticks;
    if (_debugMenu) {
        _debugMenu->ConfigureToggle(_toggleIdDebugGameTimeEnabled, true);
        _debugMenu->UpdateInputFieldValue(_inputFieldIdGameTime, FormatTime(target));
    }
    ProcessGameTimeRequest(true, offset, target);
}

void DebugMetagame::SetSelectedSeason(int, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < _seasons.size())
        _selectedSeasonId = _seasons[static_cast<std::size_t>(index)];
}

// The season check comes before any row or the clock is changed. Two minutes before a start lies
// outside that season, so the lookup must find a season for that earlier moment.
bool DebugMetagame::MoveToSeasonTime(DateTime time) {
    IDataModel* model = Model();
    if (!model || !model->Current() || !model->Current()->GetSeasonPassConfigFromTimeStamp(time))
        return false;
    std::int64_t offset = time.ticks - DeviceNow().ticks;
    if (_debugMenu) {
        _debugMenu->ConfigureToggle(_toggleIdDebugGameTimeEnabled, true);
        _debugMenu->UpdateInputFieldValue(_inputFieldIdGameTime, FormatTime(time));
    }
    ProcessGameTimeRequest(true, offset, time);
    return true;
}

void DebugMetagame::SetSeasonTimeMins(int) {
    MoveToSelectedSeason(false);
}

void DebugMetagame::SetSeasonEndTimeMins(int) {
    MoveToSelectedSeason(true);
}

// Looks the season up again by id, because the model may have changed since Init. A start of
// 03/01/2026 00:00 gives 02/28/2026 23:58; as an end, the same moment gives 23:59:59 on that day.
void DebugMetagame::MoveToSelectedSeason(bool end) {
    IDataModel* model = Model();
    if (_selectedSeasonId.empty() || !model)
        return;
    auto season = FindSeason(*model, _selectedSeasonId);
    if (!season)
        return;
    // Two minutes before the season starts, or its last second.
    DateTime time = end ? Plus(DateTimeHelper::StringToUTCDateTime(season->EndDateUTC), -DateTime::kTicksPerSecond)
                        : Plus(DateTimeHelper::StringToUTCDateTime(season->StartDateUTC), -2 * kTicksPerMinute);
    MoveToSeasonTime(time);
}

// Opening the panel again while the timer runs must not start a second one.
void DebugMetagame::HandleOnOpened(int panelId) {
    if (panelId != _panelID || !_isPanelCreated || ClockTimerRunning())
        return;
    _updateTimerSubscription = Interval(1.0).Subscribe([this](std::int64_t) {
        IDataModel* model = Model();
        if (model && model->Current())
            UpdateTimeText(model->Current()->TimeContext().UtcNow());
    });
}

void DebugMetagame::HandleOnClosed(int panelId) {
    if (panelId == _panelID && _isPanelCreated)
        _updateTimerSubscription.Dispose();
}

// Hours since tick 0, itself a midnight, modulo 24 give the hour of the day: 49 hours give 1.
// Seconds are cut off, so 23:59:59 shows as 23:59.
std::string DebugMetagame::FormatTime(DateTime time) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", time.Month(), time.Day(), time.Year(),
                       (time.ticks / (3600 * DateTime::kTicksPerSecond)) % 24,
                       (time.ticks / kTicksPerMinute) % 60);
}

void DebugMetagame::UpdateTimeText(DateTime time) {
    WriteTimeLabel(FormatTime(time));
}

// Also carries the refusal from SetInGameTime, which the next timer tick overwrites while a
// session runs.
void DebugMetagame::WriteTimeLabel(const std::string& text) {
    if (_debugMenu)
        _debugMenu->ConfigureLabel(_labelIdGameTime, text, true, 15, 255, 255, 255, 255);
}

// The step test also prevents a division by zero. With a step of 60, 90 ticks leave 30, and 60 >
// 60 fails, giving 60; 91 ticks leave 31, and 62 > 60 gives 120.
DateTime DebugMetagame::RoundToNearest(DateTime time, std::int64_t stepTicks) {
    if (stepTicks <= 0)
        return time;
    std::int64_t remainder = time.ticks % stepTicks;
    time.ticks -= remainder;
    if (remainder * 2 > stepTicks)
        time.ticks += stepTicks;
    return time;
}

// %n stores how many characters were read, which must be the whole text: "7" gives 7, "7a" gives
// 0. The range is not checked, so "13" gives 13.
int DebugMetagame::OnMonthToSetValueChanged(const std::string& text) {
    int month = 0;
    int read = 0;
    if (std::sscanf(text.c_str(), "%d%n", &month, &read) != 1 || static_cast<std::size_t>(read) != text.size())
        return 0;
    return month;
}

}  // namespace orvo
