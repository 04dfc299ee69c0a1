/*
 * Reads a whole picture file into memory, lets stb_image decode it, and copies the pixels into the
 * caller's image.
 */
#include "backend/stb/StbImageDecoder.h"

#include <climits>

#include "engine/platform/FileUtils.h"
#include "stb_image.h"

namespace qz {

bool StbImageDecoder::decode(const std::string& fullPath, DecodedImage& out, std::string& problem) {
    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    // stb_image takes the length as an int, so a larger size must not reach the cast below.
    if (bytes.empty() || bytes.size() > INT_MAX) {
        problem = "\"" + fullPath + "\" is missing, empty or too large";
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                            &height, &channels, STBI_rgb_alpha);
    if (pixels == nullptr) {
        problem = std::string("stb_image: ") + stbi_failure_reason() + " in \"" + fullPath + "\"";
        return false;
    }
    out.width = width;
    out.height = height;
    // STBI_rgb_alpha forces four bytes a pixel, whatever count the file itself has in channels.
    out.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace qz
