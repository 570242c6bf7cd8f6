#pragma once

#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks laid out on one timeline and played as one tween. A tween put into
// a sequence is driven by it from then on: it starts (reads its start values) when the
// sequence's time reaches it, so a tween after a callback sees what the callback did.
// Items at the same time run in the order they were added. Loops restart the timeline:
// every tween in it plays the same values again and every callback runs again. The
// sequence's clock and pause state rule; those of the tweens in it are not used.
class TweenSequence final : public Tween {
public:
    explicit TweenSequence(TweenManager& manager);

    // At the end of the timeline.
    void Append(Tween& tween);
    // At the start of the item added last, to play together with it.
    void Join(Tween& tween);
    // At `seconds` from the timeline's start.
    void Insert(float seconds, Tween& tween);
    void AppendInterval(float seconds);
    // Pushes everything laid out so far later by `seconds`.
    void PrependInterval(float seconds);
    void AppendCallback(Callback callback);
    void InsertCallback(float seconds, Callback callback);

    double LoopDuration() const override { return _length; }
    bool LinksAlive() const override;

    // A sequence plays its tweens at their own eases and values.
    void SetEase(Ease ease) override;
    void SetLoops(int count, LoopType type) override;
    void SetSpeedBased(bool speedBased) override;
    void SetRelative(bool relative) override;

protected:
    bool RenderBody(double t, bool toEnd) override;
    void RenderStart() override;
    void Rewind() override;
    void MarkKilled() override;

private:
    struct Item {
        double start;       // seconds from the timeline's start
        Tween* tween;       // owned by the manager; null for a callback
        Callback callback;  // for a callback item
        bool fired;         // the callback ran in this loop
    };

    void Add(double start, Tween* tween, Callback callback);
    // Plays the timeline up to `seconds`; false when a callback killed or rewound it.
    bool Drive(double seconds, std::uint32_t generation);
    void RewindItems();

    std::vector<Item> _items;  // by start time, then in the order added
    double _length = 0.0;      // seconds of one loop
    double _lastStart = 0.0;   // where the item added last starts
    int _loop = 0;             // loops finished since the last (re)start
};

}  // namespace engine
