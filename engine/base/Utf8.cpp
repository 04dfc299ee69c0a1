/*
 * Turns UTF-8 bytes into code points, one lead byte at a time.
 */
#include "engine/base/Utf8.h"

namespace qz {

void decodeUtf8(const std::string& text, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask keeps the lead's payload bits: for E2 82 AC, extra is 2, 0xE2 & 0x0F is 2, and
        // two shifts by six give 0x20AC.
        uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(lead);
            // Moves on by one byte only, so a good character right behind is still read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

}  // namespace qz
