#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/object/Handle.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// A relay's hold on the marks of the Animator beside it: one subscription to the Animator's
// mark event, dropped again on Stop. A copy holds nothing (a cloned relay listens to its own
// object's Animator), so a component can keep one as a plain member.
class AnimatorMarkSubscription {
public:
    using Handler = std::function<void(const std::string& mark)>;

    AnimatorMarkSubscription() = default;
    AnimatorMarkSubscription(const AnimatorMarkSubscription&) {}
    AnimatorMarkSubscription& operator=(const AnimatorMarkSubscription& other);
    ~AnimatorMarkSubscription();

    // Starts listening to the Animator on `object`, unless already listening or there is none
    // yet (then a later call may find one).
    void Listen(engine::GameObject& object, Handler handler);
    void Stop();

private:
    engine::Handle<engine::Animator> _animator;
    engine::SubscriptionId _subscription = 0;
};
