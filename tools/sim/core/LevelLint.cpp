/*
 * Answers with a message on `err` and status 2, leaving the file unopened.
 */
#include "LevelLint.h"

int runLint(const std::string& path, std::ostream&, std::ostream& err) {
    err << "quenzel-sim lint: " << path << ": the linter is not built yet\n";
    return 2;
}
