// Polygonise per frame: the shared evaluation of CiMetaballs against the plain cube-by-
// cube form (the same surface, bit for bit), over a second of scene 2's ball motion.
// Vertices go to a counting sink, so the figures are the CPU work alone.
#include <chrono>
#include <cstdio>

#include "scene/CiMetaballs.h"

namespace {

long vertices = 0;
void CountVertex(void*, const float*, const float*) {
    ++vertices;
}

double MillisecondsPerFrame(CiMetaballs& balls, int frames) {
    vertices = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        const float spin = frame * 16.0f * 0.025f;
        balls.Move(spin * 0.1f, spin * (1.0f / 11.0f), spin * (1.0f / 12.0f));
        balls.Polygonise(CountVertex, nullptr);
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / frames;
}

} // namespace

int main() {
    const int frames = 120;
    CiMetaballs shared;
    shared.Create();
    CiMetaballs plain; // without Create: every cube on its own
    MillisecondsPerFrame(shared, 5);
    const double sharedMs = MillisecondsPerFrame(shared, frames);
    const long triangles = vertices / 3 / frames;
    const double plainMs = MillisecondsPerFrame(plain, frames);
    std::printf("Polygonise, 24^3 cubes, %d frames of scene 2 motion, %ld triangles per frame\n", frames,
                triangles);
    std::printf("  cube by cube (reference): %8.3f ms per frame\n", plainMs);
    std::printf("  shared corners and edges: %8.3f ms per frame  (%.1fx)\n", sharedMs, plainMs / sharedMs);
    return 0;
}
