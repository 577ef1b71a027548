#pragma once
#include <cstddef>

// Heap allocations made through the global operator new (every form) since
// the program started. AllocationCounter.cpp replaces the global operators
// to count them; a benchmark reads the count before and after the work it
// measures.
std::size_t AllocationCount();
