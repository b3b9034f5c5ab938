// CiCelShader: its deletion line.
#include "scene/CiCelShader.h"

#include "app/Log.h"

CiCelShader::~CiCelShader() {
    if (log)
        log->Message("CLSH: Deleting CiCelShader");
}
