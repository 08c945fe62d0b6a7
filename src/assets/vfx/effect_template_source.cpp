/*
 * Looks effect templates up in content by folder and key, and finishes without waiting for
 * anything.
 */
#include "assets/vfx/effect_template_source.h"

#include "engine/content/content.h"
#include "engine/scene/scene_object.h"

namespace orvo {

Task<std::shared_ptr<SceneObject>> ContentEffectTemplates::LoadAsset(std::string key) {
    co_return (_content != nullptr ? *_content : Content::Main()).Prototype(kFolder + key);
}

}  // namespace orvo
