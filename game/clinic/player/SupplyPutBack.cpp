/*
 * Clones the belt object in place, strips the clone's FilledObjects, then runs a jump and a shrink
 * of equal length on it, the shrink's completion destroying it.
 */
#include "game/clinic/player/SupplyPutBack.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/clinic/zones/FilledObjects.h"

engine::GameObject& SupplyPutBack::Play(const engine::GameObject& beltObject, glm::vec3 shelf) {
    engine::Scene& scene = beltObject.GetScene();
    const engine::Transform& from = beltObject.GetTransform();
    engine::GameObject& copy =
        scene.Instantiate(beltObject, from.GetPosition(), from.GetRotation());
    copy.SetName(kCopyName);
    copy.SetActive(true);
    // Only the look goes back: the copy is not a supply the player could be given.
    if (auto* supply = copy.GetComponent<FilledObjects>()) {
        scene.Destroy(*supply);
    }
    engine::Transform& transform = copy.GetTransform();
    // The copy is made without a parent, so the world scale of the original becomes its local
    // scale; otherwise scaled parents of the belt object would make it change size.
    transform.SetLocalScale(from.GetLossyScale());
    engine::TweenManager& tweens = scene.GetModule<engine::TweenManager>();
    tweens.Jump(transform, shelf, kHopHeight, 1, kHopSeconds);
    tweens.Scale(transform, 0.3f, kHopSeconds)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([&scene, handle = copy.GetHandle()] {
            // The copy may be gone before the tween completes; the handle then yields null.
            if (engine::GameObject* landed = handle.Get()) {
                scene.Destroy(*landed);
            }
        });
    return copy;
}
