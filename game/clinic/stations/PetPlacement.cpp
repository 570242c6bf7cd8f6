/*
 * Gives a station the two halves of a hand-over, as SleepZone uses them: a point read when the
 * action begins, and the move of the pet from the person's hands when it completes.
 */
#include "game/clinic/stations/PetPlacement.h"

#include "engine/math/GroundPlane.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/movement/RandomPositionGetterObject.h"
#include "game/actors/people/BasePeople.h"
#include "game/base/utils/Extansions.h"

namespace PetPlacement {

glm::vec3 HandOverPoint(const RandomPositionGetterObject& places) {
    return Korvan::Extansions::GetXZPosition(places.GetTransform());
}

BaseAnimal* SetDown(BasePeople& people, RandomPositionGetterObject& places) {
    BaseAnimal* pet = people.GetInventory();
    if (pet == nullptr) {
        return nullptr;
    }
    const Korvan::Types::MoveTargetPoint place = places.GetRandomPosition();
    engine::Transform& body = pet->GetTransform();
    body.SetPosition(place.MovePosition);
    // Turned only after the move, because the facing is worked out from where the pet stands.
    body.LookAt(place.LookTarget, engine::kWorldUp);
    return pet;
}

}  // namespace PetPlacement
