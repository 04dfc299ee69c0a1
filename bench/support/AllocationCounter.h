#pragma once

// Heap allocations made through operator new by any thread since the program started. Linking
// AllocationCounter.cpp replaces the program's operator new and delete to count them.
long allocationCount();
