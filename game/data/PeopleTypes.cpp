/*
 * Registers the components behind a person's look, and supplies the field list that types built on
 * BasePeople put into their own settings. BasePeople is not registered here itself:
 * PlayerController, for one, takes in BasePeopleFields() ahead of its own fields.
 */
#include "game/data/PeopleTypes.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/render/OutfitRandomizer.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/AnimationEvent.h"
#include "game/actors/people/AnimationEventListener.h"
#include "game/actors/people/FaceController.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/EngineTypes.h"
#include "game/data/ValueReader.h"

namespace Game::SceneData {

std::span<const EnumName<WorkId>> EnumNames<WorkId>::Values() {
    static constexpr std::array<EnumName<WorkId>, 3> kNames{{
        {"Nothing", WorkId::Nothing},
        {"Washing", WorkId::Washing},
        {"Healing", WorkId::Healing},
    }};
    return kNames;
}

// Returned by value, so each caller gets a list of its own. Neither field is Required, so a person
// with only one of the two controllers is not refused by these fields.
Fields<BasePeople> BasePeopleFields() {
    return {
        Field("maleAnimationController", &BasePeople::maleAnimationController),
        Field("femaleAnimationController", &BasePeople::femaleAnimationController),
    };
}

void RegisterPeopleTypes(ComponentRegistry& registry) {
    using A = AnimationController;
    // A file must give animator and faceController; the other settings may be left out.
    registry.Add<A>("AnimationController")
        .Settings({
            Field("animator", &A::animator).Required(),
            Field("faceController", &A::faceController).Required(),
            Field("itemPosition", &A::itemPosition),
            Field("particlePosition", &A::particlePosition),
            Field("beltInventoryPosition", &A::beltInventoryPosition),
            Field("malePrefabMaker", &A::malePrefabMaker),
            Field("femalePrefabMaker", &A::femalePrefabMaker),
            Field("outlineColor", &A::outlineColor),
            Field("thickness", &A::thickness),
            Field("outlineMode", &A::outlineMode),
        });
    // This type and the next have no settings, but still need registering under their names.
    registry.Add<AnimationEvent>("AnimationEvent");
    registry.Add<AnimationEventListener>("AnimationEventListener");
    registry.Add<FaceController>("FaceController")
        .Settings({Field("renderer", &FaceController::renderer).Required()});
}

}  // namespace Game::SceneData
