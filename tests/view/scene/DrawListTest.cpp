/*
 * Checks how DrawList files items and in what order it leaves them for drawing. Add drops what
 * cannot be seen and splits the rest by alpha into an opaque and a transparent list; Sort then
 * orders each list by its own rule for a given eye position and view direction. The tests
 * recognise items after sorting by their mesh and by the position in their model matrix.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "view/scene/DrawList.h"

namespace {

using frontend::DrawItem;
using frontend::DrawList;
using frontend::MeshKind;

// The matrix holds only the translation, with the size kept beside it, so model[3] gives back the
// position after a sort.
DrawItem Item(MeshKind mesh, glm::vec3 position, float alpha = 1.0f,
              glm::vec3 size = glm::vec3(1.0f)) {
    return DrawItem{
        mesh, glm::translate(glm::mat4(1.0f), position), size, {0.5f, 0.5f, 0.5f, alpha}};
}

TEST(DrawList, FilesItemsByTheirAlpha) {
    DrawList list;
    list.Add(Item(MeshKind::Box, {0, 0, 0}, 1.0f));
    list.Add(Item(MeshKind::Box, {0, 0, 0}, 0.5f));
    list.Add(Item(MeshKind::Box, {0, 0, 0}, 0.0f));                   // invisible
    list.Add(Item(MeshKind::Box, {0, 0, 0}, -0.3f));                  // bad data: invisible too
    list.Add(Item(MeshKind::Box, {0, 0, 0}, 1.0f, glm::vec3(0.0f)));  // no size
    list.Add(Item(MeshKind::Plane, {0, 0, 0}, 1.0f, {2.0f, 0.0f, 2.0f}));  // flat is fine
    // The two are the full-alpha box and the plane. A plane may have no height, while the box with
    // no size on any axis is dropped.
    EXPECT_EQ(list.opaque.size(), 2u);
    EXPECT_EQ(list.transparent.size(), 1u);
    list.Clear();
    EXPECT_TRUE(list.opaque.empty());
    EXPECT_TRUE(list.transparent.empty());
}

TEST(DrawList, SortsOpaqueByMeshNearFirstAndPlanesTopFirst) {
    DrawList list;
    list.Add(Item(MeshKind::Sphere, {0, 0, 9}));
    list.Add(Item(MeshKind::Box, {0, 0, 8}));
    list.Add(Item(MeshKind::Plane, {0, 0.0f, 1}, 1.0f, {20, 0, 20}));  // the plaza
    list.Add(Item(MeshKind::Sphere, {0, 0, 2}));
    list.Add(Item(MeshKind::Plane, {0, 0.008f, 9}, 1.0f, {6, 0, 6}));  // a rug on the floor
    list.Add(Item(MeshKind::Box, {0, 0, 3}));
    list.Add(Item(MeshKind::Plane, {0, 0.005f, 5}, 1.0f, {20, 0, 28}));  // the floor
    // With the eye at the origin looking along +z, an item's depth is simply its z.
    list.Sort({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(list.opaque.size(), 7u);
    // Boxes and spheres run from near to far within their mesh. Planes come last and go by height
    // instead: the rug at 0.008 precedes the floor at 0.005 although it is farther away, 9 against
    // 5.
    const struct {
        MeshKind mesh;
        float y, z;
    } expected[] = {{MeshKind::Box, 0, 3},        {MeshKind::Box, 0, 8},
                    {MeshKind::Sphere, 0, 2},     {MeshKind::Sphere, 0, 9},
                    {MeshKind::Plane, 0.008f, 9}, {MeshKind::Plane, 0.005f, 5},
                    {MeshKind::Plane, 0.0f, 1}};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(list.opaque[i].mesh, expected[i].mesh) << i;
        EXPECT_FLOAT_EQ(list.opaque[i].model[3].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(list.opaque[i].model[3].z, expected[i].z) << i;
    }
}

TEST(DrawList, SortsSeeThroughItemsFarToNearAlongTheView) {
    DrawList list;
    list.Add(Item(MeshKind::Plane, {0, 0, 2}, 0.4f));
    list.Add(Item(MeshKind::Sphere, {0, 0, 10}, 0.4f));
    // Depth counts along the view, not in a straight line: this box is about 7.8 from the eye and
    // the cone about 6.7, yet both have depth 6 and so tie.
    list.Add(Item(MeshKind::Box, {5, 0, 6}, 0.4f));
    list.Add(Item(MeshKind::Cone, {-3, 0, 6}, 0.4f));  // as far as the box: keeps its place
    list.Add(Item(MeshKind::Box, {0, 0, -4}, 0.4f));   // behind the eye
    list.Sort({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(list.transparent.size(), 5u);
    EXPECT_EQ(list.transparent[0].mesh, MeshKind::Sphere);
    EXPECT_EQ(list.transparent[1].mesh, MeshKind::Box);
    EXPECT_EQ(list.transparent[2].mesh, MeshKind::Cone);
    EXPECT_EQ(list.transparent[3].mesh, MeshKind::Plane);
    EXPECT_FLOAT_EQ(list.transparent[4].model[3].z, -4.0f);
    // Seen from the other side, the order turns round.
    list.Sort({0, 0, 12}, {0, 0, -1});
    // From z = 12 looking along -z the depth is 12 - z, so the box at -4 is now farthest at 16 and
    // the sphere nearest at 2. The same list is sorted again in place, without adding the items
    // anew.
    EXPECT_FLOAT_EQ(list.transparent[0].model[3].z, -4.0f);
    EXPECT_EQ(list.transparent[4].mesh, MeshKind::Sphere);
}

}  // namespace
