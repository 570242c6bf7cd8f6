#pragma once

#include "view/clinic/ObjectShortlist.h"
#include "view/scene/ScenePresenter.h"

namespace frontend {

// The clinic's people and pets for the world view: a person's model is the object with the
// game's AnimationController, a pet's model the one with its AnimalAnimationController, a pet
// the object with a BaseAnimal (whose care effect floats as an icon). This is the one place
// the world view learns of the game's classes.
class ClinicScenePresenter final : public ScenePresenter {
public:
    ClinicScenePresenter();

    void Cast(const engine::Scene& scene, SceneCast& cast) const override;

private:
    // The objects holding one of those components, so a frame visits a few dozen objects
    // instead of the whole scene. Kept across frames, hence mutable; Cast is still const in
    // what it shows.
    mutable ObjectShortlist _cast;
};

}  // namespace frontend
