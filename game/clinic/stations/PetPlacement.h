#pragma once

#include <glm/vec3.hpp>

class BaseAnimal;
class BasePeople;
class RandomPositionGetterObject;

// Where a bed or a pen takes the pets handed to it. People walk to the middle of its places
// and hand the pet over; the pet is then set down at one of the places, picked at random,
// facing the way that place looks.
namespace PetPlacement {

// Where people walk to hand a pet over: the places' centre, on the ground.
glm::vec3 HandOverPoint(const RandomPositionGetterObject& places);

// Takes the pet the person carries out of its hands and sets it down at a random place.
// Returns the pet, or null when the person carried none (nothing changes then).
BaseAnimal* SetDown(BasePeople& people, RandomPositionGetterObject& places);

}  // namespace PetPlacement
