/*
 * Derives world poses from the local position, rotation and scale by walking up the parent chain,
 * keeping each part once it is worked out. Reads go through WorldMatrix, InverseWorldMatrix,
 * WorldRotation and WorldScale, which fill a part on first use and set its bit in _cached. Setters
 * write the local pose and then call Invalidate, which clears those bits down the subtree.
 * World-space setters first convert through the parent, so what they store depends on the parent's
 * pose at that moment.
 */
#include "engine/object/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Assert.h"
#include "engine/object/GameObject.h"

namespace engine {
namespace {

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

// Euler angles in degrees applied as z, then x, then y (roll, pitch, heading), so the
// y angle is the heading about the vertical axis.
glm::quat FromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // -90 becomes 270. A tiny negative such as -1e-6 rounds to exactly 360 when 360 is added, so
    // it is folded to 0 to keep the range half open.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The inverse of FromEuler, each angle in [0, 360).
glm::vec3 ToEuler(glm::quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // With R = Ry * Rx * Rz: m[2][1] (column 2, row 1) = -sin(x).
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y;
    float z;
    // The terms read below for heading and roll are all scaled by cos(x), which nears zero here,
    // so their ratios would be mostly rounding noise.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: heading and roll turn about the same axis.
        y = std::atan2(-m[0][2], m[0][0]);
        // The whole turn is given to the heading: x = 90, y = 30, z = 10 reads back as 90, 20, 0,
        // which is the same rotation.
        z = 0.0f;
    }
    const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

}  // namespace

Transform::Transform(GameObject& owner) : _owner(&owner) {}

void Transform::SetLocalRotation(glm::quat rotation) {
    _localRotation = glm::normalize(rotation);
    Invalidate();
}

glm::vec3 Transform::GetLocalEulerAngles() const {
    return ToEuler(_localRotation);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    _localRotation = FromEuler(degrees);
    Invalidate();
}

void Transform::Invalidate() {
    // Two setters in a row with no read between them walk the subtree once and move the stamp by
    // one.
    if (_cached == 0) {
        return;
    }
    _cached = 0;
    ++_poseStamp;
    for (Transform* child : _children) {
        child->Invalidate();
    }
}

const glm::mat4& Transform::WorldMatrix() const {
    if ((_cached & kMatrix) == 0) {
        // Scale acts first, then rotation, then translation: with scale 2, no rotation and
        // position (5, 0, 0), local (1, 0, 0) lands on (7, 0, 0).
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                                glm::mat4_cast(_localRotation) *
                                glm::scale(glm::mat4(1.0f), _localScale);
        _worldMatrix = _parent ? _parent->WorldMatrix() * local : local;
        _cached |= kMatrix;
    }
    return _worldMatrix;
}

const glm::mat4& Transform::InverseWorldMatrix() const {
    if ((_cached & kInverse) == 0) {
        _inverseWorldMatrix = glm::inverse(WorldMatrix());
        _cached |= kInverse;
    }
    return _inverseWorldMatrix;
}

const glm::quat& Transform::WorldRotation() const {
    if ((_cached & kRotation) == 0) {
        // Normalizing at each level keeps rounding from building up down a deep chain.
        _worldRotation =
            _parent ? glm::normalize(_parent->WorldRotation() * _localRotation) : _localRotation;
        _cached |= kRotation;
    }
    return _worldRotation;
}

const glm::vec3& Transform::WorldScale() const {
    if ((_cached & kScale) == 0) {
        _worldScale = _parent ? _parent->WorldScale() * _localScale : _localScale;
        _cached |= kScale;
    }
    return _worldScale;
}

std::uint64_t Transform::RefreshedPoseStamp() const {
    // With every part kept, any later change of the pose reaches this transform's
    // Invalidate while it still keeps something, which moves the stamp on.
    WorldMatrix();
    // The inverse is left out because it follows from the matrix and adds nothing to the pose.
    WorldRotation();
    WorldScale();
    return _poseStamp;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    return WorldMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return InverseWorldMatrix();
}

glm::vec3 Transform::GetPosition() const {
    // The local position is already in the parent's space, so this object's own matrix is neither
    // needed nor filled.
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(glm::vec3 position) {
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    Invalidate();
}

glm::quat Transform::GetRotation() const {
    return WorldRotation();
}

void Transform::SetRotation(glm::quat rotation) {
    const glm::quat world = glm::normalize(rotation);
    // World is parent times local, so the parent is undone on the left: heading 120 under a parent
    // at 90 stores 30.
    _localRotation =
        _parent ? glm::normalize(glm::inverse(_parent->WorldRotation()) * world) : world;
    Invalidate();
}

glm::vec3 Transform::GetEulerAngles() const {
    return ToEuler(GetRotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(FromEuler(degrees));
}

glm::vec3 Transform::GetLossyScale() const {
    return WorldScale();
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::Forward() const {
    return GetRotation() * kForward;
}
glm::vec3 Transform::Up() const {
    return GetRotation() * kUp;
}
glm::vec3 Transform::Right() const {
    return GetRotation() * kRight;
}

void Transform::LookAt(glm::vec3 worldPoint, glm::vec3 worldUp) {
    const glm::vec3 direction = worldPoint - GetPosition();
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up = worldUp;
    // Looking along the up vector leaves the roll undefined; any perpendicular up will do.
    if (glm::length(glm::cross(forward, up)) < 1e-6f) {
        // This also catches a zero worldUp, whose cross product is zero. The 0.9 limit keeps the
        // substitute well away from forward.
        up = std::abs(forward.z) < 0.9f ? kForward : kRight;
    }
    // The left-handed variant maps +Z onto forward, matching kForward.
    SetRotation(glm::quatLookAtLH(forward, up));
}

void Transform::Rotate(glm::vec3 localEulerDegrees) {
    // Multiplying on the right turns about the object's own axes; the setter renormalizes, so
    // repeated small turns do not drift.
    SetLocalRotation(_localRotation * FromEuler(localEulerDegrees));
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(WorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(InverseWorldMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const {
    // Rotation alone is applied, so the length is kept and neither scale nor position matters.
    return WorldRotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 worldDirection) const {
    return glm::inverse(WorldRotation()) * worldDirection;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // A loop in the parent chain would keep Root and the world pose recursion from ending.
    ENGINE_ASSERT(parent == nullptr || (parent != this && !parent->IsChildOf(*this)),
                  "SetParent would make a transform its own ancestor");
    ENGINE_ASSERT(parent == nullptr || &parent->GetGameObject().GetScene() == &_owner->GetScene(),
                  "SetParent across scenes is not supported; instantiate into the scene instead");

    // The world pose must be read before the links change, because afterwards it would be derived
    // from the new parent.
    const glm::vec3 worldPosition = GetPosition();
    const glm::quat worldRotation = GetRotation();
    const glm::vec3 worldScale = GetLossyScale();

    DetachFromParent();
    _parent = parent;
    if (_parent) {
        _parent->_children.push_back(this);
    }
    // Needed when there was no old parent, since DetachFromParent then forgets nothing.
    Invalidate();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = _parent ? _parent->GetLossyScale() : glm::vec3(1.0f);
        // Dividing by the size and then applying the sign keeps mirroring: world 6 under parent -2
        // gives -3. The floor avoids dividing by zero, and a zero parent scale yields 0.
        _localScale = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) *
                      glm::sign(parentScale);
        Invalidate();
    }
    _owner->RefreshActiveInHierarchy();
}

void Transform::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        // The remaining siblings keep their order, so GetChild indices after this one drop by one.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
        Invalidate();
    }
}

Transform& Transform::GetChild(int index) const {
    ENGINE_ASSERT(index >= 0 && index < ChildCount(), "GetChild index out of range");
    return *_children[static_cast<std::size_t>(index)];
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as its own child; SetParent's check also
    // tests for that case explicitly.
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) {
        t = t->_parent;
    }
    return *t;
}

}  // namespace engine
