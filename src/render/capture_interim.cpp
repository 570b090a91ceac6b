// Least body of the screen read-back until the renderer is built: nearest
// pixels of the current render target, scaled from the 512 x 448 screen.
#include "render/capture.h"

#include "platform/host/gfx/device.h"

void grCaptureScreenRect(uint8_t* out, const float rect[4]) {
    const HgSurface target = hostGfxGetRenderTarget();
    uint32_t tw = 0, th = 0;
    if (!out || !target || !hostGfxSurfaceSize(target, &tw, &th)) return;
    const int w = static_cast<int>(rect[2]), h = static_cast<int>(rect[3]);
    const float sx = tw / 512.0f, sy = th / 448.0f;
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) {
            const int px = static_cast<int>((rect[0] + c) * sx), py = static_cast<int>((rect[1] + r) * sy);
            uint32_t argb = 0;
            if (px >= 0 && py >= 0 && static_cast<uint32_t>(px) < tw && static_cast<uint32_t>(py) < th)
                argb = hostGfxReadPixel(target, static_cast<uint32_t>(px), static_cast<uint32_t>(py));
            uint8_t* o = out + (static_cast<size_t>(r) * w + c) * 4;
            o[0] = static_cast<uint8_t>(argb >> 16);
            o[1] = static_cast<uint8_t>(argb >> 8);
            o[2] = static_cast<uint8_t>(argb);
            o[3] = 128;
        }
}
