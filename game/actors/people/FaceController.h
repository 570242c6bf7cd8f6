#pragma once

#include <span>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class BlendShapeMesh;
class CloneMap;
}  // namespace engine

// Sets a person's facial expression through the face mesh's blend shapes. Each expression
// stops the previous one's tweens where they are, sends every shape it does not use back
// to 0 and brings its own shapes to fixed or random weights, all over the same time: time
// is in seconds, and 0 (or anything within 0.000001 of it) changes the face at once.
// Weight tweens advance on physics steps. A shape already within 1 of where it should go is
// left alone.
//
// The expressions use shapes 0 to 11; a face mesh with fewer shapes gets the ones it has
// and, once, a warning in the log.
class FaceController final : public engine::Cloneable<FaceController> {
public:
    // One shape an expression sets: its index and a weight drawn from min to max, both
    // included (min == max for a fixed weight), 0..100.
    struct Target {
        int index;
        int min;
        int max;
    };

    // Makes the tween list ready; a second call keeps the list.
    void Init();

    void UltraHappy(float time);
    void Happy(float time);
    void Sad(float time);
    void Neitral(float time);
    // Every shape of the mesh, from index 0 upward, to a random weight 0..99; no shape is
    // sent to 0 first.
    void Randomize(float time);

    // The weight tweens the current expression started, dead ones included.
    const std::vector<engine::TweenHandle>& Tweens() const { return *_tweenList; }

    void RemapReferences(const engine::CloneMap& map) override;

    // The face mesh with the blend shapes (non-owning, set in the scene; must be set).
    engine::BlendShapeMesh* renderer = nullptr;

private:
    // Clears, sends every shape outside `kept` to 0, then sets the targets in order.
    void Express(std::span<const int> kept, std::span<const Target> targets, float time);
    void SetBlendShape(int index, float weight, float time);
    void ClearTweens();
    void ResetBlendShapes(std::span<const int> kept, float time);
    engine::BlendShapeMesh& Mesh() const;

    engine::NotCloned<std::vector<engine::TweenHandle>> _tweenList;
    engine::NotCloned<bool> _warnedMissingShapes;
};
