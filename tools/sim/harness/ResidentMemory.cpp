/*
 * Multiplies the resident page count, the second field of statm, by the system's page size.
 */
#include "harness/ResidentMemory.h"

#include <unistd.h>

#include <fstream>

long long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long sizePages = 0;
    long long residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) {
        return -1;
    }
    return residentPages * sysconf(_SC_PAGESIZE);
}
