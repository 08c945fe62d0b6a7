/*
 * Draws the whole crowd as one mesh animated from a texture. BakeCrowd poses flat quads for each
 * clip and frame and stores their corners as colours; Rebuild gives each spectator a set of
 * vertices holding its seat, facing, vertex number, clip and phase. CollectDrawItems starts it
 * all: it asks the source on its object for the groups, rebuilds when something changed, sets the
 * material values and queues one item. Mesh and bake must match, since the mesh's clip and vertex
 * numbers refer to the bake's layout.
 */
#include "match/presentation/stadium/crowd_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/quality/quality_settings.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(CrowdRenderer) {
    type.Field("material", &CrowdRenderer::material);
}

namespace {

// The order carries meaning: the lowest tier keeps the first two parts, so the arms must stay
// last. A vertex's part is its number divided by 4.
enum Part { Torso, Head, LeftArm, RightArm, kParts };

/// The look's build: height and width against a standard adult's.
glm::vec2 Build(CrowdCategory look) {
    switch (look) {
        case CrowdCategory::Child_Boy:
        case CrowdCategory::Child_Cap:
        case CrowdCategory::Child_Girl:
            return {0.72f, 0.85f};
        case CrowdCategory::Large_Hoody:
        case CrowdCategory::Large_Tshirt:
            return {1.02f, 1.3f};
        case CrowdCategory::Female_Leggings:
        case CrowdCategory::Female_PedalPushers:
        case CrowdCategory::Female_Shorts:
        case CrowdCategory::Female_Skirt:
            return {0.95f, 0.88f};
        default:
            return {1.0f, 1.0f};
    }
}

/// A quad as four corners, counter-clockwise from the bottom left seen from the front (the pitch).
using Quad = std::array<glm::vec3, 4>;

Quad Rect(glm::vec2 bottomLeft, glm::vec2 topRight, float z = 0) {
    return {glm::vec3(bottomLeft.x, bottomLeft.y, z), glm::vec3(topRight.x, bottomLeft.y, z),
            glm::vec3(topRight.x, topRight.y, z), glm::vec3(bottomLeft.x, topRight.y, z)};
}

/// An arm from the shoulder towards the hand, 0.1 m wide.
Quad Limb(glm::vec2 shoulder, glm::vec2 hand, float z) {
    glm::vec2 along = hand - shoulder;
    // The lower bound avoids a division by zero when hand and shoulder coincide. `side` is
    // perpendicular to the arm and 0.05 long, half the width.
    const float length = std::max(glm::length(along), 1e-4f);
    glm::vec2 side = glm::vec2(-along.y, along.x) / length * 0.05f;
    return {glm::vec3(shoulder - side, z), glm::vec3(shoulder + side, z), glm::vec3(hand + side, z),
            glm::vec3(hand - side, z)};
}

/// The spectator's parts in the motion at phase p (0..1), in the seat's frame: x right, y up, z to the pitch.
std::array<Quad, kParts> Pose(CrowdCategory look, CrowdMotion motion, float p) {
    const glm::vec2 build = Build(look);
    const float tau = glm::two_pi<float>();
    // The sines run through whole cycles as p goes from 0 to 1, so the last frame leads back into
    // the first without a jump.
    float sway = 0.02f * std::sin(tau * p), lift = 0, lean = 0, headDrop = 0;
    // `w` is half the torso's width: 0.21 for the standard build, and 0.85 * 0.21 = 0.1785 for a
    // child.
    const float h = build.x, w = build.y * 0.21f;
    glm::vec2 handL(-w - 0.05f, 0.3f * h), handR(w + 0.05f, 0.3f * h);
    switch (motion) {
        case CrowdMotion::Idle:
            // The hands get the sway here and again through x below, so they swing twice as far as
            // the torso.
            handL.x += sway;
            handR.x += sway;
            break;
        case CrowdMotion::Celebrate: {
            // Two sine cycles made positive give four hops a loop, the first reaching 0.22 at p =
            // 1/8.
            lift = 0.22f * std::abs(std::sin(tau * 2 * p));
            const float wave = 0.08f * std::sin(tau * 4 * p);
            handL = glm::vec2(-w - 0.12f + wave, 1.25f * h + lift);
            handR = glm::vec2(w + 0.12f + wave, 1.25f * h + lift);
            sway *= 3;
            break;
        }
        case CrowdMotion::Concede:
            headDrop = 0.07f * h;
            lean = 0.06f;
            handL = glm::vec2(-0.06f, 0.98f * h - headDrop);  // hands on the head
            handR = glm::vec2(0.06f, 0.98f * h - headDrop);
            sway *= 0.3f;
            break;
    }
    const float x = sway;
    std::array<Quad, kParts> parts;
    parts[Torso] = Rect({x - w, lift}, {x + w, 0.72f * h + lift}, lean * 0.5f);
    parts[Head] = Rect({x - 0.12f, 0.75f * h + lift - headDrop}, {x + 0.12f, 0.99f * h + lift - headDrop},
                       lean + 0.01f);
    // The shoulders sit 0.04 inside the torso's edges and a little below its top (0.66 against
    // 0.72 of the height), so the arms overlap the body without a gap.
    const glm::vec2 shoulderL(x - w + 0.04f, 0.66f * h + lift), shoulderR(x + w - 0.04f, 0.66f * h + lift);
    parts[LeftArm] = Limb(shoulderL, handL + glm::vec2(x, 0), 0.04f);
    parts[RightArm] = Limb(shoulderR, handR + glm::vec2(x, 0), 0.04f);
    return parts;
}

int PartsAt(int qualityLevel) {
    return qualityLevel <= 0 ? 2 : kParts;  // the lowest tier leaves the arms out
}

Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1);
}

// Mixes the bits of a spectator's number into a repeatable value, so a rebuild in the same order
// gives everyone the same clothes. 0 would map to 0.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    return x ^ (x >> 16);
}

}  // namespace

// Compares addresses, not contents. A clip that was not baked falls back to index 0, the first
// clip.
int CrowdBake::ClipIndex(const CrowdAnimationData* clip) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i] == clip)
            return static_cast<int>(i);
    return 0;
}

// Two triangles a quad: 8 for a full spectator, 4 on the lowest tier.
int SpectatorTriangles(int qualityLevel) {
    return PartsAt(qualityLevel) * 2;
}

// The texture has a column for each vertex and a row for each frame of each clip. Three clips of
// 60 frames with all four parts give 16 columns and 180 rows, and frame f of clip c is row c * 60
// + f.
CrowdBake BakeCrowd(const std::vector<const CrowdAnimationData*>& clips, int qualityLevel) {
    CrowdBake bake;
    bake.clips = clips;
    const int parts = PartsAt(qualityLevel);
    bake.vertexCount = parts * 4;
    for (int part = 0; part < parts; ++part)
        for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u})  // clockwise seen from the pitch: the engine's fronts
            bake.indices.push_back(static_cast<std::uint32_t>(part * 4) + i);
    bake.totalFrames = 1;
    for (const CrowdAnimationData* clip : clips) {
        // All clips get as many rows as the longest, so a row follows from the clip number alone.
        // A clip of 30 frames beside one of 60 is simply posed at 60 phases. The clamp bounds the
        // texture's height for each clip.
        bake.totalFrames = std::max(bake.totalFrames, std::clamp(clip->totalFrames, 1, 240));
        bake.frameRate = std::max(clip->frameRate, 1);
    }
    // At least one row, so an empty clip list still makes a texture of valid size.
    const int rows = std::max<int>(1, static_cast<int>(clips.size()) * bake.totalFrames);
    std::vector<glm::vec3> offsets(static_cast<std::size_t>(rows * bake.vertexCount), glm::vec3(0));
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (std::size_t c = 0; c < clips.size(); ++c) {
        for (int f = 0; f < bake.totalFrames; ++f) {
            // Dividing by the frame count stops short of phase 1, which would repeat phase 0:
            // frame 59 of 60 is posed at 0.983.
            const auto pose = Pose(clips[c]->category, clips[c]->motion, static_cast<float>(f) / bake.totalFrames);
            for (int part = 0; part < parts; ++part)
                for (int corner = 0; corner < 4; ++corner) {
                    const glm::vec3 v = pose[static_cast<std::size_t>(part)][static_cast<std::size_t>(corner)];
                    offsets[(c * bake.totalFrames + f) * bake.vertexCount + part * 4 + corner] = v;
                    lo = glm::min(lo, v);
                    hi = glm::max(hi, v);
                }
        }
    }
    // With no clips the bounds would still be inverted from their starting values.
    if (clips.empty())
        lo = hi = glm::vec3(0);
    bake.posMin = lo;
    // The minimum keeps the division below defined on an axis where all corners agree.
    bake.posSize = glm::max(hi - lo, glm::vec3(1e-3f));
    bake.positions = std::make_shared<Texture2D>(bake.vertexCount, rows);
    // Neighbouring texels belong to other vertices or frames, so filtering between them would
    // blend unrelated positions.
    bake.positions->filterMode = FilterMode::Point;
    auto& pixels = bake.positions->Pixels();
    for (int row = 0; row < rows; ++row)
        for (int v = 0; v < bake.vertexCount; ++v) {
            // Scales each corner to 0..1 within the bounds; posMin + n * posSize gets it back,
            // which is why both go to the material.
            const glm::vec3 n = (offsets[static_cast<std::size_t>(row * bake.vertexCount + v)] - lo) / bake.posSize;
            // Stored top row first; the shader's row 0 is the bottom one.
            const std::size_t at = (static_cast<std::size_t>(rows - 1 - row) * bake.vertexCount + v) * 4;
            // Eight bits an axis give steps of posSize / 255: about 6 mm over an extent of 1.5 m.
            for (int k = 0; k < 3; ++k)
                pixels[at + k] = static_cast<std::uint8_t>(std::lround(std::clamp(n[k], 0.0f, 1.0f) * 255));
            pixels[at + 3] = 255;
        }
    bake.positions->Apply();
    return bake;
}

void CrowdRenderer::Rebuild(const ICrowdSource& source) {
    const int level = QualitySettings::CurrentLevel();
    const std::vector<const CrowdAnimationData*> clips = source.CrowdClips();
    // The bake is kept while the tier and the clip addresses stay the same, so a mere change of
    // clip or phase rebuilds just the mesh.
    if (level != _builtLevel || _bake.clips != clips)
        _bake = BakeCrowd(clips, level);
    static const Color kSkins[] = {Color(0.96f, 0.8f, 0.66f), Color(0.85f, 0.64f, 0.48f), Color(0.66f, 0.46f, 0.32f),
                                   Color(0.45f, 0.3f, 0.2f), Color(0.3f, 0.2f, 0.13f)};
    static const Color kNeutral[] = {Color(0.95f, 0.95f, 0.95f), Color(0.2f, 0.22f, 0.28f), Color(0.6f, 0.6f, 0.62f)};
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    std::uint32_t seat = 0;
    for (const ICrowdSource::Group& group : _groups) {
        if (group.agents == nullptr)
            continue;
        for (const Ref<CrowdAgent>& handle : *group.agents) {
            const CrowdAgent* agent = handle.Get();
            if (agent == nullptr || agent->Clip() == nullptr)
                continue;
            const std::uint32_t hash = Hash(++seat);
            // Of ten hash values, 0 to 5 wear the primary colour, lightened by 0, 8, 16 or 24
            // percent, 6 and 7 the secondary, and 8 and 9 a neutral. Shade, neutral and skin come
            // from other bits, so they vary separately from this choice.
            const Color shirt = group.plain          ? group.primary
                                : hash % 10 < 6      ? Mix(group.primary, Color::White(), (hash >> 8) % 4 * 0.08f)
                                : hash % 10 < 8      ? group.secondary
                                                     : kNeutral[(hash >> 12) % 3];
            const Color skin = group.plain ? group.primary : kSkins[(hash >> 16) % 5];
            const glm::vec3 base = agent->GetTransform().Position();
            const glm::vec3 forward = agent->GetTransform().Rotation() * glm::vec3(0, 0, 1);
            const float clip = static_cast<float>(_bake.ClipIndex(agent->Clip()));
            const float length = std::max(agent->Clip()->Length(), 1e-3f);
            // The phase must stay below 1 because it is added to the clip number: clip 2 at 1.5 s
            // of 2 s becomes 2.75, while a full 1 would read as the next clip. The clamp matters
            // when an agent keeps an offset from a longer clip, such as 1.5 s in a clip of 1 s.
            const float phase = std::clamp(agent->TimeOffset() / length, 0.0f, 0.999f);
            const auto first = static_cast<std::uint32_t>(positions.size());
            for (int v = 0; v < _bake.vertexCount; ++v) {
                // All of a spectator's vertices share its position; the corner offsets are in the
                // texture, addressed by the vertex number in the uv.
                positions.push_back(base);
                normals.push_back(forward);
                uvs.emplace_back(static_cast<float>(v), clip + phase);
                colors.push_back(v / 4 == Head ? skin : shirt);
            }
            for (std::uint32_t index : _bake.indices)
                indices.push_back(first + index);
        }
    }
    if (!_mesh)
        _mesh = std::make_shared<Mesh>("Crowd");
    _mesh->Clear();
    _mesh->SetPositions(std::move(positions));
    _mesh->SetNormals(std::move(normals));
    _mesh->SetUvs(std::move(uvs));
    _mesh->SetColors(std::move(colors));
    _mesh->SetIndices(std::move(indices));
    _builtLevel = level;
}

void CrowdRenderer::CollectDrawItems(std::vector<DrawItem>& items) {
    const ICrowdSource* source = GetSceneObject().GetComponent<ICrowdSource>();
    if (source == nullptr)
        return;
    source->CrowdGroups(_groups);
    std::size_t agents = 0;
    for (const ICrowdSource::Group& group : _groups)
        agents += group.agents != nullptr ? group.agents->size() : 0;
    // The agent count is compared as well because clearing the groups does not raise the change
    // counter, yet the mesh must lose those spectators.
    if (!_mesh || _builtChanges != CrowdAgent::Changes() || _builtLevel != QualitySettings::CurrentLevel() ||
        _builtAgents != agents) {
        Rebuild(*source);
        _builtChanges = CrowdAgent::Changes();
        _builtAgents = agents;
    }
    // Built on first use. After a failure _material stays empty, so the next call tries again and
    // logs again.
    if (!_material) {
        try {
            _material = material.Build()->Clone();
        } catch (const std::exception& error) {
            Log::Error("render", "{}: {}", GetSceneObject().Path(), error.what());
            return;
        }
    }
    // Set on each call, since a rebuild may have replaced the texture and its bounds.
    _material->SetTexture("_PositionTex", _bake.positions);
    _material->SetVector("_PosMin", glm::vec4(_bake.posMin, 0));
    _material->SetVector("_PosSize", glm::vec4(_bake.posSize, 0));
    _material->SetFloat("_TotalFrames", static_cast<float>(_bake.totalFrames));
    _material->SetFloat("_FrameRate", static_cast<float>(_bake.frameRate));
    _material->SetFloat("_VertexCount", static_cast<float>(_bake.vertexCount));
    // Wrapped to an hour, so a float keeps its millisecond steps.
    _material->SetFloat("_Time", static_cast<float>(std::fmod(Clock::Main().Time(), 3600.0)));
    if (_mesh->Indices().empty())
        return;
    // The vertices already hold world positions, hence the identity matrix; moved spectators need
    // NoteMoved to show in the mesh. The item holds plain pointers to the mesh and material this
    // renderer owns.
    items.push_back({_mesh.get(), _material.get(), BlockOrNull(), glm::mat4(1), GetSceneObject().Layer(),
                     _sortingOrder});
}

}  // namespace orvo
