// The software keyboard as a screen, shared by its golden picture and the
// c9menuscreen tool: the generated data it draws from (font 23, the common
// textures, the keyboard's layout pack, the texts of language rows 1 and
// 25), the editor opened at placement 4 with a name in its field, and the
// frame as a text screen runs it (the update list, the editor's update, the
// draw list, the 2D pass).
#pragma once
#include <string>

#include "support/menudata.h"
#include "ui/menufileid.h"
#include "ui/keyinput.h"
#include "ui/softkbd.h"
#include "ui/textpack.h"
#include "ui/ui.h"

constexpr int C9_COMMON_TEXT_ROW = 1;

inline bool c9SoftKbdDataLoad(std::string& why) {
    if (!c9MenuDataLoad(why)) return false;
    for (int row : {C9_COMMON_TEXT_ROW, TXT_EDIT_TEXT_ROW}) {
        const PackBytes pack = uiTextPack(row, 0);
        if (!sprResPackRegister(mnLangFileId(row), c9MenuHeapCopy(pack), uint32_t(pack.size()), memGetCurrentHeap()))
            return (why = "a text pack was refused"), false;
    }
    const PackBytes pack = uiLayoutPackFile(uiLayoutPacks()[0]);
    if (!sprLayoutPackRegister(TXT_EDIT_LAYOUT, pack.data(), uint32_t(pack.size()), memGetCurrentHeap()))
        return (why = "the keyboard's layout pack was refused"), false;
    return true;
}

// A name field of 32 bytes with the grid shown (decide shows it when the
// keyboard, as the primary controller, opened the editor without it).
inline void c9SoftKbdOpen(const char* name) {
    txtEditInit();
    txtEditPlaceField(4);
    txtEditSetText(name);
    txtEditOpen(0, 0, 0, 32, 0, 0, nullptr);
    if (!(txtEdit.flags & TXT_EDIT_GRID_SHOWN)) txtInputPost(15, 0, 0);
}

inline uint32_t c9SoftKbdFrame(bool draw) {
    taskRunUpdateList();
    const uint32_t r = txtEditUpdate();
    taskRunDrawList();
    sprUpdateAll();
    if (draw) {
        sprDrawLayer2();
        sprDrawLayer0();
        sprDrawLayer3();
        sprDrawLayer1();
    }
    return r;
}
