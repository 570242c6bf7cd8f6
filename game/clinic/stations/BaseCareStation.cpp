/*
 * Runs one timed care action on a pet. OnBeginAction lays the carried pet at animalPosition and
 * keeps a handle to it in _animal; OnCompleteAction uses that handle to settle care and stock,
 * then gives the pet back, whether the action finished or was interrupted. Stock is tested before
 * an action and again at its end, and a unit is spent only at the end, together with the care.
 * Init has to run before any action, since it prepares the stock and the lock that availability
 * depends on.
 */
#include "game/clinic/stations/BaseCareStation.h"

#include <vector>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/people/BasePeople.h"
#include "game/base/utils/Extansions.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/zones/FillModule.h"

void BaseCareStation::Init() {
    ENGINE_ASSERT(animalPosition != nullptr,
                  "BaseCareStation::Init: animalPosition (where the pet lies) is not set in the "
                  "scene");
    ENGINE_ASSERT(fillModule != nullptr,
                  "BaseCareStation::Init: fillModule (the station's supply stock) is not set in "
                  "the scene");
    BaseActionZone::Init(StationKind());
    fillModule->Init();
    _animal = engine::Handle<BaseAnimal>();
    _unlock->Init(awailableOnStart, buyManager, activeVisual, selfCollider);
}

bool BaseCareStation::AdditionalAwailableCondition() const {
    return IsActive() && fillModule->CurrentFill() > 0;
}

bool BaseCareStation::CanInteract(const BasePeople& people) const {
    // Full hands may hold no pet, so the null test comes before RequiredCare is read and such a
    // person is refused.
    const BaseAnimal* pet = people.Animal();
    return people.IsFull() && pet != nullptr && pet->RequiredCare() == StationCare();
}

bool BaseCareStation::IsFull() const {
    return fillModule->IsFull();
}

bool BaseCareStation::TryFill(FilledType playerFillObject) {
    // Empty hands never fill, even a stock the scene left without a kind.
    if (playerFillObject == FilledType::None || playerFillObject != fillModule->FilledType()) {
        return false;
    }
    fillModule->Fill();
    return true;
}

// Lists each scene pointer this class declares; one left out would still refer to the source
// station's object in a copy.
void BaseCareStation::RemapReferences(const engine::CloneMap& map) {
    BaseActionZone::RemapReferences(map);
    map.Remap(animalPosition);
    map.Remap(particlePlace);
    map.Remap(fillModule);
    map.Remap(activeVisual);
    map.Remap(selfCollider);
    map.Remap(buyManager);
}

void BaseCareStation::OnDestroy() {
    _unlock->Release();
}

glm::vec3 BaseCareStation::OnBeginAction(BasePeople& people) {
    BaseAnimal* pet = people.GetInventory();
    // A handle rather than a raw pointer: a pet destroyed during the action then reads as null at
    // completion.
    _animal = pet != nullptr ? engine::MakeHandle(*pet) : engine::Handle<BaseAnimal>();
    if (pet != nullptr) {
        pet->GetTransform().SetPositionAndRotation(animalPosition->GetPosition(),
                                                   animalPosition->GetRotation());
        pet->Care();
    }
    people.WorkingAnimation(StationWork());
    CreateParticle();
    return Korvan::Extansions::GetXZPosition(*animalPosition);
}

void BaseCareStation::OnCompleteAction(BasePeople& people, bool isComplete) {
    BaseAnimal* pet = _animal->Get();
    // The care is compared again because time has passed since the start. With 3 units in stock, a
    // completed matching action leaves 2; an interrupted one, or a pet whose care no longer
    // matches, leaves 3.
    if (isComplete && pet != nullptr && pet->RequiredCare() == StationCare()) {
        if (fillModule->CurrentFill() > 0) {
            pet->CompleteCare();
            fillModule->SpendFill();
        } else {
            // Only a caller that began without asking IsAwailable gets here. The care is not
            // given away for nothing: the pet goes back still needing it.
            GetScene().GetLog().Warning(
                "BaseCareStation: an action completed at an empty stock; the pet is handed "
                "back with its care still outstanding (test IsAwailable before beginning)");
        }
    }
    // Reached on every outcome, even when the pet is gone, so neither the effect nor the work
    // animation outlasts the action.
    DestroyParticles();
    people.WorkingAnimation(WorkId::Nothing);
    if (pet != nullptr) {
        // Back into the arms that gave it; an interrupted pet shows its care effect again.
        people.SetInventory(*pet);
    }
    _animal = engine::Handle<BaseAnimal>();
}

void BaseCareStation::CreateParticle() {
    const engine::GameObject* particle = StationParticle();
    if (particlePlace == nullptr || particle == nullptr) {
        return;
    }
    // One live child means an effect is already showing. Children awaiting destruction don't
    // count, so an action begun in the same frame as the last one ended still gets its effect.
    for (const engine::Transform* child : particlePlace->Children()) {
        if (!child->GetGameObject().IsDestroyPending()) {
            return;
        }
    }
    engine::GameObject& effect = GetScene().Instantiate(*particle, particlePlace);
    effect.GetTransform().SetLocalPosition(glm::vec3(0.0f));
}

void BaseCareStation::DestroyParticles() {
    if (particlePlace == nullptr) {
        return;
    }
    // A copy of the list: destroying unlinks children only at the end of the frame, but the
    // loop should not depend on it.
    const std::vector<engine::Transform*> children = particlePlace->Children();
    for (engine::Transform* child : children) {
        engine::GameObject& effect = child->GetGameObject();
        // Already marked by an earlier call in this frame; it must not be destroyed twice.
        if (effect.IsDestroyPending()) {
            continue;
        }
        GetScene().Destroy(effect);
        GetScene().GetLog().Info("Destroy particles");
    }
}
