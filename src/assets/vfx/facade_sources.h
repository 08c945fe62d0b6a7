// The effects manager's and the warm-up's loads through the asset facade: by key, one use per load.
#pragma once
#include "assets/asset_management/i_asset_management_facade.h"
#include "assets/vfx/effect_template_source.h"
#include "assets/vfx/vfx_warmup_runner.h"

namespace orvo {

class FacadeEffectTemplates : public IEffectTemplateSource {
public:
    explicit FacadeEffectTemplates(IAssetManagementFacade& facade) : _facade(facade) {}
    Task<std::shared_ptr<SceneObject>> LoadAsset(std::string key) override;
    void UnloadAsset(const std::string& key) override;

private:
    IAssetManagementFacade& _facade;
};

class FacadeWarmupAssets : public IWarmupAssets {
public:
    explicit FacadeWarmupAssets(IAssetManagementFacade& facade) : _facade(facade) {}
    Task<std::vector<std::string>> LoadResourceLocations(std::string label) override;
    Task<std::shared_ptr<SceneObject>> LoadAsset(std::string key) override;
    void UnloadAsset(const std::string& key) override;

private:
    IAssetManagementFacade& _facade;
};

}  // namespace orvo
