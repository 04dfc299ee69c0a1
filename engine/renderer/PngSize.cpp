/*
 * Reads just the first 24 bytes of a file to learn a PNG's dimensions, so an oversized picture can
 * be turned down without decoding it. The caller's width and height are written only on success.
 */
#include "engine/renderer/PngSize.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace qz {

namespace {

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

bool readPngSize(const std::string& path, int& width, int& height, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot open it; check that it exists and can be read";
        return false;
    }
    unsigned char header[24];
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The read comes first in the condition, so header is not inspected unless it was filled. A
    // file shorter than 24 bytes gets the same message as one of another format.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
        !std::equal(signature, signature + 8, header) || header[12] != 'I' || header[13] != 'H' ||
        header[14] != 'D' || header[15] != 'R') {
        problem = "it is not a PNG file; images must be PNG files";
        return false;
    }
    const uint32_t w = bigEndian32(header + 16);
    const uint32_t h = bigEndian32(header + 20);
    if (w == 0 || h == 0) {
        problem = "it says it has no pixels; save the picture again";
        return false;
    }
    // Checked while still unsigned: a value above 2^31 - 1 cast to int first could turn negative
    // and slip under the limit.
    if (w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE) {
        problem = "it is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
                  std::to_string(MAX_IMAGE_SIDE) + " a side; make the picture smaller";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace qz
