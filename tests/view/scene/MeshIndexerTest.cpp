#include <gtest/gtest.h>

#include "view/scene/MeshIndexer.h"
#include "view/scene/MeshKind.h"

namespace {

using frontend::IndexedMesh;
using frontend::MeshBuilder;
using frontend::MeshData;
using frontend::MeshIndexer;
using frontend::MeshKind;
using frontend::MeshVertex;

bool SameCorner(const MeshVertex& a, const MeshVertex& b) {
    return a.position == b.position && a.hull == b.hull && a.capEnd == b.capEnd;
}

class MeshIndexerTest : public ::testing::TestWithParam<int> {};

// Every mesh the renderer keeps: each triangle is still there, in its place and order,
// lit by its own normal at its own last corner, and the corners are shared.
TEST_P(MeshIndexerTest, KeepsEveryTriangleLitByItsLastCornerWithFewerCorners) {
    const auto kind = static_cast<MeshKind>(GetParam());
    const MeshData mesh = MeshBuilder::Build(kind);
    const IndexedMesh indexed = MeshIndexer::Index(mesh);
    const std::size_t triangles = mesh.vertices.size() / 3;
    ASSERT_EQ(indexed.indices.size(), 3 * triangles);
    for (std::uint16_t index : indexed.indices) {
        ASSERT_LT(index, indexed.vertices.size());
    }
    for (std::size_t t = 0; t < triangles; ++t) {
        const MeshVertex* original = &mesh.vertices[3 * t];
        const MeshVertex& a = indexed.vertices[indexed.indices[3 * t]];
        const MeshVertex& b = indexed.vertices[indexed.indices[3 * t + 1]];
        const MeshVertex& c = indexed.vertices[indexed.indices[3 * t + 2]];
        // The same corners in the same order, so the winding and the lit corner stay.
        EXPECT_TRUE(SameCorner(a, original[0]) && SameCorner(b, original[1]) &&
                    SameCorner(c, original[2]))
            << "triangle " << t;
        EXPECT_EQ(c.normal, original[2].normal) << "triangle " << t << " is lit by its last corner";
    }
    // At most two corners in three of the triangle list are left.
    EXPECT_LE(3 * indexed.vertices.size(), 2 * mesh.vertices.size());
}

INSTANTIATE_TEST_SUITE_P(EveryMesh, MeshIndexerTest,
                         ::testing::Range(0, static_cast<int>(frontend::kMeshKindCount)));

TEST(MeshIndexer, ABoxKeepsItsEightCornersAndALitCornerPerTriangleAtMost) {
    const IndexedMesh box = MeshIndexer::Index(MeshBuilder::Box());
    EXPECT_EQ(box.indices.size(), 36u);
    EXPECT_LE(box.vertices.size(), 8u + 12u);
}

}  // namespace
