#pragma once

#include <glm/vec3.hpp>

#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "game/actors/animals/CareId.h"
#include "game/actors/people/WorkId.h"
#include "game/clinic/stations/ZoneUnlock.h"
#include "game/clinic/zones/BaseActionZone.h"
#include "game/clinic/zones/IFilledZone.h"

namespace engine {
class CloneMap;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

class BaseAnimal;
class BuyArea;
class FillModule;

// What the wash station and the healing station share: they are twins that differ only in
// the care they do, the zone kind, the work animation and the effect (the kinds below).
//
// A person carrying a pet that needs this station's care stands in it: the pet leaves the
// person's arms for the table, the person works, and when the action time has run the
// pet's care is cleared, one unit of the station's supply is used and the pet goes back
// into the same arms. An interrupted action costs nothing and changes nothing on the pet.
// The station cannot start with an empty stock but stays unlocked and takes refills; the
// player refills it by walking in with a supply of the station's kind.
class BaseCareStation : public BaseActionZone, public IFilledZone {
public:
    // Zone kind, stored stock, and the lock: active from the start or as its purchase area
    // says. Called once by the zone registry.
    void Init();

    // Unlocked: bought, or available from the start.
    bool IsActive() const { return _unlock->IsActive(); }
    // The pet on the table during an action, or null.
    BaseAnimal* Animal() const { return _animal->Get(); }

    // Unlocked, and at least one unit in stock.
    bool AdditionalAwailableCondition() const override;
    // The person holds a pet that needs this station's care.
    bool CanInteract(const BasePeople& people) const override;
    // The stock is at its maximum.
    bool IsFull() const override;
    // Takes exactly the station's supply kind (never None): the stock goes back to its
    // maximum, whatever it was, and the answer is true. Any other kind: false, nothing
    // changes and the player keeps what it carries.
    bool TryFill(FilledType playerFillObject) override;

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // Where the pet lies during the action, position and rotation (non-owning, must be set).
    engine::Transform* animalPosition = nullptr;
    // Parent of the station's own effect (non-owning, optional: no effect without it).
    engine::Transform* particlePlace = nullptr;
    // The supply stock: kind, maximum, stored level (non-owning, must be set).
    FillModule* fillModule = nullptr;
    // The station's model, shown only while unlocked (non-owning, optional).
    engine::GameObject* activeVisual = nullptr;
    // The station's trigger volume, enabled only while unlocked (non-owning, optional).
    engine::Collider* selfCollider = nullptr;
    // The purchase area that unlocks the station (non-owning; must be set unless
    // awailableOnStart).
    BuyArea* buyManager = nullptr;
    // True: active from the start and the purchase area hidden, whatever it stores.
    bool awailableOnStart = false;

protected:
    BaseCareStation() = default;
    BaseCareStation(const BaseCareStation&) = default;

    glm::vec3 OnBeginAction(BasePeople& people) override;
    void OnCompleteAction(BasePeople& people, bool isComplete) override;

    // The kinds, fixed per station.
    virtual ::ActionID StationKind() const = 0;
    virtual CareId StationCare() const = 0;
    virtual WorkId StationWork() const = 0;
    // The effect template shown while working (null shows none).
    virtual const engine::GameObject* StationParticle() const = 0;

private:
    void CreateParticle();
    void DestroyParticles();

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<ZoneUnlock> _unlock;
    engine::NotCloned<engine::Handle<BaseAnimal>> _animal;
};
