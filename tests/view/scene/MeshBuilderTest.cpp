#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "view/scene/MeshBuilder.h"

namespace {

using frontend::MeshBuilder;
using frontend::MeshData;
using frontend::MeshKind;
using frontend::MeshVertex;
using frontend::ShapedPosition;

struct MeshCase {
    MeshKind mesh;
    const char* name;
    glm::vec3 size;  // a typical shape of the kind in the clinic's data
};

const MeshCase kMeshes[] = {
    {MeshKind::Box, "box", {0.38f, 0.55f, 0.24f}},
    {MeshKind::Sphere, "sphere", {0.38f, 0.38f, 0.38f}},
    {MeshKind::Capsule, "capsule", {0.14f, 0.6f, 0.14f}},
    {MeshKind::Cylinder, "cylinder", {0.9f, 0.25f, 0.7f}},
    {MeshKind::Cone, "cone", {0.62f, 0.6f, 0.62f}},
    {MeshKind::Plane, "plane", {2.2f, 0.0f, 2.2f}},
    {MeshKind::Bead, "bead", {0.05f, 0.07f, 0.03f}},
};

class MeshBuilderTest : public ::testing::TestWithParam<MeshCase> {};

// A point inside the shape the outward normals point away from: the centre, or for a
// capsule the nearest point of its axis.
glm::vec3 InsidePoint(MeshKind mesh, glm::vec3 point, glm::vec3 size) {
    if (mesh == MeshKind::Capsule) {
        const float reach = 0.5f * std::max(size.y - size.x, 0.0f);
        return {0.0f, std::clamp(point.y, -reach, reach), 0.0f};
    }
    if (mesh == MeshKind::Plane) {
        return {0.0f, -1.0f, 0.0f};
    }
    return glm::vec3(0.0f);
}

TEST_P(MeshBuilderTest, TrianglesAreWoundOutwardWithUnitFlatNormals) {
    const MeshCase& param = GetParam();
    const MeshData data = MeshBuilder::Build(param.mesh);
    ASSERT_EQ(data.vertices.size() % 3, 0u);
    const std::size_t triangles = data.vertices.size() / 3;
    EXPECT_GE(triangles, 2u);
    // Low-poly: a crowd of twenty-four people must stay cheap on a software rasteriser.
    EXPECT_LE(triangles, 400u);
    for (std::size_t t = 0; t < triangles; ++t) {
        const MeshVertex& a = data.vertices[3 * t];
        const MeshVertex& b = data.vertices[3 * t + 1];
        const MeshVertex& c = data.vertices[3 * t + 2];
        SCOPED_TRACE(::testing::Message() << param.name << " triangle " << t);
        EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
        EXPECT_EQ(a.normal, b.normal);
        EXPECT_EQ(a.normal, c.normal);
        for (const MeshVertex* v : {&a, &b, &c}) {
            EXPECT_NEAR(glm::length(v->hull), 1.0f, 1e-4f);
            EXPECT_GT(glm::dot(v->hull, v->normal), -1e-4f) << "hull pointing inward";
        }
        // On the shape as it is drawn: wound along the normal, the normal pointing out.
        const glm::vec3 pa = ShapedPosition(a, param.size);
        const glm::vec3 pb = ShapedPosition(b, param.size);
        const glm::vec3 pc = ShapedPosition(c, param.size);
        const glm::vec3 winding = glm::cross(pb - pa, pc - pa);
        const glm::vec3 scaledNormal =
            glm::normalize(a.normal / frontend::ShapedNormalScale(a, param.size));
        EXPECT_GT(glm::dot(winding, scaledNormal), 0.0f) << "wound against its normal";
        const glm::vec3 middle = (pa + pb + pc) / 3.0f;
        EXPECT_GT(glm::dot(scaledNormal, middle - InsidePoint(param.mesh, middle, param.size)),
                  0.0f)
            << "normal pointing inward";
    }
}

TEST_P(MeshBuilderTest, BoundsMatchTheSize) {
    const MeshCase& param = GetParam();
    const MeshData data = MeshBuilder::Build(param.mesh);
    for (const glm::vec3 size : {param.size, glm::vec3(1.0f), glm::vec3(2.0f, 0.5f, 3.0f)}) {
        glm::vec3 low(1e9f);
        glm::vec3 high(-1e9f);
        for (const MeshVertex& vertex : data.vertices) {
            const glm::vec3 p = ShapedPosition(vertex, size);
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        SCOPED_TRACE(::testing::Message()
                     << param.name << " at " << size.x << " " << size.y << " " << size.z);
        glm::vec3 expected = 0.5f * size;
        if (param.mesh == MeshKind::Plane) {
            expected.y = 0.0f;
        }
        if (param.mesh == MeshKind::Capsule) {
            // A capsule shorter than it is wide is a squashed ball of its height.
            expected.y = 0.5f * std::max(size.y, std::min(size.x, size.y));
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(high[axis], expected[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(low[axis], -expected[axis], 1e-4f) << "axis " << axis;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Meshes, MeshBuilderTest, ::testing::ValuesIn(kMeshes),
                         [](const auto& meshCase) { return std::string(meshCase.param.name); });

TEST(CapsuleShape, KeepsRoundEndsWhenStretched) {
    // An arm: 0.14 wide and 0.6 tall. Its ends must stay half balls of radius 0.07, not
    // become long ellipsoids, so every end vertex lies 0.07 from its end's centre.
    const glm::vec3 size{0.14f, 0.6f, 0.14f};
    const MeshData data = MeshBuilder::Capsule(10, 2);
    int endVertices = 0;
    for (const MeshVertex& vertex : data.vertices) {
        const glm::vec3 p = ShapedPosition(vertex, size);
        const glm::vec3 centre{0.0f, vertex.capEnd * (0.3f - 0.07f), 0.0f};
        if (std::abs(vertex.position.y) > 1e-5f) {
            ++endVertices;
            EXPECT_NEAR(glm::length(p - centre), 0.07f, 1e-4f);
        }
    }
    EXPECT_GT(endVertices, 0);
}

TEST(CapsuleShape, EveryVertexBelongsToOneEnd) {
    const MeshData data = MeshBuilder::Build(MeshKind::Capsule);
    for (const MeshVertex& vertex : data.vertices) {
        EXPECT_TRUE(vertex.capEnd == 1.0f || vertex.capEnd == -1.0f);
        if (vertex.position.y > 1e-5f) {
            EXPECT_EQ(vertex.capEnd, 1.0f);
        } else if (vertex.position.y < -1e-5f) {
            EXPECT_EQ(vertex.capEnd, -1.0f);
        }
    }
    for (MeshKind other : {MeshKind::Box, MeshKind::Sphere, MeshKind::Cone}) {
        for (const MeshVertex& vertex : MeshBuilder::Build(other).vertices) {
            EXPECT_EQ(vertex.capEnd, 0.0f);
        }
    }
}

TEST(ConeShape, PointsUp) {
    // Markers turn their cones upside down to point at a target: the apex must be +Y.
    float apexCount = 0;
    for (const MeshVertex& vertex : MeshBuilder::Build(MeshKind::Cone).vertices) {
        if (vertex.position.y > 0.49f) {
            EXPECT_NEAR(glm::length(glm::vec2(vertex.position.x, vertex.position.z)), 0.0f, 1e-5f);
            ++apexCount;
        }
    }
    EXPECT_GT(apexCount, 0);
}

}  // namespace
