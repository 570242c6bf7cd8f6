#pragma once

#include "view/scene/ScenePresenter.h"

namespace frontend {

// The clinic's people and pets for the world view: a person's model is the object with the
// game's AnimationController, a pet's model the one with its AnimalAnimationController, a pet
// the object with a BaseAnimal (whose care effect floats as an icon). This is the one place
// the world view learns of the game's classes.
class ClinicScenePresenter final : public ScenePresenter {
public:
    void Cast(const engine::Scene& scene, SceneCast& cast) const override;
};

}  // namespace frontend
