/*
 * Flies a group of pooled icons in an arc from one object to another and raises an event once the
 * last has landed. StartTweening cancels the flight in progress, creates the pool on first use and
 * gives each icon its own delayed tween. The tweens share the _landed counter, which is reset for
 * each flight. Stop ends a flight early and hides the icons, which stay in the pool for reuse.
 */
#include "ui/screens/shop/shop_icon_flight.h"

#include <glm/glm.hpp>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_icon.h"

namespace orvo {

ORVO_REGISTER(ShopIconFlight) {
    type.Field("iconTemplate", &ShopIconFlight::_iconTemplate)
        .Field("poolSize", &ShopIconFlight::_poolSize)
        .Field("iconsPerFlight", &ShopIconFlight::_iconsPerFlight)
        .Field("spawnDuration", &ShopIconFlight::_spawnDuration)
        .Field("flightDuration", &ShopIconFlight::_flightDuration);
}

namespace {
glm::vec2 CentreOf(const SceneObject& object) {
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr)
        return glm::vec2(0);
    const UiRect canvas = UiGeometry::CanvasRect(*rect);
    return canvas.position + canvas.size * 0.5f;
}
}  // namespace

void ShopIconFlight::Initialize() {
    // A filled pool is left alone, so calling this before each flight creates the copies once.
    if (!_iconTemplate || !_pool.empty())
        return;
    SceneManager& scenes = *GetSceneObject().Manager();
    for (int i = 0; i < _poolSize; ++i) {
        Ref<SceneObject> copy = scenes.Instantiate(_iconTemplate->GetSceneObject(), &GetSceneObject());
        copy->SetActive(false);
        _pool.emplace_back(copy->GetComponent<UIIcon>());
    }
}

void ShopIconFlight::SetAssetIcon(const std::string& assetName) {
    // An empty name keeps the icon chosen earlier.
    if (!assetName.empty())
        _assetName = assetName;
}

void ShopIconFlight::Stop() {
    for (auto& tween : _tweens)
        if (tween)
            tween->Kill();
    _tweens.clear();
    for (Ref<UIIcon>& icon : _pool)
        if (icon)
            icon->GetSceneObject().SetActive(false);
    _flying = false;
}

void ShopIconFlight::StartTweening(const SceneObject& source, const SceneObject& target) {
    Stop();
    Initialize();
    auto* layer = GetSceneObject().GetComponent<RectTransform>();
    // Positions are taken relative to this layer's corner, because the icons are its children and
    // are anchored at zero below.
    const glm::vec2 origin = layer != nullptr ? UiGeometry::CanvasRect(*layer).position : glm::vec2(0);
    const glm::vec2 from = CentreOf(source) - origin;
    const glm::vec2 to = CentreOf(target) - origin;
    // The pool caps the flight: 15 icons per flight with a pool of 10 sends 10.
    const int count = std::min<int>(_iconsPerFlight, static_cast<int>(_pool.size()));
    if (count == 0)
        return;
    _flying = true;
    _landed = 0;
    for (int i = 0; i < count; ++i) {
        Ref<UIIcon> icon = _pool[static_cast<std::size_t>(i)];
        SceneObject& object = icon->GetSceneObject();
        auto* rect = object.GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = glm::vec2(0);
        rect->anchoredPosition = from;
        if (!_assetName.empty())
            icon->SetIconAndForget(_assetName);
        object.SetActive(false);
        // Starts are spread evenly over the spawn duration: 5 icons over 0.4 s leave at 0, 0.1,
        // 0.2, 0.3 and 0.4 s. A single icon gets no delay, which avoids dividing by zero.
        const float delay = count > 1 ? _spawnDuration * static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        auto tween = Tween::Float(0, 1, _flightDuration, [icon, from, to](float t) {
            if (!icon)
                return;
            // Shown from its first update and hidden on arrival at t = 1.
            icon->GetSceneObject().SetActive(t < 1);
            auto* moving = icon->GetSceneObject().GetComponent<RectTransform>();
            // The parabola is 0 at both ends and peaks at 120 * 4 * 0.25 = 120 units at t = 0.5.
            const glm::vec2 arc(0, 120 * 4 * t * (1 - t));
            moving->anchoredPosition = glm::mix(from, to, t) + arc;
        });
        tween->SetDelay(delay)->SetEase(Ease::InOutQuad)->SetLink(*this)->OnComplete([this, count] {
            if (++_landed == count) {
                // Cleared before the event, so a listener already finds the flight over.
                _flying = false;
                _tweenEnded.Invoke();
            }
        });
        _tweens.push_back(tween);
    }
}

void ShopIconFlight::OnDestroy() {
    // The completion handlers capture this, so the tweens are killed before the object goes.
    Stop();
    _tweenEnded.Clear();
    Behaviour::OnDestroy();
}

}  // namespace orvo
