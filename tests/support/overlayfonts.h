// The files the match overlay's own loads wait for, put in place as a data
// folder would give them: the caption fonts 1 and 2, the text font 23 and
// language pack 11 (in the current heap: the loads give back what they brought).
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "ui/font.h"
#include "ui/menufileid.h"
#include "ui/textpack.h"
#include "uigen.h"

namespace fixture {

inline bool overlayFontsAndPack() {
    const std::vector<uint8_t> f = latinFont();
    for (int font : {1, 2, 23})
        if (!sprTextFontIsLoaded(font) && sprTextFontStore(font, heapCopy(f), uint32_t(f.size())) != 1) return false;
    if (sprResPackFind(mnLangFileId(11))) return true;
    const PackBytes pack = uiTextPack(11, 0);
    void* copy = memAlloc(pack.size());
    std::memcpy(copy, pack.data(), pack.size());
    return sprResPackRegister(mnLangFileId(11), copy, uint32_t(pack.size()), memGetCurrentHeap()) != nullptr;
}

}  // namespace fixture
