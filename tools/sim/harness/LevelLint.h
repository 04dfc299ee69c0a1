#pragma once

#include <ostream>
#include <string>

// quenzel-sim lint: checks the level file at `path` and writes every problem to `out` as
// "level N: key: what is wrong" (errors, then "warning: ..." lines). Returns 1 when there is an
// error, 2 when the file cannot be read at all, 0 otherwise. Never crashes on a hostile file.
int runLint(const std::string& path, std::ostream& out, std::ostream& err);
