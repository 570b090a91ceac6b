// The menu screens as the picture tests run them: a fresh start on a device
// of the picture's size; one frame as the game runs it (the task lists, the
// sprites' update and, when the frame is drawn, the four 2D layers in the
// game's order); and the picture a drawn frame leaves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/text.h"
#include "ui/ui.h"

// A fresh start, the heaps, the text system, the menu core and the 2D layers,
// then the device on a width x height back buffer with depth, the render size
// and the renderer's probe of it. False, and why, without a device.
inline bool c9MenuPictureStart(uint32_t width, uint32_t height, std::string& why) {
    c9Reset();
    memInit();
    sprTextSystemReset(0);
    mnCoreInit();
    spr2DEnableAll();
    if (c9OpenDevice(width, height, true) != HG_OK) return (why = "no device"), false;
    pcSetRenderSize(width, height);
    grProbeTexFactor();
    return true;
}

inline void c9MenuFrame(bool draw) {
    taskRunUpdateList();
    taskRunDrawList();
    sprUpdateAll();
    if (!draw) {
        // The game draws every frame and so empties the layers; what was
        // queued here would be drawn at the end as it stood when queued.
        sprDrawLayersClear();
        return;
    }
    sprDrawLayer2();
    sprDrawLayer0();
    sprDrawLayer3();
    sprDrawLayer1();
}

// The pending textures in, then one frame (`frame(true)`) drawn in a scene on
// the back buffer cleared to `background` and read back: width x height
// pixels, opaque (the back buffer keeps no alpha). False, and why, where the
// device would not.
inline bool c9MenuPicture(void (*frame)(bool), uint32_t width, uint32_t height, uint32_t background,
                          std::vector<uint32_t>& picture, std::string& why) {
    texFlushPending();
    hostGfxSetRenderTarget(hostGfxBackBuffer(), hostGfxAutoDepth());
    if (hostGfxBeginScene() != HG_OK) return (why = "no scene"), false;
    hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, background, 1.0f, 0);
    frame(true);
    hostGfxEndScene();
    picture.assign(size_t(width) * height, 0);
    if (!hostGfxReadSurface(hostGfxBackBuffer(), picture.data(), picture.size())) return (why = "no read"), false;
    for (uint32_t& p : picture) p |= 0xff000000u;
    return true;
}
