/*
 * Ended entries leave in two steps: MarkEnded only queues their owner and Prune erases them later,
 * so a routine that ends does not shrink a group being walked.
 */
#include "engine/routine/RoutineOwnerIndex.h"

#include "engine/routine/RoutineEntry.h"

namespace engine {

void RoutineOwnerIndex::Add(RoutineEntry& entry) {
    _groups[entry.owner].entries.push_back(&entry);
}

const RoutineOwnerIndex::Group* RoutineOwnerIndex::Find(const void* owner) const {
    const auto found = _groups.find(owner);
    return found == _groups.end() ? nullptr : &found->second.entries;
}

void RoutineOwnerIndex::MarkEnded(const void* owner) {
    const auto found = _groups.find(owner);
    // Listing an owner twice would make Prune look up a group it may already have erased.
    if (found == _groups.end() || found->second.marked) {
        return;
    }
    found->second.marked = true;
    _marked.push_back(owner);
}

void RoutineOwnerIndex::Prune() {
    // Each marked group is swept once, however many of its routines ended.
    for (const void* owner : _marked) {
        const auto found = _groups.find(owner);
        // The lookup cannot miss: only Prune erases groups, and it empties _marked too.
        Slot& slot = found->second;
        std::erase_if(slot.entries, [](const RoutineEntry* entry) { return !entry->root; });
        slot.marked = false;
        if (slot.entries.empty()) {
            _groups.erase(found);
        }
    }
    _marked.clear();
}

}  // namespace engine
