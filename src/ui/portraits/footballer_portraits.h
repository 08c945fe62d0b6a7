// Portraits of footballers' figures, rendered into textures: the same skinned figure, kit and looks as on
// the pitch and the home screen, posed and lit in a small studio of its own and drawn by a camera that
// renders only when a portrait is wanted. Portraits are cached by footballer, kit, framing and size: every
// card that shows the same footballer in the same kit shares one texture, which is released once no card
// holds it any more (at the studio's next pass, so that a list recycling a cell within a frame keeps it).
//
// Cards ask for a portrait with Acquire and keep the returned use; the texture is drawn on a later frame
// (at most `perFrame` portraits a frame) by whichever widget calls RenderWaiting first that frame. Without
// a graphics device nothing is drawn and the uses stay waiting, so headless hosts and tests show the
// cards' fallback pictures.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/render/lighting.h"
#include "match/footballers/visuals/figure_wardrobe.h"

namespace orvo {

class GraphicsDevice;
class RenderTexture;
class SceneManager;
class SceneObject;

/// How much of the figure a portrait shows.
enum class PortraitFraming : std::int32_t {
    Bust = 0,      // head and shoulders to the waist, for square cards and tiles
    FullBody = 1,  // boots to the top of the head, for tall banners
};
ORVO_ENUM(PortraitFraming, Bust, FullBody)

struct PortraitRequest {
    std::string characterId;
    bool goalkeeper = false;
    /// The user's colours, or the opponent's.
    bool userTeam = true;
    /// Line-up place, for the shirt number.
    std::int32_t playerIndex = 0;
    PortraitFraming framing = PortraitFraming::Bust;
    /// Pixels; each side is kept within 16..1024.
    glm::ivec2 size{128, 128};
};

class FootballerPortraits {
    struct Entry;
    struct Shared;

public:
    /// One card's hold on a portrait; moving passes it on, destroying or resetting gives it back.
    class Use {
    public:
        Use() = default;
        Use(Use&& other) noexcept : _entry(std::move(other._entry)) {}
        Use& operator=(Use&& other) noexcept;
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        ~Use() { Reset(); }

        void Reset();
        bool Empty() const { return _entry == nullptr; }
        /// The drawn texture; null while it waits for its turn.
        std::shared_ptr<RenderTexture> Texture() const;

    private:
        friend class FootballerPortraits;
        explicit Use(std::shared_ptr<Entry> entry);
        std::shared_ptr<Entry> _entry;
    };

    FootballerPortraits();
    ~FootballerPortraits();
    FootballerPortraits(const FootballerPortraits&) = delete;
    FootballerPortraits& operator=(const FootballerPortraits&) = delete;

    /// The studio in use: the one set with SetMain, else a process-wide one.
    static FootballerPortraits& Main();
    static void SetMain(FootballerPortraits* studio);

    /// A hold on the portrait the request names. An empty character id gives an empty use.
    Use Acquire(const PortraitRequest& request);

    /// Releases the portraits no card holds, then draws up to `perFrame` waiting ones with the current
    /// graphics device; only the first call of a frame does anything. Returns the number drawn.
    int RenderWaiting();
    /// The same without the once-a-frame guard, drawing with `device` (tests, benchmarks).
    int RenderWaitingNow(GraphicsDevice& device, int budget);

    /// Portraits held or drawn and not yet released.
    std::size_t CachedCount() const { return _entries.size(); }
    std::size_t WaitingCount() const;
    /// Portraits drawn since the studio was made.
    std::int64_t RenderedCount() const { return _rendered; }

    // Set up: what is drawn and how.
    std::string figureTemplate = "templates/match/FigureModel";
    /// The animator state the figures stand in; the graph's default state when it has none of that name.
    std::string poseState = "FrontEnd_2";
    int perFrame = 2;
    DirectionalLight keyLight{{-0.35f, -0.55f, -0.75f}, Color(1, 0.97f, 0.92f), 1.1f};
    RenderSettings lighting{Color(0.5f, 0.54f, 0.62f), {}};

private:
    static std::string KeyOf(const PortraitRequest& request, const FigureOutfit& outfit);
    void ReleaseUnheld();
    SceneObject* Figure();
    bool Draw(GraphicsDevice& device, Entry& entry);

    std::shared_ptr<Shared> _shared;  // what a use that lets go last reaches the studio through
    std::unordered_map<std::string, std::shared_ptr<Entry>> _entries;
    std::vector<std::shared_ptr<Entry>> _waiting;  // in the order asked
    Ref<SceneObject> _figure;
    SceneManager* _figureScenes = nullptr;
    std::int64_t _lastFrame = -1;
    std::int64_t _rendered = 0;
};

}  // namespace orvo
