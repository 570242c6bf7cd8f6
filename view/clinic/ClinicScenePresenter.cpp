/*
 * Sorts the scene's game objects into the lists the world view shows: people, pet models and pets.
 * A shortlist keeps the objects that pass MayBeCast, and Cast walks it, leaves out inactive or
 * destroy-marked objects and hands the rest to CastObject, which files them by component type.
 * MayBeCast has to accept whatever CastObject handles, or an object would never reach it.
 */
#include "view/clinic/ClinicScenePresenter.h"

#include <typeinfo>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "game/actors/animals/AnimalAnimationController.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/people/AnimationController.h"
#include "view/scene/SceneCast.h"

namespace frontend {

namespace {

PetKind KindOf(::AnimalType type) {
    switch (type) {
        case ::AnimalType::Dog:
            return PetKind::Dog;
        case ::AnimalType::Pig:
            return PetKind::Pig;
        case ::AnimalType::Rabbit:
            return PetKind::Rabbit;
        // Cat leaves the switch for the shared return, so a value outside the enum also comes out
        // as a cat.
        case ::AnimalType::Cat:
            break;
    }
    return PetKind::Cat;
}

// Which icon the pet's current effect is: the particle it is named after, else the care
// the pet still needs.
EffectIconKind IconKindOf(const BaseAnimal& animal, const engine::GameObject& effect) {
    // Compared by name, not by address, so a separate object that carries the particle's name
    // still matches; an unset particle never does.
    const auto named = [&](const engine::GameObject* source) {
        return source != nullptr && source->GetName() == effect.GetName();
    };
    if (named(animal.sleepingParticle)) {
        return EffectIconKind::Sleep;
    }
    if (named(animal.washingParticle)) {
        return EffectIconKind::Washing;
    }
    if (named(animal.healingParticle)) {
        return EffectIconKind::Healing;
    }
    // No particle's name matched, so the care still required decides; anything but washing or
    // healing shows as Sleep.
    switch (animal.RequiredCare()) {
        case CareId::Washing:
            return EffectIconKind::Washing;
        case CareId::Healing:
            return EffectIconKind::Healing;
        default:
            return EffectIconKind::Sleep;
    }
}

// Whether one of the object's components is something Cast shows, destroy mark or not
// (a mark may be the only thing that changes before the structure does).
bool MayBeCast(const engine::GameObject& object) {
    for (const auto& component : object.Components()) {
        const engine::Behaviour& behaviour = *component;
        const std::type_info& type = typeid(behaviour);
        // The controllers are matched by exact type, but BaseAnimal needs the dynamic_cast so that
        // classes derived from it count too.
        if (type == typeid(AnimationController) || type == typeid(AnimalAnimationController) ||
            dynamic_cast<const BaseAnimal*>(&behaviour) != nullptr) {
            return true;
        }
    }
    return false;
}

// Appends one entry per matching component and clears nothing, so an object that holds both a
// BaseAnimal and an AnimalAnimationController lands in pets and in petModels.
void CastObject(const engine::GameObject& object, SceneCast& cast) {
    for (const auto& component : object.Components()) {
        const engine::Behaviour& behaviour = *component;
        if (behaviour.IsDestroyPending()) {
            continue;
        }
        // Both controllers are final classes: their exact type is enough.
        const std::type_info& type = typeid(behaviour);
        if (type == typeid(AnimationController)) {
            cast.people.push_back(&object);
        } else if (type == typeid(AnimalAnimationController)) {
            // The kind comes from the BaseAnimal found through the model's parents; a model
            // without one is cast as a cat.
            const auto* animal = object.GetComponentInParent<BaseAnimal>();
            cast.petModels.emplace_back(
                &object, KindOf(animal != nullptr ? animal->AnimalType() : ::AnimalType::Cat));
        } else if (const auto* animal = dynamic_cast<const BaseAnimal*>(&behaviour)) {
            CastPet pet;
            pet.root = &object;
            // Without a current particle the pet is still cast, with the effect fields left at
            // their CastPet defaults.
            if (const engine::GameObject* effect = animal->CurrentParticle()) {
                pet.effect = effect;
                pet.effectKind = IconKindOf(*animal, *effect);
            }
            cast.pets.push_back(pet);
        }
    }
}

}  // namespace

ClinicScenePresenter::ClinicScenePresenter() : _cast(MayBeCast) {}

void ClinicScenePresenter::Cast(const engine::Scene& scene, SceneCast& cast) const {
    for (const engine::GameObject* object : _cast.Of(scene)) {
        if (object->ActiveInHierarchy() && !object->IsDestroyPending()) {
            CastObject(*object, cast);
        }
    }
}

}  // namespace frontend
