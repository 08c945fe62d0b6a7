// A material as content writes it. Equal descriptions share one Material, so that they batch.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/type_info.h"
#include "engine/render/material.h"

namespace orvo {

struct MaterialDescription {
    /// A registered shader ("Orvo/Lit"), or a content path "shaders/grass" read from <path>.vert/.frag.
    std::string shader = "Orvo/Lit";
    Color color = Color::White();
    /// A picture in the content folder ("textures/ball.png"); empty for none.
    std::string texture;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, glm::vec4> vectors;
    std::vector<std::string> keywords;

    /// The shared material of this description. Throws ShaderError or ImageError naming what is missing.
    std::shared_ptr<Material> Build() const;
    /// Forgets the shared materials (tests, content reloads).
    static void ClearCache();

    ORVO_STRUCT(MaterialDescription)
};

}  // namespace orvo
