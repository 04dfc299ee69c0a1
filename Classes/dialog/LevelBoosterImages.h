#pragma once

// The pictures of the pre-level booster kinds 0-2, shown in the level entry dialog's gift and
// in the pre-level booster dialog.
constexpr int kLevelBoosterKinds = 3;
extern const char* const szLevelBoosterImages[kLevelBoosterKinds];
