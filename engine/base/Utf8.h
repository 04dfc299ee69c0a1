#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qz {

// The code points of UTF-8 text, for the fonts. Malformed UTF-8 bytes stand for themselves, which
// no font of ours holds.
void decodeUtf8(const std::string& text, std::vector<uint32_t>& out);

}  // namespace qz
