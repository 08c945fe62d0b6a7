// The front end's music: a shuffled playlist that moves to the next track when one ends. The order is drawn
// anew each time the player starts from stopped; a pause resumes the same track.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class StudioEventEmitter;

class UIMenuMusic : public Behaviour {
public:
    void StartMusic();
    void PauseMusic() { Pause(); }
    void StopMusic() { Stop(); }
    void Play();
    void Pause();
    void Stop();

    bool IsRunning() const { return _isPlaying; }
    int NextTrackIndex() const { return _nextTrackIndex; }
    const std::vector<std::string>& Playlist() const { return _playlist; }

    /// Event paths of the tracks.
    std::vector<std::string> _playlist;
    Ref<StudioEventEmitter> _currentTrack;
    /// The bank that holds the tracks; must be loaded before anything plays (empty: none needed).
    std::string _menuMusicBank;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void AdvanceTrack();
    bool IsBankLoaded() const;

    int _nextTrackIndex = 0;
    bool _isPlaying = false;
    bool _paused = false;
    bool _waitingForBank = false;
    std::recursive_mutex _musicStartPauseStopLock;

    ORVO_TYPE(UIMenuMusic, Behaviour);
};

}  // namespace orvo
