// The default data the menu test screen draws from, made by the data
// generators exactly as they write it into the data folder: font 23, the
// common textures of menu data row 0 (the frame sheet 20000 and the button
// icons 20002), and the button-guide bar and screen header layouts.
#pragma once
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "pack.h"
#include "runtime/memory.h"
#include "ui/font.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/texreg.h"
#include "uigen.h"
#include "uilayout.h"

constexpr uint32_t C9_MENU_GUIDE_LAYOUT = 0x1001D;
constexpr uint32_t C9_MENU_HEADER_LAYOUT = 0x1001E;
constexpr uint32_t C9_MENU_COMMON_PACK = 0x30000;

inline void* c9MenuHeapCopy(const PackBytes& b) {
    void* p = memAlloc(b.size());
    if (p) std::memcpy(p, b.data(), b.size());
    return p;
}

// Registers the generated layouts named, each copied into the current heap;
// false when one is not generated or is refused.
inline bool c9MenuLayoutsRegister(std::initializer_list<uint32_t> ids) {
    size_t done = 0;
    for (const UiLayout& l : uiLayouts()) {
        if (std::find(ids.begin(), ids.end(), l.fileId) == ids.end()) continue;
        const PackBytes f = uiLayoutFile(l);
        if (!sprLayoutDefRegister(l.fileId, static_cast<uint8_t*>(c9MenuHeapCopy(f)), uint32_t(f.size()))) return false;
        done++;
    }
    return done == ids.size();
}

// Loads it all into the current heap; false (and why) when a piece is missing.
inline bool c9MenuDataLoad(std::string& why) {
    const std::string fonts = "/usr/share/fonts/truetype";
    PackBytes font;
    if (!uiFontBuild(*uiFontRow(23), fonts, {}, font, why)) return false;
    if (sprTextFontStore(23, c9MenuHeapCopy(font), uint32_t(font.size())) != 1) return (why = "font 23 refused"), false;
    PackBytes common;
    if (!uiMenuRowPack(0, fonts, common, why)) return false;
    if (!sprTexPackOnLoad(C9_MENU_COMMON_PACK, c9MenuHeapCopy(common), uint32_t(common.size()), memGetCurrentHeap(),
                          memGetCurrentHeap()))
        return (why = "the common texture pack was refused"), false;
    for (const UiLayout& l : uiLayouts()) {
        if (l.fileId != C9_MENU_GUIDE_LAYOUT && l.fileId != C9_MENU_HEADER_LAYOUT) continue;
        const PackBytes f = uiLayoutFile(l);
        if (!sprLayoutDefRegister(l.fileId, static_cast<uint8_t*>(c9MenuHeapCopy(f)), uint32_t(f.size())))
            return (why = "a layout was refused"), false;
    }
    if (!sprLayoutDefFind(C9_MENU_GUIDE_LAYOUT) || !sprLayoutDefFind(C9_MENU_HEADER_LAYOUT))
        return (why = "a layout is missing"), false;
    return true;
}

// The header bar of style 0 (sequence 1 of the header layout).
inline void c9MenuHeaderShow() {
    Layout2D* bar = sprLayoutCreate(sprLayoutDefFind(C9_MENU_HEADER_LAYOUT));
    sprLayoutSetSequence(bar, 1);
    sprLayoutSetVisible(bar, 1);
    sprLayoutSetPlayState(bar, 2);
}
