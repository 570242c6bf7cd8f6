/*
 * Checks how a pet is told apart by kind and how it is posed. SilhouetteFor supplies the fixed
 * traits of a kind; AddPetFeatures combines them with the anatomy found in a template and appends
 * eyes and muzzle parts to a list; PetPoseFor combines them with activity, phase and time.
 * Features are added only where the template lacks them and has the part they sit on. The pose
 * tests share PetPoseAt, and the feature tests start from RoundHead and change only the fields
 * they are about.
 */
#include <gtest/gtest.h>

#include <vector>

#include "view/scene/PetFeatures.h"
#include "view/scene/PetPose.h"
#include "view/scene/PetSilhouette.h"

namespace {

using frontend::PetActivity;
using frontend::PetKind;
using frontend::PetSilhouette;
using frontend::SilhouetteFor;

// The tests that loop over kinds use this list, so a new kind has to be added here to be covered
// by them.
constexpr PetKind kKinds[] = {PetKind::Cat, PetKind::Dog, PetKind::Pig, PetKind::Rabbit};

TEST(PetSilhouette, EveryKindDiffersFromEveryOtherInEarsTailAndMuzzle) {
    for (PetKind a : kKinds) {
        // The returned silhouette names its own kind, which catches a table whose entries are out
        // of order.
        EXPECT_EQ(SilhouetteFor(a).kind, a);
        for (PetKind b : kKinds) {
            if (a == b) {
                continue;
            }
            const PetSilhouette& one = SilhouetteFor(a);
            const PetSilhouette& other = SilhouetteFor(b);
            // Both kinds are put into the failure message, since the expectations inside the
            // nested loops would otherwise not say which pair clashed.
            SCOPED_TRACE(::testing::Message()
                         << static_cast<int>(a) << " vs " << static_cast<int>(b));
            EXPECT_NE(one.ears, other.ears);
            EXPECT_NE(one.tail, other.tail);
            EXPECT_NE(one.muzzle, other.muzzle);
        }
    }
    EXPECT_EQ(SilhouetteFor(PetKind::Rabbit).gait, frontend::Gait::Hop);
    EXPECT_EQ(SilhouetteFor(PetKind::Dog).gait, frontend::Gait::Trot);
    // A value outside the enumeration (bad data) still gets a silhouette.
    EXPECT_EQ(SilhouetteFor(static_cast<PetKind>(42)).kind, PetKind::Cat);
}

// A head like the cat template's: a sphere of 0.22 at the front of the model.
frontend::PetAnatomy RoundHead() {
    // Only the head and nose are filled in; the remaining fields keep their defaults, so a test
    // turns on eyes or a snout itself. The nose lies at z 0.39, which is the head's centre 0.28
    // plus its half size 0.11.
    frontend::PetAnatomy anatomy;
    anatomy.hasHead = true;
    anatomy.roundHead = true;
    anatomy.headCentre = {0.0f, 0.34f, 0.28f};
    anatomy.headHalf = glm::vec3(0.11f);
    anatomy.hasNose = true;
    anatomy.nose = {0.0f, 0.33f, 0.39f};
    return anatomy;
}

// Telling parts apart by mesh works because eyes and glints are beads, while whiskers are boxes.
std::size_t Count(const std::vector<frontend::FeaturePart>& parts, frontend::MeshKind mesh) {
    std::size_t n = 0;
    for (const auto& part : parts) {
        n += part.mesh == mesh ? 1u : 0u;
    }
    return n;
}

TEST(PetFeatures, EyesAreAddedOnlyWhereTheTemplateHasNone) {
    std::vector<frontend::FeaturePart> parts;
    frontend::AddPetFeatures(SilhouetteFor(PetKind::Rabbit), RoundHead(), false, parts);
    // Two eyes with a glint each, on the head's front.
    ASSERT_EQ(Count(parts, frontend::MeshKind::Bead), 4u);
    // Looks at each added part, not just the beads. The head's centre is at z 0.28 and its front
    // at 0.39, so the limit of 0.33 keeps them on the front half.
    for (const auto& part : parts) {
        EXPECT_GT(part.local[3].z, 0.28f + 0.05f);
    }
    frontend::PetAnatomy painted = RoundHead();
    // Eyes already in the template must suppress the added ones, or the pet would show two pairs.
    painted.hasEyes = true;
    parts.clear();
    frontend::AddPetFeatures(SilhouetteFor(PetKind::Rabbit), painted, false, parts);
    EXPECT_EQ(Count(parts, frontend::MeshKind::Bead), 0u);
}

TEST(PetFeatures, ClosedEyesAreThinLinesWithoutGlints) {
    std::vector<frontend::FeaturePart> open;
    std::vector<frontend::FeaturePart> closed;
    frontend::AddPetFeatures(SilhouetteFor(PetKind::Cat), RoundHead(), false, open);
    frontend::AddPetFeatures(SilhouetteFor(PetKind::Cat), RoundHead(), true, closed);
    // The two eyes remain as beads and the two glints go, which brings the count from four to two.
    EXPECT_EQ(Count(closed, frontend::MeshKind::Bead), 2u);
    // Compares the first part of each list, so it relies on an eye being added before anything
    // else.
    EXPECT_LT(closed.front().size.y, 0.25f * open.front().size.y);
}

TEST(PetFeatures, EachKindGetsItsMuzzle) {
    frontend::PetAnatomy snouted = RoundHead();
    snouted.hasSnout = true;
    snouted.snoutCentre = {0.0f, 0.5f, 0.58f};
    snouted.snoutHalf = {0.07f, 0.06f, 0.08f};
    snouted.hasEyes = true;  // only the muzzle is left to see
    // Collects into a new list on each call, so the counts below belong to one kind only.
    const auto muzzle = [&](PetKind kind) {
        std::vector<frontend::FeaturePart> parts;
        frontend::AddPetFeatures(SilhouetteFor(kind), snouted, false, parts);
        return parts;
    };
    EXPECT_EQ(Count(muzzle(PetKind::Cat), frontend::MeshKind::Box), 4u);  // whiskers
    const auto dog = muzzle(PetKind::Dog);
    // The size is asserted before indexing, because dog[0] on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(dog.size(), 1u);  // a dark nose at the snout's tip
    // The snout's centre is at z 0.58 with a half depth of 0.08, so the nose has to sit at 0.66 or
    // further forward to show.
    EXPECT_GE(dog[0].local[3].z, 0.58f + 0.08f);
    EXPECT_EQ(muzzle(PetKind::Pig).size(), 2u);     // nostrils
    EXPECT_EQ(muzzle(PetKind::Rabbit).size(), 1u);  // buck teeth
    // Without the part a muzzle sits on, nothing is guessed.
    frontend::PetAnatomy bare;
    // The list is not cleared between kinds, so a single part added for one of them fails the
    // check after the loop.
    std::vector<frontend::FeaturePart> parts;
    for (PetKind kind : kKinds) {
        frontend::AddPetFeatures(SilhouetteFor(kind), bare, false, parts);
    }
    EXPECT_TRUE(parts.empty());
}

TEST(PetActivity, APetMovedInTheSleepStateRuns) {
    EXPECT_EQ(frontend::PetActivityOf("sleep", 0.0f), PetActivity::Sleep);
    // A slight movement such as 0.1 does not wake the pet; the switch to running lies somewhere
    // above that and no higher than 1.0. Without this margin a small jitter in position would make
    // a sleeper flicker between two poses.
    EXPECT_EQ(frontend::PetActivityOf("sleep", 0.1f), PetActivity::Sleep);
    EXPECT_EQ(frontend::PetActivityOf("sleep", 1.0f), PetActivity::Run);
    // Run holds even at zero speed; of the states checked here, speed overrides only sleep.
    EXPECT_EQ(frontend::PetActivityOf("run", 0.0f), PetActivity::Run);
    EXPECT_EQ(frontend::PetActivityOf("on_hands", 3.0f), PetActivity::OnHands);
    EXPECT_EQ(frontend::PetActivityOf("take_care", 0.0f), PetActivity::TakeCare);
    EXPECT_EQ(frontend::PetActivityOf("eat", 0.0f), PetActivity::Eat);
    EXPECT_EQ(frontend::PetActivityOf("idle", 0.0f), PetActivity::Idle);
    // A state name that is not known falls back to standing.
    EXPECT_EQ(frontend::PetActivityOf("unknown", 0.0f), PetActivity::Idle);
}

// A leg length of 0 stands for a template without legs. The silhouette is looked up from the kind,
// so gait, tail and lying depth always match the pet asked for.
frontend::PetPose PetPoseAt(PetActivity activity, PetKind kind, float legLength, float phase = 1.2f,
                            float seconds = 0.4f) {
    frontend::PetMotion motion;
    motion.activity = activity;
    motion.gaitPhase = phase;
    motion.stateSeconds = seconds;
    return frontend::PetPoseFor(motion, SilhouetteFor(kind), legLength);
}

TEST(PetPose, SleepingPetsLieDownWithEyesClosed) {
    const frontend::PetPose lying = PetPoseAt(PetActivity::Sleep, PetKind::Cat, 0.14f);
    EXPECT_TRUE(lying.eyesClosed);
    EXPECT_GT(lying.legTuck, 0.5f);
    EXPECT_GT(lying.drop, 0.0f);
    // Folded legs keep clear of the floor: the body sinks less than the folded length.
    EXPECT_LT(lying.drop, 0.14f * lying.legTuck);
    // A template without legs sinks by its kind's own amount.
    const frontend::PetPose legless = PetPoseAt(PetActivity::Sleep, PetKind::Rabbit, 0.0f);
    // With no legs there is nothing to fold, so the tuck stays at zero and the drop comes straight
    // from lieDrop in the silhouette.
    EXPECT_FLOAT_EQ(legless.legTuck, 0.0f);
    EXPECT_FLOAT_EQ(legless.drop, SilhouetteFor(PetKind::Rabbit).lieDrop);
    const frontend::PetPose awake = PetPoseAt(PetActivity::Idle, PetKind::Cat, 0.14f);
    EXPECT_FALSE(awake.eyesClosed);
    EXPECT_FLOAT_EQ(awake.drop, 0.0f);
}

TEST(PetPose, RabbitsHopAndTheOthersTrot) {
    const float quarter = 1.5707963f;
    // Both kinds are sampled at the same quarter cycle, so the difference in lift comes from the
    // gait and not from the moment chosen.
    const frontend::PetPose hop = PetPoseAt(PetActivity::Run, PetKind::Rabbit, 0.0f, quarter);
    const frontend::PetPose trot = PetPoseAt(PetActivity::Run, PetKind::Dog, 0.24f, quarter);
    EXPECT_GT(hop.lift, 0.05f);
    EXPECT_LT(trot.lift, 0.03f);
    EXPECT_GT(trot.legSwing, 25.0f);
    EXPECT_FLOAT_EQ(PetPoseAt(PetActivity::Idle, PetKind::Dog, 0.24f).legSwing, 0.0f);
}

TEST(PetPose, EatingLowersTheHeadAndCareMakesThePetWriggle) {
    EXPECT_GT(PetPoseAt(PetActivity::Eat, PetKind::Pig, 0.13f).headPitch, 15.0f);
    float widest = 0.0f;
    // The roll swings through zero, so one sample could miss it. Stepping through a second in
    // steps of 0.05 and keeping the largest absolute value finds the swing wherever it peaks.
    for (float seconds = 0.0f; seconds < 1.0f; seconds += 0.05f) {
        widest = std::max(
            widest,
            std::abs(PetPoseAt(PetActivity::TakeCare, PetKind::Cat, 0.14f, 0.0f, seconds).roll));
    }
    EXPECT_GT(widest, 4.0f);
}

TEST(PetPose, DogsWagHarderThanCats) {
    float dog = 0.0f;
    float cat = 0.0f;
    // The two wags may run at different rates, so comparing them at one instant would prove
    // nothing. The peaks over two seconds are compared instead, with the same leg length and phase
    // for both pets.
    for (float seconds = 0.0f; seconds < 2.0f; seconds += 0.02f) {
        dog = std::max(
            dog, std::abs(PetPoseAt(PetActivity::Idle, PetKind::Dog, 0.2f, 0.0f, seconds).tailYaw));
        cat = std::max(
            cat, std::abs(PetPoseAt(PetActivity::Idle, PetKind::Cat, 0.2f, 0.0f, seconds).tailYaw));
    }
    EXPECT_GT(dog, cat);
}

}  // namespace
