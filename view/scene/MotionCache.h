#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <unordered_map>

#include "view/scene/PersonPose.h"
#include "view/scene/PetPose.h"

namespace frontend {

// What the renderer remembers of each animated model between frames: its walk cycle, how
// fast it moves over the ground and the pose it showed, so that poses blend from one state
// to the next instead of snapping, and a cycle keeps its phase when the speed changes.
// Entries of models not seen in a frame are dropped at its end.
class MotionCache {
public:
    struct Entry {
        float gaitPhase = 0.0f;    // radians, kept in 0..2 pi
        float groundSpeed = 0.0f;  // units per second over the floor, smoothed
        glm::vec3 lastPosition{0.0f};
        PersonPose person;
        PetPose pet;
        bool fresh = true;  // first frame: no pose to blend from, no speed yet
        std::uint64_t seenFrame = 0;
    };

    // Starts a frame that moved the game on by deltaSeconds (>= 0).
    void BeginFrame(float deltaSeconds);
    // The entry of a model (any stable key, its Animator here) at its world position this
    // frame; updates its ground speed. A second touch in the same frame changes nothing.
    Entry& Touch(const void* key, glm::vec3 worldPosition);
    // Forgets the models not touched since BeginFrame.
    void EndFrame();

    float DeltaSeconds() const { return _delta; }
    // How far a pose moves toward its target this frame, 0..1: a quick ease (about a tenth
    // of a second) that does not depend on the frame rate.
    float BlendFactor() const;
    std::size_t Size() const { return _entries.size(); }

private:
    std::unordered_map<const void*, Entry> _entries;
    std::uint64_t _frame = 0;
    float _delta = 0.0f;
};

}  // namespace frontend
