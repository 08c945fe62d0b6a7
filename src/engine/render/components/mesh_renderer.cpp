/*
 * Builds a mesh and a material on first need from the authored shape and description, then offers
 * them as one draw item. A build that throws is caught and logged with the object's path, and the
 * renderer draws nothing while either part is null. Since the failed part stays null, the next
 * call tries again.
 */
#include "engine/render/components/mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(MeshRenderer) {
    type.Field("shape", &MeshRenderer::_shape)
        .Field("size", &MeshRenderer::_size)
        .Field("material", &MeshRenderer::_materialDescription);
}

// Round shapes take radii, so the diameters in size are halved: a Ring with x 4 and z 3 gets inner
// radius 1.5 and outer radius 2. Code calling this directly must handle the throw; GetMesh()
// catches it.
std::shared_ptr<Mesh> MeshRenderer::MakeShape(const std::string& shape, glm::vec3 size) {
    if (shape == "Box")
        return Meshes::Box(size);
    if (shape == "Sphere")
        return Meshes::Sphere(size.x * 0.5f, 32, 20);
    if (shape == "Plane")
        return Meshes::Plane({size.x, size.z}, 8);
    if (shape == "Cylinder")
        return Meshes::Cylinder(size.x * 0.5f, size.y, 32);
    if (shape == "Quad")
        return Meshes::Quad({size.x, size.y});
    if (shape == "Ring")
        return Meshes::Ring(size.z * 0.5f, size.x * 0.5f);
    if (shape == "Arrow")
        return Meshes::Arrow(size.x, size.z);
    throw std::invalid_argument(
        fmt::format("Unknown shape \"{}\": use Box, Sphere, Plane, Cylinder, Quad, Ring or Arrow", shape));
}

const std::shared_ptr<Mesh>& MeshRenderer::GetMesh() {
    if (!_meshObject) {
        // The function returns a reference, so the null result needs an object that outlives the
        // call.
        static const std::shared_ptr<Mesh> none;
        try {
            _meshObject = MakeShape(_shape, _size);
        } catch (const std::exception& error) {
            // Drawing calls this every frame, so the flag keeps a lasting failure from filling the
            // log.
            if (!_reportedError)
                Log::Error("render", "{}: {}", GetSceneObject().Path(), error.what());
            _reportedError = true;
            return none;
        }
    }
    return _meshObject;
}

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() {
    if (!_material) {
        try {
            _material = _materialDescription.Build();
        } catch (const std::exception& error) {
            if (!_reportedError)
                Log::Error("render", "{}: {}", GetSceneObject().Path(), error.what());
            _reportedError = true;
        }
    }
    return _material;
}

// The clone replaces _material, so SharedMaterial() and drawing use it from then on. If no
// material could be built, ownership isn't marked and a later call can still clone.
const std::shared_ptr<Material>& MeshRenderer::GetMaterial() {
    if (!_ownsMaterial && SharedMaterial()) {
        _material = _material->Clone();
        _ownsMaterial = true;
    }
    return _material;
}

void MeshRenderer::CollectDrawItems(std::vector<DrawItem>& items) {
    const auto& mesh = GetMesh();
    // Uses SharedMaterial() because GetMaterial() would give every drawn renderer its own copy.
    // The item holds raw pointers, so this renderer must keep both objects alive until the frame
    // is drawn.
    const auto& material = SharedMaterial();
    if (!mesh || !material)
        return;
    items.push_back({mesh.get(), material.get(), BlockOrNull(), GetTransform().LocalToWorldMatrix(),
                     GetSceneObject().Layer(), _sortingOrder});
}

}  // namespace orvo
