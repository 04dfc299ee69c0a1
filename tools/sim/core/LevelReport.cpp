/*
 * Answers with a message naming the level file and returns 1, without playing any level.
 */
#include "LevelReport.h"

#include "SimArguments.h"

int runReport(const SimArguments& arguments, const LevelSource&, std::ostream&, std::ostream& err) {
    err << "quenzel-sim report: " << arguments.levels << ": the report is not built yet\n";
    return 1;
}
