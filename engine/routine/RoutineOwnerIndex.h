#pragma once

#include <unordered_map>
#include <vector>

namespace engine {

struct RoutineEntry;

// The scheduler's entries grouped by owner, each group in start order, so that StopAll
// touches only the owner's own routines instead of every routine listed. An entry stays
// in its group until Prune, which the scheduler calls where it drops ended entries.
class RoutineOwnerIndex {
public:
    using Group = std::vector<RoutineEntry*>;

    void Add(RoutineEntry& entry);
    // The owner's entries, or null. The group is not moved by adding entries or owners (the
    // map keeps its nodes in place), so a caller may walk it by index while routines start.
    const Group* Find(const void* owner) const;
    // Notes that an entry of this owner ended; Prune drops it.
    void MarkEnded(const void* owner);
    // Drops every ended entry (one whose frames are gone) from the groups marked since the
    // last call, and the groups left empty. The entries must still be alive.
    void Prune();

private:
    struct Slot {
        Group entries;
        bool marked = false;
    };

    std::unordered_map<const void*, Slot> _groups;
    std::vector<const void*> _marked;  // owners with ended entries, each once
};

}  // namespace engine
