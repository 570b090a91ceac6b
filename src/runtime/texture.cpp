// Texture registry front end over the renderer's texture objects.
#include "runtime/texture.h"

#include <cstdio>
#include <cstring>

#include "platform/win32/screen_calls.h"
#include "render/lifecycle.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/modestack.h"

namespace {

// Diagnostic output: the text is formatted and discarded, as in a release build.
void texDiagNumberZero(const void* header) {
    char line[64];
    std::snprintf(line, sizeof line, "TexAdd(%p): no=0\n", header);
}

template <typename T>
T field(const void* header, uint32_t offset) {
    // A null header reads as 0 in every getter built on this. The copy allows for fields at odd
    // offsets, such as the format bytes' neighbours.
    T v{};
    if (header) std::memcpy(&v, static_cast<const uint8_t*>(header) + offset, sizeof v);
    return v;
}

// Looks a number up with pending texel or palette changes applied first.
TexObject* findCurrent(uint32_t number) {
    // The reference taken by the lookup passes to the caller, who must release it.
    TexObject* o = texObjFind(number);
    if (o && o->pendingFlags) texFlushPending();
    return o;
}

}  // namespace

uint32_t sysGetWord12(const void* record) { return field<uint32_t>(record, TEX_HDR_NUMBER); }
uint16_t TexGetWidth(const void* header) { return field<uint16_t>(header, TEX_HDR_WIDTH); }
uint16_t TexGetHeight(const void* header) { return field<uint16_t>(header, TEX_HDR_HEIGHT); }
uint8_t TexGetFormatA(const void* header) { return field<uint8_t>(header, TEX_HDR_FORMAT_A); }
uint8_t TexGetFormatB(const void* header) { return field<uint8_t>(header, TEX_HDR_FORMAT_B); }
uint8_t TexGetFormatC(const void* header) { return field<uint8_t>(header, TEX_HDR_FORMAT_C); }

int TexAdd(void* header) {
    if (!header) return 0;
    const uint32_t number = sysGetWord12(header);
    if (number == 0) {
        texDiagNumberZero(header);
        return 1;
    }
    TexObject* o = texObjFind(number);  // kept as the registration's reference
    if (!o) return 0;
    // Clearing this lets TexGetHandle return the header again for a number that was marked
    // released.
    o->released = 0;
    if (o->loaded) return 0;
    texObjLoad(o, header);
    // The upload counts as done when the device texture was built.
    return o->loaded && o->texture ? 1 : 0;
}

int TexRelease(void* header) {
    if (!header) return 1;
    const uint32_t number = sysGetWord12(header);
    if (number == 0) return 1;
    TexObject* o = texObjFind(number);
    if (!o) return 1;
    // Without an upload there is nothing to unload, so just the reference taken by the lookup
    // above is given back.
    if (!o->loaded) {
        texObjRelease(o);
        return 1;
    }
    // The unload runs while both references are still held; o must not be used after the second
    // release.
    texObjUnload(o);
    texObjRelease(o);  // the lookup's
    texObjRelease(o);  // the registration's
    return 0;
}

void* TexGetHandle(uint32_t number) {
    TexObject* o = texObjFind(number);
    if (!o) return nullptr;
    // Read before the release, since the object may go away with its last reference.
    void* header = o->released ? nullptr : o->header;
    texObjRelease(o);
    return header;
}

void* TexGetDeviceTexture(uint32_t number) {
    // Pending changes are applied first, so the pointer is to the current device texture. The
    // reference is dropped before returning, so the result does not keep the object alive.
    TexObject* o = findCurrent(number);
    if (!o) return nullptr;
    void* texture = o->texture;
    texObjRelease(o);
    return texture;
}

uint32_t TexGetPaletteWord(uint32_t number) {
    TexObject* o = texObjFind(number);
    if (!o) return 0;
    const uint32_t palette = o->palette;
    texObjRelease(o);
    return palette;
}

void TexBind(uint32_t texture, uint32_t palette) {
    // Each lookup holds its own reference, even when both numbers are the same, hence the two
    // releases at the end. If either lookup fails the device's binding stays as it was.
    TexObject* t = findCurrent(texture);
    TexObject* p = findCurrent(palette);
    if (t && p) {
        pcDeviceSetTexture(0, texGetWithPalette(t, p));
        if (texture == palette) pcDeviceSetTexturePalette(t->palette);
    }
    texObjRelease(p);
    texObjRelease(t);
}

void TexNullHandle(TexObject** handle) {
    // The reference from the lookup of number 0 passes to the handle's owner.
    if (handle) *handle = texObjFind(0);
}

void grStartRenderer() {
    grRendererStart();
    texRegistryInit();
}

void grFrameSetup() { grRenderStateReset(); }

void grShutdownRenderer() { grRendererShutdown(); }

void grUnbindAndClearTextures() {
    // Texture stage 0 lets go of its texture before the registry that holds the textures is ended.
    pcDeviceSetTexture(0, nullptr);
    texRegistryTerm();
}

// The far corner is the last pixel, not the size: a 640 by 480 screen gives 639, 479.
void grScissorFullScreen() { grSetScissor(0, 0, sysFrameInfo.screenWidth - 1, sysFrameInfo.screenHeight - 1); }
