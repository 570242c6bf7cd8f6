#include "view/scene/MeshIndexer.h"

#include <array>
#include <cassert>
#include <map>

namespace frontend {

namespace {

// Exact keys: corners made by the same sums are equal to the bit, and corners that differ
// only by rounding are merely not shared.
using Corner = std::array<float, 7>;      // position, hull, capsule end
using Provoking = std::array<float, 10>;  // the corner and the normal

Corner CornerOf(const MeshVertex& vertex) {
    return {vertex.position.x, vertex.position.y, vertex.position.z, vertex.hull.x,
            vertex.hull.y,     vertex.hull.z,     vertex.capEnd};
}

Provoking ProvokingOf(const MeshVertex& vertex) {
    return {vertex.position.x, vertex.position.y, vertex.position.z, vertex.hull.x,
            vertex.hull.y,     vertex.hull.z,     vertex.capEnd,     vertex.normal.x,
            vertex.normal.y,   vertex.normal.z};
}

class Builder {
public:
    explicit Builder(IndexedMesh& out) : _out(out) {}

    // The corners in their order, so the rasteriser meets each triangle as before and
    // the light is taken at the same corner (the rim light depends on where that is).
    void AddTriangle(const MeshVertex* corners) {
        _out.indices.push_back(Shared(corners[0]));
        _out.indices.push_back(Shared(corners[1]));
        _out.indices.push_back(ProvokingIndex(corners[2]));
    }

private:
    std::uint16_t Shared(const MeshVertex& vertex) {
        const auto found = _corners.find(CornerOf(vertex));
        return found != _corners.end() ? found->second : Append(vertex);
    }

    std::uint16_t ProvokingIndex(const MeshVertex& vertex) {
        const auto found = _provoking.find(ProvokingOf(vertex));
        return found != _provoking.end() ? found->second : Append(vertex);
    }

    // Every vertex carries the normal of the triangle it came with, so it can stand as the
    // last corner of any triangle of that normal as well as a plain corner of any other.
    std::uint16_t Append(const MeshVertex& vertex) {
        assert(_out.vertices.size() < 65535 && "MeshIndexer: too many corners for 16-bit indices");
        _out.vertices.push_back(vertex);
        const auto index = static_cast<std::uint16_t>(_out.vertices.size() - 1);
        _corners.try_emplace(CornerOf(vertex), index);
        _provoking.try_emplace(ProvokingOf(vertex), index);
        return index;
    }

    IndexedMesh& _out;
    std::map<Corner, std::uint16_t> _corners;
    std::map<Provoking, std::uint16_t> _provoking;
};

}  // namespace

IndexedMesh MeshIndexer::Index(const MeshData& mesh) {
    IndexedMesh out;
    Builder builder(out);
    for (std::size_t first = 0; first + 2 < mesh.vertices.size(); first += 3) {
        builder.AddTriangle(&mesh.vertices[first]);
    }
    return out;
}

}  // namespace frontend
