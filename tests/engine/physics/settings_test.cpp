/*
 * Checks the layer collision rules from two sides: the settings asset loaded from the content
 * folder, and small tables written here to provoke errors. Names must be loaded or defined before
 * a matrix is built, because building resolves them to layer indices. The queries then work on
 * those indices alone.
 */
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/physics/collision_matrix.h"
#include "engine/scene/layer_names.h"

namespace orvo::test {
namespace {

class PhysicsSettingsTest : public ::testing::Test {
protected:
    // The names are static state, so layers defined by one test would otherwise still be known to
    // the next test in the same process.
    void TearDown() override { LayerNames::Reset(); }
};

TEST_F(PhysicsSettingsTest, TheGamesMatrixLetsFootballersMeetAndKeepsStunnedSkillingAndSwitchedOffBodiesApart) {
    Content content(Content::DefaultRoot());
    content.LoadLayers();
    auto settings = content.LoadSettings<PhysicsSettings>("Singleton/PhysicsSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->manualStepping);
    CollisionMatrix matrix = settings->BuildMatrix();
    auto layer = [](const char* name) {
        int index = LayerNames::NameToLayer(name);
        // ASSERT_GE cannot be used in a lambda that returns a value, so a missing name is reported
        // here and its negative index is still returned.
        EXPECT_GE(index, 0) << name;
        return index;
    };
    int footballer = layer("GameplayFootballer");
    int stunned = layer("StunnedFootballer");
    int skilling = layer("SkillingFootballer");
    int ball = layer("Ball");
    int off = layer("GameplayNoCollision");
    EXPECT_TRUE(matrix.Collides(footballer, footballer));
    EXPECT_TRUE(matrix.Collides(footballer, ball));
    EXPECT_TRUE(matrix.Collides(stunned, ball));
    EXPECT_TRUE(matrix.Collides(skilling, ball));
    EXPECT_FALSE(matrix.Collides(footballer, stunned));
    EXPECT_FALSE(matrix.Collides(footballer, skilling));
    EXPECT_FALSE(matrix.Collides(ball, ball));
    // The loop includes the layer itself, so two bodies that are both switched off must not meet
    // either.
    for (int other = 0; other < CollisionMatrix::kLayers; ++other) {
        EXPECT_FALSE(matrix.Collides(off, other)) << other;
    }
    for (const char* name : {"HomeFootballer", "AwayFootballer", "Goalkeeper"}) {
        EXPECT_FALSE(matrix.Collides(layer(name), footballer)) << name;
    }
}

TEST_F(PhysicsSettingsTest, AMatrixNamingAnUnknownLayerOrDisagreeingWithItselfIsRefusedByName) {
    LayerNames::Define(8, "Ball");
    LayerNames::Define(9, "GameplayFootballer");
    PhysicsSettings settings;
    // The name lacks one l on purpose. The message must quote it exactly as written, so that the
    // typing error can be found in the asset.
    settings.collisions = {{"Ball", {"GameplayFootbaler"}}};
    try {
        settings.BuildMatrix();
        FAIL() << "an unknown layer was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("\"GameplayFootbaler\""), std::string::npos) << error.what();
    }
    // The second entry exists but is empty, so Ball allows the pair and GameplayFootballer refuses
    // it. An entry left out altogether would not count as a refusal, as the last table shows.
    settings.collisions = {{"Ball", {"GameplayFootballer"}}, {"GameplayFootballer", {}}};
    try {
        settings.BuildMatrix();
        FAIL() << "a one-sided pair was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("GameplayFootballer does not list Ball"), std::string::npos)
            << error.what();
    }
    // Ball's empty entry refuses everything, including layer 0. Layers 0 and 9 have no entry, so
    // neither refuses the other.
    settings.collisions = {{"Ball", {}}};
    CollisionMatrix matrix = settings.BuildMatrix();
    EXPECT_FALSE(matrix.Collides(8, 0));
    EXPECT_TRUE(matrix.Collides(9, 0)) << "a layer without an entry collides with all that allow it";
    EXPECT_FALSE(matrix.Collides(8, 40)) << "outside 0..31";
}

}  // namespace
}  // namespace orvo::test
