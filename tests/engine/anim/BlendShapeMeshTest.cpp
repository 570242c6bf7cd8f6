/*
 * Checks a mesh component that holds one weight per blend shape: the range the weights are kept
 * in, lookup by name, copying along with the object, and the stop on a bad index. The tests share
 * a face with 12 shapes, so its valid indices are 0 to 11.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/BlendShapeMesh.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::BlendShapeMesh;

class BlendShapeMeshTest : public testing_support::SceneFixture {
protected:
    BlendShapeMesh& face = Object("Face").AddComponent<BlendShapeMesh>(12);
};

TEST_F(BlendShapeMeshTest, WeightsStartAtZeroAndAreClampedTo0To100) {
    EXPECT_EQ(face.BlendShapeCount(), 12);
    EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(11), 0.0f);
    // Each row gives a value to set and the value to read back. Infinity is clamped like any other
    // large number.
    const struct {
        float set;
        float read;
    } cases[] = {{-5.0f, 0.0f},    {0.0f, 0.0f},
                 {42.5f, 42.5f},   {100.0f, 100.0f},
                 {250.0f, 100.0f}, {std::numeric_limits<float>::infinity(), 100.0f}};
    for (const auto& c : cases) {
        face.SetBlendShapeWeight(4, c.set);
        EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(4), c.read) << "set " << c.set;
    }
    // Shape 3 is next to the one written, and has to be untouched.
    EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(3), 0.0f);
}

TEST_F(BlendShapeMeshTest, ShapesCanBeFoundByName) {
    face.shapeNames = {"mouth_smile", "brow_up"};
    EXPECT_EQ(face.GetBlendShapeIndex("brow_up"), 1);
    EXPECT_EQ(face.GetBlendShapeIndex("nose"), -1);
    EXPECT_EQ(face.GetBlendShapeName(0), "mouth_smile");
    // The mesh has a shape 7, but just two names were given.
    EXPECT_EQ(face.GetBlendShapeName(7), "");
}

TEST_F(BlendShapeMeshTest, ACopyKeepsTheShapesAndTheirWeights) {
    face.SetBlendShapeWeight(2, 70.0f);
    engine::GameObject& copy = scene.Instantiate(face.GetGameObject());
    const BlendShapeMesh* copied = copy.GetComponent<BlendShapeMesh>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->BlendShapeCount(), 12);
    EXPECT_FLOAT_EQ(copied->GetBlendShapeWeight(2), 70.0f);
}

using BlendShapeMeshDeathTest = BlendShapeMeshTest;

// 12 is the first index past the end. GoogleTest runs suites whose names end in DeathTest before
// the others.
TEST_F(BlendShapeMeshDeathTest, AnIndexOutOfRangeStopsWithTheRange) {
    EXPECT_DEATH(face.SetBlendShapeWeight(12, 1.0f),
                 "blend shape index 12 is out of range; this mesh has 12 shapes");
    EXPECT_DEATH((void)face.GetBlendShapeWeight(-1), "index -1 is out of range");
}

}  // namespace
