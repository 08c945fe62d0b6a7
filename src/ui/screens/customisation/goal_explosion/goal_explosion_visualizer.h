// The front end's goal explosion preview: one explosion effect played in a loop at a fixed place, for the
// goal explosion select and the shop's preview. The effect plays for its configured duration, rests
// `_visualizationResetTime` seconds more, then a fresh instance starts. The last trigger wins for every
// screen; hiding stops it for all.
#pragma once
#include <optional>
#include <string>

#include "engine/core/cancellation.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class IDataModel;
class SceneObject;
class Transform;
class VFXComponent;

class IGoalExplosionVisualizer {
public:
    virtual ~IGoalExplosionVisualizer() = default;
    virtual void Initialize(IDataModel* dataModel) = 0;
    /// Shows that goal explosion; the one already shown keeps looping.
    virtual void TriggerGoalExplosion(const std::optional<std::string>& goalExplosionID) = 0;
    virtual void HideGoalExplosion() = 0;
    /// Where the explosion plays, for a preview's own camera; null when not known.
    virtual Transform* ExplosionPoint() const { return nullptr; }

    /// The front end's visualizer; none while there is no front end.
    static IGoalExplosionVisualizer*& Current();
};

class GoalExplosionVisualizer : public Behaviour, public IGoalExplosionVisualizer {
public:
    void Initialize(IDataModel* dataModel) override { _dataModel = dataModel; }
    void TriggerGoalExplosion(const std::optional<std::string>& goalExplosionID) override;
    void HideGoalExplosion() override;
    Transform* ExplosionPoint() const override;

    const std::optional<std::string>& CurrentGoalExplosionID() const { return _currentGoalExplosionID; }
    VFXComponent* CurrentEffect() const;
    bool IsFinishedPlaying() const { return _finishedPlayingExplosion; }
    /// How many instances were started since the object woke.
    int PlayCount() const { return _playCount; }

    // Authored.
    float _visualizationResetTime = 1;
    Ref<SceneObject> _goalExplosionHolder;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Play();
    void Release();

    IDataModel* _dataModel = nullptr;
    std::optional<std::string> _currentGoalExplosionID;
    Ref<VFXComponent> _currentGoalExplosionVFX;
    bool _finishedPlayingExplosion = false;
    float _elapsedCooldownTime = 0;
    Routine _wait;
    int _playCount = 0;

    ORVO_TYPE(GoalExplosionVisualizer, Behaviour);
};

/// Loads one goal explosion asset at a time: a new name cancels and releases the last.
class GoalExplosionLoadHelper {
public:
    GoalExplosionLoadHelper();
    ~GoalExplosionLoadHelper();
    Task<> LoadGoalExplosion(std::string assetName);
    void UnloadGoalExplosion();
    void Cancel();
    void Dispose();
    const std::shared_ptr<SceneObject>& GoalExplosionPrefab() const { return _goalExplosionPrefab; }

private:
    std::string _currentGoalExplosionAssetName;
    CancellationSource _cancellationTokenSource;
    std::shared_ptr<SceneObject> _goalExplosionPrefab;
};

}  // namespace orvo
