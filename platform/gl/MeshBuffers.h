#pragma once

#include <array>
#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Result.h"
#include "platform/gl/GlHeaders.h"
#include "view/scene/MeshKind.h"

namespace frontend {

// What each drawn instance of a mesh carries to the GPU.
struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 colour{1.0f};
    // xyz: the shape's size; w: outline width in pixels (outlines), 1 for a tiled floor
    glm::vec4 size{1.0f};
};

// A run of consecutive instances of one mesh in the frame's upload: one instanced draw.
struct InstanceRun {
    MeshKind mesh = MeshKind::Box;
    std::size_t first = 0;
    std::size_t count = 0;
};

// The unit meshes on the GPU, each as shared corners and the triangles' indices
// (MeshIndexer), and one buffer of instances shared by every draw of a frame: each pass
// draws runs of it, one instanced call per run.
class MeshBuffers {
public:
    MeshBuffers() = default;
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    // Builds every mesh (MeshBuilder) and its vertex array. Needs a current GL context.
    engine::Status Init();
    // This frame's instances, replacing the last frame's.
    void Upload(const std::vector<InstanceData>& instances);
    // Draws `count` instances of the mesh, from instance `first` of the upload.
    void Draw(MeshKind mesh, std::size_t first, std::size_t count) const;

private:
    std::array<GLuint, kMeshKindCount> _arrays{};
    std::array<GLuint, kMeshKindCount> _vertices{};
    std::array<GLuint, kMeshKindCount> _elements{};
    std::array<GLsizei, kMeshKindCount> _indexCounts{};
    GLuint _instances = 0;
    std::size_t _capacity = 0;  // instances the buffer holds
};

}  // namespace frontend
