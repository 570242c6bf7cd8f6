#pragma once

// How a RandomPositionGetter builds the point to face at a picked position. The values are
// stored in scene files, so they must not be renumbered.
enum class LookType : int {
    ToPoint = 0,      // a transform's position, read at the moment of the pick
    ToDirection = 1,  // one unit away in a fixed heading
    ToSelf = 2,       // the picked position itself: no particular way
    Random = 3,       // one unit away in a random heading
};
