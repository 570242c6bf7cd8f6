/*
 * Walks the scene's objects, skips those that are inactive, being destroyed or carrying a
 * CharacterMover, and adds each remaining solid collider as a box or an upright cylinder. The
 * helpers apply position, rotation and scale themselves, so NavGeometry is given world-space
 * measurements. A collider that is no box, sphere or capsule adds nothing.
 */
#include "engine/nav/StaticColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// A mirrored object has a negative scale, hence the absolute value: size (2, 1, 4) at scale (-1,
// 2, 1) gives half extents (1, 1, 2).
void AddBox(const BoxCollider& box, NavGeometry& geometry) {
    const Transform& transform = box.GetTransform();
    geometry.AddBox(transform.TransformPoint(box.center),
                    glm::abs(box.size * transform.GetLossyScale()) * 0.5f, transform.GetRotation());
}

void AddSphere(const SphereCollider& sphere, NavGeometry& geometry) {
    const Transform& transform = sphere.GetTransform();
    const glm::vec3 scale = glm::abs(transform.GetLossyScale());
    // The largest axis sets the radius, so radius 0.5 at scale (1, 3, 2) becomes 1.5.
    const float radius = sphere.radius * std::max({scale.x, scale.y, scale.z});
    geometry.AddCylinder(transform.TransformPoint(sphere.center), radius, radius);
}

void AddCapsule(const CapsuleCollider& capsule, NavGeometry& geometry) {
    // The same world volume the physics module gives the capsule.
    const Transform& transform = capsule.GetTransform();
    const glm::vec3 scale = glm::abs(transform.GetLossyScale());
    const float radius = capsule.radius * std::max(scale.x, scale.z);
    // The height includes the round caps, so half of it cannot be less than the radius: height 1
    // with radius 0.8, unscaled, gives 0.8 and not 0.5.
    const float halfHeight = std::max(0.5f * capsule.height * scale.y, radius);
    const glm::vec3 middle = transform.TransformPoint(capsule.center);
    const glm::quat rotation = transform.GetRotation();
    const glm::vec3 axis = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // The absolute value lets a capsule turned upside down count as upright too.
    if (std::abs(axis.y) >= kUprightCosine) {
        geometry.AddCylinder(middle, radius, halfHeight);
    } else {
        geometry.AddBox(middle, glm::vec3(radius, halfHeight, radius), rotation);
    }
}

}  // namespace

NavGeometry CollectStaticColliders(const Scene& scene) {
    NavGeometry geometry;
    for (const auto& object : scene.Objects()) {
        if (object->IsDestroyPending() || !object->ActiveInHierarchy() ||
            object->GetComponent<CharacterMover>() != nullptr) {
            continue;
        }
        for (const Collider* collider : object->GetComponents<Collider>()) {
            if (!collider->IsActiveAndEnabled() || collider->isTrigger || collider->kinematic) {
                continue;
            }
            if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
                AddBox(*box, geometry);
            } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
                AddSphere(*sphere, geometry);
            } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
                AddCapsule(*capsule, geometry);
            }
        }
    }
    return geometry;
}

}  // namespace engine
