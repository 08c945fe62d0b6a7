// The match launcher of the window's match scene: takes the front end's match set-up, plays the match in
// the window with the match's presentation and the computer steering the player's teammates (and the
// opponent in a single-player match; a person's match over the network is joined or hosted as its set-up
// says), and hands back a session that completes with the match's record and, when disposed, ends the
// match and unloads its scene.
#pragma once
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "match/core/bridge/gameplay_launcher.h"

namespace orvo {

class WindowMatch;

/// The figure templates the window's match spawns; the front end's own models are not match objects.
void UseMatchFigures(GameplayData& data);

class WindowGameplayLauncher : public Behaviour, public IGameplayLauncher {
public:
    Task<std::shared_ptr<IGameplaySetupResult>> LoadAndInitializeGameplay(
        GameplayData gameplayData, std::shared_ptr<IFTUEProgressionTracking> ftue,
        std::shared_ptr<IAchievementProgressionTracking> achievement,
        std::shared_ptr<IGameServerWorkerDelegate> gameServerWorkerDelegate) override;
    void OnGameplayLoadingScreenReadyForExit() override { _loadingScreenGone = true; }

    /// Seconds of play; the match's own configured length.
    float _matchLengthSeconds = 120;
    /// More lines of the match script (scripted goals), empty for a match played out as it comes.
    std::string _matchScript;
    /// The computer steers the player's own side too, at its best (a development aid for watching and soak
    /// runs).
    static inline bool ComputerOnBothSides = false;
    /// A scripted person plays the person's footballer with the window's keyboard and mouse until his side
    /// has scored (a development aid for matches between windows that should see a goal).
    static inline bool ScriptedKeyboardPerson = false;
    /// The match currently played, if any.
    WindowMatch* CurrentMatch() const;

protected:
    void OnDestroy() override;

private:
    struct Running;
    std::shared_ptr<Running> _running;
    bool _loadingScreenGone = false;
    ORVO_TYPE(WindowGameplayLauncher, Behaviour);
};

}  // namespace orvo
