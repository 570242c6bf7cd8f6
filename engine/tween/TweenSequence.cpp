/*
 * Keeps items sorted by start time and plays them by driving each item from the sequence's own
 * time. The layout calls either go through Add or shift the times directly, and must come before
 * the sequence begins. RenderBody then asks Locate for a loop and a position in it, and Drive
 * walks the items up to that position, with a rewind of the items between loops. Since a callback
 * may kill or rewind the sequence, Drive reports this and RenderBody stops without touching _loop.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

TweenSequence::TweenSequence(TweenManager& manager) : Tween(manager, 0.0f) {}

void TweenSequence::Append(Tween& tween) {
    Add(_length, &tween, {});
}

// Starts at _lastStart, which AppendInterval does not move: after a 2 s tween at 0 and
// AppendInterval(1), Join still starts at 0 while Append starts at 3.
void TweenSequence::Join(Tween& tween) {
    Add(_lastStart, &tween, {});
}

void TweenSequence::Insert(float seconds, Tween& tween) {
    Add(std::max(0.0f, seconds), &tween, {});
}

void TweenSequence::AppendInterval(float seconds) {
    ENGINE_ASSERT(!HasBegun(), "a sequence cannot change once it has started playing");
    _length += std::max(0.0f, seconds);
}

void TweenSequence::PrependInterval(float seconds) {
    ENGINE_ASSERT(!HasBegun(), "a sequence cannot change once it has started playing");
    const double shift = std::max(0.0f, seconds);
    for (Item& item : _items) {
        item.start += shift;
    }
    // _lastStart moves along, so a later Join still lines up with its item.
    _lastStart += shift;
    _length += shift;
}

void TweenSequence::AppendCallback(Callback callback) {
    Add(_length, nullptr, std::move(callback));
}

void TweenSequence::InsertCallback(float seconds, Callback callback) {
    Add(std::max(0.0f, seconds), nullptr, std::move(callback));
}

bool TweenSequence::LinksAlive() const {
    if (!LinkAlive()) {
        return false;
    }
    return std::all_of(_items.begin(), _items.end(), [](const Item& item) {
        return item.tween == nullptr || item.tween->LinksAlive();
    });
}

void TweenSequence::SetEase(Ease /*ease*/) {
    ENGINE_ASSERT(false, "a sequence has no ease of its own: ease the tweens in it");
}

void TweenSequence::SetLoops(int count, LoopType type) {
    ENGINE_ASSERT(type == LoopType::Restart, "a sequence loops by restarting only");
    Tween::SetLoops(count, type);
}

void TweenSequence::SetSpeedBased(bool speedBased) {
    ENGINE_ASSERT(!speedBased,
                  "a sequence takes its length from its items; it cannot be speed-based");
}

void TweenSequence::SetRelative(bool relative) {
    ENGINE_ASSERT(!relative, "a sequence has no value of its own: make the tweens in it relative");
}

bool TweenSequence::RenderBody(double t, bool toEnd) {
    const std::uint32_t generation = Generation();
    const bool endless = GetLoops() < 0;
    if (endless && !toEnd && _length <= kTimeEpsilon) {
        // A timeline of no length cannot loop in time; it runs once per update instead.
        if (Drive(_length, generation)) {
            RewindItems();
            ++_loop;
        }
        return false;
    }
    int loop = 0;
    double within = 0.0;
    bool finished = false;
    Locate(t, toEnd, loop, within, finished);
    // An endless sequence sent to its end finishes the loop it is in, with no further loops to
    // catch up on.
    if (finished && endless) {
        loop = _loop;
    }
    // A long step may cross several loops: each plays out in full before the next.
    while (_loop < loop) {
        // With _loop 0, _length 2 and Locate giving loop 2 at 0.5, this drives to 2 s twice,
        // rewinding after each, and the last Drive goes to 1 s.
        if (!Drive(_length, generation)) {
            return false;
        }
        RewindItems();
        ++_loop;
    }
    // The finished loop is not rewound, so its end values stay.
    if (!Drive(finished ? _length : within * _length, generation)) {
        return false;
    }
    return finished;
}

void TweenSequence::RenderStart() {
    RewindItems();
}

// Of the sequence's own state only the loop count is reset here; RenderStart rewinds the items.
void TweenSequence::Rewind() {
    Tween::Rewind();
    _loop = 0;
}

void TweenSequence::MarkKilled() {
    Tween::MarkKilled();
    for (Item& item : _items) {
        if (item.tween != nullptr) {
            item.tween->MarkKilled();
        }
    }
}

void TweenSequence::Add(double start, Tween* tween, Callback callback) {
    ENGINE_ASSERT(!HasBegun(), "a sequence cannot change once it has started playing");
    if (tween != nullptr) {
        ENGINE_ASSERT(!tween->IsKilled(), "this tween is gone and cannot join a sequence");
        ENGINE_ASSERT(tween->GetParent() == nullptr, "this tween is already in a sequence");
        ENGINE_ASSERT(&tween->GetManager() == &GetManager(), "this tween belongs to another scene");
        ENGINE_ASSERT(!tween->HasBegun(),
                      "this tween has already started playing on its own; put tweens into a "
                      "sequence in the update that makes them");
        ENGINE_ASSERT(tween->GetLoops() >= 0, "an endless tween would never let a sequence go on");
        ENGINE_ASSERT(!tween->IsSpeedBased(),
                      "a speed-based tween knows its length only when it starts, too late for a "
                      "sequence's layout");
        // An outermost sequence has no parent, so the check above would let A, which holds B, be
        // added to B; walking up from B finds A.
        for (const Tween* outer = this; outer != nullptr; outer = outer->GetParent()) {
            ENGINE_ASSERT(outer != tween, "a sequence cannot contain itself");
        }
        tween->_parent = this;
    }
    const double end = start + (tween != nullptr ? tween->Span() : 0.0);
    // upper_bound lands after items with an equal start, which keeps them in the order added.
    const auto at =
        std::upper_bound(_items.begin(), _items.end(), start,
                         [](double value, const Item& item) { return value < item.start; });
    _items.insert(at, Item{start, tween, std::move(callback), false});
    _lastStart = start;
    _length = std::max(_length, end);
}

bool TweenSequence::Drive(double seconds, std::uint32_t generation) {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        // Items are sorted, so the first one not yet due ends the walk; the tolerance keeps
        // rounding from delaying one due exactly now.
        if (seconds < _items[i].start - kTimeEpsilon) {
            break;
        }
        Item& item = _items[i];
        if (item.tween != nullptr) {
            item.tween->Render(seconds - item.start, false);
        } else if (!item.fired) {
            // Set before the call, so that a rewind of the items inside the callback is not
            // overwritten afterwards.
            item.fired = true;
            if (item.callback) {
                item.callback();
            }
        }
        if (IsKilled() || Generation() != generation) {
            return false;
        }
    }
    return true;
}

void TweenSequence::RewindItems() {
    // Latest first, so that where two tweens share a target the earlier one's start wins.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->tween != nullptr) {
            it->tween->Rewind();
        } else {
            it->fired = false;
        }
    }
}

}  // namespace engine
