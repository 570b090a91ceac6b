// Pictures drawn into textures: the record that owns one (a texture the
// device renders into, or a managed texture fed from a lockable render
// surface where it cannot), its binding as the render target, the copy back
// at the end of drawing and its survival across a resize; and the binding
// state, which remembers the depth surface and the record bound.
#pragma once
#include <cstdint>

#include "platform/host/gfx/device.h"

struct RenderTargetTex {
    HgTexture texture;       // 0 while the device objects do not exist
    HgSurface renderSurface; // only when the texture cannot be rendered to
    HgSurface boundLevel;    // while bound with a render surface: the level copied to at the end
    HgTexture systemCopy;    // the picture saved before a resize
    int32_t refCount;        // 1 at creation; +1 a bind; -1 an end or a release; freed at 0
    uint32_t width, height, levels, usage, format;
};

// The most records alive at once: the scene ring's three and the depth of
// field's four, with room to spare.
constexpr int GR_RT_RECORDS = 16;

// A new record (reference count 1) with its device objects; on failure the
// record is null and the device's error comes back. With every record in
// use: out of memory.
int32_t grRtCreate(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                   RenderTargetTex** out, uint32_t unused = 0);
int32_t grRtCreateDeviceObjects(RenderTargetTex* rt);
int32_t grRtResize(RenderTargetTex* rt, uint32_t width, uint32_t height, uint32_t format);
void grRtRestoreContents(RenderTargetTex* rt);
int32_t grRtBegin(RenderTargetTex* rt, int keepSize, uint32_t level);
int32_t grRtEnd(RenderTargetTex* rt);
void grRtReleaseObjects(RenderTargetTex* rt);
void grRtRelease(RenderTargetTex* rt);  // drops a reference; the last one frees the record
int grRtLiveRecords();

int32_t grBindRt(int keepSize, RenderTargetTex* rt, uint32_t level);
int32_t grSetTargets(HgSurface colour, HgSurface depth);
int32_t grSetColourTarget(HgSurface colour);
int32_t grSetDepthTarget(HgSurface depth);
RenderTargetTex* grBoundRt();
HgSurface grRememberedDepth();
void grTargetsLost();
void grTargetsReset();  // every record freed and the binding state cleared (tests, shutdown)
