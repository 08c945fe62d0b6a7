/*
 * Tests how audio commands pass through MPSoccerPlayerAudioBehaviour: PlayAudio adds a command and
 * moves the write index, and a rendered frame works through those between the read and write
 * index. VoiceSession starts a runner in the given mode and spawns one voice. Comparing the run
 * count with the indices tells played commands from skipped ones.
 */
#include <gtest/gtest.h>

#include "engine/net/loopback_transport.h"
#include "engine/net/network_runner.h"
#include "match/footballers/audio/soccer_audio_behaviour.h"

namespace orvo {
namespace {

const NetworkPrefabRef kVoice = NetworkPrefabRef::FromKey("Test/FootballerVoice");

struct VoiceSession {
    explicit VoiceSession(GameMode mode) {
        NetworkPrefabTable::Global().Register(kVoice, [] {
            auto root = NetworkObject::MakeDetached("Voice");
            root->GetComponent<NetworkObject>()->AddBehaviour<MPSoccerPlayerAudioBehaviour>();
            return root;
        });
        StartGameArgs args;
        args.gameMode = mode;
        if (mode != GameMode::Single) {
            args.loopback = LoopbackNetwork::Create();
            args.sessionName = "voice";
        }
        runner->StartGame(args);
        voice = runner->Spawn(kVoice)->GetBehaviour<MPSoccerPlayerAudioBehaviour>();
    }
    void Render() { runner->Update(1.0f / 60); }
    std::shared_ptr<NetworkRunner> runner = std::make_shared<NetworkRunner>();
    MPSoccerPlayerAudioBehaviour* voice = nullptr;
};

TEST(FootballerAudioRing, APeerFallingBehindPlaysTheTenNewestCommandsOnceEach) {
    VoiceSession session(GameMode::Single);
    // One more command than the ten that can be caught up on: command 1 is lost, 2 to 11 play, and
    // the read index still moves on to 11.
    for (int i = 1; i <= 11; ++i)
        session.voice->PlayAudio(static_cast<SoccerPlayerAudioName>(i));
    session.Render();
    EXPECT_EQ(session.voice->RunCount(), 10);
    EXPECT_EQ(session.voice->ReadIndex(), 11);
    EXPECT_EQ(session.voice->LastRun().Name, 11);
    session.Render();
    EXPECT_EQ(session.voice->RunCount(), 10);  // none of them again
}

TEST(FootballerAudioRing, ACommandForAnotherPlayerAndAnyCommandOnADedicatedServerPlayNothing) {
    VoiceSession session(GameMode::Single);
    // The raw value plus one names a player other than the local one. That command is skipped but
    // still read, so the index reaches 2 with one sound played.
    session.voice->PlayAudio(SoccerPlayerAudioName::Switch, PlayerRef::FromRaw(session.runner->LocalPlayer().RawValue() + 1));
    session.voice->PlayAudio(SoccerPlayerAudioName::Switch, session.runner->LocalPlayer());
    session.Render();
    EXPECT_EQ(session.voice->RunCount(), 1);
    EXPECT_EQ(session.voice->ReadIndex(), 2);

    VoiceSession server(GameMode::Server);
    server.voice->PlayAudio(SoccerPlayerAudioName::TackleImpact);
    server.Render();
    EXPECT_EQ(server.voice->RunCount(), 0);
    // The server plays nothing itself, yet the command is written.
    EXPECT_EQ(server.voice->WriteIndex(), 1);
}

}  // namespace
}  // namespace orvo
