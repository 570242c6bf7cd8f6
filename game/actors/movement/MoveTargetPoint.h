#pragma once

#include <glm/vec3.hpp>

namespace Korvan::Types {

// Where a mover should go and which point it should face once there. Made fresh for each
// request and held by value; nothing keeps a pool of them.
class MoveTargetPoint {
public:
    MoveTargetPoint(glm::vec3 movePosition, glm::vec3 lookTarget)
        : MovePosition(movePosition), LookTarget(lookTarget) {}

    bool operator==(const MoveTargetPoint&) const = default;

    // World-space point (units) to walk to, or to place the object at.
    glm::vec3 MovePosition;
    // World-space point (units) to face on arrival; movers turn about the vertical axis only,
    // so its height does not matter to them. Equal to MovePosition means "no particular way".
    glm::vec3 LookTarget;
};

}  // namespace Korvan::Types
