// The now-loading test screen, shared by its golden pictures and the
// c9menuscreen tool: the generated common textures, font 23, the now-loading
// layouts and the common text pack, the screen opened over black with the
// loading icon in its corner; and a plate with a kind-1 cursor around it.
#pragma once
#include <string>

#include "render/fade.h"
#include "runtime/fade.h"
#include "support/menudata.h"
#include "ui/cursor.h"
#include "ui/menufileid.h"
#include "ui/menuplate.h"
#include "ui/nowloading.h"
#include "uigen.h"

// Loads what the screens read into the current heap; false (and why) when a piece is missing.
inline bool c9NowloadingDataLoad(std::string& why) {
    if (!c9MenuDataLoad(why)) return false;
    PackBytes label;  // the label's font, "wkl"
    if (!uiFontBuild(*uiFontRow(24), "/usr/share/fonts/truetype", {}, label, why)) return false;
    if (sprTextFontStore(24, c9MenuHeapCopy(label), uint32_t(label.size())) != 1) return (why = "font 24 refused"), false;
    for (const UiLayout& l : uiLayouts()) {
        if (l.fileId != MN_NOWLOADING_DEF) continue;
        const PackBytes f = uiLayoutFile(l);
        if (!sprLayoutDefRegister(l.fileId, static_cast<uint8_t*>(c9MenuHeapCopy(f)), uint32_t(f.size())))
            return (why = "the now-loading layouts were refused"), false;
    }
    const PackBytes common = uiTextPack(2, 0);
    if (!sprResPackRegister(mnLangFileId(2), common.data(), uint32_t(common.size()), memGetCurrentHeap()))
        return (why = "the common text pack was refused"), false;
    return true;
}

// The 2D update and the layers in the draw list's order, the screen fade
// drawn between layers 3 and 1 (the game's effect pass; the tool passes it).
inline void c9NowloadingFrame(bool draw, void (*fade)() = grFadeDraw) {
    taskRunUpdateList();
    taskRunDrawList();
    sprUpdateAll();
    sysFadeStep();
    // Frames not looked at still take their nodes off the layers, as the
    // draw list does: a node queued once stays on its layer until drawn.
    if (!draw) {
        sprDrawLayersClear();
        return;
    }
    sprDrawLayer2();
    sprDrawLayer0();
    sprDrawLayer3();
    fade();
    sprDrawLayer1();
}

// The screen opened and displayed, the icon shown; frames run after that.
inline bool c9NowloadingOpen(int frames, std::string& why) {
    sysFadeInit();
    grFadeSetLevel(128.0f);
    mnNowloadingMainInit();
    mnNowLoadingIconStart();
    int n = 0;
    while (mnNowloadingOpen(0) == 0 && n < 200) c9NowloadingFrame(false), n++;
    if (mnNowloadingGetState() != 0) return (why = "the now-loading screen did not open"), false;
    mnNowLoadingIconSetLayer(1);  // over the black, beside the loading layouts
    for (int i = 0; i < frames; i++) c9NowloadingFrame(false);
    return true;
}

// A kind-12 plate holding a kind-1 cursor, in the middle of the screen.
struct C9CursorPlate {
    MnPlate plate;
    MnCursor* cursor;
};
inline C9CursorPlate c9CursorPlate;
inline bool c9CursorPlateOpen(int frames) {
    c9CursorPlate = C9CursorPlate{};
    mnPlateCreate(&c9CursorPlate.plate, 1, 12);
    const SprRect body{-150.0f, -60.0f, 300.0f, 120.0f};
    mnPlateSetRect(&c9CursorPlate.plate, &body);
    mnPlateSetDepth(&c9CursorPlate.plate, 20.0f);
    c9CursorPlate.cursor = mnCmncsrCreate(1);
    if (!c9CursorPlate.cursor) return false;
    const SprRect item{-100.0f, -12.0f, 200.0f, 24.0f};
    mnCmncsrSetRect(c9CursorPlate.cursor, &item);
    mnCmncsrSetDepth(c9CursorPlate.cursor, 10.0f);
    for (int i = 0; i < frames; i++) c9NowloadingFrame(false);
    return true;
}
inline void c9CursorPlateClose() {
    mnCmncsrFree(c9CursorPlate.cursor);
    mnPlateFree(&c9CursorPlate.plate);
}
