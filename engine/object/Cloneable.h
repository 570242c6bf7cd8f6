#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/object/Behaviour.h"

namespace engine {

// Gives a component its Clone by copy construction. Intermediate bases stay abstract:
//   class BaseZone : public engine::Behaviour { ... };
//   class WashZone : public engine::Cloneable<WashZone, BaseZone> { ... };
template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
public:
    using Base::Base;

    std::unique_ptr<Behaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    // A hook that neither Derived nor any base between it and Behaviour declares is still
    // Behaviour's own empty one: its member pointer has Behaviour's type.
    unsigned FrameHooks() const override {
        using Hook = void (Behaviour::*)();
        unsigned hooks = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::FixedUpdate), Hook>) {
            hooks |= kFixedUpdateHook;
        }
        if constexpr (!std::is_same_v<decltype(&Derived::Update), Hook>) {
            hooks |= kUpdateHook;
        }
        if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), Hook>) {
            hooks |= kLateUpdateHook;
        }
        return hooks;
    }
};

// A member that a copy does not take: the copy gets a default value. For run-time state a
// component builds for itself (owned helpers, caches), so the component stays copyable.
template <class T>
class NotCloned {
public:
    NotCloned() = default;
    NotCloned(const NotCloned&) : _value() {}
    NotCloned& operator=(const NotCloned&) {
        _value = T();
        return *this;
    }
    NotCloned(NotCloned&&) noexcept = default;
    NotCloned& operator=(NotCloned&&) noexcept = default;

    NotCloned& operator=(T value) {
        _value = std::move(value);
        return *this;
    }

    T& operator*() { return _value; }
    const T& operator*() const { return _value; }
    T* operator->() { return &_value; }
    const T* operator->() const { return &_value; }
    T& Get() { return _value; }
    const T& Get() const { return _value; }

private:
    T _value{};
};

}  // namespace engine
