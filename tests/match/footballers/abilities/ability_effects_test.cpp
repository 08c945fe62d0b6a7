// Each ability's effect triggers over the in-process link: played once on the host and once on a client,
// the later of two raised before a peer renders, and the sizes the effects take.
#include <gtest/gtest.h>

#include "match/ball/loopback_peers.h"
#include "match/footballers/abilities/ability_effects.h"

namespace orvo::abilitytest {
namespace {

using Peers = balltest::LoopbackPeers;

/// The effect components on a bare footballer object (the effects read only the object).
NetworkPrefabRef EffectsPrefab() {
    // The static runs the registration once, on the first call, and every later fixture reuses the
    // same reference.
    static const NetworkPrefabRef ref = [] {
        NetworkPrefabRef prefab = NetworkPrefabRef::FromKey("Test/AbilityEffects");
        NetworkPrefabTable::Global().Register(prefab, [] {
            auto root = NetworkObject::MakeDetached("Effects");
            auto& object = *root->GetComponent<NetworkObject>();
            object.AddBehaviour<BruteChargeFX>();
            object.AddBehaviour<MagnetizerFX>();
            object.AddBehaviour<MeteorShotFX>();
            object.AddBehaviour<ThroughBallFX>();
            object.AddBehaviour<TornadoRouletteFX>();
            return root;
        });
        return prefab;
    }();
    return ref;
}

// Records what one component plays. The callbacks capture this object's address, so it must stay
// where it is, and alive, for as long as the component's peer renders.
struct Played {
    std::vector<std::int32_t> triggers;
    std::vector<std::pair<FXKey, glm::vec3>> effects;
    void Listen(AbilityFX& fx) {
        // Assigning replaces an earlier listener, so a component reports to one Played at a time.
        fx.onTriggerPlayed = [this](std::int32_t trigger) { triggers.push_back(trigger); };
        fx.onEffectPlayed = [this](FXKey key, glm::vec3 scale) { effects.emplace_back(key, scale); };
    }
    bool Showed(FXKey key) const {
        return std::any_of(effects.begin(), effects.end(), [&](const auto& e) { return e.first == key; });
    }
};

class AbilityEffects : public ::testing::Test {
protected:
    // The object is spawned on the host only. The frames give it time to reach the client, where
    // it is then looked up by the id both peers share.
    AbilityEffects() {
        NetworkObject* object = peers.host->Spawn(EffectsPrefab());
        peers.Frames(10);
        shown = peers.client->FindObject(object->Id());
        hostObject = object;
    }
    template <typename T>
    std::pair<T&, T&> Both() {
        // Both pointers are dereferenced unchecked, so the client must already have the object.
        // The pair holds references, which lets the tests unpack it without copying components.
        return {*hostObject->GetBehaviour<T>(), *shown->GetBehaviour<T>()};
    }
    /// Raises on the host between frames, then lets both peers render `frames` times.
    template <typename F>
    void RaiseThenRender(F&& raise, int frames = 10) {
        // The host finishes an update first, so the raise falls after one frame and before the
        // next, not inside either.
        peers.host->Update(1.0f / 60);
        raise();
        peers.Frames(frames);
    }

    Peers peers;
    NetworkObject* hostObject = nullptr;
    NetworkObject* shown = nullptr;
};

TEST_F(AbilityEffects, EveryTriggerOfEveryAbilityPlaysOnceOnTheHostAndOnceOnTheClient) {
    ASSERT_NE(shown, nullptr);
    auto [hostBrute, clientBrute] = Both<BruteChargeFX>();
    auto [hostMagnet, clientMagnet] = Both<MagnetizerFX>();
    auto [hostMeteor, clientMeteor] = Both<MeteorShotFX>();
    auto [hostThrough, clientThrough] = Both<ThroughBallFX>();
    auto [hostTornado, clientTornado] = Both<TornadoRouletteFX>();
    // Each entry raises exactly one trigger, and there are 19 in all. An entry that raised two
    // would break the running count below.
    std::vector<std::function<void()>> raises = {
        [&] { hostBrute.OnBruteChargeStart(); },
        [&] { hostBrute.OnBruteChargeComplete(); },
        [&] { hostBrute.OnActionCancelled(); },
        [&] { hostMagnet.OnAbilityActivated(7); },
        [&] { hostMagnet.OnMagnetStarted(); },
        [&] { hostMagnet.OnMagnetCompleted(); },
        [&] { hostMagnet.OnAbilityDeactived(); },
        [&] { hostMagnet.OnActionCancelled(); },
        [&] { hostMeteor.OnAbilityActivated(); },
        [&] {
            hostMeteor.OnMeteorShotStart({20, 1, 0});
        },
        [&] { hostMeteor.OnMeteorShotComplete(); },
        [&] { hostMeteor.OnAbilityCancelled(); },
        [&] {
            hostThrough.OnChargeStarted({3, 0, 0}, {8, 0, 0});
        },
        [&] {
            hostThrough.OnBallKicked({3, 0, 0}, {8, 0, 0});
        },
        [&] { hostThrough.OnThroughBallComplete(); },
        [&] { hostThrough.OnChargeCancelled(); },
        [&] { hostTornado.OnTornadoActivated(3, 3); },
        [&] { hostTornado.OnTornadoDeactivated(); },
        [&] { hostTornado.OnActionCancelled(); },
    };
    // Totals are taken over all five components, so a trigger that also set off another ability's
    // effect would be noticed.
    AbilityFX* hosts[] = {&hostBrute, &hostMagnet, &hostMeteor, &hostThrough, &hostTornado};
    AbilityFX* clients[] = {&clientBrute, &clientMagnet, &clientMeteor, &clientThrough, &clientTornado};
    int raised = 0;
    for (auto& raise : raises) {
        // Every raise gets its own frames. Raised back to back, a later trigger of the same
        // component would replace the earlier one before it was rendered.
        RaiseThenRender(raise);
        ++raised;
        int hostPlayed = 0, clientPlayed = 0;
        for (AbilityFX* fx : hosts)
            hostPlayed += fx->TriggersPlayed();
        for (AbilityFX* fx : clients)
            clientPlayed += fx->TriggersPlayed();
        // TriggersPlayed() is never reset, so after the third raise the sum must be 3. A missed or
        // repeated play shows up at the very raise that caused it.
        EXPECT_EQ(hostPlayed, raised);
        EXPECT_EQ(clientPlayed, raised);
    }
}

TEST_F(AbilityEffects, TwoTriggersBeforeAPeerRendersPlayOnlyTheLaterOne) {
    auto [host, client] = Both<MagnetizerFX>();
    Played played;
    played.Listen(client);
    // Both calls sit in one lambda, so no frame runs between them and the client never renders the
    // activation.
    RaiseThenRender([&] {
        host.OnAbilityActivated(7);
        host.OnAbilityDeactived();
    });
    ASSERT_EQ(played.triggers.size(), 1u);
    EXPECT_EQ(played.triggers[0],
              static_cast<std::int32_t>(MagnetizerFX::MagnetizerTriggerType::Deactivated));
    // The main effect belongs to the activation; its absence shows the skipped trigger left
    // nothing behind.
    EXPECT_FALSE(played.Showed(FXKey::Magnetizer_Main));
}

TEST_F(AbilityEffects, TheMagnetAndTheTornadoAreSizedByTheirRadii) {
    auto [hostMagnet, clientMagnet] = Both<MagnetizerFX>();
    auto [hostTornado, clientTornado] = Both<TornadoRouletteFX>();
    Played magnet, tornado;
    magnet.Listen(clientMagnet);
    tornado.Listen(clientTornado);
    RaiseThenRender([&] { hostMagnet.OnAbilityActivated(7); });
    ASSERT_FALSE(magnet.effects.empty());
    EXPECT_EQ(magnet.effects[0].first, FXKey::Magnetizer_Main);
    // A radius of 7 gives a scale of 7 / 6, about 1.17, equal in x and y.
    EXPECT_NEAR(magnet.effects[0].second.x, 7.0f / 6, 1e-5f);
    EXPECT_NEAR(magnet.effects[0].second.y, 7.0f / 6, 1e-5f);
    EXPECT_TRUE(magnet.Showed(FXKey::BruteCharge_Activated));  // the activation effect under him

    RaiseThenRender([&] { hostTornado.OnTornadoActivated(3, 3); });
    // Building a map from the list keeps the first scale recorded for a key, should an effect have
    // been played more than once.
    std::map<FXKey, glm::vec3> scales(tornado.effects.begin(), tornado.effects.end());
    // From the same radii of 3 the main effect gets 2 and the ground area 0.75, each in x and z
    // only; the height stays 1.
    EXPECT_EQ(scales[FXKey::TornadoRoulette_Main], glm::vec3(2, 1, 2));
    EXPECT_EQ(scales[FXKey::TornadoRoulette_GroundArea], glm::vec3(0.75f, 1, 0.75f));
}

TEST_F(AbilityEffects, TheThroughBallMarkerFollowsTheHostAndStaysUntilTheEndImpact) {
    auto [host, client] = Both<ThroughBallFX>();
    Played played;
    played.Listen(client);
    RaiseThenRender([&] { host.OnChargeStarted({3, 0, 0}, {8, 0, 1}); });
    ASSERT_TRUE(client.IsChargingMarkerShown());
    // The new points differ from the first ones in both ends, so a line left at its starting
    // position would fail the checks below.
    RaiseThenRender([&] { host.OnChargeUpdate({4, 0, 0}, {9, 0, 2}); });
    // An assertion rather than an expectation, because the next lines index into the list.
    ASSERT_EQ(client.LinePoints().size(), 2u);
    EXPECT_EQ(client.LinePoints()[0], glm::vec3(9, 0, 2));  // destination first
    EXPECT_EQ(client.LinePoints()[1], glm::vec3(4, 0, 0));
    RaiseThenRender([&] { host.OnBallKicked({4, 0, 0}, {9, 0, 2}); });
    EXPECT_TRUE(client.IsChargingMarkerShown());  // still there during the flight
    // Completion, not the kick, is what takes the marker away, and the end impact plays with it.
    RaiseThenRender([&] { host.OnThroughBallComplete(); });
    EXPECT_FALSE(client.IsChargingMarkerShown());
    EXPECT_TRUE(played.Showed(FXKey::Throughball_EndImpact));
}

TEST_F(AbilityEffects, ALocalPressShowsTheActivationOnceAndACancelFromTheHostRemovesIt) {
    auto [host, client] = Both<BruteChargeFX>();
    // Called on the client's own component, with no raise on the host and no frame in between, so
    // the effect has to be there at once.
    client.PlayAbilityActivatedFX();
    client.PlayAbilityActivatedFX();  // a second press while it is live adds nothing
    EXPECT_TRUE(client.HasClientInputVFX());
    // The cancel is raised on the host alone; the client's locally started effect must go when
    // that trigger is played there.
    RaiseThenRender([&] { host.OnActionCancelled(); });
    EXPECT_FALSE(client.HasClientInputVFX());
}

}  // namespace
}  // namespace orvo::abilitytest
