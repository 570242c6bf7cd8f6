/*
 * Draws a list of blob shadows as instances of one quad. Init records the vertex layout in a
 * vertex array once; each Draw then packs the blobs into floats, uploads them and issues a single
 * instanced call. Init has to succeed before the first Draw, and the caller puts the program and
 * its uniforms in place. Slots and float order must match the inputs of kShadowVertexShader.
 */
#include "platform/gl/ShadowBuffers.h"

#include <cstdint>

namespace frontend {

namespace {

constexpr GLuint kCornerSlot = 0;
constexpr GLuint kBlobSlotA = 1;  // centre x, z, half size x, z
constexpr GLuint kBlobSlotB = 2;  // yaw, corner radius, softness, opacity
constexpr std::size_t kFloatsPerBlob = 8;

// With a buffer bound to GL_ARRAY_BUFFER, GL reads the pointer argument as a byte offset into it.
const void* BlobOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

}  // namespace

ShadowBuffers::~ShadowBuffers() {
    if (_array != 0) {
        glDeleteVertexArrays(1, &_array);
    }
    // GL skips zero names, so buffers that Init never made need no check.
    const GLuint buffers[] = {_quad, _instances};
    glDeleteBuffers(2, buffers);
}

engine::Status ShadowBuffers::Init() {
    glGenVertexArrays(1, &_array);
    glGenBuffers(1, &_quad);
    glGenBuffers(1, &_instances);
    glBindVertexArray(_array);
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f,  1.0f,
                             -1.0f, -1.0f, 1.0f, 1.0f,  -1.0f, 1.0f};
    glBindBuffer(GL_ARRAY_BUFFER, _quad);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kCornerSlot);
    glVertexAttribPointer(kCornerSlot, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), BlobOffset(0));
    // Each attribute pointer keeps the buffer bound when it is set, hence the switch from the quad
    // here. The buffer has no storage yet; the pointers hold its name, so Draw may allocate later.
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    const auto stride = static_cast<GLsizei>(kFloatsPerBlob * sizeof(float));
    glEnableVertexAttribArray(kBlobSlotA);
    glVertexAttribPointer(kBlobSlotA, 4, GL_FLOAT, GL_FALSE, stride, BlobOffset(0));
    // Divisor 1 moves on once per instance, while the corner slot keeps 0 and moves on per vertex.
    glVertexAttribDivisor(kBlobSlotA, 1);
    glEnableVertexAttribArray(kBlobSlotB);
    glVertexAttribPointer(kBlobSlotB, 4, GL_FLOAT, GL_FALSE, stride, BlobOffset(4 * sizeof(float)));
    glVertexAttribDivisor(kBlobSlotB, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        return engine::Failure("the renderer's shadow quad could not be put on the GPU");
    }
    return engine::Success();
}

void ShadowBuffers::Draw(const std::vector<ShadowBlob>& blobs) {
    if (blobs.empty()) {
        return;
    }
    _packed.clear();
    for (const ShadowBlob& blob : blobs) {
        // This order is what the two attribute slots unpack: the first four floats go to iBlobA,
        // the rest to iBlobB.
        _packed.insert(_packed.end(),
                       {blob.centre.x, blob.centre.y, blob.halfSize.x, blob.halfSize.y, blob.yaw,
                        blob.cornerRadius, blob.softness, blob.opacity});
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    // Growing with headroom keeps the size steady over frames: 100 blobs at first reserve 100 + 50
    // + 32 = 182. It never shrinks.
    if (blobs.size() > _capacity) {
        _capacity = blobs.size() + blobs.size() / 2 + 32;
    }
    // Passing null gives the buffer fresh storage on each draw, so the driver need not wait for an
    // earlier draw still reading the old contents.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_capacity * kFloatsPerBlob * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_packed.size() * sizeof(float)),
                    _packed.data());
    glBindVertexArray(_array);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(blobs.size()));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace frontend
