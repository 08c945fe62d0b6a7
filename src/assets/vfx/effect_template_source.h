// Where the effects manager loads its effect templates from: one load and one unload per key.
#pragma once
#include <memory>
#include <string>

#include "engine/core/task.h"

namespace orvo {

class Content;
class SceneObject;

class IEffectTemplateSource {
public:
    virtual ~IEffectTemplateSource() = default;
    /// The template, or null when there is none of that key.
    virtual Task<std::shared_ptr<SceneObject>> LoadAsset(std::string key) = 0;
    /// Gives back one use of the key.
    virtual void UnloadAsset(const std::string& key) = 0;
};

/// Templates read from content: the key "GoalExplosion_Dust" is "templates/effects/GoalExplosion_Dust".
class ContentEffectTemplates : public IEffectTemplateSource {
public:
    static constexpr const char* kFolder = "templates/effects/";
    /// From `content`, or the main content when null. Not owned.
    explicit ContentEffectTemplates(Content* content = nullptr) : _content(content) {}
    Task<std::shared_ptr<SceneObject>> LoadAsset(std::string key) override;
    void UnloadAsset(const std::string& key) override {}

private:
    Content* _content;
};

}  // namespace orvo
