#pragma once

// The bytes of this process's memory held in RAM now (Linux's /proc/self/statm); -1 when that
// cannot be read.
long long residentBytes();
