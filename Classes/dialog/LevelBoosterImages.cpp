#include "dialog/LevelBoosterImages.h"

// Kind 2 is the area bomb, whose picture is number 4.
const char* const szLevelBoosterImages[kLevelBoosterKinds] = {
    "res/ui/Booster/boost_test_1.png",
    "res/ui/Booster/boost_test_2.png",
    "res/ui/Booster/boost_test_4.png",
};
