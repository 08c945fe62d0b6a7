// Draws one mesh with one material at its object's transform.
#pragma once
#include <memory>
#include <string>

#include "engine/render/components/renderer.h"
#include "engine/render/material_description.h"

namespace orvo {

class MeshRenderer : public Renderer {
public:
    /// The mesh drawn; made from the authored shape on first use when none was set.
    const std::shared_ptr<Mesh>& GetMesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) { _meshObject = std::move(mesh); }

    /// The material shared with every renderer of the same description.
    const std::shared_ptr<Material>& SharedMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    /// This renderer's own copy of its material, made on first use; changing it touches no other renderer.
    const std::shared_ptr<Material>& GetMaterial();

    void CollectDrawItems(std::vector<DrawItem>& items) override;

    /// Builds a shape by name: "Box", "Sphere", "Plane", "Cylinder", "Quad", "Ring", "Arrow", with `size`
    /// its extent (a sphere's and cylinder's diameter in x; a plane's x and z; a ring's outer diameter in x
    /// and inner in z; an arrow's width in x and length in z). Throws std::invalid_argument for others.
    static std::shared_ptr<Mesh> MakeShape(const std::string& shape, glm::vec3 size);

private:
    std::string _shape = "Box";
    glm::vec3 _size{1};
    MaterialDescription _materialDescription;

    std::shared_ptr<Mesh> _meshObject;
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    bool _reportedError = false;

    ORVO_TYPE(MeshRenderer, Renderer);
};

}  // namespace orvo
