/*
 * Holds the booster tips as constant strings, in an array sized by kBoosterKinds.
 */
#include "core/BoosterTips.h"

const char* const gBoosterTips[kBoosterKinds] = {
    "Tap a candy to clear its row",
    "Tap a candy to clear its column",
    "Tap a candy to clear its row and column",
    "Tap a candy to clear the square around it",
    "Tap a candy to clear its colour",
};
