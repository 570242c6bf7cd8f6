#pragma once

namespace engine {
class Animator;
class BlendShapeMesh;
class GameObject;
class OutfitRandomizer;
class Outline;
class ShapeLook;
}  // namespace engine

namespace frontend {

// The engine components of one object that say how it is drawn (those not being
// destroyed). They are found by their exact type: each of these classes is final, and
// comparing types is far cheaper than a cast per component per frame.
struct ObjectLooks {
    const engine::ShapeLook* shape = nullptr;  // the first one
    const engine::Animator* animator = nullptr;
    const engine::Outline* outline = nullptr;
    const engine::BlendShapeMesh* face = nullptr;
    const engine::OutfitRandomizer* outfit = nullptr;
};

ObjectLooks LooksOf(const engine::GameObject& object);

// The object's shape when it is drawn, else null.
const engine::ShapeLook* DrawnShape(const engine::GameObject& object);

}  // namespace frontend
