/*
 * Registers five cell types without fields of their own; their constructors choose the
 * customisation kind.
 */
#include "ui/screens/customisation/items/owned_bench_items.h"

namespace orvo {

ORVO_REGISTER(UIPitchItem) {}
ORVO_REGISTER(UIGoalExplosionLoopScrollItem) {}
ORVO_REGISTER(UIGoalCelebrationLoopScrollItem) {}
ORVO_REGISTER(UICharacterSkinLoopScrollItem) {}
ORVO_REGISTER(UICharacterShoesLoopScrollItem) {}

}  // namespace orvo
