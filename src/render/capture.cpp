// The screen read-back: a logical rectangle of the render target scaled into
// a system-memory surface, then turned into game texels.
#include "render/capture.h"

#include "platform/host/gfx/device.h"
#include "platform/host/gfx/helpers.h"
#include "platform/win32/device.h"

namespace {
constexpr uint8_t kCaptureAlpha = 128;  // opaque in the game's alpha scale
}

// Uses only the rectangle's width and height, cut to whole numbers; out must hold width x height x
// 4 bytes.
void grCopyCapturedTexels(uint8_t* out, const void* bits, uint32_t pitch, const float rect[4]) {
    const int w = static_cast<int>(rect[2]), h = static_cast<int>(rect[3]);
    const uint8_t* rows = static_cast<const uint8_t*>(bits);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) {
            // Blue, green, red, alpha in memory.
            const uint8_t* p = rows + static_cast<size_t>(r) * pitch + static_cast<size_t>(c) * 4;
            // Output rows are packed tightly, while source rows lie pitch bytes apart, which can
            // be more than w * 4.
            uint8_t* o = out + (static_cast<size_t>(r) * w + c) * 4;
            o[0] = p[2];
            o[1] = p[1];
            o[2] = p[0];
            o[3] = kCaptureAlpha;
        }
}

// On any failure it returns silently and leaves out unwritten.
void grCaptureScreenRect(uint8_t* out, const float rect[4]) {
    const int w = static_cast<int>(rect[2]), h = static_cast<int>(rect[3]);
    uint32_t backW = 0, backH = 0;
    if (!out || w <= 0 || h <= 0 || !hostGfxSurfaceSize(hostGfxBackBuffer(), &backW, &backH)) return;
    // Factors from the virtual screen to back buffer pixels.
    const float sx = static_cast<float>(backW) / static_cast<float>(pcGetVirtualWidth());
    const float sy = static_cast<float>(backH) / static_cast<float>(pcGetVirtualHeight());
    HgSurface image = 0;
    if (hostGfxCreateImageSurface(static_cast<uint32_t>(w), static_cast<uint32_t>(h), HG_FMT_A8R8G8B8, &image) != HG_OK)
        return;
    const HgSurface target = hostGfxGetRenderTarget();
    if (!target) {
        hostGfxReleaseSurface(image);
        return;
    }
    // Left, top, right, bottom in pixels. With sx = 2, x = 10 and width 100, the left edge is 21.5
    // cut to 21 and the right edge is 221.
    const int32_t source[4] = {
        static_cast<int32_t>((rect[0] + 0.5f) * sx + 0.5f),
        static_cast<int32_t>((rect[1] + 0.5f) * sy + 0.5f),
        static_cast<int32_t>((rect[0] + rect[2] + 0.5f) * sx),
        static_cast<int32_t>((rect[1] + rect[3] + 0.5f) * sy),
    };
    // Scales the source down or up to w x h, so the texel count does not depend on the screen's
    // resolution.
    if (hostGfxLoadSurfaceFromSurface(image, target, source, HG_FILTER_LINEAR) != HG_OK) {
        hostGfxReleaseSurface(image);
        return;
    }
    void* bits = nullptr;
    uint32_t pitch = 0;
    if (hostGfxLockSurface(image, &bits, &pitch) == HG_OK) {
        grCopyCapturedTexels(out, bits, pitch, rect);
        hostGfxUnlockSurface(image);
    }
    // Also reached when the lock fails, so the surface is released on that path too.
    hostGfxReleaseSurface(image);
}
