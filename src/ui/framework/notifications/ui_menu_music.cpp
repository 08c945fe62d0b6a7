/*
 * Plays the playlist through one emitter, track after track. StartMusic calls Play at once or
 * after waiting for the bank; Play shuffles and starts the first track, and Update calls
 * AdvanceTrack when the emitter has stopped by itself. The playing and paused flags tell a
 * finished track from a paused or stopped one.
 */
#include "ui/framework/notifications/ui_menu_music.h"

#include "engine/audio/audio_system.h"
#include "engine/core/scheduler.h"
#include "foundation/audio/studio_event_emitter.h"
#include "foundation/collections/collection_extensions.h"

namespace orvo {

ORVO_REGISTER(UIMenuMusic) {
    type.Field("playlist", &UIMenuMusic::_playlist)
        .Field("currentTrack", &UIMenuMusic::_currentTrack)
        .Field("menuMusicBank", &UIMenuMusic::_menuMusicBank);
}

bool UIMenuMusic::IsBankLoaded() const {
    return _menuMusicBank.empty() || AudioSystem::Main().GetBank(_menuMusicBank).IsValid();
}

void UIMenuMusic::StartMusic() {
    if (IsBankLoaded()) {
        Play();
        return;
    }
    if (_waitingForBank)
        return;  // one wait is enough: home asks again each time it shows
    _waitingForBank = true;
    // `self` is a parameter because parameters are copied into the coroutine's frame, while a
    // capture would die with the temporary lambda at the first suspension.
    StartRoutine([](UIMenuMusic* self) -> Task<> {
        co_await Scheduler::Until([self] { return self->IsBankLoaded(); });
        if (!self->_waitingForBank)
            co_return;  // stopped while it waited
        self->_waitingForBank = false;
        self->Play();
    }(this));
}

void UIMenuMusic::Play() {
    std::lock_guard lock(_musicStartPauseStopLock);
    // Already started: a paused track resumes where it was, and a running one is left alone
    // without a new shuffle.
    if (_isPlaying) {
        if (_paused && _currentTrack) {
            _currentTrack->EventInstance().SetPaused(false);
            _paused = false;
        }
        return;
    }
    if (_playlist.empty())
        return;  // nothing can play
    CollectionExtensions::Shuffle(_playlist);
    // AdvanceTrack takes the same lock again, which is why the mutex is recursive.
    AdvanceTrack();
    _isPlaying = true;
}

void UIMenuMusic::Pause() {
    std::lock_guard lock(_musicStartPauseStopLock);
    if (_currentTrack && _isPlaying) {
        _currentTrack->EventInstance().SetPaused(true);
        _paused = true;
    }
}

void UIMenuMusic::Stop() {
    std::lock_guard lock(_musicStartPauseStopLock);
    if (_currentTrack)
        _currentTrack->Stop();
    // Left set, Update would take the stopped emitter for a finished track and start the next one.
    _isPlaying = false;
    _paused = false;
    _waitingForBank = false;  // a start still waiting for the bank plays nothing
}

void UIMenuMusic::AdvanceTrack() {
    std::lock_guard lock(_musicStartPauseStopLock);
    if (!_currentTrack || _playlist.empty())
        return;
    _currentTrack->Stop();
    // The modulo keeps the index valid if the public playlist has become shorter: index 4 with
    // three tracks plays track 1, and the next index is (4 + 1) % 3 = 2.
    _currentTrack->SetEvent(_playlist[static_cast<std::size_t>(_nextTrackIndex) % _playlist.size()]);
    _nextTrackIndex = (_nextTrackIndex + 1) % static_cast<int>(_playlist.size());
    _currentTrack->Play();
}

void UIMenuMusic::Update() {
    if (_isPlaying && !_paused && _currentTrack && !_currentTrack->IsPlaying())
        AdvanceTrack();
}

void UIMenuMusic::OnDestroy() {
    Stop();
    Behaviour::OnDestroy();
}

}  // namespace orvo
