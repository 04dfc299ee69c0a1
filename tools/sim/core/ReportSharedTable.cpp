/*
 * Keeps an array of ints in anonymous shared memory, so processes forked later write to the pages
 * the parent reads.
 */
#include "ReportSharedTable.h"

#include <sys/mman.h>

#include <algorithm>

// mmap refuses a length of zero, hence at least one entry.
ReportSharedTable::ReportSharedTable(size_t size, int initial) : _size(std::max<size_t>(size, 1)) {
    void* memory = mmap(nullptr, _size * sizeof(int), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        return;
    }
    _values = static_cast<int*>(memory);
    std::fill(_values, _values + _size, initial);
}

ReportSharedTable::~ReportSharedTable() {
    if (_values != nullptr) {
        munmap(_values, _size * sizeof(int));
    }
}
