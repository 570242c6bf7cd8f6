#pragma once

// How a RandomPositionGetter builds its candidate positions. The values are stored in scene
// files, so they must not be renumbered.
enum class PositionType : int {
    FromArea = 0,       // a grid of columns and rows filling a rectangle
    FromRadius = 1,     // points evenly spread on a circle
    FromPositions = 2,  // the world positions of marker transforms, in random order
};
