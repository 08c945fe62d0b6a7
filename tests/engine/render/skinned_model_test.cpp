/*
 * Checks the skinned figure from file to picture. The first tests load it, sample a clip into a
 * pose and turn that into joint transforms; another feeds altered bytes to the reader and expects
 * a named error. The last draws one pose twice, skinned by the shader and skinned on the
 * processor, and compares the images. Small numerical differences are allowed for by a tolerance
 * per channel and a limit on the number of differing pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/components/skinned_mesh_renderer.h"
#include "engine/render/material_description.h"
#include "engine/render/skinned_model.h"
#include "gl_context.h"

namespace orvo {
namespace {

using testing::GraphicsTest;

// Relative to the content root: SkinnedModel::Load takes it as it stands, while reading the raw
// text goes through ContentPath.
const char* const kFigure = "figures/Figure.gltf";

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string and no
// error, so the caller has to check for that.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::filesystem::path ContentPath(const char* relative) {
    const char* root = std::getenv("ORVO_CONTENT");
    return std::filesystem::path(root ? root : "content") / relative;
}

TEST(SkinnedModelTest, TheShippedFigureHasItsSkeletonClipsAndBudget) {
    auto model = SkinnedModel::Load(kFigure);
    ASSERT_TRUE(model->mesh->HasSkin());
    EXPECT_TRUE(model->mesh->Validate().empty());
    EXPECT_EQ(model->skeleton->JointCount(), 17u);
    // The range guards both ends: too few triangles would mean lost detail, too many would break
    // the budget.
    EXPECT_GE(model->mesh->TriangleCount(), 800u);
    EXPECT_LE(model->mesh->TriangleCount(), 1200u);
    for (const char* clip : {"Idle", "Jog", "Sprint", "Dribble", "Pass", "Shot", "SlideTackle", "Stunned", "Fall",
                             "GetUp", "KeeperReady", "DiveLeft", "DiveRight", "Catch", "Parry", "CelebrateJump",
                             "CelebratePlane", "CelebrateKneeSlide", "CelebrateDance"}) {
        const SkeletalClip* found = model->FindClip(clip);
        ASSERT_NE(found, nullptr) << clip;
        EXPECT_GT(found->duration, 0.1f) << clip;
    }
    // Read into the engine's left-handed space: the figure faces +z with its left hand towards -x.
    const Skeleton& skeleton = *model->skeleton;
    EXPECT_LT(skeleton.Joints()[static_cast<std::size_t>(skeleton.FindJoint("UpperArm.L"))].rest.translation.x, 0);
    EXPECT_EQ(SkinnedModel::Load(kFigure), model) << "read once and shared";
}

TEST(SkinnedModelTest, ADiveLeftGoesToTheFiguresLeft) {
    auto model = SkinnedModel::Load(kFigure);
    Pose pose = RestPose(*model->skeleton);
    const SkeletalClip& dive = *model->FindClip("DiveLeft");
    // Half way through the clip the dive is at full stretch. The pose starts as the rest pose,
    // which gives Sample a complete set of joints to write into.
    dive.Sample(dive.duration * 0.5f, pose);
    std::vector<glm::mat4> world;
    ModelSpaceTransforms(*model->skeleton, pose, world);
    // Column 3 of a glm matrix holds the translation, here the head's position in model space.
    // Left is -x, so a mirrored import would put the head at positive x and fail.
    const glm::vec3 head = glm::vec3(world[static_cast<std::size_t>(model->skeleton->FindJoint("Head"))][3]);
    EXPECT_LT(head.x, -0.6f);
    EXPECT_LT(head.y, 1.2f) << "stretched out, not standing";
}

TEST(SkinnedModelTest, RefusesPathsOutsideTheContentAndBrokenFiles) {
    // The paths climb out of the content, start at the file system's root, contain a dot segment
    // or have the wrong extension. They must be refused even where they would lead to a real file.
    for (const char* path : {"../figures/Figure.gltf", "/etc/Figure.gltf", "figures/./Figure.gltf",
                             "figures/Figure.txt", ""})
        EXPECT_THROW(SkinnedModel::Load(path), ModelError) << path;
    const std::string figure = ReadText(ContentPath(kFigure));
    ASSERT_FALSE(figure.empty());
    // One input for the reader, with the text its error message must contain. The message is
    // checked too, so that a case cannot pass by failing for a different reason.
    struct Case {
        std::string bytes;
        ModelLimits limits;
        const char* says;
    };
    ModelLimits fewJoints;
    // The figure has 17 joints, so a limit of 4 refuses a file that is otherwise valid.
    fewJoints.joints = 4;
    ModelLimits small;
    small.fileBytes = 1000;
    std::string external = figure;
    // The 7 skips the characters of "uri":" and leaves the index at the value's first character;
    // the replacement then runs up to the closing quote. The search expects no space after the
    // colon.
    const std::size_t uri = external.find("\"uri\":\"") + 7;
    external.replace(uri, external.find('"', uri) - uri, "../outside.bin");
    std::string pastTheEnd = figure;
    // Searching from bufferViews onwards changes the length of a view and not that of a buffer.
    // The 13 skips "byteLength": and the number ends at the next comma or brace.
    const std::size_t length = pastTheEnd.find("\"byteLength\":", pastTheEnd.find("\"bufferViews\"")) + 13;
    pastTheEnd.replace(length, pastTheEnd.find_first_of(",}", length) - length, "99999999");
    for (const Case& c : {Case{"{ not json", {}, "Figure"}, Case{figure, fewJoints, "joints"},
                          Case{figure, small, "bytes"}, Case{external, {}, "Figure"},
                          Case{pastTheEnd, {}, "Figure"}}) {
        // A plain EXPECT_THROW would not give access to the message. Reaching ADD_FAILURE means
        // the bad input was accepted.
        try {
            SkinnedModel::Read(c.bytes, "Figure", c.limits);
            ADD_FAILURE() << "read although " << c.says;
        } catch (const ModelError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

// The rotation applies first and the translation second, which leaves the camera at (0, 1, 2.5)
// facing -z. In the opposite order the half turn would swing it round to z = -2.5.
CameraView FrontCamera(std::shared_ptr<RenderTexture> target) {
    CameraView camera;
    camera.target = std::move(target);
    // In front of the figure, looking back at it along -z from two and a half metres.
    camera.cameraToWorld = glm::translate(glm::mat4(1), {0, 1, 2.5f}) *
                           glm::rotate(glm::mat4(1), glm::radians(180.0f), glm::vec3(0, 1, 0));
    return camera;
}

// Counts pixels, not channels: the first channel that is off by more than the tolerance counts the
// pixel and ends the loop. With a tolerance of 12, a difference of 12 still passes and 13 does
// not. Both images must have the same size, since the loops follow the first one.
int DifferentPixels(const Image& a, const Image& b, int tolerance) {
    int different = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            std::uint32_t p = a.GetPixel(x, y).ToRgba8(), q = b.GetPixel(x, y).ToRgba8();
            // Shifts of 0, 8 and 16 compare the three low bytes; the top byte is left out.
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > tolerance) {
                    ++different;
                    break;
                }
        }
    return different;
}

TEST_F(GraphicsTest, TheSkinnedShaderPosesAsTheProcessorDoes) {
    auto model = SkinnedModel::Load(kFigure);
    MaterialDescription description;
    description.shader = "shaders/figure";
    auto material = description.Build();
    material->SetColor("_ShirtColor", Color(0.9f, 0.2f, 0.2f));
    material->SetColor("_SkinColor", Color(0.9f, 0.7f, 0.5f));
    material->SetFloat("_HairStyle", 1);
    Pose pose = RestPose(*model->skeleton);
    model->FindClip("CelebrateJump")->Sample(0.25f, pose);
    std::vector<glm::mat4> matrices;
    SkinningMatrices(*model->skeleton, pose, matrices);

    auto draw = [&](const Mesh& mesh, const std::vector<glm::mat4>& joints) {
        auto target = std::make_shared<RenderTexture>(96, 96);
        DrawItem item{&mesh, material.get(), nullptr, glm::mat4(1), 0, 0};
        // The item holds a bare pointer into the caller's vector, which therefore has to live
        // until Render returns.
        item.joints = joints.data();
        item.jointCount = static_cast<int>(joints.size());
        device->Render(FrontCamera(target), {&item, 1}, RenderSettings{}, nullptr);
        return device->ReadPixels(target.get());
    };
    Image onTheCard = draw(*model->mesh, matrices);
    EXPECT_EQ(device->Stats().skinnedDraws, 1u);

    // A fresh mesh, not a copy: a copied mesh shares its original's GL buffers.
    Mesh moved("Moved");
    std::vector<glm::vec3> positions, normals;
    SkinOnProcessor(model->mesh->Positions(), &model->mesh->Normals(),
                    {&model->mesh->Joints(), &model->mesh->Weights()}, matrices, positions, &normals);
    moved.SetPositions(positions);
    moved.SetNormals(normals);
    // Posing changes positions and normals only, so the remaining vertex data and the indices are
    // taken over as they are.
    moved.SetUvs(model->mesh->Uvs());
    moved.SetColors(model->mesh->Colors());
    moved.SetIndices(model->mesh->Indices());
    // The vertices are already posed, so identity matrices are passed to keep the pose from being
    // applied a second time.
    Image onTheProcessor = draw(moved, std::vector<glm::mat4>(matrices.size(), glm::mat4(1)));
    Image atRest = draw(*model->mesh, std::vector<glm::mat4>(matrices.size(), glm::mat4(1)));

    // Of 9216 pixels fewer than 30 may differ, which leaves room for rounding along edges. The
    // check below is its counterpart: without it, two pictures that both ignored the pose would
    // also agree.
    EXPECT_LT(DifferentPixels(onTheCard, onTheProcessor, 12), 30);
    EXPECT_GT(DifferentPixels(onTheCard, atRest, 12), 150) << "the pose shows";
    EXPECT_EQ(device->TakeErrors(), "");
}

}  // namespace
}  // namespace orvo
