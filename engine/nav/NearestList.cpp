/*
 * Keeps one query's nearest entries sorted by insertion into a buffer sized beforehand, tightening
 * the bound once the list is full.
 */
#include "engine/nav/NearestList.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace engine {

void NearestList::Reserve(std::size_t capacity) {
    if (capacity > _entries.size()) {
        _entries.resize(capacity);
    }
}

void NearestList::Begin(std::size_t room, float distance) {
    ENGINE_ASSERT(room <= _entries.size(), "NearestList::Begin: more room than was reserved");
    _room = room;
    _count = 0;
    _distance = distance;
    _bound = distance;
}

// Relies on Admits having checked that _room is above 0; otherwise _room - 1 would wrap.
void NearestList::Insert(const Entry& entry) {
    // The farthest falls off when it is full.
    std::size_t place = std::min(_count, _room - 1);
    // Full with gaps 1, 3, 5, a new 2 leaves 1, 2, 3 and a bound of 3.
    while (place > 0 && entry < _entries[place - 1]) {
        _entries[place] = _entries[place - 1];
        --place;
    }
    _entries[place] = entry;
    _count = std::min(_count + 1, _room);
    if (_count == _room) {
        _bound = std::min(_distance, _entries[_count - 1].gap);
    }
}

}  // namespace engine
