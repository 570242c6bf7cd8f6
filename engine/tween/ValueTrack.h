#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenMath.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// A track over any value reached through a getter and a setter: positions, scales,
// rotations (slerped the short way), colours and plain numbers.
template <class T>
class ValueTrack final : public TweenTrack {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    // Without a getter the track starts from `initial` and afterwards reads back the value
    // it wrote last (a from-to number tween).
    ValueTrack(Getter getter, Setter setter, T end, T initial = T{})
        : _get(std::move(getter)), _set(std::move(setter)), _given(end), _last(initial) {}

    void Capture(bool relative) override {
        _start = _get ? _get() : _last;
        _captured = true;
        Resolve(relative);
    }

    void SetEnd(const TweenValue& end, bool relative) override {
        _given = tween_math::FromValue<T>(end);
        if (_captured) {
            Resolve(relative);
        }
    }

    void Apply(float progress, int increments) override {
        T from = _start;
        T to = _end;
        if (increments > 0) {
            from = tween_math::Increment(_start, _end, increments);
            to = tween_math::Increment(_start, _end, increments + 1);
        }
        _last = tween_math::Mix(from, to, progress);
        _set(_last);
    }

    float Distance() const override { return tween_math::Distance(_start, _end); }

private:
    void Resolve(bool relative) {
        _end = relative ? tween_math::Offset(_start, _given) : _given;
        if constexpr (std::is_same_v<T, glm::quat>) {
            _end = tween_math::Nearest(_start, _end);
        }
    }

    Getter _get;
    Setter _set;
    T _given;
    T _last;
    T _start{};
    T _end{};
    bool _captured = false;
};

}  // namespace engine
