#pragma once

#include <rapidjson/document.h>

class LintReport;

// Every key of one level object: present when required, of the right JSON type, arrays of the
// right size, sizes in range. Values the game reads differently from what was meant are warnings.
void lintLevelShape(const rapidjson::Value& level, LintReport& report);
