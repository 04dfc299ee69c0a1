/*
 * Converts player moves between their text form and SimMove. The prefix decides the form: with it
 * the rest is read as a booster use, without it the text is read as a swap. Both readers fill a
 * local move and copy it out only when everything has matched. Writing uses the same prefix and
 * direction names, so a parsed move comes out as text that parses to the same move.
 */
#include "harness/SimMove.h"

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

const std::string kBoosterPrefix = "B:";

// Two digits at most, so the result is 0 to 99 and atoi cannot overflow; signs and blanks fail the
// digit check.
bool parseIndex(const std::string& text, int* out) {
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != text.npos) {
        return false;
    }
    *out = std::atoi(text.c_str());
    return true;
}

// "R,C" then, after `comma`, the rest.
bool parseCell(const std::string& text, size_t comma, SimMove* move) {
    return comma != text.npos && parseIndex(text.substr(0, comma), &move->row) &&
           parseIndex(text.substr(comma + 1), &move->col);
}

bool parseBooster(const std::string& text, SimMove* out) {
    const size_t at = text.find('@');
    int type = 0;
    // The prefix is already gone: "3@4,5" gives type 3, row 4 and column 5.
    if (at == text.npos || !parseIndex(text.substr(0, at), &type) || type >= kBoosterKinds) {
        return false;
    }
    const std::string cell = text.substr(at + 1);
    SimMove move;
    if (!parseCell(cell, cell.find(','), &move)) {
        return false;
    }
    move.booster = static_cast<BoosterType>(type);
    *out = move;
    return true;
}

bool parseSwap(const std::string& text, SimMove* out) {
    const size_t first = text.find(',');
    // In "2,3,up" the commas are at 1 and 3, so the cell is "2,3" and the direction "up".
    const size_t second = first == text.npos ? text.npos : text.find(',', first + 1);
    SimMove move;
    if (second == text.npos || !parseCell(text.substr(0, second), first, &move)) {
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

}  // namespace

bool SimMove::parse(const std::string& text, SimMove* out) {
    if (text.compare(0, kBoosterPrefix.size(), kBoosterPrefix) == 0) {
        return parseBooster(text.substr(kBoosterPrefix.size()), out);
    }
    return parseSwap(text, out);
}

std::string SimMove::text() const {
    const std::string cell = std::to_string(row) + "," + std::to_string(col);
    if (isBooster()) {
        return kBoosterPrefix + std::to_string(static_cast<int>(booster)) + "@" + cell;
    }
    // Stays when the direction is not in the table; parse does not accept this word.
    const char* name = "none";
    for (const DirectionName& entry : kNames) {
        if (entry.direction == direction) {
            name = entry.name;
        }
    }
    return cell + "," + name;
}
