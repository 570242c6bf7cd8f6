/*
 * Moves one note with tweens and pays it out at the end of its last flight. It can hop from place
 * to place until SpendToUI sets the spending flag; after that JumpTo is ignored, and the end of
 * the rise leads to ReachWallet, which pays, announces and destroys the note in that order.
 */
#include "game/clinic/cashdesk/Money3DVisual.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/clinic/economy/CanvasWallet.h"
#include "game/clinic/economy/PlayerMoneyController.h"

void Money3DVisual::Init(engine::Transform& parent, glm::vec3 localPosition) {
    engine::Transform& self = GetTransform();
    self.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    self.SetParent(&parent, true);
    // Set after the parent, since the position is meant in that parent's space.
    self.SetLocalPosition(localPosition);
}

void Money3DVisual::JumpTo(engine::Transform& newParent, glm::vec3 localPosition, float time) {
    if (*_spending) {
        return;
    }
    _moveTween->Kill(false);
    engine::Transform& self = GetTransform();
    self.SetParent(&newParent, true);
    _moveTween = GetScene()
                     .GetModule<engine::TweenManager>()
                     .JumpLocal(self, localPosition, jumpForce, 1, time)
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(engine::TweenUpdate::PhysicsStep);
}

void Money3DVisual::SpendToUI() {
    if (*_spending) {
        return;
    }
    _spending = true;
    _moveTween->Kill(false);
    engine::Transform& self = GetTransform();
    self.SetParent(nullptr, true);

    auto& tweens = GetScene().GetModule<engine::TweenManager>();
    // Not kept in _moveTween: it outlasts the rise (0.5 s against 0.45 s), so ReachWallet ends it
    // through KillAll.
    tweens.Scale(self, 0.0f, kShrinkSeconds);
    _moveTween =
        tweens.Move(self, self.GetPosition() + glm::vec3(0.0f, kRiseHeight, 0.0f), kRiseSeconds)
            .SetEase(engine::Ease::OutExpo)
            .SetUpdate(engine::TweenUpdate::PhysicsStep)
            .OnComplete([this] { ReachWallet(); });
}

void Money3DVisual::OnDestroy() {
    // The rise's callback holds a plain this, so it must not outlive the note.
    _moveTween->Kill(false);
}

void Money3DVisual::ReachWallet() {
    if (*_paid) {
        return;
    }
    _paid = true;
    if (auto* wallet = Game::Metagame::CanvasWallet::Get()) {
        wallet->AddMoney(cost);
        OnCollected.Invoke(cost);
    } else {
        // Without a wallet the value has nowhere to go; the desk still counts the note as on
        // its table, so the next launch lays it out again instead of losing it.
        GetScene().GetLog().Error(
            "Money3DVisual: no wallet (GlobalCanvasController::PlayerMoneyController) took the "
            "note's value; it stays counted on the table");
    }
    engine::Scene& scene = GetScene();
    // The shrink still has about 0.05 s to go here and must not go on writing to the transform of
    // a destroyed note.
    scene.GetModule<engine::TweenManager>().KillAll(GetTransform());
    scene.Destroy(GetGameObject());
}
