// A scene manager made before any canvas (as the process's own fallback manager is) is destroyed after the
// registers of enabled canvases, event systems and selectables when the process exits, for instance from
// the display library's handler when the X server goes away: its objects still leave their registers safely.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets/selectable.h"

namespace orvo {
namespace {

TEST(UiExitTeardown, ObjectsOfAStaticSceneManagerLeaveTheirRegistersDuringExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: statics made in the order below
    EXPECT_EXIT(
        {
            static SceneManager scenes;  // made first, so destroyed last
            SceneObject& root = *scenes.CreateObject("Canvas").Get();
            root.AddComponent<Canvas>();
            scenes.CreateObject("Events").Get()->AddComponent<UiEventSystem>();
            SceneObject& button = *scenes.CreateObject("Button").Get();
            button.SetParent(&root, false);
            button.AddComponent<Selectable>();
            std::exit(Canvas::AllEnabled().size() == 1 && Selectable::AllSelectables().size() == 1 ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orvo
