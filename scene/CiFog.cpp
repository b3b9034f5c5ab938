// CiFog: its deletion line.
#include "scene/CiFog.h"

#include "app/Log.h"

CiFog::~CiFog() {
    if (log)
        log->Message("FOG:  Deleting CiFog");
}
