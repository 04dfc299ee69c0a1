#pragma once

#include "engine/core/Application.h"

// The desktop program's --gallery: every picture and sound the asset build made, for looking
// them over and hearing them.
class GalleryApp : public qz::Application {
  public:
    static constexpr const char* SHEETS[] = {"res/pic/ig_candy.plist", "res/pic/ig_tile.plist",
                                             "res/pic/ig_efx.plist"};

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
