// One frame of the menu screens as the game runs it, for the picture tests:
// the task lists, the sprites' update and, when the frame is drawn, the four
// 2D layers in the game's order; and the picture a drawn frame leaves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/gfx/device.h"
#include "render/texobj.h"
#include "ui/drawlayer.h"
#include "ui/ui.h"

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
