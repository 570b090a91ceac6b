// The helper library's calls the renderer makes beside the device: program
// assembly, surface loading with conversion and resampling, matrix, vector and
// quaternion arithmetic, and the processor's identity.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/host/gfx/device.h"
#include "platform/host/gfx/vprog.h"

// Assembles program text into code; on failure the result is an error and
// errors holds "line N: what" (the fault switch refuses every text).
int32_t hostGfxAssembleShader(const char* text, size_t length, uint32_t flags, HgVpProgram* code, char* errors,
                              size_t errorBytes);
