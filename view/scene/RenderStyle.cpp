/*
 * Builds the default look once, on the first call, with its light direction scaled to unit length.
 */
#include "view/scene/RenderStyle.h"

#include <glm/geometric.hpp>

namespace frontend {

const RenderStyle& DefaultRenderStyle() {
    static const RenderStyle style = [] {
        RenderStyle made;
        made.lightDirection = glm::normalize(made.lightDirection);
        return made;
    }();
    return style;
}

}  // namespace frontend
