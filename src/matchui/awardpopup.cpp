/*
 * Pays out an award and shows the points total before and after it in a dialog. Both pop-ups are
 * step machines on the one shared AwardPopup: the first call, at step 0, makes the grant and
 * builds the dialog, and later calls update it, count frames, swap in the new total and close.
 * Since closing puts step back to 0, a caller must stop at the answer 1, or the next call begins
 * another grant. The two must not be interleaved, as they share dialog, step and frame count.
 */
#include "matchui/awardpopup.h"

#include <cstdio>
#include <cstring>

#include "database/tables.h"
#include "matchui/unlocks.h"
#include "modes/competition/competition.h"
#include "runtime/view.h"
#include "ui/dialog.h"
#include "ui/sprite.h"
#include "ui/textpack.h"

AwardPopupState AwardPopup;

namespace {

constexpr TextId T_UNIT = 0x2d0002, T_NAMED = 0x2d0044, T_TOTAL = 0x2d0016, T_TIER = 0x2d0031;
// Compared exactly, so a caller has to pass this same float; in either coordinate it centres both.
constexpr float kCentred = 0.1f;         ///< a coordinate asking for the centred place
constexpr float kSlideTop = 136.0f, kSlideStep = 10.0f;
constexpr float kFullW = 420.0f, kFullWNarrow = 300.0f, kFullH = 448.0f, kFullY = -80.0f;
constexpr int kFrameParam = 9;
constexpr uint32_t kNarrowLanguage = 5;

// Frames in one second; the pop-ups' waits are multiples of it, so they last equally long at 50
// and 60 Hz.
int rateFrames() { return sysGetVideoRate() == 1 ? 50 : 60; }
const char* text(TextId id) {
    const char* s = sprTextGet(id);
    return s ? s : "";
}
// The format must take an int and then a string, in that order.
void pointsLine(char* out, size_t size, const char* format, int32_t points) {
    std::snprintf(out, size, format, int(points), text(T_UNIT));
}
void setLine(int n, const char* s) { mnDlgSetLine(AwardPopup.dialog, 1, n, s); }
void finish() {
    if (AwardPopup.dialog) mnDlgFree(AwardPopup.dialog);
    AwardPopup.dialog = nullptr;
    AwardPopup.step = 0;
    AwardPopup.frames = 0;
}
// Read afresh at the moment of the swap; 0 when the unlocks can't be read.
int32_t pointsNow() {
    SystemUnlocks u;
    return mmUnlocksRead(&u) ? u.points : 0;
}

}  // namespace

// A named title for the competitions and the custom names, else the
// table's, with a tier for the graded kinds.
void mmAwardTitleText(int kind, char* out, size_t size) {
    const char* name = nullptr;
    // The custom name indices are 26 and 27 for kinds 4 and 5, 0 to 6 for kinds 6 to 12, and 11 to
    // 17 for kinds 67 to 73.
    if (kind == 0 || kind == 1) name = cmpGetCompName(cmpGetCompType());
    else if (kind == 4 || kind == 5) name = dbGetCustomNameText2(uint32_t(kind + 22));
    else if (kind >= 6 && kind <= 12) name = dbGetCustomNameText2(uint32_t(kind - 6));
    else if (kind >= 67 && kind <= 73) name = dbGetCustomNameText2(uint32_t(kind - 56));
    if (kind <= 1 || (kind >= 4 && kind <= 12) || (kind >= 67 && kind <= 73)) {
        std::snprintf(out, size, "%s %s", text(T_NAMED), name ? name : "");
        return;
    }
    const uint32_t title = mmAwardTitle(kind);
    std::snprintf(out, size, "%s", title ? text(title) : "");
    // Forty kinds in eight groups of five: kind 26 gets the title of 24 to 28 and, as (26 - 19) %
    // 5 is 2, the tier text 0x2d0033.
    if (kind >= 19 && kind <= 58) {
        const size_t n = std::strlen(out);
        std::snprintf(out + n, size - n, " %s", text(T_TIER + uint32_t((kind - 19) % 5)));
    }
}

uint32_t mmAwardTitle(int kind) {
    struct Range {
        // A signed byte holds kinds up to 127.
        int8_t first, last;
        uint32_t title;
    };
    static constexpr Range kTitles[] = {
        {2, 2, 0x2d0039},   {3, 3, 0x2d003a},   {13, 13, 0x2d0024}, {14, 14, 0x2d0025}, {15, 15, 0x2d0026},
        {16, 16, 0x2d0038}, {17, 17, 0x2d0027}, {18, 18, 0x2d0028}, {19, 23, 0x2d0029}, {24, 28, 0x2d002a},
        {29, 33, 0x2d002b}, {34, 38, 0x2d002c}, {39, 43, 0x2d002d}, {44, 48, 0x2d002e}, {49, 53, 0x2d002f},
        {54, 58, 0x2d0030}, {59, 66, 0x2d0045}, {74, 74, 0x2d0024},
    };
    for (const Range& r : kTitles)
        if (kind >= r.first && kind <= r.last) return r.title;
    return 0;
}

uint32_t mmAwardPopupSimple(int kind, const float rect[4]) {
    AwardPopupState& p = AwardPopup;
    const int t = rateFrames();
    if (p.step == 0) {
        p.pos[0] = rect[0];
        p.pos[1] = rect[1];
        p.kind = kind;
        // A nonzero answer ends the pop-up with no dialog built and step still 0.
        if (mmAwardGrant(kind, false, &p.beforeSimple)) return 1;
        p.dialog = mnDlgCreateDefault();
        if (!p.dialog) return 1;
        mnDlgFrameBgShow(p.dialog, 0);
        mnDlgSetStyle(p.dialog, 0);
        const SprRect r{rect[0], rect[1], rect[2], rect[3]};
        mnDlgSetRect(p.dialog, &r);
        mnDlgSetFrameParamB(p.dialog, kFrameParam);
        char line[64];
        pointsLine(line, sizeof line, "%d %s", p.beforeSimple);
        MnDlgContent c{};
        c.lines[0] = MnDlgEntry{MN_DLG_STRING, line, 0};
        mnDlgLoadPage(p.dialog, &c);
        mnDlgSetLineStyle(p.dialog, 0, 2);
        mnDlgSetDepth(p.dialog, 0.0f);
        mnDlgOpen(p.dialog);
        p.step = 1;
        p.frames = 0;
        return 0;
    }
    if (p.dialog) mnDlgUpdate(p.dialog);
    // The slide moves 10 units a frame and stops at 136 or after a second: from y 400 it takes 27
    // frames, the last one clamped. Frames count on meanwhile, so the later waits include the
    // slide.
    if (p.frames <= t && p.pos[1] > kSlideTop) {
        p.pos[1] -= kSlideStep;
        if (p.pos[1] < kSlideTop) p.pos[1] = kSlideTop;
        mnDlgMoveTo(p.dialog, p.pos);
    } else if (p.frames == 2 * t) {
        // After two seconds the old total gives way to the new one; the dialog closes at five.
        char line[64];
        pointsLine(line, sizeof line, "%d %s", pointsNow());
        setLine(0, line);
    } else if (p.frames == 5 * t) {
        finish();
        return 1;
    }
    p.frames++;
    return 0;
}

uint32_t mmAwardPopupFull(int kind, float x, float y) {
    AwardPopupState& p = AwardPopup;
    const int t = rateFrames();
    if (p.step == 0) {
        p.kind = kind;
        if (mmAwardGrant(kind, true, &p.beforeFull)) return 1;
        p.dialog = mnDlgCreateDefault();
        if (!p.dialog) return 1;
        char title[128], award[64], before[64];
        mmAwardTitleText(kind, title, sizeof title);
        std::snprintf(award, sizeof award, "%+d %s", int(AwardPoints[kind]), text(T_UNIT));
        pointsLine(before, sizeof before, "%d %s", p.beforeFull);
        MnDlgContent c{};
        c.lines[0] = MnDlgEntry{MN_DLG_STRING, title, 0};
        c.lines[1] = MnDlgEntry{MN_DLG_STRING, award, 0};
        c.lines[6] = MnDlgEntry{MN_DLG_TEXT_ID, nullptr, T_TOTAL};
        c.lines[7] = MnDlgEntry{MN_DLG_STRING, before, 0};
        mnDlgFrameBgShow(p.dialog, 0);
        const float w = sysGetLanguage(0) == kNarrowLanguage ? kFullWNarrow : kFullW;
        // At width 420 the centred x is -210, at 300 it is -150.
        const bool centred = x == kCentred || y == kCentred;
        const SprRect r{centred ? -w / 2 : x, centred ? kFullY : y, w, kFullH};
        mnDlgSetRect(p.dialog, &r);
        mnDlgSetFrameParamB(p.dialog, kFrameParam);
        mnDlgLoadPage(p.dialog, &c);
        for (int n = 0; n < 8; n++) mnDlgSetLineStyle(p.dialog, n, uint8_t(n & 1 ? 2 : 0));
        mnDlgSetDepth(p.dialog, 0.0f);
        mnDlgOpen(p.dialog);
        p.pos[0] = r.x;
        p.pos[1] = r.y;
        p.step = 1;
        p.frames = 0;
        return 0;
    }
    if (p.dialog) mnDlgUpdate(p.dialog);
    if (p.frames == 2 * t) {
        char line[64];
        pointsLine(line, sizeof line, "%d %s", pointsNow());
        setLine(7, line);
    } else if (p.frames == 4 * t) {
        finish();
        return 1;
    }
    p.frames++;
    return 0;
}

// Step is 1 only while a dialog exists, so without one there is nothing to reset. The grant is not
// taken back.
void mmAwardPopupCancel() {
    if (AwardPopup.dialog) finish();
}
