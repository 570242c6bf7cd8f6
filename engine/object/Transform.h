#pragma once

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
    void SetLocalPosition(glm::vec3 position) { _localPosition = position; }
    glm::quat GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale) { _localScale = scale; }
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

    void DetachFromParent();

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
};

}  // namespace engine
