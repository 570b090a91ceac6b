// Helper-library stand-ins.
#include "platform/host/gfx/helpers.h"

#include <cstdio>

int32_t hostGfxAssembleShader(const char* text, size_t length, uint32_t, HgVpProgram* code, char* errors,
                              size_t errorBytes) {
    if (hostGfxFaults.assembleFails) {
        if (errors && errorBytes) std::snprintf(errors, errorBytes, "line 1: the assembler is unavailable");
        return HG_ERR_INVALIDCALL;
    }
    return hostGfxVpAssemble(text, length, code, errors, errorBytes) ? HG_OK : HG_ERR_INVALIDCALL;
}
