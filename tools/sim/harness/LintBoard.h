#pragma once

#include <rapidjson/document.h>

class Level;
class LintReach;
class LintReport;

// The cells of a level the game accepted: candy identifiers the factory builds, covers, time
// bomb countdowns, portals with a partner, and cells the refill can never reach. `object` is the
// level's JSON object, read again for the portal digits the level clears when it finds no partner.
void lintLevelBoard(const rapidjson::Value& object, const Level& level, const LintReach& reach,
                    LintReport& report);
