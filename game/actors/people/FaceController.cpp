/*
 * Moves a face mesh from one expression to another by tweening its blend shape weights. An
 * expression is a table of target ranges plus a list of kept shapes, and Express runs both in a
 * fixed order: stop old tweens, send the other shapes to 0, then draw and apply the targets. Each
 * weight change goes through SetBlendShape, which skips it, applies it at once or starts a tween
 * that is remembered for the next expression to stop.
 */
#include "game/actors/people/FaceController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/BlendShapeMesh.h"
#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/tween/TweenManager.h"

namespace {

using Target = FaceController::Target;

// Shapes closer than this to their target are left as they are.
constexpr float kWeightTolerance = 1.0f;
// A time this close to 0 changes the face at once.
constexpr float kInstantTime = 0.000001f;
// The highest weight Randomize draws.
constexpr int kRandomMax = 99;
// The shapes the expressions rely on: 0 to 11.
constexpr int kExpressionShapes = 12;

// Each kept list must name every index in its target tables. A shape left out would get a tween to
// 0 and another to its target, both writing the same weight.
constexpr int kSmileKept[] = {0, 2, 4, 5, 8, 11};
constexpr Target kUltraHappy[] = {{0, 70, 70}, {2, 70, 70}, {4, 80, 80},
                                  {5, 80, 80}, {8, 80, 80}, {11, 80, 80}};
// Ranges include both ends: shape 11 may land anywhere from 0 to 99, while the equal bounds in
// kUltraHappy give a fixed weight.
constexpr Target kHappy[] = {{0, 10, 69}, {2, 10, 69}, {4, 10, 99},
                             {5, 10, 99}, {8, 50, 99}, {11, 0, 99}};

// Sad uses shape 9 where the smiles use 8, so going from Sad to Happy sends 9 back to 0.
constexpr int kSadKept[] = {0, 2, 4, 5, 9, 11};
constexpr Target kSad[] = {{0, 10, 69}, {2, 10, 69}, {4, 30, 99},
                           {5, 30, 99}, {9, 30, 99}, {11, 30, 89}};

constexpr int kNeitralKept[] = {0, 2, 4, 5, 11};
constexpr Target kNeitral[] = {{0, 10, 69}, {2, 10, 69}, {4, 10, 49}, {5, 10, 49}, {11, 60, 99}};

}  // namespace

void FaceController::Init() {
    // The list lives with the component; there is nothing to make beyond room for one
    // tween per shape the expressions use.
    _tweenList->reserve(kExpressionShapes);
}

void FaceController::UltraHappy(float time) {
    Express(kSmileKept, kUltraHappy, time);
}

void FaceController::Happy(float time) {
    Express(kSmileKept, kHappy, time);
}

void FaceController::Sad(float time) {
    Express(kSadKept, kSad, time);
}

void FaceController::Neitral(float time) {
    Express(kNeitralKept, kNeitral, time);
}

void FaceController::Randomize(float time) {
    engine::BlendShapeMesh& mesh = Mesh();
    ClearTweens();
    engine::Random& random = GetScene().GetRandom();
    for (int index = 0; index < mesh.BlendShapeCount(); ++index) {
        // Range leaves out its upper bound, hence the + 1: Range(0, 100) gives 0 to 99.
        SetBlendShape(index, static_cast<float>(random.Range(0, kRandomMax + 1)), time);
    }
}

void FaceController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(renderer);
}

void FaceController::Express(std::span<const int> kept, std::span<const Target> targets,
                             float time) {
    engine::BlendShapeMesh& mesh = Mesh();
    // Old tweens must stop before any weight is compared. Otherwise a shape passing close to its
    // new target would be skipped while its old tween carried it on.
    ClearTweens();
    ResetBlendShapes(kept, time);
    engine::Random& random = GetScene().GetRandom();
    bool missing = false;
    for (const Target& target : targets) {
        // Drawn even for a shape the mesh lacks, so the draws that follow stay the same.
        const int weight = random.Range(target.min, target.max + 1);
        // With 10 shapes, 0 to 9, Sad sets 0, 2, 4, 5 and 9 and skips 11.
        if (target.index >= mesh.BlendShapeCount()) {
            missing = true;
            continue;
        }
        SetBlendShape(target.index, static_cast<float>(weight), time);
    }
    // The flag is gathered over the whole loop, so several missing shapes give one warning, and
    // later expressions on this component give none.
    if (missing && !*_warnedMissingShapes) {
        _warnedMissingShapes = true;
        GetScene().GetLog().Warning(
            fmt::format("FaceController on '{}': the face mesh has {} blend shapes; expressions "
                        "use shapes 0 to {}, the missing ones are skipped",
                        GetGameObject().GetName(), mesh.BlendShapeCount(), kExpressionShapes - 1));
    }
}

void FaceController::SetBlendShape(int index, float weight, float time) {
    engine::BlendShapeMesh& mesh = Mesh();
    // Compares with the weight at this moment: 69.5 going to 70 stays at 69.5, and a shape at 0.8
    // sent to 0 keeps its 0.8.
    if (std::abs(mesh.GetBlendShapeWeight(index) - weight) <= kWeightTolerance) {
        return;
    }
    // An instant change leaves no entry in the tween list.
    if (std::abs(time) <= kInstantTime) {
        mesh.SetBlendShapeWeight(index, weight);
        return;
    }
    engine::BlendShapeMesh* face = &mesh;
    engine::TweenHandle tween =
        GetScene()
            .GetModule<engine::TweenManager>()
            .Number([face, index] { return face->GetBlendShapeWeight(index); },
                    [face, index](float value) { face->SetBlendShapeWeight(index, value); }, weight,
                    time)
            .SetUpdate(engine::TweenUpdate::PhysicsStep)
            .SetTarget(face)
            .SetLink(face->GetGameObject());
    _tweenList->push_back(tween);
}

void FaceController::ClearTweens() {
    for (engine::TweenHandle& tween : *_tweenList) {
        // False stops the tween at its present weight instead of jumping to its end, so the next
        // expression starts from what the face shows.
        tween.Kill(false);
    }
    _tweenList->clear();
}

void FaceController::ResetBlendShapes(std::span<const int> kept, float time) {
    const int count = Mesh().BlendShapeCount();
    // Runs over the mesh's own count, so shapes above 11 that Randomize moved also return to 0.
    for (int index = 0; index < count; ++index) {
        if (std::find(kept.begin(), kept.end(), index) == kept.end()) {
            SetBlendShape(index, 0.0f, time);
        }
    }
}

engine::BlendShapeMesh& FaceController::Mesh() const {
    ENGINE_ASSERT(renderer != nullptr,
                  "FaceController: renderer (the face mesh) is not set in the scene");
    return *renderer;
}
