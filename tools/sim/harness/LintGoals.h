#pragma once

#include <rapidjson/document.h>

class Level;
class LintReach;
class LintReport;

// Whether the level can be won and scored as meant: goals the game counts and the level can
// meet, the move or time limit, rising star thresholds and enough colours.
void lintLevelGoals(const rapidjson::Value& object, const Level& level, const LintReach& reach,
                    LintReport& report);
