/*
 * Builds tweens out of getters and setters, owns them in one list and advances them by the frame
 * or physics clock. Every factory ends in Adopt, which stamps a tween with its birth time and
 * appends it, and Step then walks the list in that order. Killing only marks a tween: Retire sets
 * the mark, and FreeRetired drops the marked ones when the outermost BusyScope closes. Until then
 * pointers to tweens and indices into the list stay valid, which is what lets callbacks make and
 * kill tweens in the middle of a walk.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/tween/JumpTrack.h"
#include "engine/tween/LookAtTrack.h"
#include "engine/tween/PunchTrack.h"
#include "engine/tween/TrackTween.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/ValueTrack.h"

namespace engine {
namespace {

// One world axis of a transform's position as a number.
std::unique_ptr<TweenTrack> AxisTrack(Transform& transform, int axis, float end) {
    // The lambdas outlive this call and hold a bare pointer. What guards it is the link
    // TransformTween installs, which Step checks before it advances the tween.
    Transform* t = &transform;
    return std::make_unique<ValueTrack<float>>([t, axis] { return t->GetPosition()[axis]; },
                                               [t, axis](float value) {
                                                   // Read afresh at each write so that tweens on other
                                                   // axes are not undone: from (1, 2, 3), an x tween
                                                   // writes (5, 2, 3), and a y tween after it reads
                                                   // that and writes (5, 7, 3).
                                                   glm::vec3 position = t->GetPosition();
                                                   position[axis] = value;
                                                   t->SetPosition(position);
                                               },
                                               end);
}

}  // namespace

// Scopes nest: Kill holds one while a Retire inside it opens another, so the count goes 2, 1, 0
// and the list is cleaned only at 0.
TweenManager::BusyScope::BusyScope(TweenManager& manager) : _manager(manager) {
    ++_manager._busy;
}

TweenManager::BusyScope::~BusyScope() {
    if (--_manager._busy == 0 && _manager._hasRetired) {
        _manager.FreeRetired();
    }
}

TweenManager::TweenManager(Scene& scene) : SceneModule(scene) {}

// Defined here and not in the header, because destroying the list needs the full Tween type, which
// the header only declares.
TweenManager::~TweenManager() = default;

TweenHandle TweenManager::Move(Transform& transform, glm::vec3 end, float duration) {
    Transform* t = &transform;
    return TransformTween(transform, duration,
                          std::make_unique<ValueTrack<glm::vec3>>(
                              [t] { return t->GetPosition(); },
                              [t](glm::vec3 value) { t->SetPosition(value); }, end));
}

TweenHandle TweenManager::MoveLocal(Transform& transform, glm::vec3 end, float duration) {
    Transform* t = &transform;
    return TransformTween(transform, duration,
                          std::make_unique<ValueTrack<glm::vec3>>(
                              [t] { return t->GetLocalPosition(); },
                              [t](glm::vec3 value) { t->SetLocalPosition(value); }, end));
}

TweenHandle TweenManager::MoveX(Transform& transform, float end, float duration) {
    return TransformTween(transform, duration, AxisTrack(transform, 0, end));
}

TweenHandle TweenManager::MoveY(Transform& transform, float end, float duration) {
    return TransformTween(transform, duration, AxisTrack(transform, 1, end));
}

TweenHandle TweenManager::MoveZ(Transform& transform, float end, float duration) {
    return TransformTween(transform, duration, AxisTrack(transform, 2, end));
}

TweenHandle TweenManager::Rotate(Transform& transform, glm::quat end, float duration) {
    Transform* t = &transform;
    // The end is brought to unit length because the quaternion arithmetic in tween_math (the dot
    // product in AngleBetween, the slerp in Mix) holds only for unit quaternions.
    return TransformTween(
        transform, duration,
        std::make_unique<ValueTrack<glm::quat>>([t] { return t->GetRotation(); },
                                                [t](glm::quat value) { t->SetRotation(value); },
                                                glm::normalize(end)));
}

TweenHandle TweenManager::Rotate(Transform& transform, glm::vec3 endDegrees, float duration) {
    // A quaternion keeps no whole turns, so 370 degrees about y becomes the same rotation as 10.
    return Rotate(transform, tween_math::EulerToQuat(endDegrees), duration);
}

TweenHandle TweenManager::RotateLocal(Transform& transform, glm::quat end, float duration) {
    Transform* t = &transform;
    return TransformTween(
        transform, duration,
        std::make_unique<ValueTrack<glm::quat>>(
            [t] { return t->GetLocalRotation(); },
            [t](glm::quat value) { t->SetLocalRotation(value); }, glm::normalize(end)));
}

TweenHandle TweenManager::RotateLocal(Transform& transform, glm::vec3 endDegrees, float duration) {
    return RotateLocal(transform, tween_math::EulerToQuat(endDegrees), duration);
}

TweenHandle TweenManager::LookAt(Transform& transform, glm::vec3 point, float duration,
                                 LookAxis axis, glm::vec3 up) {
    return TransformTween(transform, duration,
                          std::make_unique<LookAtTrack>(transform, point, axis, up));
}

TweenHandle TweenManager::Scale(Transform& transform, glm::vec3 end, float duration) {
    Transform* t = &transform;
    return TransformTween(transform, duration,
                          std::make_unique<ValueTrack<glm::vec3>>(
                              [t] { return t->GetLocalScale(); },
                              [t](glm::vec3 value) { t->SetLocalScale(value); }, end));
}

TweenHandle TweenManager::Scale(Transform& transform, float end, float duration) {
    // A scale of 2 becomes (2, 2, 2). The track is a vec3 one, and a later ChangeEndValue with a
    // float still fits because FromValue widens it the same way.
    return Scale(transform, glm::vec3(end), duration);
}

TweenHandle TweenManager::PunchPosition(Transform& transform, glm::vec3 punch, float duration,
                                        int vibrato, float elasticity) {
    return TransformTween(transform, duration,
                          std::make_unique<PunchTrack>(transform, PunchTrack::Channel::Position,
                                                       punch, vibrato, elasticity));
}

TweenHandle TweenManager::PunchScale(Transform& transform, glm::vec3 punch, float duration,
                                     int vibrato, float elasticity) {
    return TransformTween(transform, duration,
                          std::make_unique<PunchTrack>(transform, PunchTrack::Channel::Scale, punch,
                                                       vibrato, elasticity));
}

TweenHandle TweenManager::PunchRotation(Transform& transform, glm::vec3 punchDegrees,
                                        float duration, int vibrato, float elasticity) {
    return TransformTween(transform, duration,
                          std::make_unique<PunchTrack>(transform, PunchTrack::Channel::Rotation,
                                                       punchDegrees, vibrato, elasticity));
}

TweenHandle TweenManager::Jump(Transform& transform, glm::vec3 end, float jumpPower, int numJumps,
                               float duration) {
    return TransformTween(transform, duration,
                          std::make_unique<JumpTrack>(transform, false, end, jumpPower, numJumps));
}

TweenHandle TweenManager::JumpLocal(Transform& transform, glm::vec3 end, float jumpPower,
                                    int numJumps, float duration) {
    return TransformTween(transform, duration,
                          std::make_unique<JumpTrack>(transform, true, end, jumpPower, numJumps));
}

TweenHandle TweenManager::Number(std::function<float()> getter, std::function<void(float)> setter,
                                 float end, float duration) {
    ENGINE_ASSERT(getter && setter, "a number tween needs a getter and a setter");
    // With no target, Kill and IsTweening cannot find this tween until SetTarget gives it one, as
    // both ignore null.
    return Adopt(std::make_unique<TrackTween>(*this, duration,
                                              std::make_unique<ValueTrack<float>>(
                                                  std::move(getter), std::move(setter), end)),
                 nullptr, {});
}

TweenHandle TweenManager::Number(float from, float to, std::function<void(float)> setter,
                                 float duration) {
    ENGINE_ASSERT(setter, "a number tween needs a setter");
    // There is no getter to read a start from, so the start is passed in as the last argument,
    // after the end.
    return Adopt(std::make_unique<TrackTween>(
                     *this, duration,
                     std::make_unique<ValueTrack<float>>(nullptr, std::move(setter), to, from)),
                 nullptr, {});
}

TweenHandle TweenManager::Colour(std::function<glm::vec4()> getter,
                                 std::function<void(glm::vec4)> setter, glm::vec4 end,
                                 float duration) {
    ENGINE_ASSERT(getter && setter, "a colour tween needs a getter and a setter");
    return Adopt(std::make_unique<TrackTween>(*this, duration,
                                              std::make_unique<ValueTrack<glm::vec4>>(
                                                  std::move(getter), std::move(setter), end)),
                 nullptr, {});
}

TweenHandle TweenManager::Sequence() {
    // The sequence sits in the same list as the tweens laid out in it. Those have a parent, so
    // Step passes over them and advances only the outermost sequence.
    return Adopt(std::make_unique<TweenSequence>(*this), nullptr, {});
}

int TweenManager::Kill(const void* target, bool complete) {
    // Null is what a tween without a target carries, so matching on it would kill every such
    // number tween and sequence at once.
    if (target == nullptr) {
        return 0;
    }
    // Keeps the collected pointers valid: a callback of the first root may kill the second, which
    // then stays allocated until this scope closes.
    const BusyScope busy(*this);
    // Roots first, then kill: completing one may run callbacks that make or kill others.
    std::vector<Tween*> roots;
    for (const auto& tween : _tweens) {
        if (!tween->IsKilled() && tween->GetTarget() == target) {
            Tween* root = &tween->Root();
            // Two tweens of one transform in the same sequence share a root, which is killed once
            // and counts as 1 in the result.
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
                roots.push_back(root);
            }
        }
    }
    for (Tween* root : roots) {
        root->Kill(complete);
    }
    return static_cast<int>(roots.size());
}

int TweenManager::KillAll(const Transform& transform, bool complete) {
    return Kill(&transform, complete);
}

bool TweenManager::IsTweening(const void* target) const {
    // Links are asked of the root as well as the killed mark, so a tween whose object is already
    // destroyed reads as gone even before Step has swept it.
    return target != nullptr &&
           std::any_of(_tweens.begin(), _tweens.end(), [target](const auto& tween) {
               return !tween->IsKilled() && tween->GetTarget() == target &&
                      tween->Root().LinksAlive();
           });
}

int TweenManager::Count() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                          [](const auto& tween) { return !tween->IsKilled(); }));
}

void TweenManager::OnPhysicsStep() {
    Step(TweenUpdate::PhysicsStep, GetScene().GetTime().fixedDeltaTime);
}

void TweenManager::OnFrameUpdate() {
    Step(TweenUpdate::Frame, GetScene().GetTime().deltaTime);
}

TweenHandle TweenManager::Adopt(std::unique_ptr<Tween> tween, const void* target,
                                std::function<bool()> link) {
    const Time& time = GetScene().GetTime();
    // Both clocks are stamped, as SetUpdate can still choose the kind of update after the tween is
    // made.
    tween->_bornFrame = time.frameCount;
    tween->_bornFixedTime = time.fixedTime;
    tween->SetTarget(target);
    tween->SetLink(std::move(link));
    // Taken before the move below, which leaves the pointer null.
    TweenHandle handle(tween->GetHandle());
    _tweens.push_back(std::move(tween));
    return handle;
}

TweenHandle TweenManager::TransformTween(Transform& transform, float duration,
                                         std::unique_ptr<TweenTrack> track) {
    // The link captures a handle to the object and not the transform, so it can still be asked
    // once both are gone.
    return Adopt(
        std::make_unique<TrackTween>(*this, duration, std::move(track)), &transform,
        [object = transform.GetGameObject().GetHandle()] { return static_cast<bool>(object); });
}

void TweenManager::Step(TweenUpdate update, double seconds) {
    const BusyScope busy(*this);
    const Time& time = GetScene().GetTime();
    // Tweens made from here on wait for the next update: they lie beyond this count, and
    // their birth stamps say the same for those made earlier in this frame or step.
    const std::size_t count = _tweens.size();
    // Goes by index because a callback may append and reallocate the list. Nothing is removed
    // while the scope is held, so no tween is skipped or visited twice.
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *_tweens[i];
        if (tween.IsKilled() || tween.GetParent() != nullptr) {
            continue;
        }
        // Swept whatever their clock or state, so that a paused tween of a destroyed object
        // does not linger.
        if (!tween.LinksAlive()) {
            // OnKill stays silent here, since what it captured may have gone with the object.
            Retire(tween, false);
            continue;
        }
        if (tween.GetUpdate() != update || !tween.IsPlaying()) {
            continue;
        }
        // A tween made in Update of frame 7 is already in the list when that frame's Step runs; 7
        // >= 7 holds it back, and it first moves in frame 8. Otherwise it would be charged a
        // deltaTime from before it existed.
        const bool newborn = update == TweenUpdate::Frame ? tween._bornFrame >= time.frameCount
                                                          : tween._bornFixedTime >= time.fixedTime;
        if (newborn) {
            continue;
        }
        tween.Advance(seconds);
    }
}

void TweenManager::Retire(Tween& tween, bool runOnKill) {
    // Makes OnKill run at most once. The mark is set before the callback, so an OnKill that kills
    // its own tween returns here instead of recursing.
    if (tween.IsKilled()) {
        return;
    }
    // When no other scope is open, the tween is freed as this one closes, so a caller that still
    // needs it afterwards must hold a scope of its own.
    const BusyScope busy(*this);
    tween.MarkKilled();
    _hasRetired = true;
    if (runOnKill && tween._onKill) {
        tween._onKill();
    }
}

void TweenManager::FreeRetired() {
    // Cleared first, because destructors run on the way out may kill more tweens and set it again;
    // the scope of that kill then frees them.
    _hasRetired = false;
    // Taken out of the list before they are freed: freeing runs the destructors of what
    // their callbacks captured, which may reach back into this manager.
    std::vector<std::unique_ptr<Tween>> retired;
    std::vector<std::unique_ptr<Tween>> kept;
    // Filling in list order keeps the order of advancing: A, B, C with B killed leaves A, C.
    kept.reserve(_tweens.size());
    for (auto& tween : _tweens) {
        (tween->IsKilled() ? retired : kept).push_back(std::move(tween));
    }
    // The list is whole again before the retired tweens are destroyed on return, so a tween made
    // by one of their destructors is appended to the final list and not overwritten.
    _tweens = std::move(kept);
}

}  // namespace engine
