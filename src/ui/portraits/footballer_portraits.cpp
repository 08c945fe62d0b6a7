/*
 * Hands out counted holds on cached portraits and draws the queued ones a few at a time. Acquire
 * turns a request into an outfit and a key, then shares the entry under that key or queues a new
 * one. RenderWaiting drops entries nobody holds and draws from the front of the queue, dressing
 * one reusable figure for each portrait. When a last hold goes, a cleanup is posted through the
 * Shared block. Holder counts are plain integers without locks, so holds belong on one thread.
 */
#include "ui/portraits/footballer_portraits.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/render/components/skinned_mesh_renderer.h"
#include "engine/render/graphics_device.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

// The link from holds back to the studio. Only the studio keeps a lasting strong reference;
// entries and posted calls keep weak ones, so a hold that outlives the studio finds nothing to
// call.
struct FootballerPortraits::Shared {
    FootballerPortraits* studio = nullptr;
    // True while a cleanup is posted but has not run, so many releases in a row post only one.
    bool releasePosted = false;
};

// One cached portrait, owned jointly by the map, the waiting list and its uses; `holders` counts
// the uses alone.
struct FootballerPortraits::Entry {
    std::weak_ptr<Shared> studio;
    std::string key;
    PortraitRequest request;
    FigureOutfit outfit;
    std::shared_ptr<RenderTexture> texture;  // set once drawn
    int holders = 0;
};

namespace {

FootballerPortraits* g_main = nullptr;

/// The studio stands far below the pitch, so that no scene camera ever frames it even for a frame.
constexpr glm::vec3 kStudio{0, -400, 0};

struct Framing {
    float bottom, top;  // metres above the figure's feet
};
Framing FramingOf(PortraitFraming framing) {
    return framing == PortraitFraming::FullBody ? Framing{-0.04f, 2.02f} : Framing{1.04f, 2.06f};
}

// Applied both to the key and to the stored request, so sizes that clamp alike share an entry:
// 8x2000 and 16x1024 both give 16x1024.
glm::ivec2 ClampedSize(glm::ivec2 size) {
    return glm::clamp(size, glm::ivec2(16), glm::ivec2(1024));
}

}  // namespace

FootballerPortraits::Use::Use(std::shared_ptr<Entry> entry) : _entry(std::move(entry)) {
    if (_entry)
        ++_entry->holders;
}

FootballerPortraits::Use& FootballerPortraits::Use::operator=(Use&& other) noexcept {
    if (this != &other) {
        // The old portrait is given back first. Moving then empties the other use, so the new
        // entry's count stays right without being touched.
        Reset();
        _entry = std::move(other._entry);
    }
    return *this;
}

void FootballerPortraits::Use::Reset() {
    if (!_entry)
        return;
    // Moved to a local first, so this use is already empty and a second Reset cannot lower the
    // count again.
    std::shared_ptr<Entry> entry = std::move(_entry);
    _entry.reset();
    if (--entry->holders > 0)
        return;
    // The last hold went: the studio lets the portrait go at the next frame's start unless it is taken again.
    std::shared_ptr<Shared> shared = entry->studio.lock();
    if (!shared || shared->releasePosted)
        return;
    shared->releasePosted = true;
    // Posted rather than run at once, so a card asking for the same portrait in the meantime finds
    // it still cached. The weak reference keeps a pending call from prolonging the block's life.
    Scheduler::Main().GetPostTarget().Post([weak = std::weak_ptr<Shared>(shared)] {
        if (std::shared_ptr<Shared> alive = weak.lock()) {
            // Cleared before the cleanup, so that later releases can post again.
            alive->releasePosted = false;
            alive->studio->ReleaseUnheld();
        }
    });
}

std::shared_ptr<RenderTexture> FootballerPortraits::Use::Texture() const {
    return _entry ? _entry->texture : nullptr;
}

FootballerPortraits::FootballerPortraits() : _shared(std::make_shared<Shared>()) {
    _shared->studio = this;
}

FootballerPortraits::~FootballerPortraits() {
    if (g_main == this)
        g_main = nullptr;
    // The figure is kept across scene loads, so it is destroyed here unless it has gone already.
    if (_figure && !_figure->IsDestroyed())
        Destroy(*_figure);
}

FootballerPortraits& FootballerPortraits::Main() {
    // Made on the first call, even when another studio has been set.
    static FootballerPortraits process;
    return g_main != nullptr ? *g_main : process;
}

void FootballerPortraits::SetMain(FootballerPortraits* studio) {
    g_main = studio;
}

// Goalkeeper, team and line-up place count only through the kit colours and number they lead to,
// so requests that differ there but dress the footballer alike share a portrait.
std::string FootballerPortraits::KeyOf(const PortraitRequest& request, const FigureOutfit& outfit) {
    auto colour = [](Color c) { return fmt::format("{:.3f},{:.3f},{:.3f}", c.r, c.g, c.b); };
    const glm::ivec2 size = ClampedSize(request.size);
    return fmt::format("{}|{}|{}|{}|{}|{}|{}|{}x{}", request.characterId, colour(outfit.kit.shirt),
                       colour(outfit.kit.shorts), colour(outfit.kit.socks), colour(outfit.kit.trim), outfit.number,
                       static_cast<int>(request.framing), size.x, size.y);
}

FootballerPortraits::Use FootballerPortraits::Acquire(const PortraitRequest& request) {
    if (request.characterId.empty())
        return {};
    const FigureOutfit outfit = FigureWardrobe::Shipped().OutfitFor(request.characterId, request.goalkeeper,
                                                                     request.userTeam, request.playerIndex);
    std::string key = KeyOf(request, outfit);
    auto found = _entries.find(key);
    // The entry may be drawn or still waiting; either way it is not queued twice.
    if (found != _entries.end())
        return Use(found->second);
    auto entry = std::make_shared<Entry>();
    entry->studio = _shared;
    entry->key = key;
    entry->request = request;
    entry->request.size = ClampedSize(request.size);
    entry->outfit = outfit;
    _entries.emplace(std::move(key), entry);
    _waiting.push_back(entry);
    return Use(entry);
}

std::size_t FootballerPortraits::WaitingCount() const {
    return _waiting.size();
}

void FootballerPortraits::ReleaseUnheld() {
    // Both containers own entries: one left waiting would be drawn for nobody, and one left in the
    // map would keep its texture.
    std::erase_if(_waiting, [](const std::shared_ptr<Entry>& entry) { return entry->holders <= 0; });
    std::erase_if(_entries, [](const auto& pair) { return pair.second->holders <= 0; });
}

int FootballerPortraits::RenderWaiting() {
    const std::int64_t frame = Clock::Main().FrameCount();
    if (frame == _lastFrame)
        return 0;
    _lastFrame = frame;
    GraphicsDevice* device = GraphicsDevice::Current();
    if (device == nullptr) {
        ReleaseUnheld();
        return 0;
    }
    return RenderWaitingNow(*device, perFrame);
}

int FootballerPortraits::RenderWaitingNow(GraphicsDevice& device, int budget) {
    ReleaseUnheld();
    int drawn = 0;
    while (drawn < budget && !_waiting.empty()) {
        std::shared_ptr<Entry> entry = _waiting.front();
        _waiting.erase(_waiting.begin());
        if (!Draw(device, *entry))
            break;  // no figure to draw with: nothing else can be drawn either
        ++drawn;
    }
    return drawn;
}

SceneObject* FootballerPortraits::Figure() {
    SceneManager& scenes = SceneManager::Main();
    // The figure belongs to one scene manager, so it is made anew when the main manager has
    // changed or the figure was destroyed.
    if (_figure && _figureScenes == &scenes && !_figure->IsDestroyed())
        return _figure.Get();
    _figureScenes = &scenes;
    _figure = Content::Main().Instantiate(figureTemplate, nullptr, &scenes);
    if (!_figure) {
        Log::Error("portraits", "the figure template \"{}\" could not be made", figureTemplate);
        return nullptr;
    }
    _figure->SetName("PortraitFigure");
    scenes.DontDestroyOnLoad(*_figure);
    // Never seen by a scene camera: it is drawn only here, inactive, straight into its portrait.
    _figure->SetActive(false);
    _figure->GetTransform().SetPosition(kStudio);
    _figure->GetTransform().SetEulerAngles({0, 18, 0});  // a little turned, as a player stands for a photo
    if (auto* animator = _figure->GetComponent<Animator>(); animator && animator->HasController())
        animator->Play(poseState);  // the graph's default state stays when it has no such pose
    return _figure.Get();
}

bool FootballerPortraits::Draw(GraphicsDevice& device, Entry& entry) {
    SceneObject* figure = Figure();
    auto* renderer = figure != nullptr ? figure->GetComponent<SkinnedMeshRenderer>() : nullptr;
    if (renderer == nullptr)
        return false;
    // One figure serves all portraits, so the outfit is written again for each, before its draw
    // items are collected.
    ApplyFigureOutfit(renderer->PropertyBlock(), entry.outfit);
    std::vector<DrawItem> items;
    renderer->CollectDrawItems(items);

    const glm::ivec2 size = entry.request.size;
    if (!entry.texture)
        entry.texture = std::make_shared<RenderTexture>(size.x, size.y, 16);
    entry.texture->SetName("Portrait " + entry.request.characterId);

    const Framing framing = FramingOf(entry.request.framing);
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const float halfWidthNeeded = entry.request.framing == PortraitFraming::FullBody ? 0.42f : 0.5f;
    // The larger need wins: half the framing's height, or the height that gives the needed half
    // width at this aspect. A square bust takes max(0.51, 0.5) = 0.51; a full body at 128x512
    // takes max(1.03, 0.42 / 0.25) = 1.68, so a narrow banner does not cut the figure's sides.
    const float halfHeight = std::max((framing.top - framing.bottom) * 0.5f, halfWidthNeeded / aspect);
    CameraView view;
    view.fieldOfView = 24;
    // The distance at which the half height fills half the view angle: 0.51 / tan(12°) is about
    // 2.4 metres.
    const float distance = halfHeight / std::tan(glm::radians(view.fieldOfView * 0.5f));
    const glm::vec3 eye = kStudio + glm::vec3(0, (framing.top + framing.bottom) * 0.5f, distance);
    // Looking back along -z at the figure's face: the camera's own +z turned half a turn.
    view.cameraToWorld = glm::translate(glm::mat4(1), eye) * glm::rotate(glm::mat4(1), glm::pi<float>(), {0, 1, 0});
    // The planes lie two metres either side of the figure, 0.4 and 4.4 at a distance of 2.4; the
    // floor keeps the near one positive when the camera is close.
    view.nearClip = std::max(0.05f, distance - 2);
    view.farClip = distance + 2;
    view.clear = ClearMode::SolidColor;
    // Zero alpha leaves the surroundings of the figure transparent in the texture.
    view.background = Color(0, 0, 0, 0);
    view.target = entry.texture;
    device.Render(view, items, lighting, &keyLight);
    ++_rendered;
    return true;
}

}  // namespace orvo
