/*
 * Keeps a list of member colliders sorted by id and turns their overlaps into enter and exit
 * calls. A step rereads the volumes, rebuilds the static grid if something dirtied it, collects
 * overlapping pairs, compares them with the previous step's and then calls the handlers. That
 * order matters, as each stage reads what the one before left in the shared buffers. Between
 * steps, static queries and the version counter rebuild a dirty grid on demand, and both they and
 * the step depend on the same dirty flag.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

// The lower id of a packed pair, since PairOf puts the smaller one in the upper 32 bits.
std::uint32_t FirstOf(std::uint64_t pair) {
    return static_cast<std::uint32_t>(pair >> 32);
}

std::uint32_t SecondOf(std::uint64_t pair) {
    return static_cast<std::uint32_t>(pair & 0xffffffffu);
}

// Lets lower_bound compare a body with a bare id, so that a lookup needs no dummy body.
bool IdBelow(const PhysicsBody& body, std::uint32_t id) {
    return body.id < id;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneModule(scene) {}

PhysicsWorld::~PhysicsWorld() {
    // The scene lets its objects go before its modules, so nobody should be left; if
    // someone is, it must not reach back into a world that is gone.
    for (const PhysicsBody& body : _bodies) {
        body.collider->_world = nullptr;
        body.collider->_bodyId = 0;
    }
}

void PhysicsWorld::OnPhysicsStep() {
    RefreshBodies();
    RebuildGridIfDirty();
    FindOverlaps();
    ComparePairs();
    // Handlers may join or leave the world from here on. That edits _bodies and _pairs but neither
    // of the two lists being walked, so the loops stay valid.
    for (const std::uint64_t pair : _exits) {
        Deliver(pair, false);
    }
    for (const std::uint64_t pair : _enters) {
        Deliver(pair, true);
    }
}

void PhysicsWorld::Register(Collider& collider) {
    ENGINE_ASSERT(*collider._bodyId == 0,
                  "a collider joined the physics world twice; membership follows OnEnable and "
                  "OnDisable, do not call Register yourself");
    // Id 0 means "not a member". After 4294967295 is handed out the counter wraps to 0, and this
    // stops it from being given to a collider.
    ENGINE_ASSERT(_nextId != 0, "the physics world ran out of collider numbers");
    PhysicsBody body;
    body.collider = &collider;
    body.id = _nextId++;
    // Looked up here and not in ReadCollider, so a mover added or removed later is noticed only
    // through RefreshMovers.
    body.hasMover = collider.GetGameObject().GetComponent<CharacterMover>() != nullptr;
    // Must come before isMoving is used below, because this call is what sets it.
    ReadCollider(body);
    collider._bodyId = body.id;
    _gridDirty = _gridDirty || !body.isMoving;
    // Ids only grow, so appending keeps the list sorted by id, which FindBody's binary search
    // needs.
    _bodies.push_back(body);
}

void PhysicsWorld::Unregister(Collider& collider) {
    const std::uint32_t id = *collider._bodyId;
    const PhysicsBody* body = FindBody(id);
    ENGINE_ASSERT(body != nullptr, "a collider left a physics world it was not a member of");
    _gridDirty = _gridDirty || !body->isMoving;
    _bodies.erase(_bodies.begin() + (body - _bodies.data()));
    // Dropping the pairs here is what makes leaving silent: the next ComparePairs no longer finds
    // them among the old ones, so it sees no exit. Erasing keeps the rest sorted.
    std::erase_if(_pairs,
                  [id](std::uint64_t pair) { return FirstOf(pair) == id || SecondOf(pair) == id; });
    collider._bodyId = 0;
}

void PhysicsWorld::RefreshMovers(const GameObject& object) {
    const bool hasMover = object.GetComponent<CharacterMover>() != nullptr;
    for (PhysicsBody& body : _bodies) {
        if (&body.collider->GetGameObject() == &object && body.hasMover != hasMover) {
            body.hasMover = hasMover;
            ReadCollider(body);
            // Whichever way it went, the grid's static set changed.
            _gridDirty = true;
        }
    }
}

void PhysicsWorld::QueryStatics(const Aabb& box, std::vector<const PhysicsBody*>& out) {
    RebuildGridIfDirty();
    ++_staticQueries;
    _grid.Query(box, out);
}

std::uint64_t PhysicsWorld::StaticSetVersion() {
    // Rebuilding first counts a change still pending, such as a collider that has just joined.
    // Otherwise a caller comparing versions would take its old answer for current.
    RebuildGridIfDirty();
    return _staticVersion;
}

bool PhysicsWorld::IsMember(const Collider& collider) const {
    return *collider._bodyId != 0 && FindBody(*collider._bodyId) != nullptr;
}

bool PhysicsWorld::AreOverlapping(const Collider& first, const Collider& second) const {
    if (!IsMember(first) || !IsMember(second)) {
        return false;
    }
    // PairOf orders the ids, so the arguments may come either way round. Inside a report handler
    // this already answers for the step being reported.
    return std::binary_search(_pairs.begin(), _pairs.end(),
                              PairOf(*first._bodyId, *second._bodyId));
}

// One number per unordered pair: ids 7 and 3 give 3 * 2^32 + 7, the same as 3 and 7. Sorting these
// numbers orders pairs by the earlier joined collider, then by the later one.
std::uint64_t PhysicsWorld::PairOf(std::uint32_t first, std::uint32_t second) {
    const std::uint32_t low = std::min(first, second);
    const std::uint32_t high = std::max(first, second);
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

void PhysicsWorld::ReadCollider(PhysicsBody& body) {
    const Collider& collider = *body.collider;
    // Every member is read at every step, and most of them (walls, counters, zone
    // volumes) never move: their volume is worked out again only when it may differ.
    const std::uint64_t stamp = collider.GetTransform().WorldPoseStamp();
    const Collider::ShapeSettings settings = collider.GetShapeSettings();
    if (!body.shapeRead || stamp != body.poseStamp || settings != body.shapeSettings) {
        body.shape = collider.ComputeWorldShape();
        body.bounds = body.shape.Bounds();
        body.shapeRead = true;
        body.poseStamp = stamp;
        body.shapeSettings = settings;
    }
    // Neither flag is part of the stamp or the settings compared above, so both are copied on
    // every read.
    body.isTrigger = collider.isTrigger;
    body.isMoving = body.hasMover || collider.kinematic;
}

PhysicsBody* PhysicsWorld::FindBody(std::uint32_t id) {
    const auto it = std::lower_bound(_bodies.begin(), _bodies.end(), id, IdBelow);
    return it != _bodies.end() && it->id == id ? &*it : nullptr;
}

const PhysicsBody* PhysicsWorld::FindBody(std::uint32_t id) const {
    const auto it = std::lower_bound(_bodies.begin(), _bodies.end(), id, IdBelow);
    return it != _bodies.end() && it->id == id ? &*it : nullptr;
}

Collider* PhysicsWorld::LiveCollider(std::uint32_t id) {
    const PhysicsBody* body = FindBody(id);
    return body && !body->collider->IsDestroyPending() ? body->collider : nullptr;
}

void PhysicsWorld::RefreshBodies() {
    for (PhysicsBody& body : _bodies) {
        const bool wasStatic = !body.isMoving;
        // Saved before ReadCollider overwrites the body, to compare against below.
        const Aabb oldBounds = body.bounds;
        const bool wasTrigger = body.isTrigger;
        ReadCollider(body);
        const bool isStatic = !body.isMoving;
        // A body that was moving and still is may go anywhere without a rebuild, since the grid
        // holds only static ones.
        if (wasStatic != isStatic ||
            (isStatic && (body.bounds != oldBounds || body.isTrigger != wasTrigger))) {
            _gridDirty = true;
        }
    }
}

void PhysicsWorld::RebuildGridIfDirty() {
    if (!_gridDirty) {
        return;
    }
    // Read everyone again first: a collider's settings are usually set just after it was
    // added, which is after it joined.
    _grid.Clear();
    for (PhysicsBody& body : _bodies) {
        ReadCollider(body);
        if (!body.isMoving) {
            _grid.Add(body);
        }
    }
    _grid.Finish();
    _gridDirty = false;
    ++_staticVersion;
}

void PhysicsWorld::FindOverlaps() {
    _found.clear();
    _moving.clear();
    // Colliders awaiting destruction are left out here, so TryPair has to check only its second
    // argument.
    for (std::uint32_t i = 0; i < _bodies.size(); ++i) {
        if (_bodies[i].isMoving && !_bodies[i].collider->IsDestroyPending()) {
            _moving.push_back(i);
        }
    }

    // Moving against static: the grid knows each body's neighbourhood.
    for (const std::uint32_t index : _moving) {
        const PhysicsBody& body = _bodies[index];
        _grid.Query(body.bounds, _neighbours);
        for (const PhysicsBody* neighbour : _neighbours) {
            TryPair(body, *neighbour);
        }
    }

    // Moving against moving: sort and sweep along x, ties broken by id.
    std::sort(_moving.begin(), _moving.end(), [this](std::uint32_t a, std::uint32_t b) {
        const PhysicsBody& first = _bodies[a];
        const PhysicsBody& second = _bodies[b];
        return first.bounds.min.x != second.bounds.min.x ? first.bounds.min.x < second.bounds.min.x
                                                         : first.id < second.id;
    });
    for (std::size_t i = 0; i < _moving.size(); ++i) {
        const PhysicsBody& first = _bodies[_moving[i]];
        for (std::size_t j = i + 1; j < _moving.size(); ++j) {
            const PhysicsBody& second = _bodies[_moving[j]];
            // Later bodies start even further right, so none can reach this one. With x ranges
            // 0..2, 1..3 and 2.5..4, the first is tested against the second and stops at the
            // third, as 2.5 > 2. An equal edge goes on, because touching counts as overlapping.
            if (second.bounds.min.x > first.bounds.max.x) {
                break;
            }
            if (first.bounds.Overlaps(second.bounds)) {
                TryPair(first, second);
            }
        }
    }

    // ComparePairs walks this list in step with _pairs, so both must be sorted and free of
    // duplicates.
    std::sort(_found.begin(), _found.end());
    _found.erase(std::unique(_found.begin(), _found.end()), _found.end());
}

void PhysicsWorld::TryPair(const PhysicsBody& first, const PhysicsBody& second) {
    // The cheap rejections come first and the exact shape test last.
    if (!first.isTrigger && !second.isTrigger) {
        return;
    }
    const Collider& a = *first.collider;
    const Collider& b = *second.collider;
    if (b.IsDestroyPending() || &a.GetGameObject() == &b.GetGameObject()) {
        return;
    }
    if (first.shape.Overlaps(second.shape)) {
        _found.push_back(PairOf(first.id, second.id));
    }
}

void PhysicsWorld::ComparePairs() {
    _exits.clear();
    _enters.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    // Merges two sorted lists. With old pairs 5, 8 and found pairs 8, 9, pair 5 is an exit, 8 is
    // in both and reports nothing, and 9 is an enter.
    while (i < _pairs.size() || j < _found.size()) {
        if (j == _found.size() || (i < _pairs.size() && _pairs[i] < _found[j])) {
            // Ended. Members being destroyed leave silently, as disabled ones do.
            const std::uint64_t pair = _pairs[i++];
            if (LiveCollider(FirstOf(pair)) && LiveCollider(SecondOf(pair))) {
                _exits.push_back(pair);
            }
        } else if (i == _pairs.size() || _found[j] < _pairs[i]) {
            _enters.push_back(_found[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    // Committed before anyone hears of it, so handlers that disable colliders edit the
    // current pairs.
    _pairs.swap(_found);
}

// The collider that joined first hears first. If its handlers end the pair, the other side is not
// told.
void PhysicsWorld::Deliver(std::uint64_t pair, bool enter) {
    DeliverTo(FirstOf(pair), SecondOf(pair), enter);
    DeliverTo(SecondOf(pair), FirstOf(pair), enter);
}

void PhysicsWorld::DeliverTo(std::uint32_t selfId, std::uint32_t otherId, bool enter) {
    Collider* self = LiveCollider(selfId);
    if (!self) {
        return;
    }
    // Objects are freed only at the end of the frame, so the object and its component list
    // outlive the delivery even if a handler destroys it; new components wait for the next
    // report.
    const GameObject& object = self->GetGameObject();
    // Counted once, so components added by a handler are not visited, while the list is indexed
    // afresh on each pass because it may have grown.
    const std::size_t count = object.Components().size();
    for (std::size_t k = 0; k < count; ++k) {
        // Any handler may have ended the pair; look again before every call.
        Collider* other = LiveCollider(otherId);
        if (!other || !LiveCollider(selfId)) {
            return;
        }
        Behaviour& behaviour = *object.Components()[k];
        // Skips just this behaviour; the object's remaining ones still get the report.
        if (behaviour.IsDestroyPending() || !behaviour.IsActiveAndEnabled()) {
            continue;
        }
        if (enter) {
            behaviour.OnTriggerEnter(*other);
        } else {
            behaviour.OnTriggerExit(*other);
        }
    }
}

}  // namespace engine
