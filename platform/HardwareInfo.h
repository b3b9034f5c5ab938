// Sources of the hardware report: the processor's identifier and vendor, the memory.
#pragma once

#include <cstddef>

// The processor as "<arch> Family F Model M Stepping S" into a buffer of `size`
// bytes; an empty text when it is unknown or does not fit.
void ReadProcessorIdentifier(char* buffer, size_t size);
// The processor's vendor identifier ("GenuineIntel", ...), likewise.
void ReadProcessorVendor(char* buffer, size_t size);
// Total physical memory in bytes and the percentage of it in use (0 to 100).
void ReadMemoryStatus(unsigned long long& totalBytes, int& loadPercent);
