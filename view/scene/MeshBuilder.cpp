#include "view/scene/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Assert.h"

namespace frontend {

namespace {

constexpr float kMeshPi = 3.14159265358979f;

// Level of detail of each primitive: low-poly on purpose, and cheap enough that a full
// clinic stays inside a software rasteriser's vertex budget.
// Segments are multiples of four and sphere rings even, so every primitive has corners on
// its axes and fills exactly the size it is drawn at.
constexpr int kSphereSegments = 12;
constexpr int kSphereRings = 6;
constexpr int kBeadSegments = 8;
constexpr int kBeadRings = 4;
constexpr int kCapsuleSegments = 12;
constexpr int kCapsuleCapRings = 2;
constexpr int kCylinderSegments = 12;
constexpr int kConeSegments = 12;

// The capsule is wound and lit on this stretched copy, where its two half spheres are
// apart; on the unit mesh they sit on top of each other and the side band has no area.
constexpr glm::vec3 kCapsuleReferenceSize{1.0f, 2.0f, 1.0f};

glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

// Corner directions for the outline hull: the direction from the shape's centre, made
// horizontal on the side band of a capsule so the band's two rims agree.
glm::vec3 HullDirection(glm::vec3 position) {
    return SafeNormalize(position, {0.0f, 1.0f, 0.0f});
}

class TriangleSink {
public:
    explicit TriangleSink(MeshData& mesh) : _mesh(mesh) {}

    // Adds a triangle of stored corners; `shaped` are the same corners on the shape used to
    // find the normal and the winding, and `centre` a point inside that shape.
    void AddShaped(std::array<MeshVertex, 3> corners, std::array<glm::vec3, 3> shaped,
                   glm::vec3 centre) {
        glm::vec3 normal = glm::cross(shaped[1] - shaped[0], shaped[2] - shaped[0]);
        if (glm::length(normal) < 1e-9f) {
            return;  // a pole's degenerate sliver
        }
        const glm::vec3 middle = (shaped[0] + shaped[1] + shaped[2]) / 3.0f;
        if (glm::dot(normal, middle - centre) < 0.0f) {
            std::swap(corners[1], corners[2]);
            normal = -normal;
        }
        normal = glm::normalize(normal);
        for (MeshVertex& corner : corners) {
            corner.normal = normal;
            _mesh.vertices.push_back(corner);
        }
    }

    // A triangle whose stored corners are the shape itself.
    void Add(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 centre = glm::vec3(0.0f)) {
        AddShaped({Corner(a), Corner(b), Corner(c)}, {a, b, c}, centre);
    }

    static MeshVertex Corner(glm::vec3 position, float capEnd = 0.0f) {
        MeshVertex vertex;
        vertex.position = position;
        vertex.hull = HullDirection(position);
        vertex.capEnd = capEnd;
        return vertex;
    }

private:
    MeshData& _mesh;
};

glm::vec3 OnCircle(float angle, float radius, float y) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

glm::vec3 OnSphere(float latitude, float longitude) {
    const float ring = 0.5f * std::cos(latitude);
    return {ring * std::sin(longitude), 0.5f * std::sin(latitude), ring * std::cos(longitude)};
}

}  // namespace

MeshData MeshBuilder::Build(MeshKind mesh) {
    switch (mesh) {
        case MeshKind::Box:
            return Box();
        case MeshKind::Sphere:
            return Sphere(kSphereSegments, kSphereRings);
        case MeshKind::Capsule:
            return Capsule(kCapsuleSegments, kCapsuleCapRings);
        case MeshKind::Cylinder:
            return Cylinder(kCylinderSegments);
        case MeshKind::Cone:
            return Cone(kConeSegments);
        case MeshKind::Plane:
            return Plane();
        case MeshKind::Bead:
            return Sphere(kBeadSegments, kBeadRings);
    }
    return Box();
}

MeshData MeshBuilder::Box() {
    MeshData mesh;
    TriangleSink sink(mesh);
    // Each face: its axis, and the two axes spanning it.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float side : {-0.5f, 0.5f}) {
            std::array<glm::vec3, 4> quad{};
            const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
            const float vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
            for (int i = 0; i < 4; ++i) {
                quad[static_cast<std::size_t>(i)][axis] = side;
                quad[static_cast<std::size_t>(i)][u] = us[i];
                quad[static_cast<std::size_t>(i)][v] = vs[i];
            }
            sink.Add(quad[0], quad[1], quad[2]);
            sink.Add(quad[0], quad[2], quad[3]);
        }
    }
    return mesh;
}

MeshData MeshBuilder::Sphere(int segments, int rings) {
    ENGINE_ASSERT(segments >= 3 && rings >= 2, "a sphere needs 3 segments and 2 rings at least");
    MeshData mesh;
    TriangleSink sink(mesh);
    for (int ring = 0; ring < rings; ++ring) {
        const float low = -0.5f * kMeshPi + kMeshPi * static_cast<float>(ring) / rings;
        const float high = -0.5f * kMeshPi + kMeshPi * static_cast<float>(ring + 1) / rings;
        for (int segment = 0; segment < segments; ++segment) {
            const float left = 2.0f * kMeshPi * static_cast<float>(segment) / segments;
            const float right = 2.0f * kMeshPi * static_cast<float>(segment + 1) / segments;
            const glm::vec3 a = OnSphere(low, left);
            const glm::vec3 b = OnSphere(low, right);
            const glm::vec3 c = OnSphere(high, right);
            const glm::vec3 d = OnSphere(high, left);
            if (ring > 0) {
                sink.Add(a, b, c);
            }
            if (ring < rings - 1) {
                sink.Add(a, c, d);
            }
        }
    }
    return mesh;
}

MeshData MeshBuilder::Capsule(int segments, int capRings) {
    ENGINE_ASSERT(segments >= 3 && capRings >= 1,
                  "a capsule needs 3 segments and 1 ring per end at least");
    MeshData mesh;
    TriangleSink sink(mesh);
    const auto corner = [](glm::vec3 position, float capEnd) {
        MeshVertex vertex = TriangleSink::Corner(position, capEnd);
        if (std::abs(position.y) < 1e-6f) {
            vertex.hull = SafeNormalize({position.x, 0.0f, position.z}, {1.0f, 0.0f, 0.0f});
        }
        return vertex;
    };
    const auto add = [&](glm::vec3 a, float capA, glm::vec3 b, float capB, glm::vec3 c,
                         float capC) {
        const MeshVertex va = corner(a, capA);
        const MeshVertex vb = corner(b, capB);
        const MeshVertex vc = corner(c, capC);
        sink.AddShaped(
            {va, vb, vc},
            {ShapedPosition(va, kCapsuleReferenceSize), ShapedPosition(vb, kCapsuleReferenceSize),
             ShapedPosition(vc, kCapsuleReferenceSize)},
            glm::vec3(0.0f));
    };
    for (int segment = 0; segment < segments; ++segment) {
        const float left = 2.0f * kMeshPi * static_cast<float>(segment) / segments;
        const float right = 2.0f * kMeshPi * static_cast<float>(segment + 1) / segments;
        // The half spheres, from the equator to each pole.
        for (float end : {1.0f, -1.0f}) {
            for (int ring = 0; ring < capRings; ++ring) {
                const float low = end * 0.5f * kMeshPi * static_cast<float>(ring) / capRings;
                const float high = end * 0.5f * kMeshPi * static_cast<float>(ring + 1) / capRings;
                const glm::vec3 a = OnSphere(low, left);
                const glm::vec3 b = OnSphere(low, right);
                const glm::vec3 c = OnSphere(high, right);
                const glm::vec3 d = OnSphere(high, left);
                add(a, end, b, end, c, end);
                if (ring < capRings - 1) {
                    add(a, end, c, end, d, end);
                }
            }
        }
        // The side band between the two equators.
        const glm::vec3 a = OnSphere(0.0f, left);
        const glm::vec3 b = OnSphere(0.0f, right);
        add(a, -1.0f, b, -1.0f, b, 1.0f);
        add(a, -1.0f, b, 1.0f, a, 1.0f);
    }
    return mesh;
}

MeshData MeshBuilder::Cylinder(int segments) {
    ENGINE_ASSERT(segments >= 3, "a cylinder needs 3 segments at least");
    MeshData mesh;
    TriangleSink sink(mesh);
    const glm::vec3 top{0.0f, 0.5f, 0.0f};
    const glm::vec3 bottom{0.0f, -0.5f, 0.0f};
    for (int segment = 0; segment < segments; ++segment) {
        const float left = 2.0f * kMeshPi * static_cast<float>(segment) / segments;
        const float right = 2.0f * kMeshPi * static_cast<float>(segment + 1) / segments;
        const glm::vec3 topLeft = OnCircle(left, 0.5f, 0.5f);
        const glm::vec3 topRight = OnCircle(right, 0.5f, 0.5f);
        const glm::vec3 bottomLeft = OnCircle(left, 0.5f, -0.5f);
        const glm::vec3 bottomRight = OnCircle(right, 0.5f, -0.5f);
        sink.Add(top, topLeft, topRight);
        sink.Add(bottom, bottomLeft, bottomRight);
        sink.Add(bottomLeft, bottomRight, topRight);
        sink.Add(bottomLeft, topRight, topLeft);
    }
    return mesh;
}

MeshData MeshBuilder::Cone(int segments) {
    ENGINE_ASSERT(segments >= 3, "a cone needs 3 segments at least");
    MeshData mesh;
    TriangleSink sink(mesh);
    const glm::vec3 apex{0.0f, 0.5f, 0.0f};
    const glm::vec3 bottom{0.0f, -0.5f, 0.0f};
    for (int segment = 0; segment < segments; ++segment) {
        const float left = 2.0f * kMeshPi * static_cast<float>(segment) / segments;
        const float right = 2.0f * kMeshPi * static_cast<float>(segment + 1) / segments;
        const glm::vec3 baseLeft = OnCircle(left, 0.5f, -0.5f);
        const glm::vec3 baseRight = OnCircle(right, 0.5f, -0.5f);
        sink.Add(bottom, baseLeft, baseRight);
        sink.Add(baseLeft, baseRight, apex);
    }
    return mesh;
}

MeshData MeshBuilder::Plane() {
    MeshData mesh;
    TriangleSink sink(mesh);
    const glm::vec3 below{0.0f, -1.0f, 0.0f};  // faces away from this point: up
    const glm::vec3 a{-0.5f, 0.0f, -0.5f};
    const glm::vec3 b{0.5f, 0.0f, -0.5f};
    const glm::vec3 c{0.5f, 0.0f, 0.5f};
    const glm::vec3 d{-0.5f, 0.0f, 0.5f};
    sink.Add(a, b, c, below);
    sink.Add(a, c, d, below);
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.hull = {0.0f, 1.0f, 0.0f};
    }
    return mesh;
}

glm::vec3 ShapedPosition(const MeshVertex& vertex, glm::vec3 size) {
    glm::vec3 shaped = vertex.position * size;
    if (vertex.capEnd != 0.0f) {
        const float capHeight = std::min(size.x, size.y);
        shaped.y =
            vertex.position.y * capHeight + vertex.capEnd * 0.5f * std::max(size.y - size.x, 0.0f);
    }
    return shaped;
}

glm::vec3 ShapedNormalScale(const MeshVertex& vertex, glm::vec3 size) {
    glm::vec3 scale = size;
    if (vertex.capEnd != 0.0f) {
        scale.y = std::min(size.x, size.y);
    }
    // A flat axis (planes, a zero size) leaves the normal along it.
    return glm::max(scale, glm::vec3(1e-4f));
}

}  // namespace frontend
