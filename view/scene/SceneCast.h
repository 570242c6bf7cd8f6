#pragma once

#include <utility>
#include <vector>

#include "view/scene/EffectIcon.h"
#include "view/scene/PetKind.h"

namespace engine {
class GameObject;
}

namespace frontend {

// A pet on show, as the view draws it.
struct CastPet {
    // The object the pet is: its carrier's pose and outline stop here.
    const engine::GameObject* root = nullptr;
    // The care effect shown over the pet (an object under root), or null. It is drawn as
    // an icon of effectKind on a badge, turned to the camera.
    const engine::GameObject* effect = nullptr;
    EffectIconKind effectKind = EffectIconKind::Healing;
};

// Which objects of a scene play which part in this frame's picture.
struct SceneCast {
    // Models of people: each has the Animator that drives a person's rig.
    std::vector<const engine::GameObject*> people;
    // Models of pets, each with the Animator that drives a pet's rig, and its kind.
    std::vector<std::pair<const engine::GameObject*, PetKind>> petModels;
    std::vector<CastPet> pets;

    void Clear() {
        people.clear();
        petModels.clear();
        pets.clear();
    }
};

}  // namespace frontend
