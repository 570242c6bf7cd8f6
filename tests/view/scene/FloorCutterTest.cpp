#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "view/scene/FloorCutter.h"

namespace {

using frontend::DrawItem;
using frontend::FloorCutter;
using frontend::MeshKind;

constexpr float kOverlap = FloorCutter::kOverlap;

DrawItem Floor(glm::vec3 centre, float sizeX, float sizeZ, float alpha = 1.0f) {
    return DrawItem{MeshKind::Plane, glm::translate(glm::mat4(1.0f), centre),
                    glm::vec3(sizeX, 0.0f, sizeZ), glm::vec4(0.6f, 0.7f, 0.6f, alpha)};
}

// What is drawn at a point of the floors: the highest item whose rectangle holds it, or
// nothing. Every item is taken as a level rectangle turned by right angles at most.
struct Top {
    bool any = false;
    float height = 0.0f;
    glm::vec4 colour{0.0f};
    bool tiled = false;
};

Top TopAt(const std::vector<DrawItem>& items, float x, float z) {
    Top top;
    for (const DrawItem& item : items) {
        const glm::vec3 c = glm::vec3(item.model[3]);
        const glm::vec3 alongX = glm::vec3(item.model[0]) * item.size.x;
        const glm::vec3 alongZ = glm::vec3(item.model[2]) * item.size.z;
        const float halfX = 0.5f * (std::abs(alongX.x) + std::abs(alongZ.x));
        const float halfZ = 0.5f * (std::abs(alongX.z) + std::abs(alongZ.z));
        if (x < c.x - halfX || x > c.x + halfX || z < c.z - halfZ || z > c.z + halfZ) {
            continue;
        }
        if (!top.any || c.y > top.height) {
            top = Top{true, c.y, item.colour, item.tiled};
        }
    }
    return top;
}

// Samples a grid over the area and checks the cut list shows what the whole one showed.
void ExpectSamePicture(const std::vector<DrawItem>& whole, const std::vector<DrawItem>& cut) {
    for (float x = -30.0f; x <= 30.0f; x += 0.37f) {
        for (float z = -30.0f; z <= 30.0f; z += 0.41f) {
            const Top before = TopAt(whole, x, z);
            const Top after = TopAt(cut, x, z);
            ASSERT_EQ(before.any, after.any) << x << ", " << z;
            if (before.any) {
                EXPECT_FLOAT_EQ(before.height, after.height) << x << ", " << z;
                EXPECT_EQ(before.colour, after.colour) << x << ", " << z;
            }
        }
    }
}

// How many of the items lie over a point.
int LayersAt(const std::vector<DrawItem>& items, float x, float z) {
    int layers = 0;
    for (const DrawItem& item : items) {
        std::vector<DrawItem> one{item};
        layers += TopAt(one, x, z).any ? 1 : 0;
    }
    return layers;
}

TEST(FloorCutter, CutsLowerFloorsToWhatTheHigherOnesLeaveInView) {
    // The land, the plaza on it, the clinic's floor on the plaza and a rug on the floor, as
    // the clinic lays them out.
    const std::vector<DrawItem> whole = {
        Floor({3, 0.513f, -2}, 6.0f, 6.4f),  // rug
        Floor({0, 0.505f, 3.5f}, 20, 28),    // floor
        Floor({0, 0.5f, 0}, 22, 37),         // plaza
        Floor({0, -0.03f, 0}, 400.0f, 400),  // land
    };
    std::vector<DrawItem> cut = whole;
    FloorCutter cutter;
    cutter.Cut(cut);
    EXPECT_EQ(cutter.CutFloors(), 3u);
    EXPECT_EQ(cutter.HiddenFloors(), 0u);
    // The rug, covered by nothing, comes back as it was, in front.
    EXPECT_EQ(cut.front().model, whole.front().model);
    EXPECT_EQ(cut.front().size, whole.front().size);
    ExpectSamePicture(whole, cut);
    // Away from the cuts one layer is left everywhere.
    for (glm::vec2 point : {glm::vec2(3, -2), glm::vec2(-5, 10), glm::vec2(0, -15),
                            glm::vec2(-25, 0), glm::vec2(20, 20)}) {
        EXPECT_EQ(LayersAt(cut, point.x, point.y), 1) << point.x << ", " << point.y;
    }
    // Along a cut the piece reaches under its cover, so no gap can open there.
    EXPECT_EQ(LayersAt(cut, 10.0f - 0.5f * kOverlap, 0.0f), 2);
    EXPECT_EQ(LayersAt(cut, 10.0f + 0.5f * kOverlap, 0.0f), 1);
}

TEST(FloorCutter, KeepsTheTilesOfBigFloorsOnTheirPieces) {
    std::vector<DrawItem> cut = {Floor({0, 0.01f, 0}, 4, 4), Floor({0, 0.0f, 0}, 12, 8),
                                 Floor({20, 0.0f, 0}, 12, 6.5f)};
    FloorCutter cutter;
    cutter.Cut(cut);
    ASSERT_GT(cut.size(), 3u);
    for (const DrawItem& item : cut) {
        const bool big = item.model[3].y == 0.0f && item.model[3].x < 10.0f;
        EXPECT_EQ(item.tiled, big) << item.model[3].x << ", " << item.model[3].z;
    }
}

TEST(FloorCutter, LeavesWhatItCannotCutAsItCame) {
    const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0.01f, 0}),
                                         glm::radians(30.0f), glm::vec3(0, 1, 0));
    const struct {
        const char* name;
        DrawItem over;
    } cases[] = {
        {"see-through cover", Floor({0, 0.01f, 0}, 4, 4, 0.5f)},
        {"cover at the same height", Floor({0, 0.0f, 0}, 4, 4)},
        {"cover beside, not over", Floor({20, 0.01f, 0}, 4, 4)},
        {"cover turned off the axes", DrawItem{MeshKind::Plane, turned, {4, 0, 4}, {1, 1, 1, 1}}},
        {"a box, not a floor",
         DrawItem{
             MeshKind::Box, glm::translate(glm::mat4(1.0f), {0, 1, 0}), {4, 2, 4}, {1, 1, 1, 1}}},
    };
    for (const auto& test : cases) {
        std::vector<DrawItem> items = {test.over, Floor({0, 0.0f, 0}, 10, 10)};
        FloorCutter cutter;
        cutter.Cut(items);
        ASSERT_EQ(items.size(), 2u) << test.name;
        EXPECT_EQ(items[1].model, Floor({0, 0.0f, 0}, 10, 10).model) << test.name;
        EXPECT_EQ(items[1].size, glm::vec3(10, 0, 10)) << test.name;
        EXPECT_EQ(cutter.CutFloors(), 0u) << test.name;
    }
}

TEST(FloorCutter, DropsAFloorWhollyHiddenAndKeepsTheOtherItemsInOrder) {
    const DrawItem box{MeshKind::Box, glm::mat4(1.0f), {1, 1, 1}, {1, 0, 0, 1}};
    const DrawItem ball{MeshKind::Sphere, glm::mat4(1.0f), {1, 1, 1}, {0, 1, 0, 1}};
    std::vector<DrawItem> items = {box, Floor({0, 0.01f, 0}, 10, 10), ball,
                                   Floor({1, 0.0f, 1}, 4, 4)};
    FloorCutter cutter;
    cutter.Cut(items);
    EXPECT_EQ(cutter.HiddenFloors(), 1u);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].mesh, MeshKind::Box);
    EXPECT_EQ(items[1].mesh, MeshKind::Plane);
    EXPECT_EQ(items[2].mesh, MeshKind::Sphere);
}

TEST(FloorCutter, AFloorTurnedARightAngleCutsAndIsCut) {
    // Turned a quarter: its 2 x 6 size lies along z x x.
    const glm::mat4 quarter = glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0.01f, 0}),
                                          glm::radians(90.0f), glm::vec3(0, 1, 0));
    const std::vector<DrawItem> whole = {
        DrawItem{MeshKind::Plane, quarter, {2, 0, 6}, {0.9f, 0.2f, 0.2f, 1}},
        Floor({0, 0.0f, 0}, 10, 10)};
    std::vector<DrawItem> cut = whole;
    FloorCutter cutter;
    cutter.Cut(cut);
    EXPECT_EQ(cutter.CutFloors(), 1u);
    EXPECT_EQ(LayersAt(cut, 2.5f, 0.0f), 1);  // on the turned floor only
    EXPECT_EQ(LayersAt(cut, 0.0f, 2.5f), 1);  // beside it, on the floor below only
}

}  // namespace
