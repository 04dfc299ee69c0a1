/*
 * Turns a move into text and back, with one table of names for both ways so that they cannot drift
 * apart. Parsing fills a move of its own and hands it over only when all three parts are good.
 */
#include "SimMove.h"

#include <cstdlib>

namespace {

struct DirectionName {
    Direction direction;
    const char* name;
};

constexpr DirectionName kNames[] = {
    {Direction::Up, "up"},
    {Direction::Down, "down"},
    {Direction::Left, "left"},
    {Direction::Right, "right"},
};

// Takes one or two digits, 0 to 99, so atoi cannot overflow. Whether the index lies on the board
// is not checked here.
bool parseIndex(const std::string& text, int* out) {
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != text.npos) {
        return false;
    }
    *out = std::atoi(text.c_str());
    return true;
}

}  // namespace

bool SimMove::parse(const std::string& text, SimMove* out) {
    const size_t first = text.find(',');
    // In "3,12,up" the commas at 1 and 4 give "3", "12" and "up". A third comma would end up in
    // the name, which then matches no entry.
    const size_t second = first == text.npos ? text.npos : text.find(',', first + 1);
    if (second == text.npos) {
        return false;
    }
    SimMove move;
    if (!parseIndex(text.substr(0, first), &move.row) ||
        !parseIndex(text.substr(first + 1, second - first - 1), &move.col)) {
        return false;
    }
    const std::string name = text.substr(second + 1);
    for (const DirectionName& entry : kNames) {
        if (name == entry.name) {
            move.direction = entry.direction;
            *out = move;
            return true;
        }
    }
    return false;
}

std::string SimMove::text() const {
    // A direction outside the table is written as "none", which `parse` refuses.
    const char* name = "none";
    for (const DirectionName& entry : kNames) {
        if (entry.direction == direction) {
            name = entry.name;
        }
    }
    return std::to_string(row) + "," + std::to_string(col) + "," + name;
}
