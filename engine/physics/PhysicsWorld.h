#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object/SceneModule.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/StaticGrid.h"

namespace engine {

class Collider;
class GameObject;

// The scene's colliders and their trigger reports. Reach it with
// scene.GetModule<PhysicsWorld>(); colliders join it by themselves while enabled and
// active.
//
// Every physics step, after the behaviours' FixedUpdate, it moves nothing (character
// movers move in their own SimpleMove calls) but rereads every member's volume and finds
// the overlapping pairs that report: at least one collider of the pair is a trigger, at
// least one is a moving body (its object has a CharacterMover, or it is kinematic), and
// the two are on different objects. Two static colliders never report.
//
// Reports: each pair that began overlapping gets OnTriggerEnter(other) on every active and
// enabled behaviour of both objects, each given the other collider; each pair that stopped
// gets OnTriggerExit the same way. Reports are gathered first and delivered after the
// detection, exits before enters (so a body that leaves one zone for another in a single
// step is told in the order it happened), pairs in the order their colliders joined the
// world: never by address, so runs repeat exactly.
//
// A collider that is disabled, deactivated or destroyed leaves its overlaps silently, with
// no exit; one that is enabled again while overlapping reports an enter at the next step.
// Report handlers may enable, disable and destroy colliders: a report is delivered only
// while both of its colliders are still members and not being destroyed.
//
// Broad phase: static colliders sit in a uniform grid (StaticGrid) rebuilt only when the
// static set changes; each moving body asks it for its neighbours, and moving bodies are
// paired among themselves by sort and sweep along x. Static pairs are never visited. Once
// its buffers have grown a step allocates nothing.
class PhysicsWorld final : public SceneModule {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // Before the tweens (100), so physics-step tweens move on from the step's state.
    int Order() const override { return 0; }
    void OnPhysicsStep() override;

    // Membership, kept by the colliders' OnEnable and OnDisable.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // A CharacterMover was added to or removed from the object: its colliders turn into
    // moving bodies or back into static ones.
    void RefreshMovers(const GameObject& object);

    // The static colliders (triggers too) whose bounds overlap the box, in the order they
    // joined. The pointers stay valid until the static set changes, so use them at once.
    void QueryStatics(const Aabb& box, std::vector<const PhysicsBody*>& out);
    // Counts the changes of the static set that queries answer from: it moves on when a
    // static collider joins or leaves (at once), or moves, changes shape or turns trigger
    // (from the next physics step, as the queries see it). While it stands still,
    // QueryStatics gives the same answer for the same box, so a character at rest need
    // not ask again.
    std::uint64_t StaticSetVersion();
    // How many QueryStatics calls have been answered, >= 0 (a figure to watch, not a state).
    std::uint64_t StaticQueryCount() const { return _staticQueries; }

    bool IsMember(const Collider& collider) const;
    // Whether the pair was overlapping, as far as reports go, after the latest step.
    bool AreOverlapping(const Collider& first, const Collider& second) const;
    std::size_t MemberCount() const { return _bodies.size(); }

private:
    static std::uint64_t PairOf(std::uint32_t first, std::uint32_t second);
    static void ReadCollider(PhysicsBody& body);

    PhysicsBody* FindBody(std::uint32_t id);
    const PhysicsBody* FindBody(std::uint32_t id) const;
    // The member collider with the id, unless it left or is being destroyed.
    Collider* LiveCollider(std::uint32_t id);
    void RefreshBodies();
    void RebuildGridIfDirty();
    void FindOverlaps();
    void TryPair(const PhysicsBody& first, const PhysicsBody& second);
    void ComparePairs();
    void Deliver(std::uint64_t pair, bool enter);
    void DeliverTo(std::uint32_t selfId, std::uint32_t otherId, bool enter);

    std::vector<PhysicsBody> _bodies;   // members, by id
    std::vector<std::uint64_t> _pairs;  // overlapping pairs after the latest step, sorted
    std::vector<std::uint64_t> _found;  // this step's pairs
    std::vector<std::uint64_t> _exits;
    std::vector<std::uint64_t> _enters;
    std::vector<std::uint32_t> _moving;  // indices into _bodies, sorted along x
    std::vector<const PhysicsBody*> _neighbours;
    StaticGrid _grid;
    bool _gridDirty = true;
    std::uint64_t _staticVersion = 0;
    std::uint64_t _staticQueries = 0;
    std::uint32_t _nextId = 1;
};

}  // namespace engine
