#pragma once

#include <cstddef>

// Whole numbers that forked worker processes write and the parent reads afterwards: memory
// mapped shared before the workers start.
class ReportSharedTable {
  public:
    // Every entry starts as `initial`. Empty (valid() false) when the memory cannot be mapped.
    ReportSharedTable(size_t size, int initial);
    ~ReportSharedTable();
    ReportSharedTable(const ReportSharedTable&) = delete;
    ReportSharedTable& operator=(const ReportSharedTable&) = delete;

    bool valid() const { return _values != nullptr; }
    int& operator[](size_t index) { return _values[index]; }
    int operator[](size_t index) const { return _values[index]; }

  private:
    int* _values = nullptr;
    size_t _size = 0;
};
