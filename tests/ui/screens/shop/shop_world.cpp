#include "shop_world.h"

namespace orvo::test {
ORVO_REGISTER(ShopStandInPanel) { type.Field("name", &ShopStandInPanel::name); }
}  // namespace orvo::test
