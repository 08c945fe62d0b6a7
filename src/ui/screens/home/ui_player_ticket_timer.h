// The ticket timer of the home screen's play button: once a second while the home screen shows, the time
// until the next ticket is made, or nothing once the player holds the most tickets there can be.
#pragma once
#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class IDataModel;
class IReadMetaGameModel;
class Label;

class UIPlayerTicketTimer : public Behaviour {
public:
    void Initialize(IDataModel* dataModel);
    void ShowUI();
    void HideUI();
    void UpdateUI(const IReadMetaGameModel& model);
    bool IsTicking() const { return !_updateSubscription.IsDisposed(); }

    /// The countdown; hidden while no ticket is being made.
    Ref<Label> m_TicketsCountText;

protected:
    void OnDestroy() override;

private:
    IDataModel* _dataModel = nullptr;
    Disposable _updateSubscription;
    Disposable _firstUpdate;
    ORVO_TYPE(UIPlayerTicketTimer, Behaviour);
};

}  // namespace orvo
