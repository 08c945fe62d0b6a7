// The player's graphics setting, which sets only the target frame rate: High 60, Medium 30.
#pragma once
#include <cstdint>
#include <optional>

#include "foundation/prefs/pref.h"
#include "foundation/singletons/mono_singleton.h"

namespace orvo {

enum class GraphicsQualitySettings : std::int32_t { Medium = 0, High = 1 };
ORVO_ENUM(GraphicsQualitySettings, Medium, High)

class GraphicsQualityManager : public MonoSingleton<GraphicsQualityManager> {
public:
    static constexpr const char* _selectedGraphicsQuality = "PlayerPrefs_SelectedGraphicsQuality";

    GraphicsQualitySettings CurrentGraphicQualitySettings() const;
    /// High: no vertical sync, 60 frames per second; Medium: no vertical sync, 30; then stored.
    void ChangeGraphicsQuality(GraphicsQualitySettings value);

protected:
    void Start() override;

private:
    void EnsurePref();

    std::optional<Pref> _prefGraphicsQuality;

    ORVO_TYPE(GraphicsQualityManager, MonoSingleton<GraphicsQualityManager>);
};

}  // namespace orvo
