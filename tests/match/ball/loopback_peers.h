// A host and a client over the in-process link, stepped together at 60 Hz; prefabs of one behaviour.
#pragma once
#include <memory>

#include "engine/net/loopback_transport.h"
#include "engine/net/network_runner.h"

namespace orvo::balltest {

/// Registers a template under `key` whose object carries one T.
template <typename T>
NetworkPrefabRef RegisterPrefab(const char* key) {
    NetworkPrefabRef ref = NetworkPrefabRef::FromKey(key);
    NetworkPrefabTable::Global().Register(ref, [] {
        auto object = NetworkObject::MakeDetached("Ball");
        object->AddComponent<T>();
        return object;
    });
    return ref;
}

struct LoopbackPeers {
    std::shared_ptr<NetworkRunner> host = std::make_shared<NetworkRunner>();
    std::shared_ptr<NetworkRunner> client = std::make_shared<NetworkRunner>();
    LoopbackPeers() {
        StartGameArgs args;
        args.gameMode = GameMode::Server;
        args.sessionName = "ball";
        args.loopback = LoopbackNetwork::Create();
        host->StartGame(args);
        args.gameMode = GameMode::Client;
        args.connectionToken = {'c'};
        client->StartGame(args);
        Frames(3);
    }
    ~LoopbackPeers() {
        client->Shutdown();
        host->Shutdown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            host->Update(1.0f / 60);
            client->Update(1.0f / 60);
        }
    }
};

}  // namespace orvo::balltest
