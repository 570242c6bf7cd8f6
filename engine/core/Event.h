#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription so it can be removed again. 0 is never a valid id.
using SubscriptionId = std::uint64_t;

// A multicast event. Handlers run in subscription order over a snapshot taken when the
// event is raised, as a multicast delegate does: a handler may subscribe, unsubscribe
// (itself included) or clear while the event runs; that changes the next raise only, so
// every handler subscribed at the moment of the raise runs exactly once.
//
// Copying an event gives an empty one: subscriptions belong to the instance, so a cloned
// component starts without listeners.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) {
        Clear();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = ++_lastId;
        _entries.push_back(Entry{id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    // Removes the subscription; unknown ids are ignored. Returns whether one was removed.
    bool Unsubscribe(SubscriptionId id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->id == id) {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() { _entries.clear(); }

    bool Empty() const { return _entries.empty(); }
    std::size_t Count() const { return _entries.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = _entries;
        for (const Entry& entry : snapshot) {
            (*entry.handler)(args...);
        }
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<Handler> handler;  // shared so a running handler survives removal
    };

    std::vector<Entry> _entries;
    SubscriptionId _lastId = 0;
};

}  // namespace engine
