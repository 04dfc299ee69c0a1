#pragma once

#include <string>

// What the page's address asks of the game, passed on as the desktop program's options:
// ?level=3&seed=7&no-ads&mute&report-play arrives as --level 3 --seed 7 --no-ads --mute
// --report-play.
struct WebOptions {
    // 0: the whole game from its title.
    int level = 0;
    // -1: the candies differ every time.
    int seed = -1;
    bool adsAvailable = true;
    bool mute = false;
    bool reportPlay = false;

    // False, with what was wrong said in `problem` in the address's own terms, for a value that
    // cannot be used. Options the game does not know (a link's tracking tags) are only noted on
    // stderr.
    bool parse(int argc, char** argv, std::string& problem);
};
