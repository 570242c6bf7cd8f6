/*
 * Tests the step from a scene to the lists the renderer draws: opaque and see-through items,
 * outlines and shadow blobs. The first tests use plain shapes for filtering, transforms, sorting,
 * outlines, shadows and culling; later ones add people and pets, whose parts the collector
 * replaces, poses and extends through the presenter. The collector tracks models between calls, so
 * the tests of motion alternate Frames and Collect. Items carry no names, so they are found by
 * colour, mesh, size or place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/OutfitRandomizer.h"
#include "engine/render/Outline.h"
#include "game/actors/animals/CatController.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "tests/view/scene/RenderSceneFixture.h"
#include "view/scene/SceneCollector.h"

namespace {

using engine::ShapeKind;
using frontend::DrawItem;
using frontend::MeshKind;

// These colours serve as labels for finding shapes in the lists, so they must differ from one
// another and from the colours of other parts in the same test.
constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kGreen{0.1f, 0.9f, 0.1f, 1.0f};
constexpr glm::vec4 kBlue{0.1f, 0.1f, 0.9f, 1.0f};

class SceneCollectorTest : public render_test::RenderSceneFixture {
protected:
    // Compares colours exactly, which works because an undressed shape's colour reaches the list
    // unchanged.
    std::size_t WithColour(const std::vector<DrawItem>& items, glm::vec4 colour) const {
        return static_cast<std::size_t>(
            std::count_if(items.begin(), items.end(),
                          [&](const DrawItem& item) { return item.colour == colour; }));
    }
    // Searches the opaque items first and returns null when nothing matches. The pointer refers
    // into the list and is good only until the next Collect.
    const DrawItem* FirstWithColour(glm::vec4 colour) const {
        for (const auto* items : {&list.opaque, &list.transparent}) {
            for (const DrawItem& item : *items) {
                if (item.colour == colour) {
                    return &item;
                }
            }
        }
        return nullptr;
    }
};

TEST_F(SceneCollectorTest, LeavesOutInactiveObjectsAndDisabledLooks) {
    Shape("shown", nullptr, ShapeKind::Box, glm::vec3(1.0f), {0, 0, 5}, kRed);
    engine::GameObject& hidden =
        Shape("hidden", nullptr, ShapeKind::Box, glm::vec3(1.0f), {}, kGreen);
    Shape("under-hidden", &hidden.GetTransform(), ShapeKind::Box, glm::vec3(1.0f), {}, kGreen);
    // Switching off the parent must also remove the child, although the child itself was never
    // made inactive.
    hidden.SetActive(false);
    engine::GameObject& off =
        Shape("look-off", nullptr, ShapeKind::Box, glm::vec3(1.0f), {}, kGreen);
    off.GetComponent<engine::ShapeLook>()->SetEnabled(false);
    Shape("under-look-off", &off.GetTransform(), ShapeKind::Sphere, glm::vec3(1.0f), {}, kBlue);
    engine::GameObject& going =
        Shape("going", nullptr, ShapeKind::Box, glm::vec3(1.0f), {}, kGreen);
    // No frame runs between this call and Collect, so an object being destroyed has to vanish from
    // the list at once.
    scene.Destroy(going);
    Collect();
    // The red box and the blue sphere remain.
    EXPECT_EQ(list.opaque.size(), 2u);
    EXPECT_EQ(WithColour(list.opaque, kRed), 1u);
    EXPECT_EQ(WithColour(list.opaque, kBlue), 1u);  // a disabled look hides only itself
    EXPECT_EQ(WithColour(list.opaque, kGreen), 0u);
}

TEST_F(SceneCollectorTest, ComposesTheObjectChainWithTheShapeOffset) {
    engine::GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
    parent.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    // The 9.0 values are deliberately out of proportion: if the collector used a sphere's y or z,
    // the size check below would fail.
    engine::GameObject& child = Shape("child", &parent.GetTransform(), ShapeKind::Sphere,
                                      {0.4f, 9.0f, 9.0f}, {0, 0, 1}, kRed);
    child.GetComponent<engine::ShapeLook>()->offset = {0.0f, 0.5f, 0.0f};
    Shape("rug", &parent.GetTransform(), ShapeKind::Plane, {2.0f, 5.0f, 3.0f}, {}, kBlue);
    Collect();
    const DrawItem* ball = FirstWithColour(kRed);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->mesh, MeshKind::Sphere);
    // (0, 0.5, 1) scaled by 2 and turned a quarter about Y (+Z to +X), then moved.
    const glm::vec3 centre(ball->model[3]);
    // Step by step: scaling gives (0, 1, 2), the quarter turn gives (2, 1, 0), and the parent's
    // position (1, 0, 2) brings it to (3, 1, 2).
    EXPECT_NEAR(centre.x, 3.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 1.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 2.0f, 1e-4f);
    // The scale stays in the matrix and the size in its own field, so the drawn diameter is 0.4
    // times 2, or 0.8. Putting the scale into both would count it twice.
    EXPECT_NEAR(glm::length(glm::vec3(ball->model[0])), 2.0f, 1e-4f);  // the scale is kept
    EXPECT_EQ(ball->size, glm::vec3(0.4f));  // a sphere's diameter is its x
    const DrawItem* rug = FirstWithColour(kBlue);
    ASSERT_NE(rug, nullptr);
    EXPECT_EQ(rug->size, glm::vec3(2.0f, 0.0f, 3.0f));  // a plane has no thickness
}

TEST_F(SceneCollectorTest, SortsSeeThroughShapesFarToNear) {
    // The alpha of 0.4 is what sends these panes to the transparent list.
    const glm::vec4 glass{0.5f, 0.8f, 1.0f, 0.4f};
    // Added in an order that is neither rising nor falling, so the result cannot come out right
    // without sorting.
    for (float z : {2.0f, 8.0f, 5.0f}) {
        Shape("pane", nullptr, ShapeKind::Box, glm::vec3(1.0f), {0, 0, z}, glass);
    }
    Shape("wall", nullptr, ShapeKind::Box, glm::vec3(1.0f), {0, 0, 9}, kRed);
    Collect();
    ASSERT_EQ(list.transparent.size(), 3u);
    // The eye is at the origin looking along +Z, so z is the distance. Blending needs the farthest
    // pane first, so that nearer ones are laid over it.
    EXPECT_FLOAT_EQ(list.transparent[0].model[3].z, 8.0f);
    EXPECT_FLOAT_EQ(list.transparent[1].model[3].z, 5.0f);
    EXPECT_FLOAT_EQ(list.transparent[2].model[3].z, 2.0f);
    EXPECT_EQ(list.opaque.size(), 1u);
}

TEST_F(SceneCollectorTest, AnOutlineWrapsItsObjectAndEverythingUnderIt) {
    engine::GameObject& model =
        Shape("model", nullptr, ShapeKind::Capsule, {0.5f, 1.0f, 0.5f}, {}, kRed);
    auto& outline = model.AddComponent<engine::Outline>(engine::OutlineMode::OutlineAll, 3.0f,
                                                        glm::vec4(0, 0, 0, 1));
    Shape("hat", &model.GetTransform(), ShapeKind::Cone, glm::vec3(0.3f), {0, 0.7f, 0}, kBlue);
    Shape("mat", &model.GetTransform(), ShapeKind::Plane, {1, 0, 1}, {}, kGreen);
    // Lies outside the outlined model and must not add to the count.
    Shape("other", nullptr, ShapeKind::Box, glm::vec3(1.0f), {3, 0, 0}, kGreen);
    view.outlineScale = 2.0f;  // a screen twice the reference height
    Collect();
    ASSERT_EQ(list.outlines.size(), 2u);  // the capsule and the cone; planes get none
    for (const auto& item : list.outlines) {
        EXPECT_EQ(item.item.colour, glm::vec4(0, 0, 0, 1));
        // The width of 3 is multiplied by the outline scale of 2, which keeps a line equally thick
        // in relation to the screen.
        EXPECT_FLOAT_EQ(item.width, 6.0f);
    }
    outline.SetEnabled(false);
    Collect();
    EXPECT_TRUE(list.outlines.empty());
    outline.SetEnabled(true);
    // An enabled outline of zero width must also yield no items, since there would be nothing to
    // see.
    outline.outlineWidth = 0.0f;
    Collect();
    EXPECT_TRUE(list.outlines.empty());
}

TEST_F(SceneCollectorTest, CastersGetBlobsAndOthersDoNot) {
    Shape("crate", nullptr, ShapeKind::Box, glm::vec3(1.0f), {0, 0.5f, 4}, kRed);
    // Same shape as the crate but with its shadow switched off, so the flag alone decides who gets
    // a blob.
    Shape("ghost", nullptr, ShapeKind::Box, glm::vec3(1.0f), {5, 0.5f, 4}, kBlue)
        .GetComponent<engine::ShapeLook>()
        ->castShadow = false;
    Collect();
    ASSERT_EQ(list.shadows.size(), 1u);
    EXPECT_NEAR(list.shadows[0].centre.x, 0.0f, 1e-4f);
    // A blob's centre is a point on the floor: its y holds the world's z, here the crate's 4.
    EXPECT_NEAR(list.shadows[0].centre.y, 4.0f, 1e-4f);
}

TEST_F(SceneCollectorTest, ShapesAndShadowsOutOfViewAreCulled) {
    // The eye is at the origin and unrotated, so the projection alone serves as the
    // view-projection. The left-handed form is needed because the view looks along +Z; with a
    // right-handed one, ahead and behind would swap.
    view.frustum = frontend::ViewFrustum::FromViewProjection(
        glm::perspectiveLH_NO(glm::radians(60.0f), 0.5625f, 0.3f, 100.0f));
    Shape("ahead", nullptr, ShapeKind::Box, glm::vec3(1.0f), {0, 0, 10}, kRed);
    Shape("behind", nullptr, ShapeKind::Box, glm::vec3(1.0f), {0, 0, -10}, kBlue);
    // Above the view, low enough to cast: its blob on the floor is in view.
    Shape("above", nullptr, ShapeKind::Box, glm::vec3(0.2f), {0, 2.2f, 3}, kBlue);
    Collect();
    // The box above is culled as a shape: with a 60 degree view the upper edge at z 3 is at about
    // 1.73, and the box begins at 2.1.
    EXPECT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(WithColour(list.opaque, kRed), 1u);
    // One blob from the box ahead and one from the box above, which shows that shadows are culled
    // by where they fall and not by whether their caster is visible.
    ASSERT_EQ(list.shadows.size(), 2u);
    for (const frontend::ShadowBlob& blob : list.shadows) {
        EXPECT_GT(blob.centre.y, 0.0f) << "the blob behind the eye is left out";
    }
}

TEST_F(SceneCollectorTest, APersonGetsLegsHandsAFaceAndOneShadow) {
    const Person person = MakePerson("visitor");
    Collect();
    // The painted eyes are replaced by the drawn face.
    EXPECT_EQ(WithColour(list.opaque, {0.1f, 0.1f, 0.12f, 1.0f}), 0u);
    // Two legs and two shoes from the one legs box.
    const glm::vec4 trousers{0.25f, 0.27f, 0.35f, 1.0f};
    // The shoes have a colour of their own, so only the two trouser legs match.
    EXPECT_EQ(WithColour(list.opaque, trousers), 2u);
    std::size_t beads = 0;
    std::size_t hands = 0;
    for (const DrawItem& item : list.opaque) {
        if (item.mesh == MeshKind::Bead) {
            ++beads;
            // The head has the same skin colour but is drawn as a sphere, so counting only beads
            // leaves just the hands.
            hands += item.colour == glm::vec4(0.98f, 0.84f, 0.71f, 1.0f) ? 1u : 0u;
        }
    }
    EXPECT_EQ(hands, 2u);
    EXPECT_GE(beads, 4u);  // hands and eyes
    // The face sits on the front of the head (the model faces +Z).
    std::size_t onFace = 0;
    for (const DrawItem& item : list.opaque) {
        const glm::vec3 at(item.model[3]);
        // The head is centred at y 1.6 and z 10 with a radius of 0.19. The limits enclose the
        // middle of its front, and the size test keeps out the head and the hair.
        if (item.size.x < 0.1f && at.y > 1.45f && at.y < 1.75f && at.z > 10.12f) {
            ++onFace;
        }
    }
    EXPECT_GE(onFace, 7u);
    // The parts of a person share one blob; a blob per part would darken the floor where they
    // overlap.
    EXPECT_EQ(list.shadows.size(), 1u);
    EXPECT_EQ(collector.TrackedModels(), 1u);
    (void)person;
}

TEST_F(SceneCollectorTest, TheFaceFollowsTheBlendShapes) {
    const Person person = MakePerson("player");
    // Collects again and returns how far the mouth's corners lie above its middle: positive for a
    // smile, negative for a frown and zero for a straight mouth.
    const auto mouthCornerLift = [&] {
        Collect();
        // The mouth: the dark strokes below the head's centre, on its front.
        float middle = 0.0f;
        float corner = 0.0f;
        for (const DrawItem& item : list.opaque) {
            const glm::vec3 at(item.model[3]);
            // The colour limit drops the skin, and the height limit of 1.58 keeps out dark strokes
            // higher on the face.
            if (item.mesh == MeshKind::Box && item.colour.r < 0.5f && at.y < 1.58f &&
                at.y > 1.45f && at.z > 10.1f) {
                (std::abs(at.x) < 0.005f ? middle : corner) = at.y;
            }
        }
        return corner - middle;
    };
    EXPECT_NEAR(mouthCornerLift(), 0.0f, 1e-4f);
    // Weights run up to 100 for the full expression, not up to 1.
    person.face->SetBlendShapeWeight(8, 100.0f);  // smile
    EXPECT_GT(mouthCornerLift(), 0.002f);
    // The smile is cleared first, so that the next reading shows the frown alone.
    person.face->SetBlendShapeWeight(8, 0.0f);
    person.face->SetBlendShapeWeight(9, 100.0f);  // frown
    EXPECT_LT(mouthCornerLift(), -0.002f);
}

TEST_F(SceneCollectorTest, CarryingBringsBothArmsForward) {
    const Person person = MakePerson("assistant");
    const glm::vec4 sleeve{0.3f, 0.55f, 0.85f, 1.0f};
    // Returns the z part of each sleeve's up axis. It is 0 for an arm hanging straight down and
    // nears -1 as the arm is raised level in front; at a pitch of -60 degrees it is about -0.87.
    const auto armsUp = [&] {
        std::vector<float> ups;
        for (const DrawItem& item : list.opaque) {
            // The body wears the same colour, but at 0.5 it is too wide to pass.
            if (item.colour == sleeve && item.size.x < 0.2f) {
                ups.push_back(glm::normalize(glm::vec3(item.model[1])).z);
            }
        }
        return ups;
    };
    Collect();
    // Makes sure both arms were found, since the loop below would pass without checking anything
    // on an empty result.
    ASSERT_EQ(armsUp().size(), 2u);
    for (float z : armsUp()) {
        EXPECT_NEAR(z, 0.0f, 0.1f);  // hanging down
    }
    SetPersonState(person, false, true);
    // The pose changes gradually, so there must be enough frames for the arms to arrive. Collect
    // runs after each frame, as it does when frames are drawn.
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        Collect();
    }
    for (float z : armsUp()) {
        // An arm's up axis tips back as its hand comes forward.
        EXPECT_LT(z, -0.8f);
    }
}

TEST_F(SceneCollectorTest, WalkingMovesTheLegsFromFrameToFrame) {
    const Person person = MakePerson("visitor");
    SetPersonState(person, true, false);
    const glm::vec4 trousers{0.25f, 0.27f, 0.35f, 1.0f};
    // Picks the trouser leg on the negative x side and returns the z part of its up axis, which is
    // the sine of its tilt.
    const auto leftLegForward = [&] {
        for (const DrawItem& item : list.opaque) {
            if (item.colour == trousers && item.model[3].x < 0.0f) {
                return glm::normalize(glm::vec3(item.model[1])).z;
            }
        }
        return 0.0f;
    };
    // Both start outside the values a normal swing can give, so the first frame replaces them.
    float lowest = 1.0f;
    float highest = -1.0f;
    for (int frame = 0; frame < 90; ++frame) {
        // The test neither moves the person nor sets a speed, so the legs have to step because of
        // the walk state alone.
        Frames(1);
        Collect();
        lowest = std::min(lowest, leftLegForward());
        highest = std::max(highest, leftLegForward());
    }
    // A range of 0.5 corresponds to about 14 degrees to either side, well above the small sway of
    // a standing figure.
    EXPECT_GT(highest - lowest, 0.5f) << "the leg does not swing";
}

TEST_F(SceneCollectorTest, OutfitColoursDressTheModel) {
    const Person person = MakePerson("visitor");
    auto& outfit = person.model->AddComponent<engine::OutfitRandomizer>();
    // Both palettes hold a single colour, which makes the random choice predictable.
    outfit.bodyPalette = {{0.45f, 0.31f, 0.22f, 1.0f}};
    outfit.clothesPalette = {kGreen};
    Collect();
    // Adding the component and filling its palettes is not enough; the model keeps its own colours
    // until Randomize has picked some.
    EXPECT_EQ(WithColour(list.opaque, kGreen), 0u) << "dressed before the outfit was picked";
    outfit.Randomize();
    Collect();
    EXPECT_EQ(WithColour(list.opaque, kGreen), 3u);  // body and both sleeves
    // Head and both hands in the skin tone.
    EXPECT_EQ(WithColour(list.opaque, {0.45f, 0.31f, 0.22f, 1.0f}), 3u);
}

// The presenter is what tells people from plain shapes: without one the model's parts are
// drawn as the data has them, with nothing added and nothing posed.
TEST_F(SceneCollectorTest, WithoutAPresenterEveryShapeIsDrawnAsItIs) {
    const Person person = MakePerson("visitor");
    // The walk state is set on purpose, so that a pose applied without a presenter would have
    // something to show.
    SetPersonState(person, true, false);
    collector.SetPresenter(nullptr);
    Collect();
    // Legs, body, two arms, head, painted eyes, hair: no split legs, hands or face.
    EXPECT_EQ(list.opaque.size(), 7u);
    // Without a presenter the collector recognises no models and keeps no animation data for them.
    EXPECT_EQ(collector.TrackedModels(), 0u);
    // Setting the presenter again must take effect at the next Collect, with the same collector
    // and scene.
    collector.SetPresenter(&presenter);
    Collect();
    EXPECT_GT(list.opaque.size(), 7u);
    EXPECT_EQ(collector.TrackedModels(), 1u);
}

// Adds a cat with a working controller and what its care effect needs. The effect's template lives
// in a separate dormant scene; Collect reads only the main scene, so the template itself is never
// drawn and only what is shown from it appears.
class PetCollectorTest : public SceneCollectorTest {
protected:
    engine::Scene templates{engine::SceneSettings{.dormant = true}};
    // Declared before servedCount, which takes the registry in its initialiser.
    Korvan::GameData::PPSave::PlayerPrefsRegistry& registry =
        scene.GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>();
    Korvan::GameData::PPSave::IntPlayerPrefsHandler servedCount{registry, "PlayerServicedCount", 0};
    const glm::vec4 kFur{0.96f, 0.6f, 0.24f, 1.0f};

    // Builds six drawn parts, namely body, head and four legs, and links the controller to its
    // animations, effect place and washing effect. The tests below count on these numbers and
    // sizes. Call it once per test unless several cats and effect templates are wanted.
    CatController& MakeCat(glm::vec3 position = {0.0f, 0.0f, 6.0f}) {
        engine::GameObject& root = scene.CreateObject("Cat");
        root.GetTransform().SetPosition(position);
        engine::GameObject& model = scene.CreateObject("cat-model", &root.GetTransform());
        auto& animator = model.AddComponent<engine::Animator>(petController);
        auto& animations = model.AddComponent<AnimalAnimationController>();
        animations.animator = &animator;
        engine::Transform* m = &model.GetTransform();
        Shape("cat-body", m, ShapeKind::Box, {0.24f, 0.2f, 0.5f}, {0, 0.22f, 0}, kFur);
        Shape("cat-head", m, ShapeKind::Sphere, glm::vec3(0.22f), {0, 0.34f, 0.28f}, kFur);
        // Even legs stand at x -0.07 and odd ones at 0.07, with legs 0 and 1 in front. Centred at
        // 0.07 with a height of 0.14, they reach from the floor to 0.14.
        for (int leg = 0; leg < 4; ++leg) {
            Shape("cat-leg-" + std::to_string(leg), m, ShapeKind::Cylinder, {0.06f, 0.14f, 0.06f},
                  {leg % 2 ? 0.07f : -0.07f, 0.07f, leg < 2 ? 0.14f : -0.14f}, kFur);
        }
        engine::GameObject& place = scene.CreateObject("cat-fx-place", &root.GetTransform());
        place.GetTransform().SetLocalPosition({0.0f, 0.7f, 0.0f});
        auto& cat = root.AddComponent<CatController>();
        cat.animations = &animations;
        cat.particlePlace = &place.GetTransform();
        engine::GameObject& bubbles = templates.CreateObject("fx-washing");
        auto& bubble = bubbles.AddComponent<engine::ShapeLook>();
        bubble.shape = ShapeKind::Sphere;
        bubble.size = glm::vec3(0.12f);
        bubble.colour = {0.7f, 0.88f, 1.0f, 1.0f};
        bubble.castShadow = false;
        cat.washingParticle = &bubbles;
        return cat;
    }

    // Finds how high the shortest or lowest leg reaches. Half the height is scaled by the length
    // of the up axis, so a leg folded by shrinking its matrix counts as well as one with a smaller
    // size. Tilt is ignored, and 1e9 comes back if no leg was collected.
    float LowestLegTop() const {
        float top = 1e9f;
        for (const DrawItem& item : list.opaque) {
            if (item.mesh == MeshKind::Cylinder && item.colour == kFur) {
                const glm::vec3 up(item.model[1]);
                top = std::min(top, item.model[3].y + 0.5f * item.size.y * glm::length(up));
            }
        }
        return top;
    }
};

TEST_F(PetCollectorTest, APetGetsItsKindsDetailsAndLiesDownToSleep) {
    CatController& cat = MakeCat();
    Collect();
    const std::size_t standingItems = list.opaque.size();
    // Two eyes with their glints and four whiskers were added to the template's six parts.
    EXPECT_EQ(standingItems, 6u + 4u + 4u);
    const float standingLegTop = LowestLegTop();
    // The centre at 0.07 plus half of 0.14 gives 0.14, which confirms that a standing cat's legs
    // are left unfolded before sleep is compared with it.
    EXPECT_NEAR(standingLegTop, 0.14f, 1e-3f);
    EXPECT_EQ(list.shadows.size(), 1u);  // one blob for the whole pet

    cat.animations->SleepAnimation();
    // Gives the state machine and the gradual change of pose time to reach the lying position.
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        Collect();
    }
    EXPECT_LT(LowestLegTop(), standingLegTop - 0.05f) << "legs not folded";
    // The eyes close: no glints left.
    EXPECT_EQ(WithColour(list.opaque, {1.0f, 1.0f, 1.0f, 1.0f}), 0u);
}

TEST_F(PetCollectorTest, TheCareEffectFloatsAsAnIconFacingTheCamera) {
    CatController& cat = MakeCat();
    // Stands above the cat and apart from it, so the height check below shows that the effect
    // hangs on the holder and not on the cat's own effect place at 0.7.
    engine::Transform& holder = scene.CreateObject("holder-fx").GetTransform();
    holder.SetPosition({0.0f, 2.25f, 6.0f});
    // Init has to come before the particles are shown, as it tells the cat which care it needs and
    // where the effect belongs.
    cat.Init(CareId::Washing, holder, servedCount);
    cat.ShowRequireCareParticles(true);
    ASSERT_NE(cat.CurrentParticle(), nullptr);
    // Tilted well away from the world's axes: an icon left unrotated would give a dot product of
    // cos 55, about 0.57, and fail the check for 1.
    view.rotation = glm::angleAxis(glm::radians(55.0f), glm::vec3(1, 0, 0));
    Collect();
    const DrawItem* bubble = FirstWithColour({0.7f, 0.88f, 1.0f, 1.0f});
    ASSERT_NE(bubble, nullptr);
    // The leeway of 0.12 leaves room for the icon to float up and down around the holder.
    EXPECT_NEAR(bubble->model[3].y, 2.25f, 0.12f);
    const glm::vec3 facing = glm::normalize(glm::vec3(bubble->model[2]));
    EXPECT_NEAR(glm::dot(facing, view.rotation * glm::vec3(0, 0, 1)), 1.0f, 1e-3f);
    // Set on a white badge.
    const DrawItem* badge = FirstWithColour(glm::vec4(1.0f));
    ASSERT_NE(badge, nullptr);
    // The badge is a flat disc behind the bubble, so it is looked up by its white colour and then
    // checked by mesh and height.
    EXPECT_EQ(badge->mesh, MeshKind::Cylinder);
    EXPECT_NEAR(badge->model[3].y, bubble->model[3].y, 0.2f);
}

TEST_F(PetCollectorTest, ACarriedPetIsNotOutlinedWithItsCarrier) {
    const Person person = MakePerson("visitor");
    // An outline normally reaches everything under its object, and the cat is about to be placed
    // there.
    person.model->AddComponent<engine::Outline>();
    engine::GameObject& item =
        scene.CreateObject("visitor-male-item", &person.model->GetTransform());
    item.GetTransform().SetLocalPosition({0.0f, 1.05f, 0.45f});
    CatController& cat = MakeCat();
    cat.GetTransform().SetParent(&item.GetTransform(), false);
    // Clears the place MakeCat gave it, 6 units ahead, so the cat sits exactly at the carrier's
    // hands.
    cat.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    Collect();
    for (const auto& outline : list.outlines) {
        // Outline items have the outline's colour instead of the fur's, so the cat's parts are
        // recognised by their sizes: 0.22 for the head, and the leg's three measures.
        EXPECT_NE(outline.item.size, glm::vec3(0.22f)) << "the cat's head got the outline";
        EXPECT_NE(outline.item.size, glm::vec3(0.06f, 0.14f, 0.06f)) << "a cat's leg got it";
    }
    EXPECT_GE(list.outlines.size(), 6u);  // the person's own parts still have it
    // Carrier and carried share one blob on the floor.
    EXPECT_EQ(list.shadows.size(), 1u);
}

}  // namespace
