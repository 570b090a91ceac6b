// The renderer's dynamic vertex and index buffers: two of each, filled in
// turn, so the device may still read one while the other is written.
#pragma once
#include <cstdint>

#include "platform/host/gfx/device.h"

constexpr int32_t GR_DYN_ELEMENTS = 4096;
constexpr uint32_t GR_DYN_VERTEX_STRIDE = 24;

struct GrDynBuffers {
    HgBuffer vertex[2], index[2];
    uint8_t ready;
    int8_t vertexCurrent;
    int32_t vertexUsed, vertexStart;
    int8_t indexCurrent;
    int32_t indexUsed, indexStart;
    uint8_t registered;
};
extern GrDynBuffers grDyn;

void grDynBuffersInit();
void grDynBuffersShutdown();
// Room for count elements, or null when not ready, the count does not fit a
// buffer, or the lock fails.
void* grDynVbLock(int32_t count);
int32_t grDynVbUnlock();  // first vertex of the last lock
void* grDynIbLock(int32_t count);
int32_t grDynIbUnlock();  // first index of the last lock
void grDynIbBind(uint32_t baseVertex);
