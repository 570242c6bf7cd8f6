#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent, with the world pose
// derived from the parent chain. Axes: +X right, +Y up, +Z forward; rotations are unit
// quaternions; angles are degrees.
class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_owner; }

    glm::vec3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position) {
        _localPosition = position;
        Invalidate();
    }
    glm::quat GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale) {
        _localScale = scale;
        Invalidate();
    }
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 GetPosition() const;
    void SetPosition(glm::vec3 position);
    glm::quat GetRotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // The world scale, exact only while no parent is rotated against a non-uniform scale.
    glm::vec3 GetLossyScale() const;
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 Forward() const;  // world +Z
    glm::vec3 Up() const;       // world +Y
    glm::vec3 Right() const;    // world +X

    // Turns the object so that its forward axis points at the point and its up axis lies
    // in the plane of forward and the given up. Nothing happens when the point is the
    // object's own position.
    void LookAt(glm::vec3 worldPoint, glm::vec3 worldUp = {0.0f, 1.0f, 0.0f});
    void Translate(glm::vec3 worldOffset) { SetPosition(GetPosition() + worldOffset); }
    void Rotate(glm::vec3 localEulerDegrees);

    // A number that changes whenever the world pose (position, rotation, scale) may have
    // changed since it was last read here, through this transform or any ancestor; equal
    // numbers mean the pose is as it was. For caches of things made from the pose.
    std::uint64_t WorldPoseStamp() const {
        return (_cached & kWholePose) == kWholePose ? _poseStamp : RefreshedPoseStamp();
    }

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;
    glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const;

    Transform* GetParent() const { return _parent; }
    // Re-parents (null: to the scene root). With worldPositionStays the world pose is kept
    // and the local one recomputed; without it the local pose is kept as it is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

private:
    friend class Scene;

    // The world pose is read far more often than it changes (every collider at every
    // physics step, every person's position many times a frame), so its parts are kept
    // once worked out, each computed exactly as it would be afresh. The bits say which
    // are up to date; a transform with none has no descendant with any (each part of a
    // child is made from the same part of its parent, the inverse from the matrix), which
    // lets a change stop walking down at the first transform that was already stale.
    enum Cached : unsigned {
        kMatrix = 1u << 0,
        kInverse = 1u << 1,
        kRotation = 1u << 2,
        kScale = 1u << 3,
        kWholePose = kMatrix | kRotation | kScale,
    };

    void DetachFromParent();
    // Works out every part of the world pose that is not kept, then gives the stamp.
    std::uint64_t RefreshedPoseStamp() const;
    // Forgets the cached world pose of this transform and its descendants.
    void Invalidate();
    const glm::mat4& WorldMatrix() const;
    const glm::mat4& InverseWorldMatrix() const;
    const glm::quat& WorldRotation() const;
    const glm::vec3& WorldScale() const;

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable unsigned _cached = 0;  // Cached bits
    // Counts the times a kept pose was forgotten (see WorldPoseStamp).
    std::uint64_t _poseStamp = 0;
    mutable glm::mat4 _worldMatrix{1.0f};
    mutable glm::mat4 _inverseWorldMatrix{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _worldScale{1.0f};
};

}  // namespace engine
