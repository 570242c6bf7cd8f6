#pragma once

// A one-shot flag a routine can wait on (Until(happened)): once invoked it stays set.
class YieldSimpleEvent {
public:
    void Invoke() { _eventHappened = true; }
    bool EventHappened() const { return _eventHappened; }

private:
    bool _eventHappened = false;
};
