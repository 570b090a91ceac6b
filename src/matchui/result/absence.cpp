/*
 * Runs the absence report as a step machine that is called again until it returns 1. The first
 * call takes a snapshot of the absence classes of both rosters, and two cursors then walk it: one
 * opens the dialogs, the other announces the same players online. A dialog goes from showing to
 * closing by a key or the end of the online session, and the search goes on from there. When no
 * player is left, the flags are cleared against the snapshot and the work is freed.
 */
#include "matchui/result/absence.h"

#include <cstring>

#include "match/core/squad.h"
#include "match/teamai/absence.h"
#include "matchui/menupages.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultview.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "runtime/memory.h"
#include "ui/dialog.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/padev.h"
#include "ui/sprite.h"

AbsenceReportState hudAbsence;

// By message kind 1..8: the title and the text that follows the name.
const AbsenceMessage hudAbsenceMessages[HUD_ABSENCE_KINDS] = {
    {0x12b0004, 0x670029}, {0x12b0005, 0x3b001b}, {0x12b0006, 0x3b001c}, {0x12b0007, 0x670029},
    {0x12b0008, 0x3b001b}, {0x12b0009, 0x3b001c}, {0x12b0001, 0x3b001b}, {0x12b0002, 0x3b001c},
};

namespace {

constexpr int kPads = 8;
constexpr int kDialogLayer = 3;
constexpr int kDialogStyle = 0;  ///< the dialog style preset
constexpr int kCloseButtonA = PAD_BUTTON_CANCEL, kCloseButtonB = PAD_BUTTON_DECIDE;
constexpr uint8_t kSendFlag = 1;  ///< the low bits of an announcement: a player is out

// The order is tied to show, which reads the layouts as 0 (panel) and 1 (line) and the texts as
// items 0 (title) and 1 (line).
constexpr MatchMenuCmd kPanelTable[] = {
    {HUD_ABSENCE_SEQUENCE, MN_PAGE_LAYOUT, 0},
    {HUD_ABSENCE_LINE_SEQUENCE, MN_PAGE_LAYOUT, 0},
    {HUD_ABSENCE_SEQUENCE, MN_PAGE_TEXT, int16_t(HUD_ABSENCE_PART_TITLE)},
    {HUD_ABSENCE_LINE_SEQUENCE, MN_PAGE_TEXT, 0},
};
constexpr int kPanelEntries = int(sizeof kPanelTable / sizeof kPanelTable[0]);

bool online() { return netIsActive() != 0; }
// Online, a report stops once the peer has gone or the screen's time is up.
bool onlineOver() {
    return online() && (ResultState.peerLeft || onlSessionLeaveByte() < 0 || onlTimerGetCount() == 0);
}

// Announces at most one player a call. After a send the delay falls from 3 to 0 over the next
// three calls, and the fourth may send again.
void sendStep(AbsenceReportWork* w) {
    if (!online()) return;
    if (w->sendDelay > 0) {
        w->sendDelay--;
        return;
    }
    int side = 0, index = 0;
    if (!hudAbsenceFindNext(w, &w->send, &side, &index)) return;
    netRaiseEvent(&netEvents, 0, netOwnPlayerId(), HUD_ABSENCE_EVENT, 0, hudAbsenceSendCode(side, index));
    w->sendDelay = HUD_ABSENCE_SEND_DELAY;
}

// Each handle goes back to -1, so a second call, as finish makes after closeDialog, removes
// nothing twice.
void removeKeys(AbsenceReportWork* w) {
    for (auto& pad : w->keys)
        for (int32_t& h : pad) {
            if (h >= 0) mnPadEvRemove(h);
            h = -1;
        }
}
// Every pad with a side can close the dialog; pad 0 is added when it has none, so at least one pad
// can.
void registerKeys(AbsenceReportWork* w) {
    auto on = [w](int p) {
        w->keys[p][0] = mnPadEvSet(p, kCloseButtonA, PADEV_PRESS, hudAbsenceClose);
        w->keys[p][1] = mnPadEvSet(p, kCloseButtonB, PADEV_REPEAT, hudAbsenceClose);
    };
    bool pad0 = false;
    for (int p = 0; p < kPads; p++)
        if (hudPadSide(p) >= 0) on(p), pad0 = pad0 || p == 0;
    if (!pad0) on(0);
}

// Both sprites were made in the group, so their pointers are dropped with it. The panel is zeroed
// because objectCount tells a built page from none, here and in show.
void panelFree(AbsenceReportWork* w) {
    if (w->sprites) sprGroupDestroy(w->sprites);
    w->sprites = nullptr;
    w->emblem = w->name = nullptr;
    if (w->panel.objectCount) mnPageDestroy(&w->panel);
    std::memset(&w->panel, 0, sizeof w->panel);
}

// The panel's title and line, the side's emblem and the player's name with
// the line's text after it, in a dialog window over the panel's box.
void show(AbsenceReportWork* w, int side, int slot, int kind) {
    // Kinds start at 1 and the table at 0, so kind 3 reads entry 2. Kind 0 would read before the
    // table; hudAbsenceFindNext never yields a player of that kind.
    const AbsenceMessage& m = hudAbsenceMessages[kind - 1];
    w->shownSide = side, w->shownSlot = slot, w->shownKind = kind;
    hudAbsence.dialogsShown++;
    LayoutDef* def = sprLayoutDefFind(HUD_RESULT_LAYOUT);
    if (def) mnPageBuild(&w->panel, w->items, nullptr, def, kPanelTable, kPanelEntries);
    Layout2D* box = mnPageLayout(&w->panel, 0);
    float boxRect[4] = {0, 0, 0, 0}, titleRect[4] = {0, 0, 0, 0}, emblemRect[4], nameRect[4];
    float depth = 0;
    if (box) {
        mnItemSetTextIdFit(&w->items[0], m.title);
        mnItemSetTextIdFit(&w->items[1], m.body);
        sprLayoutGetPartRect(box, HUD_ABSENCE_PART_BOX, boxRect);
        sprLayoutGetPartRect(box, HUD_ABSENCE_PART_TITLE, titleRect);
        depth = sprLayoutGetPartZ(box, HUD_ABSENCE_PART_BOX);
        w->sprites = mnSpriteGroupMake(SPR_MODE_TEXTURED, depth - 1);
    }
    if (w->sprites && sprLayoutGetPartRect(box, HUD_ABSENCE_PART_EMBLEM, emblemRect)) {
        const SprRect r{emblemRect[0], emblemRect[1], emblemRect[2], emblemRect[3]};
        w->emblem = mnSpriteMake(w->sprites, &r, nullptr);
        hudEmblemTextureSet(w->emblem, side);
    }
    if (w->sprites && sprLayoutGetPartRect(box, HUD_ABSENCE_PART_NAME, nameRect)) {
        const SprRect r{nameRect[0], nameRect[1], nameRect[2], nameRect[3]};
        w->name = mnSpriteMake(w->sprites, &r, nullptr);
        const float width = mpPlayerNameSprite(side, slot, w->name);
        if (width <= 0) sprSetVisible(w->name, 0);
        // The line's text follows the name on its line.
        Layout2D* line = mnPageLayout(&w->panel, 1);
        // With the name at x 200 and 90 wide, the text starts at 294.
        if (line) mnLayoutMoveTo(line, nameRect[0] + width + HUD_ABSENCE_NAME_GAP, nameRect[1]);
    }
    w->dialog = mnDlgCreateDefault();
    if (w->dialog) {
        mnDlgFrameBgShow(w->dialog, 0);
        mnDlgSetStyle(w->dialog, kDialogStyle);
        // The window also holds the title above the box.
        const SprRect r{boxRect[0], boxRect[1] - titleRect[3], boxRect[2], boxRect[3] + titleRect[3]};
        // For a box at y 100, 80 high, and a title 20 high, the window gets y 80 and height 100.
        mnDlgSetRect(w->dialog, &r);
        MnDlgContent none{};
        mnDlgLoadPage(w->dialog, &none);
        mnDlgSetDepth(w->dialog, depth);
        mnDlgSetDrawLayer(w->dialog, kDialogLayer);
        mnDlgOpen(w->dialog);
    }
    if (w->panel.objectCount) mnPageShow(&w->panel, 1);
    w->closing = 0;
    registerKeys(w);
}

// Asks the window to close once: the panel goes at once, the window when it
// reports closed.
void closeDialog(AbsenceReportWork* w) {
    if (w->closing) return;
    w->closing = 1;
    removeKeys(w);
    panelFree(w);
    if (w->dialog) mnDlgClose(w->dialog);
    hudAbsence.step = HUD_ABSENCE_3_CLOSING;
}

// Clears the flags of both whole rosters with the classes of the snapshot, also for players whose
// dialog was skipped online. The keys come off before the work is freed, since their handles live
// in it. A null work and step 0 make the next call start a new report.
void finish() {
    AbsenceReportWork* w = hudAbsence.work;
    for (int side = 0; side < 2; side++)
        for (int i = 0; i < HUD_ABSENCE_ROSTER; i++) taiAbsenceClearFlags(side, i, w->classes[side][i]);
    removeKeys(w);
    panelFree(w);
    if (w->dialog) mnDlgFree(w->dialog);
    memFree(w);
    hudAbsence.work = nullptr;
    hudAbsence.step = HUD_ABSENCE_0_OPEN;
    mnPadEvResumeAll();
}

}  // namespace

int hudAbsenceMessageKind(int side, int slot, int absenceClass) {
    const int kind = taiAbsenceIconId(mtSquadRecord(uint32_t(side & 1), uint32_t(slot)), absenceClass);
    return kind >= 1 && kind <= HUD_ABSENCE_KINDS ? kind : 0;
}

// Side 1, index 10 gives (32 + 10) * 4 + 1 = 169. The highest roster index on side 1, 22, gives
// 217, which still fits the byte.
uint8_t hudAbsenceSendCode(int side, int index) {
    return uint8_t((((side & 1) << 5 | (index & 31)) << 2) | kSendFlag);
}

int hudAbsenceFindNext(const AbsenceReportWork* w, AbsenceCursor* cursor, int* side, int* index) {
    while (cursor->index < HUD_ABSENCE_ROSTER) {
        const int s = cursor->side, i = cursor->index;
        // The cursor moves on before the test, so a player found is not found again. From zero the
        // visits run side 0 index 0, side 1 index 0, side 0 index 1; past index 22 every call
        // gives 0.
        if (++cursor->side > 1) cursor->side = 0, cursor->index++;
        if (hudAbsenceMessageKind(s, i, w->classes[s][i]) > 0) {
            *side = s;
            *index = i;
            return 1;
        }
    }
    return 0;
}

int32_t hudAbsenceReportStep() {
    AbsenceReportState& a = hudAbsence;
    switch (a.step) {
    case HUD_ABSENCE_0_OPEN: {
        if (!a.work) a.work = static_cast<AbsenceReportWork*>(memCalloc(1, sizeof(AbsenceReportWork)));
        AbsenceReportWork* w = a.work;
        // Without memory the report ends here as finished, with no dialog and no flags cleared.
        if (!w) return 1;
        // The block comes zeroed, and removeKeys would take 0 for a live handle.
        for (auto& pad : w->keys)
            for (int32_t& h : pad) h = -1;
        // The classes are taken once, so that both cursors and the clearing in finish judge a
        // player alike.
        const int final = hudIsFinalResult();
        for (int side = 0; side < 2; side++)
            for (int i = 0; i < HUD_ABSENCE_ROSTER; i++)
                w->classes[side][i] = taiAbsenceStatus(mtSquadRecord(uint32_t(side), uint32_t(i)), final);
        a.step = HUD_ABSENCE_1_NEXT;
        [[fallthrough]];
    }
    case HUD_ABSENCE_1_NEXT: {
        AbsenceReportWork* w = a.work;
        sendStep(w);
        int side = 0, index = 0;
        // Once the online session is over, the players left get no dialog and the report goes
        // straight to the commit.
        if (!onlineOver() && hudAbsenceFindNext(w, &w->report, &side, &index)) {
            show(w, side, index, hudAbsenceMessageKind(side, index, w->classes[side][index]));
            a.step = HUD_ABSENCE_2_SHOWING;
            return 0;
        }
        a.step = HUD_ABSENCE_4_COMMIT;
        [[fallthrough]];
    }
    case HUD_ABSENCE_4_COMMIT:
        finish();
        return 1;
    case HUD_ABSENCE_2_SHOWING: {
        AbsenceReportWork* w = a.work;
        sendStep(w);
        if (w->dialog) mnDlgUpdate(w->dialog);
        if (onlineOver()) closeDialog(w);
        return 0;
    }
    default: {  // closing: the window is freed once it reports closed
        AbsenceReportWork* w = a.work;
        sendStep(w);
        if (w->dialog) {
            mnDlgUpdate(w->dialog);
            // The next dialog has to wait for this: show overwrites w->dialog, and a window not
            // yet freed would be lost.
            if (mnDlgGetStatus(w->dialog) != MN_DLG_CLOSED) return 0;
            mnDlgFree(w->dialog);
            w->dialog = nullptr;
        }
        a.step = HUD_ABSENCE_1_NEXT;
        return 0;
    }
    }
}

int32_t hudAbsenceClose(int, int, int, int32_t) {
    AbsenceReportWork* w = hudAbsence.work;
    if (!w || hudAbsence.step != HUD_ABSENCE_2_SHOWING) return PADEV_PASS;
    closeDialog(w);
    return PADEV_CONSUMED;
}

// Drops a report at any step, but unlike finish it clears no absence flags and does not resume the
// pad events.
void hudAbsenceReset() {
    if (hudAbsence.work) {
        removeKeys(hudAbsence.work);
        panelFree(hudAbsence.work);
        if (hudAbsence.work->dialog) mnDlgFree(hudAbsence.work->dialog);
        memFree(hudAbsence.work);
    }
    hudAbsence = AbsenceReportState{};
}
