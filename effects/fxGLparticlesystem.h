// fxGLparticlesystem: a particle fountain of up to 5000 particles held inside the
// object. It belongs to the demo's object set, but start-up never creates one;
// shut-down deletes it only if its slot is set. Main thread only.
#pragma once

#include "effects/fxGLeffect.h"

// One particle: position, velocity, colour and remaining life in ms.
struct fxGLparticle {
    float position[3] = {};
    float velocity[3] = {};
    float color[4] = {};
    float life = 0.0f;
};

class fxGLparticlesystem : public fxGLeffect {
  public:
    static constexpr int kMaxParticles = 5000;

    fxGLparticlesystem() = default;
    // Logs the deletion; the particles hold nothing to release.
    ~fxGLparticlesystem();
    fxGLparticlesystem(const fxGLparticlesystem&) = delete;
    fxGLparticlesystem& operator=(const fxGLparticlesystem&) = delete;

    fxGLparticle particles[kMaxParticles];
};
