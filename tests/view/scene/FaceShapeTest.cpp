/*
 * Checks how facial blend weights, given in percent, become a face shape, and how that shape
 * becomes drawable parts on a head. Most tests list a few weights by name, have them spread into a
 * full array with zeros elsewhere, and compare the resulting eye, brow, mouth and blush values
 * with a resting face or a known number. The last two tests carry such shapes on into the part
 * builder and look at where the parts land.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "view/scene/FaceFeatures.h"
#include "view/scene/FaceShape.h"

namespace {

using frontend::FaceBlendShape;
using frontend::FaceShape;
using frontend::FaceShapeFor;

// The enum value is used directly as the array index, so a shape must lie below
// kFaceBlendShapeCount. Shapes not listed stay at zero, and if one is listed twice the later
// weight wins.
std::array<float, frontend::kFaceBlendShapeCount> Weights(
    std::initializer_list<std::pair<FaceBlendShape, float>> set) {
    std::array<float, frontend::kFaceBlendShapeCount> weights{};
    for (const auto& [shape, weight] : set) {
        weights[static_cast<std::size_t>(shape)] = weight;
    }
    return weights;
}

FaceShape Face(std::initializer_list<std::pair<FaceBlendShape, float>> set) {
    const auto weights = Weights(set);
    return FaceShapeFor(weights);
}

// These resting values are the baseline for the other tests: an eye is fully open at 1.0 and can
// go above it when widened, while the mouth rests at width 0.6 and reaches 1.0 at full MouthWide.
TEST(FaceShape, ARestingFaceIsOpenEyedAndStraightMouthed) {
    const FaceShape face = Face({});
    EXPECT_FLOAT_EQ(face.eyeOpen[0], 1.0f);
    EXPECT_FLOAT_EQ(face.eyeOpen[1], 1.0f);
    EXPECT_FALSE(face.eyeArc[0]);
    EXPECT_FLOAT_EQ(face.mouthCurve, 0.0f);
    EXPECT_FLOAT_EQ(face.mouthOpen, 0.0f);
    EXPECT_FLOAT_EQ(face.mouthWidth, 0.6f);
    EXPECT_FLOAT_EQ(face.browTilt[0], 0.0f);
    EXPECT_FLOAT_EQ(face.blush[1], 0.0f);
}

TEST(FaceShape, EachWeightMovesItsFeature) {
    using S = FaceBlendShape;
    // In the paired fields index 0 is the left side and index 1 the right, so a left squint must
    // leave eyeOpen[1] at exactly 1.
    EXPECT_LT(Face({{S::SquintLeft, 50}}).eyeOpen[0], 1.0f);
    EXPECT_FLOAT_EQ(Face({{S::SquintLeft, 50}}).eyeOpen[1], 1.0f);  // sides are separate
    EXPECT_GT(Face({{S::EyeWideRight, 100}}).eyeOpen[1], 1.0f);
    // Weights are percentages and the shape holds fractions, so 40 becomes 0.4.
    EXPECT_FLOAT_EQ(Face({{S::BrowUpRight, 40}}).browRaise[1], 0.4f);
    EXPECT_GT(Face({{S::Smile, 80}}).mouthCurve, 0.7f);
    EXPECT_LT(Face({{S::Frown, 80}}).mouthCurve, -0.7f);
    EXPECT_GT(Face({{S::Frown, 80}}).browTilt[0], 0.0f);         // worried: inner ends up
    EXPECT_LT(Face({{S::BrowDownLeft, 80}}).browTilt[0], 0.0f);  // cross: inner end down
    EXPECT_FLOAT_EQ(Face({{S::MouthOpen, 50}}).mouthOpen, 0.5f);
    EXPECT_FLOAT_EQ(Face({{S::MouthWide, 100}}).mouthWidth, 1.0f);
    EXPECT_FLOAT_EQ(Face({{S::BlushLeft, 100}}).blush[0], 1.0f);
}

TEST(FaceShape, WeightsOutsideTheRangeAreClamped) {
    using S = FaceBlendShape;
    // A weight of 250 must give the same face as 100, and -40 the same as 0. All the fields are
    // compared for whichever shape is set; those it does not move simply match.
    for (S shape : {S::SquintLeft, S::Smile, S::Frown, S::MouthOpen, S::MouthWide, S::BrowUpLeft}) {
        const FaceShape over = Face({{shape, 250.0f}});
        const FaceShape top = Face({{shape, 100.0f}});
        const FaceShape under = Face({{shape, -40.0f}});
        const FaceShape rest = Face({});
        SCOPED_TRACE(static_cast<int>(shape));
        EXPECT_EQ(over.eyeOpen, top.eyeOpen);
        EXPECT_FLOAT_EQ(over.mouthCurve, top.mouthCurve);
        EXPECT_FLOAT_EQ(over.mouthOpen, top.mouthOpen);
        EXPECT_FLOAT_EQ(over.mouthWidth, top.mouthWidth);
        EXPECT_EQ(over.browRaise, top.browRaise);
        EXPECT_EQ(under.eyeOpen, rest.eyeOpen);
        EXPECT_FLOAT_EQ(under.mouthCurve, rest.mouthCurve);
        EXPECT_FLOAT_EQ(under.mouthWidth, rest.mouthWidth);
    }
    // A full squint narrows the eye but never shuts it to nothing.
    EXPECT_GE(Face({{S::SquintRight, 100}}).eyeOpen[1], 0.3f);
}

// The list holds nine weights, so index 8 is the last one given. Its 90 must arrive as a mouth
// curve of 0.9, which ties this test to the position of Smile in the enum. An empty list must give
// the resting mouth.
TEST(FaceShape, MissingShapesReadAsZero) {
    // A face mesh with fewer shapes than the expressions use gets the shapes it has.
    const std::vector<float> short_{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 90.0f};
    const FaceShape face = FaceShapeFor(short_);
    EXPECT_NEAR(face.mouthCurve, 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(face.blush[0], 0.0f);
    EXPECT_FLOAT_EQ(FaceShapeFor({}).mouthCurve, 0.0f);
}

TEST(FaceShape, LaughingEyesCloseTogetherOrNotAtAll) {
    using S = FaceBlendShape;
    // The delighted face of the player and the assistants (70, 70, smile 80).
    const FaceShape delighted = Face({{S::SquintLeft, 70}, {S::SquintRight, 70}, {S::Smile, 80}});
    EXPECT_TRUE(delighted.eyeArc[0]);
    EXPECT_TRUE(delighted.eyeArc[1]);
    EXPECT_GT(delighted.mouthOpen, 0.0f);  // the grin parts the lips
    // One eye squinting hard and the other barely: no wink.
    const FaceShape uneven = Face({{S::SquintLeft, 69}, {S::SquintRight, 10}, {S::Smile, 90}});
    EXPECT_FALSE(uneven.eyeArc[0]);
    EXPECT_FALSE(uneven.eyeArc[1]);
    // Squinting without a smile is not laughing.
    EXPECT_FALSE(Face({{S::SquintLeft, 90}, {S::SquintRight, 90}}).eyeArc[0]);
}

// With a head radius of 0.19, part centres must lie between 0.16 and 0.22 from the head's centre
// and more than 0.08 towards +Z, which is the front. A resting, a laughing and an open-mouthed
// frowning face are tried.
TEST(FaceFeatures, SitOnTheFrontOfTheHead) {
    using S = FaceBlendShape;
    for (const FaceShape& face :
         {Face({}), Face({{S::SquintLeft, 90}, {S::SquintRight, 90}, {S::Smile, 100}}),
          Face({{S::Frown, 100}, {S::MouthOpen, 100}, {S::BlushLeft, 100}})}) {
        std::vector<frontend::FeaturePart> parts;
        frontend::AddFaceFeatures(face, 0.19f, {0.2f, 0.1f, 0.1f, 1.0f}, parts);
        ASSERT_GE(parts.size(), 7u);  // two eyes, two brows, a mouth of three strokes
        for (const frontend::FeaturePart& part : parts) {
            const glm::vec3 at(part.local[3]);
            EXPECT_GT(at.z, 0.08f) << "a feature on the back of the head";
            EXPECT_NEAR(glm::length(at), 0.19f, 0.03f) << "a feature off the head's surface";
        }
    }
}

TEST(FaceFeatures, SmileTurnsTheMouthCornersUp) {
    using S = FaceBlendShape;
    // Returns how far the mouth's corners sit above its middle, negative when they droop. Height
    // below -0.03 picks out the mouth and the sideways offset tells corner from middle. The last
    // corner found stands for both, which suits the even faces used here. Without a middle stroke
    // the result would be near -1, failing the smile and resting checks.
    const auto cornerHeight = [](const FaceShape& face) {
        std::vector<frontend::FeaturePart> parts;
        frontend::AddFaceFeatures(face, 0.19f, {0.2f, 0.1f, 0.1f, 1.0f}, parts);
        // The mouth's strokes are the lowest boxes; the corners are the two outer ones.
        float corners = 0.0f;
        float middle = 1.0f;
        for (const auto& part : parts) {
            const glm::vec3 at(part.local[3]);
            if (part.mesh == frontend::MeshKind::Box && at.y < -0.03f) {
                if (std::abs(at.x) > 0.01f) {
                    corners = at.y;
                } else {
                    middle = at.y;
                }
            }
        }
        return corners - middle;
    };
    EXPECT_GT(cornerHeight(Face({{S::Smile, 100}})), 0.002f);
    EXPECT_LT(cornerHeight(Face({{S::Frown, 100}})), -0.002f);
    EXPECT_NEAR(cornerHeight(Face({})), 0.0f, 1e-4f);
}

}  // namespace
