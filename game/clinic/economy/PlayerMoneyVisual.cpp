/*
 * Flies one money icon from a start point into the wallet and reports its amount once. Init resets
 * the state, starts a looping spin and builds one sequence that ends in Landing, a pause and the
 * object's destruction. Landing raises OnComplete, and OnDestroy calls it for an icon still in
 * flight.
 */
#include "game/clinic/economy/PlayerMoneyVisual.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/base/utils/Extansions.h"

namespace Game::Metagame {

void PlayerMoneyVisual::Init(engine::Transform& parent, engine::Transform& startLocation,
                             glm::vec3 startArea, int moneyCount, glm::vec3 endLocalPosition) {
    *_moneyCount = moneyCount;
    *_landed = false;
    *_flying = true;
    engine::Transform& transform = GetTransform();
    transform.SetParent(&startLocation, false);
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalScale(glm::vec3(0.0f));

    engine::Random& random = GetScene().GetRandom();
    const glm::vec3 target =
        Korvan::Extansions::GetRandomPositionInside(random, glm::vec3(0.0f), startArea);
    const float flyTime = random.Range(minFlyTime, maxFlyTime);
    const float scale = random.Range(minScale, maxScale);
    // The sign of angle picks the spin's direction; speed is a rate, not a duration, because the
    // tween is speed-based.
    const int angle = random.Range(-180, 180);
    const int speed = random.Range(30, 180);

    auto& tweens = GetScene().GetModule<engine::TweenManager>();
    RotateTween->Kill();
    // An angle of 0 gives no turn to loop on: that icon just does not spin.
    if (angle != 0) {
        *RotateTween = tweens
                           .RotateLocal(transform, glm::vec3(0.0f, 0.0f, static_cast<float>(angle)),
                                        static_cast<float>(speed))
                           .SetSpeedBased()
                           .SetEase(engine::Ease::Linear)
                           .SetLoops(engine::kEndlessLoops, engine::LoopType::Incremental);
    }

    engine::Transform* parentTransform = &parent;
    // The parent changes between the two flights because target is local to startLocation and
    // endLocalPosition to parent. With a flyTime of 1.5 and the default endFlyTime, the icon lands
    // at 1.8 s and is destroyed at 2.3 s.
    engine::TweenHandle sequence = tweens.Sequence();
    sequence.Append(tweens.MoveLocal(transform, target, flyTime))
        .Join(tweens.Scale(transform, glm::vec3(scale), flyTime).SetEase(engine::Ease::OutBounce))
        .AppendCallback(
            [this, parentTransform] { GetTransform().SetParent(parentTransform, true); })
        .Append(tweens.MoveLocal(transform, endLocalPosition, endFlyTime))
        .Join(tweens.Scale(transform, glm::vec3(0.0f), endFlyTime).SetEase(engine::Ease::InExpo))
        .AppendCallback([this] { Landing(); })
        .AppendInterval(kDestroyDelay)
        .AppendCallback([this] { GetScene().Destroy(GetGameObject()); })
        .SetUpdate(engine::TweenUpdate::PhysicsStep)
        .SetLink(GetGameObject());
    _flyTween->Kill();
    *_flyTween = sequence;
}

void PlayerMoneyVisual::OnDestroy() {
    RotateTween->Kill();
    _flyTween->Kill();
    // An icon whose Init never ran carries no amount, so it goes without reporting.
    if (*_flying && !*_landed) {
        Landing();
    }
}

void PlayerMoneyVisual::Landing() {
    // The flag is set before OnComplete is raised, so a listener that destroys the icon does not
    // cause a second report.
    if (*_landed) {
        return;
    }
    *_landed = true;
    RotateTween->Kill();
    OnComplete.Invoke(*this, *_moneyCount);
}

}  // namespace Game::Metagame
