/*
 * Keeps each mesh kind on the GPU and draws many instances of it with one call. Init fills one
 * vertex array per kind with fixed corner data and switches on the per-instance attributes. Upload
 * then replaces the shared instance buffer once a frame, and Draw points the attributes at the
 * wanted run within it. A run must therefore lie inside the latest upload. All of this,
 * destruction included, needs the GL context current.
 */
#include "platform/gl/MeshBuffers.h"

#include <cstdint>

#include "view/scene/MeshBuilder.h"
#include "view/scene/MeshIndexer.h"

namespace frontend {

namespace {

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
const void* ByteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// Vertex attribute locations, as the shaders declare them.
constexpr GLuint kPositionSlot = 0;
constexpr GLuint kNormalSlot = 1;
constexpr GLuint kHullSlot = 2;
constexpr GLuint kCapSlot = 3;
// A mat4 attribute takes one location per column, so the next free one is 8.
constexpr GLuint kModelSlot = 4;  // four columns: 4..7
constexpr GLuint kColourSlot = 8;
constexpr GLuint kSizeSlot = 9;

}  // namespace

// The names start at 0, which GL ignores when deleting, so an object whose Init never ran has
// nothing to remove.
MeshBuffers::~MeshBuffers() {
    glDeleteVertexArrays(static_cast<GLsizei>(_arrays.size()), _arrays.data());
    glDeleteBuffers(static_cast<GLsizei>(_vertices.size()), _vertices.data());
    glDeleteBuffers(static_cast<GLsizei>(_elements.size()), _elements.data());
    if (_instances != 0) {
        glDeleteBuffers(1, &_instances);
    }
}

engine::Status MeshBuffers::Init() {
    glGenVertexArrays(static_cast<GLsizei>(_arrays.size()), _arrays.data());
    glGenBuffers(static_cast<GLsizei>(_vertices.size()), _vertices.data());
    glGenBuffers(static_cast<GLsizei>(_elements.size()), _elements.data());
    glGenBuffers(1, &_instances);
    // The index doubles as the MeshKind value, so the kinds must run from 0 without gaps.
    for (std::size_t index = 0; index < kMeshKindCount; ++index) {
        const IndexedMesh mesh =
            MeshIndexer::Index(MeshBuilder::Build(static_cast<MeshKind>(index)));
        _indexCounts[index] = static_cast<GLsizei>(mesh.indices.size());
        glBindVertexArray(_arrays[index]);
        // The vertex array keeps its element buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _elements[index]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // glVertexAttribPointer records the buffer bound at that moment, so this binding must come
        // before the attribute calls.
        glBindBuffer(GL_ARRAY_BUFFER, _vertices[index]);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(kPositionSlot);
        glVertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, stride,
                              ByteOffset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kNormalSlot);
        glVertexAttribPointer(kNormalSlot, 3, GL_FLOAT, GL_FALSE, stride,
                              ByteOffset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(kHullSlot);
        glVertexAttribPointer(kHullSlot, 3, GL_FLOAT, GL_FALSE, stride,
                              ByteOffset(offsetof(MeshVertex, hull)));
        glEnableVertexAttribArray(kCapSlot);
        glVertexAttribPointer(kCapSlot, 1, GL_FLOAT, GL_FALSE, stride,
                              ByteOffset(offsetof(MeshVertex, capEnd)));
        // A divisor of 1 moves these on once per instance instead of once per vertex. Their
        // pointers are left to Draw, as they depend on where the run starts.
        for (GLuint slot = kModelSlot; slot <= kSizeSlot; ++slot) {
            glEnableVertexAttribArray(slot);
            glVertexAttribDivisor(slot, 1);
        }
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // GL holds an error until it is read, so one check covers the whole loop.
    if (glGetError() != GL_NO_ERROR) {
        return engine::Failure("the renderer's meshes could not be put on the GPU");
    }
    return engine::Success();
}

void MeshBuffers::Upload(const std::vector<InstanceData>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    const std::size_t bytes = instances.size() * sizeof(InstanceData);
    // Counted in instances and never reduced. A first frame of 100 sets 100 + 50 + 64 = 214; later
    // frames of up to 214 keep that size, and 215 raises it to 386.
    if (instances.size() > _capacity) {
        // Room to grow, so a busier frame does not reallocate every time.
        _capacity = instances.size() + instances.size() / 2 + 64;
    }
    // A fresh store each frame: the driver need not wait for draws still reading the last.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * sizeof(InstanceData)),
                 nullptr, GL_STREAM_DRAW);
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void MeshBuffers::Draw(MeshKind mesh, std::size_t first, std::size_t count) const {
    if (count == 0) {
        return;
    }
    const std::size_t index = MeshIndex(mesh);
    // The vertex array is bound first because it stores the attribute pointers set below.
    glBindVertexArray(_arrays[index]);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // OpenGL 3.3 and ES 3.0 have no draw call that takes a first instance, so the pointers are
    // shifted instead. An InstanceData is 64 + 16 + 16 = 96 bytes: for first = 10 the base is 960,
    // the model's third column starts at 992, the colour at 1024 and the size at 1040.
    const std::size_t base = first * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            kModelSlot + column, 4, GL_FLOAT, GL_FALSE, stride,
            ByteOffset(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kColourSlot, 4, GL_FLOAT, GL_FALSE, stride,
                          ByteOffset(base + offsetof(InstanceData, colour)));
    glVertexAttribPointer(kSizeSlot, 4, GL_FLOAT, GL_FALSE, stride,
                          ByteOffset(base + offsetof(InstanceData, size)));
    // The index type must match the 16-bit indices uploaded by Init. The null pointer means offset
    // 0 in the element buffer that the vertex array remembers.
    glDrawElementsInstanced(GL_TRIANGLES, _indexCounts[index], GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
}

}  // namespace frontend
