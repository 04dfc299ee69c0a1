/*
 * Builds the candy colour table by including one row list twice. The first QZ_COLOUR turns each
 * row into an initialiser and drops its body and glow numbers; the second turns it into +1 for a
 * compile-time count.
 */
#include "core/CandyColours.h"

#define QZ_COLOUR(name, tintR, tintG, tintB, bodyR, bodyG, bodyB, glowR, glowG, glowB, line, \
                  general)                                                                   \
    {name, {tintR, tintG, tintB}, line, general},
const CandyColour kCandyColours[kCandyColourRows] = {
#include "core/CandyColours.def"
};
#undef QZ_COLOUR

// Too many rows fail above; too few would leave colours nameless.
#define QZ_COLOUR(...) +1
static_assert(0
#include "core/CandyColours.def"
                  == kCandyColourRows,
              "CandyColours.def needs a row for white and one per candy colour");
#undef QZ_COLOUR
