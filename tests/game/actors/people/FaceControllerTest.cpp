/*
 * Checks the random facial expressions by setting blend shape weights, asking for an expression
 * over some time and reading the mesh back. A table gives, for each expression, the shapes it
 * drives and the range each weight is drawn from; the shapes outside that list are expected at 0.
 * With time 0 the results are read straight after the call, while longer times make tweens that
 * move as the scene clock runs. Exact draws are predicted with a copy of the scene's random
 * generator, so the table must follow the order in which the controller draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/BlendShapeMesh.h"
#include "engine/log/MemoryLogSink.h"
#include "engine/math/Random.h"
#include "game/actors/people/FaceController.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::BlendShapeMesh;

struct Range {
    int index;
    int min;  // both ends included
    int max;
};

struct ExpressionCase {
    const char* name;
    // A plain function rather than a member pointer: g++ 12's UBSan misreads calls through
    // member pointers kept in a table as misaligned.
    void (*express)(FaceController& face, float time);
    // Shapes the expression does not send to 0. They are the same indices as in targets, so a
    // change to one list needs the same change in the other.
    std::vector<int> kept;
    std::vector<Range> targets;  // in the order the weights are drawn
};

// UltraHappy's ranges have equal ends, so its weights come out the same whatever state the
// generator is in.
const ExpressionCase kExpressions[] = {
    {"UltraHappy",
     [](FaceController& face, float time) { face.UltraHappy(time); },
     {0, 2, 4, 5, 8, 11},
     {{0, 70, 70}, {2, 70, 70}, {4, 80, 80}, {5, 80, 80}, {8, 80, 80}, {11, 80, 80}}},
    {"Happy",
     [](FaceController& face, float time) { face.Happy(time); },
     {0, 2, 4, 5, 8, 11},
     {{0, 10, 69}, {2, 10, 69}, {4, 10, 99}, {5, 10, 99}, {8, 50, 99}, {11, 0, 99}}},
    {"Sad",
     [](FaceController& face, float time) { face.Sad(time); },
     {0, 2, 4, 5, 9, 11},
     {{0, 10, 69}, {2, 10, 69}, {4, 30, 99}, {5, 30, 99}, {9, 30, 99}, {11, 30, 89}}},
    {"Neitral",
     [](FaceController& face, float time) { face.Neitral(time); },
     {0, 2, 4, 5, 11},
     {{0, 10, 69}, {2, 10, 69}, {4, 10, 49}, {5, 10, 49}, {11, 60, 99}}},
};

bool Kept(const ExpressionCase& c, int index) {
    return std::find(c.kept.begin(), c.kept.end(), index) != c.kept.end();
}

class FaceControllerTest : public testing_support::SceneFixture {
protected:
    static constexpr int kShapes = 14;  // two above the ones expressions use

    engine::MemoryLogSink& log = scene.GetLog().AddSink<engine::MemoryLogSink>();
    engine::GameObject& faceObject = Object("Face");
    BlendShapeMesh& mesh = faceObject.AddComponent<BlendShapeMesh>(kShapes);
    // Must stay below faceObject and mesh: members are initialised in the order they are declared,
    // and MakeFace uses both.
    FaceController& face = MakeFace();

    FaceController& MakeFace() {
        FaceController& controller = faceObject.AddComponent<FaceController>();
        controller.renderer = &mesh;
        controller.Init();
        return controller;
    }

    void SetAll(float weight) {
        for (int i = 0; i < mesh.BlendShapeCount(); ++i) {
            mesh.SetBlendShapeWeight(i, weight);
        }
    }
    // Returns a copy, so a test can hold it and compare it with the mesh after more time has run.
    std::vector<float> Weights() const {
        std::vector<float> weights;
        for (int i = 0; i < mesh.BlendShapeCount(); ++i) {
            weights.push_back(mesh.GetBlendShapeWeight(i));
        }
        return weights;
    }
    // Frames too short for a physics step (0.02 s) to come.
    void FramesWithoutPhysicsStep() {
        // The three frames add up to 0.015 s, below one step of 0.02 s. Called when earlier frames
        // have left time over, or with more frames, a step could come after all.
        for (int i = 0; i < 3; ++i) {
            loop.RunFrame(0.005f);
        }
    }
};

TEST_F(FaceControllerTest, AtOnceEachExpressionSetsItsDrawsInOrderAndZeroesEveryOtherShape) {
    for (const ExpressionCase& c : kExpressions) {
        SCOPED_TRACE(c.name);
        // Far enough from 0 that zeroing a shape is a visible write; from a start within 1 of 0
        // the shape would be left as it was.
        const float start = 40.0f;
        SetAll(start);
        // Copied before the call, so the twin gives the same numbers the controller is about to
        // draw. It is taken afresh for each expression, which keeps a mismatch in one case from
        // spreading to the next.
        engine::Random twin = scene.GetRandom();
        c.express(face, 0.0f);

        for (const Range& target : c.targets) {
            // Range leaves out its upper end, hence the + 1: Happy's 10 to 69 for shape 0 is asked
            // for as Range(10, 70).
            const float drawn = static_cast<float>(twin.Range(target.min, target.max + 1));
            // A draw of 39, 40 or 41 lies within 1 of the start, so the weight stays 40; a draw of
            // 42 is written as 42.
            const float expected = std::abs(drawn - start) <= 1.0f ? start : drawn;
            EXPECT_EQ(mesh.GetBlendShapeWeight(target.index), expected) << "shape " << target.index;
        }
        for (int i = 0; i < kShapes; ++i) {
            if (!Kept(c, i)) {
                EXPECT_EQ(mesh.GetBlendShapeWeight(i), 0.0f) << "shape " << i;
            }
        }
        EXPECT_TRUE(face.Tweens().empty()) << "time 0 makes no tween";
    }
}

TEST_F(FaceControllerTest, EachRangeIsDrawnWithBothEndsIncluded) {
    for (const ExpressionCase& c : kExpressions) {
        SCOPED_TRACE(c.name);
        // The starting values lie outside every range in the table, so a shape that was not
        // written once fails both comparisons below.
        std::vector<int> lowest(kShapes, 1000);
        std::vector<int> highest(kShapes, -1000);
        // A shape within 1 of its draw keeps its weight, so a start of 0 hides draws of 0
        // and 1, and a start of 100 hides 99: a draw counts only where it was written.
        for (const float start : {0.0f, 100.0f}) {
            // The widest range, Happy's shape 11, has 100 values, and its 0 shows only from start
            // 100 and its 99 only from start 0. With even draws, 1500 calls miss one given value
            // with a chance of 0.99^1500, about 3 in ten million.
            for (int call = 0; call < 1500; ++call) {
                SetAll(start);
                c.express(face, 0.0f);
                for (const Range& target : c.targets) {
                    const float weight = mesh.GetBlendShapeWeight(target.index);
                    if (weight == start) {
                        continue;
                    }
                    // An assertion rather than an expectation, so a fractional weight ends the
                    // test at once instead of being reported over thousands of calls.
                    ASSERT_EQ(weight, std::floor(weight)) << "whole numbers";
                    lowest[target.index] = std::min(lowest[target.index], static_cast<int>(weight));
                    highest[target.index] =
                        std::max(highest[target.index], static_cast<int>(weight));
                }
            }
        }
        for (const Range& target : c.targets) {
            EXPECT_EQ(lowest[target.index], target.min) << "shape " << target.index;
            EXPECT_EQ(highest[target.index], target.max) << "shape " << target.index;
        }
    }
}

// The distance to the target is looked at first: up to 1, nothing happens whatever the time.
// Beyond that, a time close to 0 writes the target during the call, and a longer one makes a tween
// that leaves the weight where it was for the moment. So 72 with 0.4 s is still 72 after the call
// and 70 later.
struct ToleranceCase {
    float start;  // weight of shape 0 before UltraHappy, which sends it to 70
    float time;
    float now;     // right after the call
    float later;   // once the time has passed
    bool tweened;  // whether a tween was made for it
};

const ToleranceCase kTolerance[] = {
    {70.5f, 0.0f, 70.5f, 70.5f, false},  // within 1: left alone
    {69.0f, 0.0f, 69.0f, 69.0f, false},  // exactly 1 away still counts as within
    {71.5f, 0.0f, 70.0f, 70.0f, false},
    {70.5f, 0.4f, 70.5f, 70.5f, false},
    {72.0f, 0.4f, 72.0f, 70.0f, true},
    {20.0f, 0.000001f, 70.0f, 70.0f, false},  // that close to 0 counts as at once
    {20.0f, -0.5f, 20.0f, 70.0f, true},       // the time's size is what counts
};

TEST_F(FaceControllerTest, AShapeWithinOneOfItsTargetIsLeftAlone) {
    for (const ToleranceCase& c : kTolerance) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", time " << c.time);
        // Every other shape already where UltraHappy sends it, so only shape 0 can move.
        SetAll(0.0f);
        face.UltraHappy(0.0f);
        mesh.SetBlendShapeWeight(0, c.start);

        face.UltraHappy(c.time);
        EXPECT_EQ(mesh.GetBlendShapeWeight(0), c.now);
        // The other shapes are at their targets already and get no tween, so the size of the list
        // speaks for shape 0 alone.
        EXPECT_EQ(face.Tweens().size(), c.tweened ? 1u : 0u);
        // Longer than the longest time in the table, 0.5 s, so a tween from one case is over
        // before the next case sets its weights.
        Seconds(0.6);
        EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(0), c.later);
    }
}

TEST_F(FaceControllerTest, WeightsTweenOnPhysicsStepsOverTheTimeGiven) {
    SetAll(50.0f);
    face.Happy(0.5f);
    // The shapes missing from Happy's kept list. Each starts 50 away from 0, so each is certain to
    // need a tween.
    const std::vector<int> zeroed = {1, 3, 6, 7, 9, 10, 12, 13};
    // Not an exact count: a driven shape whose draw falls within 1 of 50 gets no tween.
    EXPECT_GE(face.Tweens().size(), zeroed.size());

    FramesWithoutPhysicsStep();
    EXPECT_EQ(Weights(), std::vector<float>(kShapes, 50.0f)) << "frames alone move nothing";

    // The strict bounds below ask only that the weights are on their way, so they do not depend on
    // the shape of the easing.
    Seconds(0.25);
    for (int i : zeroed) {
        EXPECT_GT(mesh.GetBlendShapeWeight(i), 0.0f) << "shape " << i << " half way";
        EXPECT_LT(mesh.GetBlendShapeWeight(i), 50.0f) << "shape " << i << " half way";
    }
    // Brings the total to 0.565 s with the short frames included, past the 0.5 s of the tweens.
    Seconds(0.3);
    for (int i : zeroed) {
        EXPECT_EQ(mesh.GetBlendShapeWeight(i), 0.0f) << "shape " << i;
    }
    EXPECT_GE(mesh.GetBlendShapeWeight(8), 50.0f);
    EXPECT_LE(mesh.GetBlendShapeWeight(8), 99.0f);
}

TEST_F(FaceControllerTest, ANewExpressionStopsThePreviousTweensWhereTheyAre) {
    SetAll(50.0f);
    face.Sad(1.0f);
    Seconds(0.3);
    // The handles are copied because the next expression replaces the controller's list, and the
    // old tweens could not be asked about afterwards.
    const std::vector<engine::TweenHandle> previous = face.Tweens();
    ASSERT_FALSE(previous.empty());
    const std::vector<float> midway = Weights();

    // The time of 1 s keeps the new expression from writing during the call, so any change in the
    // weights would come from the way the old tweens were stopped.
    face.Happy(1.0f);
    EXPECT_EQ(Weights(), midway) << "killed without jumping to their ends";
    for (const engine::TweenHandle& tween : previous) {
        EXPECT_FALSE(tween.IsActive());
    }

    Seconds(1.1);
    EXPECT_EQ(mesh.GetBlendShapeWeight(9), 0.0f) << "Sad's shape 9 is not one of Happy's";
    EXPECT_GE(mesh.GetBlendShapeWeight(8), 50.0f) << "Happy's shape 8, which Sad had zeroing";
}

TEST_F(FaceControllerTest, InitAgainKeepsTheTweenList) {
    SetAll(50.0f);
    face.Neitral(1.0f);
    const std::size_t tweens = face.Tweens().size();
    ASSERT_GT(tweens, 0u);
    // If a second Init dropped the handles while tweens were running, the next expression could no
    // longer stop them.
    face.Init();
    EXPECT_EQ(face.Tweens().size(), tweens);
    face.UltraHappy(0.0f);
    EXPECT_TRUE(face.Tweens().empty()) << "the kept list is still the one cleared";
    Seconds(1.1);
    EXPECT_EQ(mesh.GetBlendShapeWeight(1), 0.0f);
}

TEST_F(FaceControllerTest, RandomizeDrawsEveryShapeFromZeroUpwardWithoutResetting) {
    SetAll(40.0f);
    engine::Random twin = scene.GetRandom();
    face.Randomize(0.0f);
    // The twin draws in index order for all 14 shapes, including those the expressions send to 0;
    // Range(0, 100) gives 0 to 99.
    for (int i = 0; i < kShapes; ++i) {
        const float drawn = static_cast<float>(twin.Range(0, 100));
        const float expected = std::abs(drawn - 40.0f) <= 1.0f ? 40.0f : drawn;
        EXPECT_EQ(mesh.GetBlendShapeWeight(i), expected) << "shape " << i;
    }
}

TEST_F(FaceControllerTest, AFaceWithFewerShapesGetsTheOnesItHasAndOneWarning) {
    BlendShapeMesh& small = Object("SmallFace").AddComponent<BlendShapeMesh>(6);
    FaceController& smallFace = small.GetGameObject().AddComponent<FaceController>();
    smallFace.renderer = &small;
    smallFace.Init();

    // Of UltraHappy's shapes, 0, 2, 4 and 5 exist on this mesh, while 8 and 11 lie past its end.
    smallFace.UltraHappy(0.0f);
    EXPECT_EQ(small.GetBlendShapeWeight(0), 70.0f);
    EXPECT_EQ(small.GetBlendShapeWeight(5), 80.0f);
    smallFace.Sad(0.5f);
    smallFace.Randomize(0.5f);
    Seconds(0.6);
    // The count covers Init and all three calls, so a warning repeated on each call would fail
    // here.
    EXPECT_EQ(log.Count("the face mesh has 6 blend shapes", engine::LogLevel::Warning), 1u);
}

TEST_F(FaceControllerTest, ADestroyedFaceLeavesNoTweenWriting) {
    SetAll(50.0f);
    face.Sad(1.0f);
    // From here on face, mesh and faceObject must not be used. The test has no value to compare: a
    // stray write would show up as a crash or a sanitizer report.
    scene.Destroy(faceObject);
    Seconds(1.1);  // a tween still writing would write into a freed mesh
    SUCCEED();
}

}  // namespace
