#pragma once

#include <functional>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Wait.h"
#include "engine/tween/TweenHandle.h"
#include "game/base/utils/CameraViewFacing.h"
#include "game/clinic/zones/ActionID.h"
#include "game/clinic/zones/ActionIcons.h"

namespace engine {
class CloneMap;
class GameObject;
class TweenManager;
class Transform;
class UiImage;
}  // namespace engine

// The progress timer above a person's head: a world-space panel with a radial bar that
// fills over an action's time and an icon of the zone kind that pops in while a timer runs
// and out when it ends. The panel keeps its forward axis on the main camera's, so it stays
// readable from any side.
//
// Every timer started reports exactly once to its callback: true when it ran to its end,
// false when it was stopped or replaced by another. The bar and the pops advance on
// physics steps, so a timer's callback runs in a physics step.
class ProccessModule final : public engine::Cloneable<ProccessModule> {
public:
    // Told whether the timer ran to its end (true) or was stopped or replaced (false).
    using TimerCallback = std::function<void(bool success)>;

    // Finds the main camera, hides the icon holder and empties the bar. The three scene
    // references must be set.
    void Init();
    // Runs a timer of `time` seconds (>= 0) for a zone of the kind: a running timer is
    // stopped first (its callback gets false), the kind's icon is shown (an invisible one
    // when the table has no row for it), the panel pops in and the bar fills from 0 to 1.
    void StartTimer(::ActionID actionID, float time, TimerCallback callback);
    // Stops the running timer: its callback gets false and the panel pops out. Without a
    // running timer nothing happens.
    void StopTimer();
    // No timer runs (none was started, or the last one finished or was stopped).
    bool IsComplete() const;
    // For a routine to co_await: goes on in the first frame in which no timer runs. The
    // module must outlive the wait.
    engine::RoutineWait WaitForComplete() const;

    // After every frame's updates, so the camera has moved already.
    void LateUpdate() override;
    // The tweens go with the module, without calling back: a timer still running then
    // reports nothing.
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The radial bar (non-owning, must be set); its fill runs 0..1.
    engine::UiImage* proccessTimer = nullptr;
    // The holder of the icon that pops in and out (non-owning, must be set); scaled 0..1.
    engine::Transform* baseActionIcon = nullptr;
    // The image in the holder that shows the zone kind (non-owning, must be set).
    engine::UiImage* actionIcon = nullptr;
    // The icon of each zone kind; the first row of a kind wins.
    std::vector<ActionIcons> actionsIcons;

private:
    // Seconds of the icon holder's pop in and out.
    static constexpr float kPopSeconds = 0.3f;

    // A timer is running: its bar fills, or its callback is still owed.
    bool IsRunning() const;
    // Pops the icon holder in or out; asking for the state it is in does nothing.
    void ShowTimer(bool show);
    void OnTimerComplete();
    void SetFill(float amount) const;
    void FaceCamera();
    engine::TweenManager& Tweens() const;

    // Run-time state: a copy starts without a timer and finds its own camera.
    engine::NotCloned<CameraViewFacing> _camera;
    engine::NotCloned<engine::TweenHandle> _timerTween;
    engine::NotCloned<engine::TweenHandle> _actionIconTween;
    engine::NotCloned<TimerCallback> _lastTimerCallback;
    engine::NotCloned<bool> _isShowed;
};
