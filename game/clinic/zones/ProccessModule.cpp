/*
 * Runs one timer at a time as a number tween from 0 to 1 that drives the radial bar. StartTimer
 * stores the callback and starts the tween; then OnTimerComplete or StopTimer drops the tween
 * handle and takes the callback out before calling it, so the callback may start another timer.
 * Both pop the icon out only if nothing runs afterwards. Init has to come first, because the later
 * methods use the scene references without checking them.
 */
#include "game/clinic/zones/ProccessModule.h"

#include <algorithm>
#include <glm/vec4.hpp>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "game/base/utils/CameraViewFacing.h"

void ProccessModule::Init() {
    ENGINE_ASSERT(proccessTimer != nullptr,
                  "ProccessModule::Init: proccessTimer (the radial bar) is not set in the scene");
    ENGINE_ASSERT(baseActionIcon != nullptr,
                  "ProccessModule::Init: baseActionIcon (the icon holder) is not set in the scene");
    ENGINE_ASSERT(actionIcon != nullptr,
                  "ProccessModule::Init: actionIcon (the zone kind's image) is not set in the "
                  "scene");
    _camera->FindCamera(GetScene());
    baseActionIcon->GetGameObject().SetActive(false);
    SetFill(0.0f);
    // Matches the holder hidden above; otherwise the first ShowTimer(true) would return early and
    // the icon would stay hidden.
    _isShowed = false;
}

void ProccessModule::StartTimer(::ActionID actionID, float time, TimerCallback callback) {
    // A callback told of its timer's end may start a timer of its own; that one is
    // replaced as well, so that every timer started reports.
    while (IsRunning()) {
        StopTimer();
    }
    _lastTimerCallback = std::move(callback);

    const auto icon =
        std::find_if(actionsIcons.begin(), actionsIcons.end(),
                     [actionID](const ActionIcons& row) { return row.ActionID == actionID; });
    if (icon != actionsIcons.end()) {
        actionIcon->sprite = icon->Sprite;
        // White is set again each time because an earlier kind without a row leaves the image
        // fully transparent.
        actionIcon->colour = glm::vec4(1.0f);
    } else {
        actionIcon->colour = glm::vec4(0.0f);
    }

    ShowTimer(true);
    // When a completion callback starts the next timer, the panel is still shown and ShowTimer
    // returns early, so this line is what empties the full bar.
    SetFill(0.0f);
    _timerTween = Tweens()
                      .Number(
                          0.0f, 1.0f, [this](float amount) { SetFill(amount); }, time)
                      .SetUpdate(engine::TweenUpdate::PhysicsStep)
                      .SetLink(GetGameObject())
                      .OnComplete([this] { OnTimerComplete(); });
}

void ProccessModule::StopTimer() {
    if (!IsRunning()) {
        return;
    }
    _timerTween->Kill(false);
    _timerTween = engine::TweenHandle();
    // Taken out before the call, so a callback that stops or starts timers itself sees
    // this one as over.
    const TimerCallback callback = std::exchange(*_lastTimerCallback, nullptr);
    if (callback) {
        callback(false);
    }
    if (!IsRunning()) {
        ShowTimer(false);
    }
}

bool ProccessModule::IsComplete() const {
    return !_timerTween->IsActive();
}

engine::RoutineWait ProccessModule::WaitForComplete() const {
    return engine::Until([this] { return IsComplete(); });
}

void ProccessModule::LateUpdate() {
    FaceCamera();
}

void ProccessModule::OnDestroy() {
    _timerTween->Kill(false);
    _actionIconTween->Kill(false);
    _lastTimerCallback = nullptr;
}

void ProccessModule::RemapReferences(const engine::CloneMap& map) {
    map.Remap(proccessTimer);
    map.Remap(baseActionIcon);
    map.Remap(actionIcon);
}

bool ProccessModule::IsRunning() const {
    // The callback counts too: if the tween ended without completing, the next StopTimer or
    // StartTimer still delivers the false that is owed.
    return _timerTween->IsActive() || static_cast<bool>(*_lastTimerCallback);
}

void ProccessModule::ShowTimer(bool show) {
    if (show == *_isShowed) {
        return;
    }
    _isShowed = show;
    SetFill(0.0f);
    // A pop-out left running would switch the holder off at its end, even though a new pop-in had
    // begun meanwhile.
    _actionIconTween->Kill(false);

    // The pops are tied to the holder's object, and their callbacks touch only it.
    engine::Transform& holder = *baseActionIcon;
    if (show) {
        holder.SetLocalScale(glm::vec3(0.0f));
        _actionIconTween = Tweens()
                               .Scale(holder, 1.0f, kPopSeconds)
                               .SetEase(engine::Ease::OutBounce)
                               .SetUpdate(engine::TweenUpdate::PhysicsStep)
                               .OnStart([&holder] { holder.GetGameObject().SetActive(true); });
    } else {
        // Each pop starts from its full end: a holder stopped at scale 0.4 while growing jumps to
        // 1 and then shrinks to 0 over kPopSeconds.
        holder.SetLocalScale(glm::vec3(1.0f));
        _actionIconTween = Tweens()
                               .Scale(holder, 0.0f, kPopSeconds)
                               .SetEase(engine::Ease::OutCubic)
                               .SetUpdate(engine::TweenUpdate::PhysicsStep)
                               .OnComplete([&holder] { holder.GetGameObject().SetActive(false); });
    }
}

void ProccessModule::OnTimerComplete() {
    // Dropped before the callback runs, so that a StartTimer inside it finds no running timer and
    // does not report false for the one that just finished.
    _timerTween = engine::TweenHandle();
    const TimerCallback callback = std::exchange(*_lastTimerCallback, nullptr);
    if (callback) {
        callback(true);
    }
    // A callback that started the next timer keeps the panel shown for it.
    if (!IsRunning()) {
        ShowTimer(false);
    }
}

void ProccessModule::SetFill(float amount) const {
    proccessTimer->SetFillAmount(amount);
}

void ProccessModule::FaceCamera() {
    _camera->Face(GetTransform());
}

engine::TweenManager& ProccessModule::Tweens() const {
    return GetScene().GetModule<engine::TweenManager>();
}
