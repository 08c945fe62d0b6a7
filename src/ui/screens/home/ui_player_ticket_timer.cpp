/*
 * Keeps a countdown label up to date from model snapshots through two separate one-second
 * subscriptions: a single early update set up by `Initialize`, and a repeating one that lives from
 * `ShowUI` to `HideUI`. `Initialize` has to come first, as `ShowUI` without a data model only
 * drops the running subscription. Both callbacks capture `this`, so `OnDestroy` ends both.
 */
#include "ui/screens/home/ui_player_ticket_timer.h"

#include "engine/core/reactive.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "metagame/client/data_model/data_model.h"
#include "ui/screens/home/home_events.h"

namespace orvo {

ORVO_REGISTER(UIPlayerTicketTimer) {
    type.Field("ticketsCountText", &UIPlayerTicketTimer::m_TicketsCountText);
}

void UIPlayerTicketTimer::Initialize(IDataModel* dataModel) {
    _dataModel = dataModel;
    _firstUpdate.Dispose();
    if (_dataModel == nullptr)
        return;
    // One update a second after start, before the home screen first ticks it.
    _firstUpdate = Interval(1.0).Subscribe([this](std::int64_t tick) {
        // Tick 0 is passed over, so the update falls on the tick after it.
        if (tick == 0)
            return;
        if (MetaModelSnapshot model = _dataModel->Current())
            UpdateUI(*model);
        // Dropped even when there was no snapshot: the early update is tried once and not
        // repeated.
        _firstUpdate.Dispose();
    });
}

void UIPlayerTicketTimer::ShowUI() {
    // A repeated call restarts the interval instead of leaving two running.
    _updateSubscription.Dispose();
    if (_dataModel == nullptr)
        return;
    _updateSubscription = Interval(1.0).Subscribe([this](std::int64_t) {
        if (MetaModelSnapshot model = _dataModel->Current())
            UpdateUI(*model);
    });
}

void UIPlayerTicketTimer::HideUI() {
    _updateSubscription.Dispose();
}

void UIPlayerTicketTimer::UpdateUI(const IReadMetaGameModel& model) {
    const std::optional<std::chrono::seconds> remaining = HomeEvents::TicketCountdown(model);
    if (!m_TicketsCountText)
        return;
    // Without a countdown the label's object is switched off and its old text stays, unseen, until
    // the next value.
    m_TicketsCountText->GetSceneObject().SetActive(remaining.has_value());
    if (remaining)
        m_TicketsCountText->SetText(HomeEvents::FormatTicketCountdown(*remaining));
}

void UIPlayerTicketTimer::OnDestroy() {
    _updateSubscription.Dispose();
    _firstUpdate.Dispose();
    Behaviour::OnDestroy();
}

}  // namespace orvo
