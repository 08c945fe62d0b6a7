/*
 * Hands out one function-local static AssetManager, constructed once even under concurrent first
 * calls.
 */
#include "assets/asset_management/asset_management_facade.h"

#include "assets/asset_management/asset_manager.h"

namespace orvo {

IAssetManagementFacade& AssetManagementFacade::Instance() {
    static AssetManager instance;
    return instance;
}

}  // namespace orvo
