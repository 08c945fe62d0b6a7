// A server and one client over the in-process link, both started, stepped a frame at a time together.
#pragma once
#include <memory>
#include <string>

#include "engine/net/loopback_transport.h"
#include "engine/net/network_runner.h"

namespace orvo::matchtest {

struct PeerPair {
    explicit PeerPair(std::string session) {
        StartGameArgs args;
        args.gameMode = GameMode::Server;
        args.sessionName = std::move(session);
        args.loopback = network;
        args.interpolationDelaySeconds = 0;
        host->StartGame(args);
        args.gameMode = GameMode::Client;
        args.connectionToken = {'c'};
        client->StartGame(args);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            host->Update(1.0f / 60);
            client->Update(1.0f / 60);
        }
    }
    /// The client's copy of a behaviour the host spawned.
    template <typename T>
    T* Seen(const T& behaviour) {
        NetworkObject* object = client->FindObject(behaviour.Object()->Id());
        return object != nullptr ? object->template GetBehaviour<T>() : nullptr;
    }
    std::shared_ptr<LoopbackNetwork> network = LoopbackNetwork::Create();
    std::shared_ptr<NetworkRunner> host = std::make_shared<NetworkRunner>();
    std::shared_ptr<NetworkRunner> client = std::make_shared<NetworkRunner>();
};

}  // namespace orvo::matchtest
