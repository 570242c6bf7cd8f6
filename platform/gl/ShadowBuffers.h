#pragma once

#include <vector>

#include "engine/core/Result.h"
#include "platform/gl/GlHeaders.h"
#include "view/scene/DrawItem.h"

namespace frontend {

// A unit quad and one instance per blob shadow: every blob of a frame in one draw.
class ShadowBuffers {
public:
    ShadowBuffers() = default;
    ~ShadowBuffers();
    ShadowBuffers(const ShadowBuffers&) = delete;
    ShadowBuffers& operator=(const ShadowBuffers&) = delete;

    engine::Status Init();
    // Uploads the blobs and draws them with the program in use.
    void Draw(const std::vector<ShadowBlob>& blobs);

private:
    GLuint _array = 0;
    GLuint _quad = 0;
    GLuint _instances = 0;
    std::size_t _capacity = 0;
    std::vector<float> _packed;  // two vec4s per blob
};

}  // namespace frontend
