// The process's own scene manager when the process exits from inside a frame (the display library's handler
// calls exit() when the X server goes away): its live scenes are not torn down after the statics their
// behaviours use, so no behaviour reaches a destroyed one.
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

/// Keeps itself in a process-wide list while enabled, as the engine's registers of cameras or canvases do.
class ListedWhileEnabled : public Behaviour {
public:
    static std::vector<ListedWhileEnabled*>& List() {
        static std::vector<ListedWhileEnabled*> list;  // made after the scene manager: destroyed before it
        return list;
    }
    void OnEnable() override { List().push_back(this); }
    void OnDisable() override { std::erase(List(), this); }
    ORVO_TYPE(ListedWhileEnabled, Behaviour);
};
ORVO_REGISTER(ListedWhileEnabled) {}

namespace {

TEST(SceneExitTeardown, TheProcesssOwnSceneManagerLeavesItsScenesStandingDuringExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: statics made in the order below
    EXPECT_EXIT(
        {
            SceneManager::SetMain(nullptr);
            SceneManager& scenes = SceneManager::Main();
            scenes.CreateObject("Listed").Get()->AddComponent<ListedWhileEnabled>();
            std::exit(ListedWhileEnabled::List().size() == 1 ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orvo
