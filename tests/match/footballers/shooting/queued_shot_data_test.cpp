/*
 * Packs a shot and its kind into the queued record and reads both back. ShotType counts the
 * archetype's list from 1 and keeps 0 for the default shot, so chipped, second in the list,
 * becomes 2. The archetype that resolves the kind must therefore hold the same list in the same
 * order.
 */
#include <gtest/gtest.h>

#include "match/footballers/shooting/archetype_stats.h"
#include "match/footballers/shooting/queued_shot_data.h"

namespace orvo {
namespace {

TEST(QueuedShotData, CarriesTheShotAndItsKindAcrossTicks) {
    ArchetypeStats archetype;
    auto basic = std::make_shared<BasicShot>();
    auto chipped = std::make_shared<ChippedShot>();
    archetype.ShotTypes = {basic, chipped};
    archetype.DefaultShot = std::make_shared<GroundShot>();

    ShotData shot;
    shot.shotDestination = {1, 2, 3};
    shot.ShotQuality = ShotTimingQuality::Awesome;
    shot.Damage = 4;
    shot.NormalizedCharge = 0.7f;
    shot.Description = "not carried";
    const NetworkBehaviourID shooterId{5, 2};
    const MPReceivedBallActionShotData queued(archetype, chipped.get(), shot, shooterId);
    EXPECT_TRUE(queued.IsCreated);
    EXPECT_EQ(queued.ShotType, 2);
    EXPECT_EQ(queued.GetShotType(archetype), chipped.get());
    EXPECT_EQ(MPReceivedBallActionShotData(archetype, archetype.DefaultShot.get(), shot, shooterId).ShotType,
              0);

    MPReceivedBallActionShotData forged = queued;
    forged.ShotType = 9;  // past the list: the default shot, never a read past the end
    EXPECT_EQ(forged.GetShotType(archetype), archetype.DefaultShot.get());

    // The archetype's address serves as a player pointer; it is only compared here and must not be
    // dereferenced.
    const IReadOnlySoccerPlayer* const shooter = reinterpret_cast<const IReadOnlySoccerPlayer*>(&archetype);
    ShotData back;
    ASSERT_TRUE(queued.TryGetShotData(
        [&](NetworkBehaviourID id) { return id._objectId == 5 ? shooter : nullptr; }, back));
    EXPECT_EQ(back.Player, shooter);
    EXPECT_EQ(back.shotDestination, glm::vec3(1, 2, 3));
    EXPECT_EQ(back.ShotQuality, ShotTimingQuality::Awesome);
    EXPECT_FLOAT_EQ(back.Damage, 4);
    EXPECT_FLOAT_EQ(back.NormalizedCharge, 0.7f);
    EXPECT_TRUE(back.Description.empty());
    // An id that resolves to nobody makes the call fail and also clears Player, which the
    // successful call above had set in the same object.
    EXPECT_FALSE(queued.TryGetShotData([](NetworkBehaviourID) { return nullptr; }, back));
    EXPECT_EQ(back.Player, nullptr);
}

}  // namespace
}  // namespace orvo
