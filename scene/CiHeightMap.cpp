// CiHeightMap: its deletion line.
#include "scene/CiHeightMap.h"

#include "app/Log.h"

CiHeightMap::~CiHeightMap() {
    if (log)
        log->Message("HMAP: Deleting CiHeightMap");
}
