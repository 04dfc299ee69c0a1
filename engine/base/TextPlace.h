#pragma once

#include <cstddef>
#include <string>

namespace qz {

// For the messages of our text-file readers, which name the file and must stay one line.

// "line L, column C (byte offset N)" of the byte at `offset` (or of the end of `text`).
std::string textPlace(const std::string& text, size_t offset);

// text[begin, end) as printable ASCII, cut with "..." after a few dozen characters: the part may
// hold line breaks or bytes that are not UTF-8.
std::string textExcerpt(const std::string& text, size_t begin, size_t end);

// "8 MiB" for a whole number of MiB, else "N bytes".
std::string textSize(size_t bytes);

}  // namespace qz
