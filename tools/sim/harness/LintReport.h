#pragma once

#include <ostream>
#include <string>

// Collects the linter's findings and prints them as "level N: key: what" lines, with a cap so
// that a huge broken file still gives a readable answer.
class LintReport {
  public:
    explicit LintReport(std::ostream& out, int shownLimit = 500);

    // 0 names the file as a whole.
    void setLevel(int number) { _level = number; }
    void error(const std::string& key, const std::string& what);
    void warning(const std::string& key, const std::string& what);

    int errors() const { return _errors; }
    int warnings() const { return _warnings; }
    // The note on lines not shown and the "N errors, M warnings in K levels" line.
    void finish(int levelCount);

  private:
    void write(const std::string& key, const std::string& what);

    std::ostream& _out;
    int _shownLimit;
    int _shown = 0;
    int _level = 0;
    int _errors = 0;
    int _warnings = 0;
};
