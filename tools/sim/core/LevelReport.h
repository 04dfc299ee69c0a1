#pragma once

#include <ostream>

class LevelSource;
struct SimArguments;

// quenzel-sim report: plays every level of `source` arguments.runs times with arguments.bot over
// arguments.jobs processes and writes report.csv, report.md and difficulty.svg into
// arguments.outDir. Returns 0, 1 when the runs or the files fail.
int runReport(const SimArguments& arguments, const LevelSource& source, std::ostream& out,
              std::ostream& err);
