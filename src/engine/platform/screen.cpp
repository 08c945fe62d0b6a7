/*
 * Keeps one size for the whole program; SetSize stores a changed value before raising the event,
 * so listeners already read the new size.
 */
#include "engine/platform/screen.h"

namespace orvo::Screen {
namespace {

glm::ivec2 g_size{0, 0};

}  // namespace

glm::ivec2 Size() {
    return g_size;
}
int Width() {
    return g_size.x;
}
int Height() {
    return g_size.y;
}

void SetSize(glm::ivec2 size) {
    if (size == g_size) {
        return;
    }
    g_size = size;
    SizeChanged().Invoke(size.x, size.y);
}

Event<int, int>& SizeChanged() {
    static Event<int, int> event;
    return event;
}

}  // namespace orvo::Screen
