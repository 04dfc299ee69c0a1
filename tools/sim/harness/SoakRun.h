#pragma once

#include <ostream>

class LevelSource;
struct SimArguments;

// quenzel-sim soak: plays arguments.games games one after the other in this process, cycling
// through the levels of `source`, and writes a line with the resident memory every
// arguments.sampleEvery games. Returns 0; 1 when the memory grew beyond the allowance after the
// warm-up or a game could not be played; 2 when a level is not playable.
int runSoak(const SimArguments& arguments, const LevelSource& source, std::ostream& out,
            std::ostream& err);
