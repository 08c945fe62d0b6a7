// The base of the customisation lists that live inside another screen (the profile's avatar, banner and
// title selects; a footballer's celebration and skin selects): the host initialises, shows, updates and
// hides it. It routes its list's events to what each select supplies and scrolls to the item the
// navigation moves to.
#pragma once
#include <set>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class IDataModel;
class IReadMetaGameModel;
class UIBenchItem;
class UICustomisationBenchItem;
class UICustomisationBenchLoopScrollViewer;

class UIBaseCustomisationSelectPanel : public Behaviour {
public:
    /// Once, by the host.
    void Initialize(IDataModel* dataModel);
    virtual void ShowUI();
    virtual void HideUI();
    /// The host calls it on every model update; it rebuilds the list only while shown.
    virtual void UpdateUI(const IReadMetaGameModel& model);
    /// Each select builds its ids into the list, then calls this: the first shown item takes the focus.
    virtual void ProcessCustomisationItemList();
    virtual void OnCustomisationItemSelected(UIBenchItem* item) = 0;
    virtual void OnCustomisationItemApplied(UICustomisationBenchItem* item) = 0;
    virtual void OnUpdateSeenCustomisationItems(const std::set<std::string>& ids) = 0;

    bool IsShowing() const { return _showingUI; }

    Ref<UICustomisationBenchLoopScrollViewer> _loopScrollViewer;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    IDataModel* _dataModel = nullptr;

private:
    void OnUINavigationMove(SceneObject* moved);

    bool _showingUI = false;
    CompositeDisposable _listEvents;
    Disposable _navigation;

    ORVO_TYPE(UIBaseCustomisationSelectPanel, Behaviour);
};

}  // namespace orvo
