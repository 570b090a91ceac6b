// The pre-match caption layouts, one per overlay style family: every layout
// holds the same sequences and parts (the panels address them by number);
// the styles differ in their panels' colours.
//
// Sequences: 0 match card, 1 conditions, 2 wind arrow, 3 notice, 4 and 5
// squad lists, 6 and 7 line-ups, 8 line-up marker, 9 line-up plate and name,
// 10 referee, 11 group table, 12 standings, 13 carried-over score.
#include <cstdint>

#include "uigen.h"
#include "uilayout.h"
#include "ui/texnames.h"

namespace {

constexpr uint8_t kFull = 128;
constexpr int kFillU = 121, kFillV = 125;
constexpr int16_t kPanelZ = 200;
// Texts on the caption layouts' own group (0x36): the panels' labels and the
// temperature line's format.
constexpr uint32_t kTemperatureFormat = 0x00360030, kRefereeLabel = 0x00360031, kStandingsTitle = 0x00360032;
constexpr uint32_t kGroupHeadings = 0x00360033;  ///< six: wins, losses, draws, for, against, points

struct Tint {
    uint8_t r, g, b;
};
// Panel colours by layout: the match's broadcast look per competition family.
constexpr uint32_t kLayoutIds[] = {0x100b6, 0x100d4, 0x100d5, 0x100d6, 0x100d7, 0x100d8, 0x100d9, 0x100da,
                                   0x100e8, 0x100e9, 0x100ea, 0x100eb, 0x100ec, 0x100ed, 0x100ee};
constexpr Tint kTints[] = {{12, 26, 60}, {40, 12, 16}, {12, 40, 24}, {40, 30, 8}, {24, 12, 44}, {8, 34, 44},
                           {44, 20, 8},  {20, 20, 20}, {10, 22, 50}, {50, 10, 30}, {10, 44, 36}, {36, 36, 10},
                           {30, 10, 50}, {16, 30, 16}, {44, 8, 8}};

// Texture 0 is the caption sheet the panels cut their cells from; the fills
// and lines tint the common window's white texel.
constexpr int kCommonTex = 1;
UiLayoutQuad fill(float x, float y, float w, float h, Tint t, uint8_t a) {
    return UiLayoutQuad{kCommonTex, x, y, w, h, kFillU, kFillV, 1, 1, t.r, t.g, t.b, a, false, false, false};
}
UiLayoutQuad line(float x, float y, float w, float h) {
    return UiLayoutQuad{kCommonTex, x, y, w, h, kFillU, kFillV, 1, 1, 120, 100, 30, kFull, false, false, false};
}
UiLayoutText text(float x, float y, float w, float h, uint16_t part, uint32_t id = 0, uint8_t style = 0x11) {
    return UiLayoutText{0, style, x, y, w, h, part, id, 0, -10};
}
UiLayoutSlot slot(uint16_t id, float x, float y, float w, float h) { return UiLayoutSlot{id, x, y, w, h, -20}; }

UiLayoutState panel(float x, float y, float w, float h, Tint t) {
    UiLayoutState s;
    s.z = kPanelZ;
    s.quads.push_back(fill(x, y, w, h, t, 110));
    s.quads.push_back(line(x, y, w, 2));
    s.quads.push_back(line(x, y + h - 2, w, 2));
    return s;
}

UiLayoutState card(Tint t) {
    UiLayoutState s = panel(-230, -110, 460, 170, t);
    s.texts = {text(-220, -100, 440, 24, 2), text(-220, -72, 440, 20, 3), text(-170, 0, 160, 28, 0, 0, 0x12),
               text(10, 0, 160, 28, 1, 0, 0x10)};
    s.slots = {slot(0, -220, -10, 44, 44), slot(1, 176, -10, 44, 44)};
    return s;
}
UiLayoutState conditions(Tint t) {
    UiLayoutState s = panel(-150, 60, 300, 120, t);
    s.slots = {slot(2, 90, 130, 0, 0), slot(3, -140, 70, 32, 32), slot(4, -100, 70, 240, 32)};
    s.texts = {text(-140, 110, 110, 24, 4, kTemperatureFormat), text(-20, 140, 70, 24, 5), text(-140, 140, 110, 24, 6)};
    return s;
}
// The sheet's arrow cell centred on the layout's origin, which the panel
// turns the layout about.
constexpr int kSheetTex = 0, kArrowU = 64, kArrowV = 0, kArrowCell = 32;
UiLayoutState arrow() {
    UiLayoutState s;
    constexpr float half = kArrowCell / 2.0f;
    s.quads = {UiLayoutQuad{kSheetTex, -half, -half, float(kArrowCell), float(kArrowCell), kArrowU, kArrowV, kArrowCell,
                            kArrowCell, kFull, kFull, kFull, kFull, false, false, false}};
    return s;
}
UiLayoutState notice(Tint t) {
    UiLayoutState s = panel(-220, -60, 440, 120, t);
    for (int i = 0; i < 4; i++) s.texts.push_back(text(-210, -52 + 27 * float(i), 420, 24, uint16_t(7 + (i == 3 ? 3 : i))));
    return s;
}
UiLayoutState squadList(int side, Tint t) {
    const float x = side == 0 ? -250 : 10;
    UiLayoutState s = panel(x, -190, 240, 330, t);
    const uint16_t base = side == 0 ? 0 : 0x22;
    s.slots.push_back(slot(uint16_t(5 + base), x + 6, -184, 36, 36));
    s.texts.push_back(text(x + 46, -184, 188, 36, uint16_t(side == 0 ? 0x0b : 0x0c)));
    for (int i = 0; i < 12; i++) {
        const float y = -140 + 24 * float(i);
        s.slots.push_back(slot(uint16_t(6 + base + i), side == 0 ? x + 4 : x + 208, y, 28, 22));
        s.slots.push_back(slot(uint16_t(0x11 + base + i), side == 0 ? x + 38 : x + 38, y, 164, 22));
        s.slots.push_back(slot(uint16_t(0x1c + base + i), side == 0 ? x + 206 : x + 4, y + 4, 28, 15));
    }
    return s;
}
// The diagram is wide enough that a flat line of four (a quarter of the
// 104-step width apart) keeps its name plates apart: 340 / 104 x 24 is 78
// pixels a player, the plates 72.
UiLayoutState lineup(int side, Tint t, bool pitchLit) {
    UiLayoutState s = panel(-190, -200, 380, 400, t);
    const Tint grass = pitchLit ? Tint{20, 70, 24} : Tint{16, 56, 20};
    s.quads.push_back(fill(-170, -150, 340, 340, grass, kFull));
    s.quads.push_back(line(-170, 19, 340, 2));
    s.slots.push_back(slot(uint16_t(side == 0 ? 0x49 : 0x4b), -180, -194, 36, 36));
    s.slots.push_back(slot(uint16_t(side == 0 ? 0x4a : 0x4c), -170, -150, 340, 340));
    s.texts.push_back(text(-130, -194, 300, 36, uint16_t(side == 0 ? 0x0d : 0x0e)));
    return s;
}
UiLayoutState marker() {
    UiLayoutState s;
    s.slots.push_back(slot(0x4d, -6, -6, 12, 12));
    return s;
}
UiLayoutState plate() {
    UiLayoutState s;
    // The plate drawn at its part's size (its sheet cell is 96 x 26), the name inside it.
    s.slots = {slot(0x4e, -36, 6, 72, 20), slot(0x4f, -33, 8, 66, 16)};
    return s;
}
UiLayoutState referee(Tint t) {
    UiLayoutState s = panel(-150, 90, 300, 90, t);
    s.texts.push_back(text(-140, 96, 280, 22, 0x0f, kRefereeLabel));
    s.slots = {slot(0x50, -100, 126, 240, 40), slot(0x51, -144, 126, 40, 40)};
    return s;
}
UiLayoutState groupTable(Tint t) {
    UiLayoutState s = panel(-250, -170, 500, 320, t);
    s.texts.push_back(text(-240, -164, 480, 26, 0x10));
    // The record columns: heading part then four rows, left to right.
    struct Col {
        uint16_t heading, first;
    };
    constexpr Col kCols[6] = {{0x1a, 0x1b}, {0x24, 0x25}, {0x1f, 0x20}, {0x29, 0x2a}, {0x2e, 0x2f}, {0x15, 0x16}};
    for (int r = 0; r < 4; r++) {
        const float y = -100 + 30 * float(r);
        s.texts.push_back(text(-240, y, 20, 26, uint16_t(0x11 + r)));
        s.slots.push_back(slot(uint16_t(0x52 + r), -216, y, 26, 26));
    }
    for (int c = 0; c < 6; c++) {
        const float x = -40 + 46 * float(c);
        s.texts.push_back(text(x, -130, 44, 24, kCols[c].heading, kGroupHeadings + uint32_t(c)));
        for (int r = 0; r < 4; r++) s.texts.push_back(text(x, -100 + 30 * float(r), 44, 26, uint16_t(kCols[c].first + r)));
    }
    // The cross-table of results under the record, one column per group team.
    for (int c = 0; c < 4; c++) s.slots.push_back(slot(uint16_t(0x56 + c), -150 + 60 * float(c), 24, 26, 26));
    constexpr int kCellRow[12] = {1, 2, 3, 2, 3, 3, 0, 0, 1, 0, 1, 2};
    constexpr int kCellCol[12] = {0, 0, 0, 1, 1, 2, 1, 2, 2, 3, 3, 3};
    for (int k = 0; k < 12; k++)
        s.texts.push_back(text(-160 + 60 * float(kCellCol[k]), 54 + 22 * float(kCellRow[k]), 50, 20, uint16_t(0x38 + k)));
    return s;
}
UiLayoutState standings(Tint t) {
    UiLayoutState s = panel(-200, -200, 400, 380, t);
    s.texts.push_back(text(-190, -194, 380, 28, 0x44, kStandingsTitle));
    s.texts.push_back(text(100, -160, 90, 24, 0x59));
    for (int r = 0; r < 10; r++) {
        const float y = -130 + 30 * float(r);
        s.texts.push_back(text(-190, y, 36, 26, uint16_t(0x45 + r)));
        s.texts.push_back(text(-150, y, 240, 26, uint16_t(0x4f + r), 0, 0x10));
        s.texts.push_back(text(100, y, 90, 26, uint16_t(0x5a + r)));
    }
    return s;
}
UiLayoutState carried(Tint t) {
    UiLayoutState s = panel(-200, -80, 400, 160, t);
    s.texts = {text(-190, -74, 380, 24, 0x65), text(40, 40, 150, 26, 0x66), text(-190, 40, 150, 26, 0x64)};
    // Emblems of side 1 (right) and side 0 (left); two digit places each and a centre place.
    s.slots = {slot(0x5a, 90, -40, 44, 44), slot(0x5b, -134, -40, 44, 44), slot(0x5c, 40, -36, 20, 36),
               slot(0x5d, 20, -36, 20, 36), slot(0x5e, -40, -36, 20, 36), slot(0x5f, -60, -36, 20, 36),
               slot(0x60, 30, -36, 20, 36), slot(0x61, -50, -36, 20, 36)};
    return s;
}

UiLayout captionLayout(uint32_t id, Tint t) {
    UiLayout l{id, {sprTexBuiltinName(UI_CAPTION_SHEET), "common_wind"}, {"wkm"}, {}, {}};
    auto seq = [&l](const std::vector<UiLayoutState>& states) {
        UiLayoutSeq q{{}, false};
        for (const UiLayoutState& st : states) {
            q.steps.push_back({static_cast<uint16_t>(l.states.size()), 30});
            l.states.push_back(st);
        }
        l.seqs.push_back(q);
    };
    seq({card(t)});
    seq({conditions(t)});
    seq({arrow()});
    seq({notice(t)});
    seq({squadList(0, t)});
    seq({squadList(1, t)});
    seq({lineup(0, t, false), lineup(0, t, true)});
    seq({lineup(1, t, false), lineup(1, t, true)});
    seq({marker()});
    seq({plate()});
    seq({referee(t)});
    seq({groupTable(t)});
    seq({standings(t)});
    seq({carried(t)});
    return l;
}

}  // namespace

std::vector<UiLayout> uiCaptionLayouts() {
    std::vector<UiLayout> v;
    for (size_t i = 0; i < sizeof kLayoutIds / sizeof kLayoutIds[0]; i++) v.push_back(captionLayout(kLayoutIds[i], kTints[i]));
    return v;
}
