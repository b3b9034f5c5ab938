// The synthesiser's only source of noise: a small xorshift generator with explicit seeds, so that
// the same build renders the same samples on every run and every machine.
#pragma once

#include <cstdint>

namespace soundtrack {

class Random {
  public:
    explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
        if (state == 0)
            state = 1;
    }
    uint64_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // Uniform in [-1, 1).
    float Bipolar() {
        return static_cast<float>(static_cast<double>(Next() >> 11) * (2.0 / 9007199254740992.0) - 1.0);
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(static_cast<double>(Next() >> 11) / 9007199254740992.0); }

  private:
    uint64_t state;
};

} // namespace soundtrack
