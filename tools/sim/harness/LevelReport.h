#pragma once

#include <ostream>

class LevelSource;
struct SimArguments;

// quenzel-sim report: plays every level of `source` arguments.runs times with arguments.bot over
// arguments.jobs processes and writes report.csv, report.md and difficulty.svg into
// arguments.outDir, then names them on `out`. Returns 0; 1 when the runs fail or the files cannot
// be written; 2 when a level is not playable.
int runReport(const SimArguments& arguments, const LevelSource& source, std::ostream& out,
              std::ostream& err);
