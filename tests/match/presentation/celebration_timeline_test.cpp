// The celebration's timeline: clips begin and end by the play head, on every kind of track.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/content/content.h"
#include "engine/render/rig/virtual_camera.h"
#include "match/presentation/celebration/celebration_timeline.h"
#include "match/presentation/scene_fixture.h"

namespace orvo::presentationtest {
namespace {

class TimelineTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A folder of this process's own: ctest runs the tests in processes of their own, several at once.
        root = std::filesystem::temp_directory_path() / ("orvo-timeline-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "templates");
        std::ofstream(root / "templates/Spark.yaml") << "name: Spark\n";
        content = std::make_unique<Content>(root);
        Content::SetMain(content.get());
        celebration = &Object("Celebration");
        celebration->SetActive(false);
        closeUp = &Object("CloseUp", celebration);
        closeUp->AddComponent<VirtualCamera>();
        closeUp->SetActive(false);
        timeline = &celebration->AddComponent<CelebrationTimeline>();
        timeline->tracks = {
            {TimelineTrackKind::Animation, {{0, 1.5f, "Celebrate"}, {1.5f, 1.5f, "Celebrate"}}},
            {TimelineTrackKind::Camera, {{1.0f, 1.0f, "", Ref<SceneObject>(closeUp)}}},
            {TimelineTrackKind::Effect, {{0.5f, 1.0f, "templates/Spark"}, {0.5f, 1.0f, "templates/Missing"}}},
        };
        stopped = timeline->Stopped.Subscribe([this] { ++stops; });
    }
    void TearDown() override {
        stopped.Dispose();
        SceneTest::TearDown();
        Content::SetMain(nullptr);
        content.reset();
        std::filesystem::remove_all(root);
    }
    SceneObject* Spark() const { return celebration->FindChild("Spark(Clone)"); }

    std::filesystem::path root;
    std::unique_ptr<Content> content;
    SceneObject* celebration = nullptr;
    SceneObject* closeUp = nullptr;
    CelebrationTimeline* timeline = nullptr;
    Disposable stopped;
    int stops = 0;
};

TEST_F(TimelineTest, EachTrackKindRunsItsClipsBetweenStartAndEnd) {
    EXPECT_FLOAT_EQ(timeline->Length(), 3);  // no duration set: the end of the last clip
    celebration->SetActive(true);            // the timeline plays from activation
    ASSERT_TRUE(timeline->IsPlaying());
    struct Step {
        float advance;
        bool cameraOn, sparkThere;
    };
    const Step steps[] = {
        {0.4f, false, false}, {0.2f, false, true},  // 0.6 s: the effect's copy stands under the timeline
        {0.5f, true, true},                          // 1.1 s: the close-up is live
        {0.5f, true, false},                         // 1.6 s: the effect's clip has ended
        {0.5f, false, false},                        // 2.1 s: and the camera's
    };
    for (const Step& step : steps) {
        timeline->Advance(step.advance);
        manager.FlushDestroyed();
        SCOPED_TRACE(timeline->Time());
        EXPECT_EQ(closeUp->IsActiveSelf(), step.cameraOn);
        EXPECT_EQ(Spark() != nullptr, step.sparkThere);
    }
    timeline->Advance(1.0f);
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_EQ(stops, 1);
    timeline->Advance(1.0f);
    timeline->Stop();
    EXPECT_EQ(stops, 1);  // raised once per play
}

TEST_F(TimelineTest, StoppingOrPuttingAwayMidPlayEndsWhatRuns) {
    celebration->SetActive(true);
    timeline->Advance(1.2f);
    ASSERT_TRUE(closeUp->IsActiveSelf());
    ASSERT_NE(Spark(), nullptr);
    celebration->SetActive(false);  // cleaned up by the match before the end
    manager.FlushDestroyed();
    EXPECT_FALSE(closeUp->IsActiveSelf());
    EXPECT_EQ(Spark(), nullptr);
    EXPECT_EQ(stops, 1);
    celebration->SetActive(true);  // the next goal plays it from the start
    EXPECT_FLOAT_EQ(timeline->Time(), 0);
    timeline->Advance(1.0f);
    EXPECT_TRUE(closeUp->IsActiveSelf());
    // A clip leapt over within one step still begins and ends: nothing is left on.
    timeline->Advance(5.0f);
    manager.FlushDestroyed();
    EXPECT_FALSE(closeUp->IsActiveSelf());
    EXPECT_EQ(Spark(), nullptr);
    EXPECT_EQ(stops, 2);
}

}  // namespace
}  // namespace orvo::presentationtest
