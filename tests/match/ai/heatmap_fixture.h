// A heat map over a plain rectangular pitch, with goal areas at both ends, for the heat-map tests.
#pragma once
#include <functional>
#include <memory>

#include "engine/content/content.h"
#include "engine/scene/scene_object.h"
#include "match/ai/heatmap/heat_point.h"
#include "match/ai/heatmap/heat_point_template.h"
#include "match/ai/heatmap/heatmap.h"

namespace orvo::ai::testing {

struct BoxField : IHeatmapField {
    glm::vec2 size{30.0f, 20.0f};
    float scale = 1.0f;
    float goalAreaDepth = 0.0f;  // from each end, along x; 0: no goal areas
    float goalAreaHalfWidth = 0.0f;

    glm::vec2 PitchSize() const override { return size; }
    float PitchScale() const override { return scale; }
    bool IsInGoalArea(const glm::vec3& p) const override {
        const float half = size.x / 2.0f;
        const bool atEnd = p.x < -half + goalAreaDepth || p.x > half - goalAreaDepth;
        return goalAreaDepth > 0.0f && atEnd && std::abs(p.z) < goalAreaHalfWidth;
    }
};

/// One step of a table of changes made to a map between frames.
struct MapChange {
    const char* what;
    std::function<void()> change;
};

struct HeatmapFixture {
    BoxField field;
    std::shared_ptr<SceneObject> object = SceneObject::MakeDetached("Heatmap");
    Heatmap& map = object->AddComponent<Heatmap>();

    explicit HeatmapFixture(glm::vec2 pitch = {30.0f, 20.0f}, glm::vec2 cell = {1.0f, 1.0f}) {
        field.size = pitch;
        map._sliceSize = cell;
        map.SetField(&field);
    }
    /// A heat point of kind T at `position`, registered with the map.
    template <typename T>
    T& AddPoint(glm::vec3 position, HeatmapLayer layer, float intensity) {
        auto owner = SceneObject::MakeDetached("Point");
        owner->GetTransform().SetPosition(position);
        T& point = owner->AddComponent<T>();
        point._TargetLayer = layer;
        point._HeatIntensity = intensity;
        point.AttachTo(&map);
        points.push_back(owner);
        return point;
    }
    /// A heat point as the match spawns it, from its content template, registered with the map.
    BaseHeatPoint& AddTemplatePoint(const std::string& path, glm::vec3 position, HeatmapLayer layer) {
        auto owner = BuildHeatPoint(Content::Main(), path, "Point", layer);
        owner->GetTransform().SetPosition(position);
        auto* point = owner->GetComponent<BaseHeatPoint>();
        point->AttachTo(&map);
        points.push_back(owner);
        return *point;
    }
    std::vector<std::shared_ptr<SceneObject>> points;
};

}  // namespace orvo::ai::testing
