/*
 * Copies layer bytes unchanged in both directions: each call checks the source size against the
 * destination's capacity, then does one memcpy and reports the size.
 */
#include "engine/nav/TileLayerCompressor.h"

#include <cstring>

namespace engine {

dtStatus TileLayerCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                       unsigned char* compressed, const int maxCompressedSize,
                                       int* compressedSize) {
    // A refused call leaves the output and *compressedSize untouched. An exact fit passes: 100
    // bytes go into a 100-byte buffer, 101 do not.
    if (bufferSize > maxCompressedSize) {
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    }
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus TileLayerCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                         unsigned char* buffer, const int maxBufferSize,
                                         int* bufferSize) {
    if (compressedSize > maxBufferSize) {
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    }
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

}  // namespace engine
