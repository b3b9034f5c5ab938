// The scratch working directory of a fuzz target: created once per process in
// /dev/shm (or /tmp), entered, and removed again at exit. The readers under test take
// file names relative to the working directory, as they do in the demo.
#pragma once

#include <cstddef>
#include <cstdint>

// Enters the scratch directory on the first call.
void EnterFuzzScratch();
// Writes `size` bytes to `name` in the working directory; aborts when it cannot.
void WriteFuzzFile(const char* name, const uint8_t* data, size_t size);
