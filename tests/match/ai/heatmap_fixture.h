// A heat map over a plain rectangular pitch, with goal areas at both ends, for the heat-map tests.
#pragma once
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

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

/// A rectangle a disc reports it wrote over its layer: empty (min > max) or within the disc's rectangle
/// `min` … `max`, and every cell of `values` (`columns` a row) outside it +0.
inline ::testing::AssertionResult WrittenRectangleHolds(const std::vector<float>& values, int columns,
                                                        glm::ivec2 min, glm::ivec2 max, glm::ivec2 writtenMin,
                                                        glm::ivec2 writtenMax) {
    const bool empty = writtenMin.x > writtenMax.x || writtenMin.y > writtenMax.y;
    if (!empty &&
        (writtenMin.x < min.x || writtenMin.y < min.y || writtenMax.x > max.x || writtenMax.y > max.y)) {
        return ::testing::AssertionFailure()
               << "written " << writtenMin.x << "," << writtenMin.y << " … " << writtenMax.x << ","
               << writtenMax.y << " leaves the rectangle";
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int x = static_cast<int>(i) % columns;
        const int y = static_cast<int>(i) / columns;
        const bool inside =
            !empty && x >= writtenMin.x && x <= writtenMax.x && y >= writtenMin.y && y <= writtenMax.y;
        if (!inside && std::bit_cast<std::uint32_t>(values[i]) != 0u) {
            return ::testing::AssertionFailure()
                   << "cell " << x << "," << y << " outside the written rectangle holds " << values[i];
        }
    }
    return ::testing::AssertionSuccess();
}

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
