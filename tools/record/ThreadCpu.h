// CPU time of the process's own threads by name, read from /proc/self/task: the
// recorder's way to tell the renderer's work (llvmpipe rasterises on threads of its
// own, named "llvmpipe-N") from the encoder's, within one run.
#pragma once

// The renderer's rasteriser threads are named with this prefix.
extern const char* const kRasteriserThreadPrefix;

// Seconds of CPU time (user and system) used so far by the threads whose name begins
// with `prefix`; 0 when /proc cannot be read. Resolution: the kernel's clock tick.
double ThreadsCpuSeconds(const char* prefix);
