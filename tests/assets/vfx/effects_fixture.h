// A scene with a PoolManager and an FXManager whose templates come from a small content folder written for
// the test: every key gets a plain burst unless the test writes its own template for it.
#pragma once
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "assets/pool/pool_manager.h"
#include "assets/support/frame_fixture.h"
#include "assets/vfx/fx_manager.h"
#include "assets/vfx/vfx_component.h"
#include "engine/content/content.h"

namespace orvo::testing {

inline std::string BurstTemplate(const std::string& name, bool reuse = false, float lifetime = 0.5f) {
    return fmt::format(R"(name: {}
components:
  - type: VFXComponent
    poolSize: 2
    isReuseObject: {}
    particleSystems: [{{ref: ., component: ParticleSystem}}]
  - type: ParticleSystem
    duration: 0.2
    startLifetime: {}
    lifetimeVariation: 0
    emissionRate: 0
    bursts: [{{time: 0, count: 5}}]
    randomSeed: 7
)",
                       name, reuse ? "true" : "false", lifetime);
}

class EffectsFixture : public FrameFixture {
protected:
    EffectsFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _root = std::filesystem::temp_directory_path() /
                fmt::format("orvo-effects-{}-{}-{}", getpid(), info->test_suite_name(), info->name());
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "templates/effects");
        SceneObject& host = MakeObject("Effects");
        _pools = &host.AddComponent<PoolManager>();
        _fx = &host.AddComponent<FXManager>();
    }
    ~EffectsFixture() override { std::filesystem::remove_all(_root); }

    void WriteTemplate(FXKey key, const std::string& yaml) {
        std::ofstream(_root / "templates/effects" / (FXKeyName(key) + ".yaml")) << yaml;
        _written[key] = true;
    }

    /// Writes the default template for every key not written yet and runs Initialize to its end.
    void Initialize() {
        for (FXKey key : AllFXKeys()) {
            if (!_written[key])
                WriteTemplate(key, BurstTemplate(FXKeyName(key)));
        }
        _content = std::make_unique<Content>(_root);
        _fx->SetTemplateSource(std::make_shared<ContentEffectTemplates>(_content.get()));
        Task<> init = _fx->Initialize();
        ASSERT_TRUE(init.IsCompleted());
        init.Result();
    }

    std::filesystem::path _root;
    std::map<FXKey, bool> _written;
    std::unique_ptr<Content> _content;
    PoolManager* _pools;
    FXManager* _fx;
};

}  // namespace orvo::testing
