#pragma once

#include <cstddef>
#include <vector>

#include "view/scene/DrawItem.h"

namespace frontend {

// Cuts away the parts of opaque floors that a higher opaque floor hides: the land under the
// plaza, the plaza under the clinic's floor, the floor under a rug. Seen from the clinic's
// camera every pixel of the ground then lies on one floor instead of three, and a software
// rasteriser, which pays for every covered pixel of every layer even where the depth test
// throws it away, draws a third of the pixels.
//
// Only level floors take part: opaque planes facing up, their edges along the world's x and
// z axes (turned by a multiple of a right angle). A floor without such a cover over it is
// kept as it came; a covered one is replaced, where it stood in the list, by the rectangles
// of it left in view, each reaching a little under the covers beside it so that no seam
// opens between them. The pieces keep the floor's colour, height and tiles (DrawItem::tiled),
// so the picture is the same.
class FloorCutter {
public:
    // Metres every piece reaches under a neighbouring cover or piece.
    static constexpr float kOverlap = 0.02f;
    // A floor at least this many metres across both ways is drawn with tiles.
    static constexpr float kTiledSide = 7.0f;

    // Marks the big floors among `items` as tiled, then cuts the hidden parts away. Items
    // other than opaque planes are left as they are, in their order.
    void Cut(std::vector<DrawItem>& items);

    // Floors cut into pieces and floors left out (wholly hidden) by the last Cut.
    std::size_t CutFloors() const { return _cutFloors; }
    std::size_t HiddenFloors() const { return _hiddenFloors; }

private:
    struct Rect {
        float x0 = 0.0f;
        float z0 = 0.0f;
        float x1 = 0.0f;
        float z1 = 0.0f;
    };
    struct Level {
        std::size_t index = 0;  // in the items
        Rect rect;
        float height = 0.0f;
    };

    // The floor's world rectangle when it is a level one.
    static bool LevelRect(const DrawItem& item, Rect& rect);
    // Appends to _pieces what of `floor` no rectangle of _covers hides.
    void Uncovered(const Rect& floor);
    static DrawItem Piece(const DrawItem& floor, const Rect& rect);

    std::vector<Level> _levels;
    std::vector<Rect> _covers;
    std::vector<Rect> _pieces;
    std::vector<float> _xs;
    std::vector<float> _zs;
    std::vector<char> _open;  // cells of the grid of _xs by _zs left in view
    std::vector<DrawItem> _out;
    std::size_t _cutFloors = 0;
    std::size_t _hiddenFloors = 0;
};

}  // namespace frontend
