#pragma once

#include <memory>

namespace engine {

// The token an object hands out so that others can tell when it is gone. The object owns
// the only strong reference; handles hold weak ones.
class LifeToken {
public:
    LifeToken() : _token(std::make_shared<char>(0)) {}
    // A copied object is a new object with a life of its own.
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    std::weak_ptr<const void> Watch() const { return _token; }

private:
    std::shared_ptr<const void> _token;
};

// A non-owning reference that knows when its object has been destroyed. Routines and
// tweens reach objects that can vanish (banknotes, effects, icons) through handles.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object, std::weak_ptr<const void> life) : _object(object), _life(std::move(life)) {}

    // The object, or null once it is destroyed (or for an empty handle).
    T* Get() const { return _life.expired() ? nullptr : _object; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }

private:
    T* _object = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace engine
