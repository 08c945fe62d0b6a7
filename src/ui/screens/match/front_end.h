// The game's front end in the window: the stadium scene with the squad's figures, the user interface's
// root with the panel manager over the session's model, and the home screen. The match scene the
// screens launch comes and goes inside it; the front end stays until it is destroyed.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "ui/screens/match/matchmaking_panel.h"

namespace orvo {

class IDataModel;
class Scene;
class SceneManager;
class SceneObject;
class UIManager;

class FrontEnd {
public:
    static constexpr const char* kStadiumScene = "HomeStadium";
    static constexpr const char* kUIRoot = "templates/ui/framework/UIRoot";

    /// Loads the stadium and the user interface into `scenes` and opens the home screen once the panel
    /// manager is ready.
    FrontEnd(SceneManager& scenes, IDataModel& dataModel);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    /// Loads the stadium additively, makes it the active scene and hands its stage to the screens (the
    /// squad's figures stand on it) and to `manager` (which hides it while a match plays).
    static Scene& LoadStadium(SceneManager& scenes, UIManager* manager);

    /// Whether the home screen has opened.
    bool IsReady() const { return _ready; }
    UIManager* Manager() const;

private:
    Task<> Open(IDataModel& dataModel);

    SceneManager& _scenes;
    Scene* _scene = nullptr;
    Ref<SceneObject> _stage;
    Ref<SceneObject> _uiRoot;
    RoutineSet _routines;
    bool _ready = false;
};

/// Opens the front end once the session's model is there: `dataModel` is asked at each frame start until
/// it answers one.
class FrontEndHost {
public:
    /// `onlineSearch`, asked once the model is there, gives the search for a person when the session is
    /// online (an empty one offline, where the computer plays).
    FrontEndHost(SceneManager& scenes, std::function<std::shared_ptr<IDataModel>()> dataModel,
                 std::function<MatchmakingPanel::OnlineSearch()> onlineSearch = {});
    ~FrontEndHost();
    FrontEnd* Get() const { return _frontEnd.get(); }

private:
    std::shared_ptr<IDataModel> _model;  // kept for the front end's life
    std::unique_ptr<FrontEnd> _frontEnd;
    Disposable _waiting;
};

}  // namespace orvo
