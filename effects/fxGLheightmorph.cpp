// fxGLheightmorph: its deletion and that of its height map.
#include "effects/fxGLheightmorph.h"

#include "app/Log.h"
#include "scene/CiHeightMap.h"

fxGLheightmorph::~fxGLheightmorph() {
    if (log)
        log->Message("FXGL: Deleting Effect 'fxGLheightmorph'");
    delete heightMap;
    heightMap = nullptr;
}
