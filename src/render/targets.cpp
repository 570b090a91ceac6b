// Render-target textures and the target binding.
#include "render/targets.h"

#include <cstring>

#include "platform/win32/device.h"
#include "render/renderer.h"

namespace {

// Records live in this fixed array, so their addresses stay valid as handles, and gUsed at the
// same index tells whether a slot is taken. A freed slot is zeroed and can be handed out again, so
// a pointer kept past the last release may later name another target.
RenderTargetTex gPool[GR_RT_RECORDS];
bool gUsed[GR_RT_RECORDS];
// Kept here because grSetColourTarget takes no depth argument and passes this one to the device.
HgSurface gDepth;        // the remembered depth surface
// Set only by grBindRt after a successful begin. Whoever ends the record clears this first, so one
// binding is ended once.
RenderTargetTex* gBound; // the record bound as the render target

RenderTargetTex* allocRecord() {
    for (int i = 0; i < GR_RT_RECORDS; i++)
        if (!gUsed[i]) {
            gUsed[i] = true;
            gPool[i] = RenderTargetTex{};
            return &gPool[i];
        }
    return nullptr;
}

// Only the slot is given back. Its handles are zeroed, not released, so grRtReleaseObjects has to
// run before this or they are lost.
void freeRecord(RenderTargetTex* rt) {
    const auto i = rt - gPool;
    if (i < 0 || i >= GR_RT_RECORDS) return;
    if (gBound == rt) gBound = nullptr;
    gUsed[i] = false;
    gPool[i] = RenderTargetTex{};
}

void releaseTexture(HgTexture& t) {
    if (t) hostGfxReleaseTexture(t);
    t = 0;
}
void releaseSurface(HgSurface& s) {
    if (s) hostGfxReleaseSurface(s);
    s = 0;
}

int32_t makeRenderSurface(RenderTargetTex* rt) {
    return hostGfxCreateRenderTarget(rt->width, rt->height, rt->format, 0, true, &rt->renderSurface);
}

// The old copy's picture resampled with linear filtering into a new
// system-memory texture of w x h; false when it cannot be (a format of other
// than four bytes a pixel, or no memory).
bool resample(RenderTargetTex* rt, uint32_t w, uint32_t h, uint32_t format) {
    HostGfxLevelDesc from{};
    if (hostGfxGetLevelDesc(rt->systemCopy, 0, &from) != HG_OK) return false;
    HgTexture next = 0;
    if (hostGfxCreateTexture(w, h, 1, 0, format, HG_POOL_SYSTEMMEM, &next) != HG_OK) return false;
    void* srcBits = nullptr;
    void* dstBits = nullptr;
    uint32_t srcPitch = 0, dstPitch = 0;
    bool ok = false;
    if (hostGfxLockTexture(rt->systemCopy, 0, &srcBits, &srcPitch) == HG_OK) {
        if (hostGfxLockTexture(next, 0, &dstBits, &dstPitch) == HG_OK) {
            // Both pitches must hold four bytes for each pixel of a row, since the loop below
            // reads and writes bytes at x * 4.
            ok = srcPitch >= from.width * 4 && dstPitch >= w * 4 && from.width > 0 && from.height > 0;
            for (uint32_t y = 0; ok && y < h; y++) {
                // Pixel centres map onto pixel centres; edges clamp.
                const float sy = (float(y) + 0.5f) * float(from.height) / float(h) - 0.5f;
                const int y0 = sy <= 0.0f ? 0 : int(sy);
                const int y1 = y0 + 1 < int(from.height) ? y0 + 1 : y0;
                const float fy = sy <= 0.0f ? 0.0f : sy - float(y0);
                for (uint32_t x = 0; x < w; x++) {
                    const float sx = (float(x) + 0.5f) * float(from.width) / float(w) - 0.5f;
                    const int x0 = sx <= 0.0f ? 0 : int(sx);
                    const int x1 = x0 + 1 < int(from.width) ? x0 + 1 : x0;
                    const float fx = sx <= 0.0f ? 0.0f : sx - float(x0);
                    const auto* row0 = static_cast<const uint8_t*>(srcBits) + size_t(y0) * srcPitch;
                    const auto* row1 = static_cast<const uint8_t*>(srcBits) + size_t(y1) * srcPitch;
                    auto* out = static_cast<uint8_t*>(dstBits) + size_t(y) * dstPitch + size_t(x) * 4;
                    for (int c = 0; c < 4; c++) {
                        const float top = row0[x0 * 4 + c] * (1.0f - fx) + row0[x1 * 4 + c] * fx;
                        const float bottom = row1[x0 * 4 + c] * (1.0f - fx) + row1[x1 * 4 + c] * fx;
                        // The added half rounds to nearest, as the cast truncates: 10.6 is stored
                        // as 11, and 255 stays 255.
                        out[c] = uint8_t(top * (1.0f - fy) + bottom * fy + 0.5f);
                    }
                }
            }
            hostGfxUnlockTexture(next, 0);
        }
        hostGfxUnlockTexture(rt->systemCopy, 0);
    }
    if (!ok) {
        hostGfxReleaseTexture(next);
        return false;
    }
    // The old copy is given up only now, so a failed resample leaves it as it was.
    releaseTexture(rt->systemCopy);
    rt->systemCopy = next;
    return true;
}

void targetsLost(void*) { grTargetsLost(); }

}  // namespace

int32_t grRtCreate(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                   RenderTargetTex** out, uint32_t) {
    if (!out) return HG_ERR_INVALIDCALL;
    *out = nullptr;
    // The record starts with one reference, the creator's, which grRtRelease drops.
    RenderTargetTex* rt = allocRecord();
    if (!rt) return HG_E_OUTOFMEMORY;
    rt->refCount = 1;
    rt->width = width;
    rt->height = height;
    rt->levels = levels;
    rt->usage = usage;
    rt->format = format;
    const int32_t r = grRtCreateDeviceObjects(rt);
    if (r < 0) {
        grRtReleaseObjects(rt);
        freeRecord(rt);
        return r;
    }
    *out = rt;
    return r;
}

// Builds one of two layouts. Preferred is a default-pool texture drawn to directly, with
// renderSurface left 0. Otherwise it is a managed texture plus a separate render surface that
// grRtEnd copies into it. Begin, end and resize tell the two apart by whether renderSurface is
// set.
int32_t grRtCreateDeviceObjects(RenderTargetTex* rt) {
    if (!rt) return HG_ERR_INVALIDCALL;
    if (rt->texture) {
        // A texture survived (a managed one): only its render surface is new.
        releaseSurface(rt->renderSurface);
        if (makeRenderSurface(rt) == HG_OK) return HG_OK;
        // Without a render surface the surviving texture is dropped, its copy too, and both
        // layouts are tried afresh.
        releaseTexture(rt->texture);
        releaseTexture(rt->systemCopy);
    }
    if (hostGfxCheckDeviceFormat(pcGetDeviceType(), pcGetDisplayFormat(), HG_USAGE_RENDERTARGET, rt->format) == HG_OK) {
        const int32_t r = hostGfxCreateTexture(rt->width, rt->height, rt->levels, rt->usage | HG_USAGE_RENDERTARGET,
                                               rt->format, HG_POOL_DEFAULT, &rt->texture);
        if (r == HG_OK) {
            rt->usage |= HG_USAGE_RENDERTARGET;
            return HG_OK;
        }
        rt->texture = 0;
        // Running out of memory is reported to the caller; other failures go on to the managed
        // layout.
        if (r == HG_ERR_OUTOFVIDEOMEMORY || r == HG_E_OUTOFMEMORY) return r;
    }
    // The flag may come from the caller or from an earlier pass that got a direct target, and the
    // managed texture is created without it.
    rt->usage &= ~uint32_t(HG_USAGE_RENDERTARGET);
    const int32_t r =
        hostGfxCreateTexture(rt->width, rt->height, rt->levels, rt->usage, rt->format, HG_POOL_MANAGED, &rt->texture);
    if (r != HG_OK) {
        rt->texture = 0;
        return r;
    }
    const int32_t s = makeRenderSurface(rt);
    if (s != HG_OK) {
        releaseTexture(rt->texture);
        rt->renderSurface = 0;
        return s;
    }
    return HG_OK;
}

// Keeps at most a system-memory copy of the old picture, still at its old size. It is not put back
// here: grRtRestoreContents does that, scaling where needed.
int32_t grRtResize(RenderTargetTex* rt, uint32_t width, uint32_t height, uint32_t format) {
    if (!rt) return HG_ERR_INVALIDCALL;
    if (width == rt->width && height == rt->height && format == rt->format) {
        grRtCreateDeviceObjects(rt);
        return HG_OK;
    }
    if (rt->renderSurface) {
        // A managed texture: its picture can be read back and is kept.
        releaseSurface(rt->renderSurface);
        if (!rt->texture) {
            rt->width = width, rt->height = height, rt->format = format;
            grRtCreateDeviceObjects(rt);
            return HG_OK;
        }
        releaseTexture(rt->systemCopy);
        HostGfxLevelDesc d{};
        int32_t r = hostGfxGetLevelDesc(rt->texture, 0, &d);
        if (r == HG_OK) r = hostGfxCreateTexture(d.width, d.height, 1, 0, d.format, HG_POOL_SYSTEMMEM, &rt->systemCopy);
        if (r == HG_OK)
            r = hostGfxCopyRects(hostGfxTextureSurface(rt->texture, 0), hostGfxTextureSurface(rt->systemCopy, 0));
        if (r != HG_OK) {
            releaseTexture(rt->systemCopy);
            return r;
        }
    }
    // The old texture has to go first, or grRtCreateDeviceObjects would take it for a survivor and
    // keep it at the old size.
    releaseTexture(rt->texture);
    rt->width = width, rt->height = height, rt->format = format;
    grRtCreateDeviceObjects(rt);
    return HG_OK;
}

void grRtRestoreContents(RenderTargetTex* rt) {
    if (!rt || !rt->systemCopy || !rt->texture) return;
    HostGfxLevelDesc copy{}, target{};
    if (hostGfxGetLevelDesc(rt->systemCopy, 0, &copy) != HG_OK) return;
    if (hostGfxGetLevelDesc(rt->texture, 0, &target) != HG_OK) return;
    if (copy.width != target.width || copy.height != target.height || copy.format != target.format)
        if (!resample(rt, target.width, target.height, target.format)) return;
    hostGfxAddDirtyRect(rt->systemCopy, nullptr);
    hostGfxUpdateTexture(rt->systemCopy, rt->texture);
}

// A successful begin takes a reference that grRtEnd gives back, so a record whose owner releases
// it while it is bound lives until the drawing ends.
int32_t grRtBegin(RenderTargetTex* rt, int keepSize, uint32_t level) {
    if (!rt || !rt->texture) return HG_ERR_INVALIDCALL;
    int32_t r;
    if (rt->renderSurface) {
        const HgSurface s = hostGfxTextureSurface(rt->texture, level);
        if (!s) return HG_ERR_INVALIDCALL;
        // Remembered so that grRtEnd knows which level receives the finished picture.
        rt->boundLevel = s;
        r = grSetColourTarget(rt->renderSurface);
    } else {
        const HgSurface s = hostGfxTextureSurface(rt->texture, level);
        if (!s) return HG_ERR_INVALIDCALL;
        r = grSetColourTarget(s);
    }
    if (r == HG_OK) {
        rt->refCount++;
        if (!keepSize) pcSetRenderSize(rt->width, rt->height);
    }
    return r;
}

int32_t grRtEnd(RenderTargetTex* rt) {
    if (!rt || !rt->texture) return HG_ERR_INVALIDCALL;
    int32_t r = HG_OK;
    if (rt->renderSurface) {
        // No begin is pending, so nothing is copied and no reference is dropped.
        if (!rt->boundLevel) return HG_ERR_INVALIDCALL;
        r = hostGfxCopyRects(rt->renderSurface, rt->boundLevel);
        rt->boundLevel = 0;  // a texture's level: nothing of its own to release
    }
    // This may drop the last reference and clear the record, so rt must not be read afterwards.
    grRtRelease(rt);
    return r;
}

void grRtReleaseObjects(RenderTargetTex* rt) {
    if (!rt) return;
    releaseTexture(rt->texture);
    releaseSurface(rt->renderSurface);
    rt->boundLevel = 0;
    releaseTexture(rt->systemCopy);
}

void grRtRelease(RenderTargetTex* rt) {
    if (!rt || --rt->refCount > 0) return;
    grRtReleaseObjects(rt);
    freeRecord(rt);
}

int grRtLiveRecords() {
    int n = 0;
    for (bool u : gUsed) n += u ? 1 : 0;
    return n;
}

// The earlier record is ended before the new one begins, so its picture is copied out while its
// surface is still the target. If the begin fails, no record is left bound.
int32_t grBindRt(int keepSize, RenderTargetTex* rt, uint32_t level) {
    if (RenderTargetTex* old = gBound) {
        gBound = nullptr;
        grRtEnd(old);
    }
    const int32_t r = grRtBegin(rt, keepSize, level);
    if (r == HG_OK) gBound = rt;
    return r;
}

int32_t grSetTargets(HgSurface colour, HgSurface depth) {
    if (RenderTargetTex* old = gBound) {
        gBound = nullptr;
        grRtEnd(old);
    }
    gDepth = depth;
    return hostGfxSetRenderTarget(colour, depth);
}
int32_t grSetColourTarget(HgSurface colour) {
    // A record being begun is bound after this call: only an earlier one ends here.
    const HgSurface depth = gDepth;
    if (RenderTargetTex* old = gBound) {
        gBound = nullptr;
        grRtEnd(old);
    }
    return hostGfxSetRenderTarget(colour, depth);
}
// Takes effect on the device at the next grSetColourTarget.
int32_t grSetDepthTarget(HgSurface depth) {
    gDepth = depth;
    return HG_OK;
}
RenderTargetTex* grBoundRt() { return gBound; }
HgSurface grRememberedDepth() { return gDepth; }

// Ends the binding without choosing another target. Records and their textures stay allocated.
void grTargetsLost() {
    gDepth = 0;
    if (RenderTargetTex* old = gBound) {
        gBound = nullptr;
        grRtEnd(old);
    }
}

// Frees every slot whatever its reference count, and drops the binding without copying its picture
// out. Pointers still held by callers no longer name a live record.
void grTargetsReset() {
    for (int i = 0; i < GR_RT_RECORDS; i++)
        if (gUsed[i]) {
            grRtReleaseObjects(&gPool[i]);
            gUsed[i] = false;
            gPool[i] = RenderTargetTex{};
        }
    gDepth = 0;
    gBound = nullptr;
}

void grTargetsInit() { grOnDeviceLostAdd(targetsLost, nullptr); }
void grTargetsShutdown() {
    // Ends the binding while the callback is still registered; records in use are left to their
    // owners or to grTargetsReset.
    grTargetsLost();
    grOnDeviceLostRemove(targetsLost, nullptr);
}
