// The process's asset manager.
#pragma once
#include "assets/asset_management/i_asset_management_facade.h"

namespace orvo {

class AssetManagementFacade {
public:
    /// Made on first use, lives for the whole process; Deinitialize empties it, nothing replaces it.
    static IAssetManagementFacade& Instance();
};

}  // namespace orvo
