// CiStencilSplitter: its deletion line.
#include "scene/CiStencilSplitter.h"

#include "app/Log.h"

CiStencilSplitter::~CiStencilSplitter() {
    if (log)
        log->Message("SPLT: Deleting Stencil Splitter");
}
