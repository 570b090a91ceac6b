// The overlay ready to start in a test: the text fonts 23 and 24, the given
// generated layouts and the language packs of rows 1, 11 and 12 registered
// from the heap, as the overlay's own load would leave them, and a plain
// ordinary match (no requests, mode 0, 60 frames a second, period 0).
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "match/camera/records/clock.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "ui/layoutdef.h"
#include "ui/menufileid.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "uigen.h"
#include "uilayout.h"

namespace fixture {

// The layouts the overlay's elements are built from: the first style's, the
// common one (the online match's pieces), the controlled-player panels' and
// the replay control panel's.
constexpr uint32_t kOverlayStyle0Layout = 0x101F5, kOverlayCommonLayout = 0x10201, kOverlayPanelLayout = 0x10242,
                   kReplayPanelLayout = 0x10204;

inline bool overlayReady(std::initializer_list<uint32_t> layouts) {
    sprTextSystemReset(0);
    sprTextFontsInstall();
    const std::vector<uint8_t> f = latinFont();
    for (int font : {23, 24})
        if (sprTextFontStore(font, heapCopy(f), uint32_t(f.size())) != 1) return false;
    for (const UiLayout& l : uiLayouts()) {
        bool wanted = false;
        for (uint32_t id : layouts) wanted = wanted || id == l.fileId;
        if (!wanted) continue;
        const PackBytes b = uiLayoutFile(l);
        auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
        std::memcpy(p, b.data(), b.size());
        if (!sprLayoutDefRegister(l.fileId, p, uint32_t(b.size()))) return false;
    }
    for (int row : {1, 11, 12}) {
        const PackBytes pack = uiTextPack(row, 0);
        void* copy = memAlloc(pack.size());
        std::memcpy(copy, pack.data(), pack.size());
        if (!sprResPackRegister(mnLangFileId(row), copy, uint32_t(pack.size()), memGetCurrentHeap())) return false;
    }
    mtHudClearAll();
    mtGameModeWord = 0;
    mtFramesPerSecond = 60;
    mtMatchLength = 0;
    mtSetPeriod(0);
    recStartPeriod(0);
    return true;
}

}  // namespace fixture
