/*
 * Runs the taker menu as a small state machine around one heap block, mnTakerWork. Opening checks
 * the situation, suspends the other pad handlers, builds the page and sprites, then starts a frame
 * task and four key handlers. The up and down keys move a cursor over players who may kick, and
 * decide swaps the player under it with the one remembered before, writing the result to
 * mnTakerSlots and, for the first taker, to the team block. Leaving only starts the fade-out; the
 * block is freed when the task's exit routine runs, so handlers and frame code check mnTakerWork
 * for null.
 */
#include "ui/takermenu.h"

#include <cmath>
#include <initializer_list>

#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/restartsteps.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/core/takermode.h"
#include "match/core/teamblock.h"
#include "matchui/menupages.h"
#include "matchui/pauseflags.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "ui/cursor.h"
#include "ui/layout.h"
#include "ui/menucolour.h"
#include "ui/menuquery.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/text.h"

TakerMenuWork* mnTakerWork;
// Kept outside TakerMenuWork, so the choice outlives the menu and shows again when it is next
// opened.
uint8_t mnTakerSlots[2] = {0xFF, 0xFF};

namespace {

constexpr uint8_t kSeqPage = 16;
constexpr uint8_t kSeqMarkers = 18;  ///< 18..21: the taker markers
constexpr int16_t kPartPlayer = 51, kPartNumber = 62, kPartMarker = 73;
constexpr int kAbilities = 5;
constexpr int kMarkers = 4;  ///< page layouts 1..4
constexpr int kPauseRowsLayout = 2, kPauseTakerRowsLayout = 3, kRowsStepBase = 6;
constexpr float kGroupDepth = 3010;
constexpr int kBackgroundPercent = 30;
constexpr uint8_t kPaletteMay = 6, kPaletteMayNot = 1, kPaletteCursor = 7;
constexpr TextId kFootBitSet = 0xf0006, kFootBitClear = 0xf0008;
constexpr uint32_t SND_MOVE = 0x8400f802, SND_DECIDE = 0x84008400, SND_CANCEL = 0x84008401, SND_REFUSED = 0x8c008005;
constexpr int kGameModeFive = 5;
constexpr uint8_t kNoKicker = 255;
constexpr int kPersons = 23;
constexpr int kMotionModeTaker = 1;
// The five shown abilities.
constexpr AbilityField kShown[kAbilities] = {ABIL_PLACEMENT, ABIL_CROSSING, ABIL_SHOOTING, ABIL_PASS_VISION, ABIL_C14};
constexpr AbilityField kFootField = {0, 0, 1};  ///< bit 0: the preferred foot

// Ability colours by value: below 80, 80-89, 90-94, 95 and above.
uint8_t abilityColour(uint32_t v) { return uint8_t(v < 80 ? 8 : v < 90 ? 9 : v < 95 ? 10 : 11); }

bool online() { return netIsActive() != 0; }
// The network test comes first, so mpOnlineSpectator has no effect in an offline match.
bool spectator() { return online() && mpOnlineSpectator; }

// Goes from line-up slot to squad record through the side's roster. A side or slot out of range
// gives null, so a side of -1 from hudPadSide can be passed in and callers need only test the
// pointer.
SquadParamRecord* playerOf(int side, int slot) {
    if (side < 0 || side > 1 || slot < 0 || slot >= MN_TAKER_SLOTS) return nullptr;
    return mtSquadRecord(uint32_t(side), mtTeamBlock[side].roster[slot]);
}

// The kicker of the set piece (a person number read from match bytes: 255 is person 1).
const PersonRecord& kicker() {
    // The remainder keeps the index inside the 23 persons: 22 stays 22, while 30 becomes 7. The
    // value 255 has to be caught first, as 255 % 23 would give person 2.
    const int p = SetPieceKicker == kNoKicker ? 1 : SetPieceKicker % kPersons;
    return mtPersons[p];
}

// The restart byte marks a ball that went out of play until its restart
// starts; a free kick and a penalty wait for their taker in the restart run,
// where the hold byte stays set until he starts his kick.
bool setPiecePending(uint8_t situation) {
    if (mtRestartByte) return true;
    const uint8_t step = mtGetSeqState(SEQ_2_STEP);
    const bool run = (situation == MN_SIT_FREE_KICK && step == FK_1_RUN) ||
                     (situation == MN_SIT_PENALTY && step == PENALTY_8_TAKEN);
    return run && mtPlayHoldByte == 1;
}

// A taker slot that holds none reads as slot 0.
int takerSlot(int t) { return mnTakerSlots[t] == 0xFF ? 0 : mnTakerSlots[t]; }

// The extra objects are stored right behind the objectCount regular ones, so the cursor is found
// at that index; a page without extras gives null.
MnCursor* cursorOf(TakerMenuWork* w) {
    return w->page.extraCount ? static_cast<MnCursor*>(w->page.objects[w->page.objectCount]) : nullptr;
}

// Moves the marker layouts onto the rows of the current takers. It has to run again after
// mnTakerSlots changes, as mnTakerDecide does, or the markers stay on the old rows.
void placeMarkers(TakerMenuWork* w) {
    for (int t = 0; t < 2; t++) {
        const int slot = takerSlot(t);
        // One taker shows marker 1; two show markers 2 and 3.
        const int marker = w->twoTakers ? 2 + t : 1 + t;
        float r[4];
        if (marker <= kMarkers && sprLayoutGetPartRect(mnPageLayout(&w->page, 0), uint32_t(kPartMarker + slot), r))
            mnLayoutMoveTo(mnPageLayout(&w->page, marker), r[0], r[1]);
    }
}

// Redraws what depends on the cursor: its rectangle, the ability panel, the row colours and the
// markers. Call it after cursor, side, step and twoTakers are set, because it reads them all.
void place(TakerMenuWork* w) {
    // previous follows the cursor until the first press. From step 1 on it stays put, which is how
    // mnTakerDecide knows both players of the swap.
    if (w->step == 0) w->previous = w->cursor;
    float r[4];
    if (mnPauseFrameStep(r, kPauseTakerRowsLayout, 0)) {
        // The first row's height serves as the row pitch. In a throw-in firstRow is 1, so cursor 3
        // lands two heights below the first rectangle.
        const SprRect rect{r[0], r[1] + float(w->cursor - w->firstRow) * r[3], r[2], r[3]};
        mnCmncsrSetRect(cursorOf(w), &rect);
    }
    if (w->situation != MN_SIT_THROW_IN) {
        const SquadParamRecord* p = playerOf(w->side, w->cursor);
        // The order of kShown picks the item: ability a goes to item 28 + a. A missing squad
        // record ends the loop at once and leaves the old numbers standing.
        for (int a = 0; a < kAbilities && p; a++) {
            const uint32_t v = mtAbilityBits(p->ability, kShown[a]);
            mnItemSetNumber(&w->items[MN_TAKER_ITEM_ABILITY + a], int32_t(v));
            mnItemSetColour(&w->items[MN_TAKER_ITEM_ABILITY + a], abilityColour(v));
        }
        if (p) mnItemSetTextIdFit(&w->items[MN_TAKER_ITEM_FOOT], mtAbilityBits(p->ability, kFootField) ? kFootBitSet : kFootBitClear);
    }
    for (int s = w->firstRow; s < MN_TAKER_SLOTS; s++) {
        // Rows that may not kick keep the colour mnTakerOpen gave them.
        if (!mnTakerMayKick(w->side, s)) continue;
        const uint8_t c = s == w->cursor ? kPaletteCursor : kPaletteMay;
        mnItemSetColour(&w->items[MN_TAKER_ITEM_NUMBER + s], c);
        sprSetColour(w->players[s], mnPagePalette[c]);
    }
    placeMarkers(w);
}

// Reads mnTakerWork without a check, so the menu must be open; move tests that before it calls.
bool isTakerSlot(int slot) { return slot == takerSlot(0) || (mnTakerWork->twoTakers && slot == takerSlot(1)); }

// Steps the cursor by -1 or 1 with wrap-around, skipping rows that cannot be chosen. The loop
// makes at most one full turn, so if no other row qualifies the cursor ends where it began.
int32_t move(int step) {
    TakerMenuWork* w = mnTakerWork;
    if (!w) return PADEV_PASS;
    int c = w->cursor;
    const int rows = MN_TAKER_SLOTS - w->firstRow;
    for (int turn = 0; turn < rows; turn++) {
        // Adding rows keeps the left operand of % from going negative. In a throw-in there are 10
        // rows from 1: going up from row 1 gives (1 - 1 - 1 + 10) % 10 = 9, so row 10.
        c = w->firstRow + (c - w->firstRow + step + rows) % rows;
        if (!mnTakerMayKick(w->side, c)) continue;
        // With two takers, the first press picks which of them to replace, so the cursor stops
        // only on their rows.
        if (w->twoTakers && w->step == 0 && w->choosing == 0 && !isTakerSlot(c)) continue;
        break;
    }
    w->cursor = int8_t(c);
    place(w);
    SD_call(SND_MOVE);
    return PADEV_CONSUMED;
}

// Takes the keys away and turns the fade round, but frees nothing: mnTakerFrame still needs the
// page and sprites while they fade out.
void leave(TakerMenuWork* w) {
    pauseMenuKeysRemove(w->handlers, 4, -1);
    w->fade.direction = MN_PAGE_FADE_OUT;
}

}  // namespace

// 33 layout entries, 34 items, one cursor and four marker layouts make the 72 of
// MN_TAKER_TABLE_ENTRIES. The ITEM entries run in the order of the MN_TAKER_ITEM_ constants: 11
// numbers from 0, 11 marks from 11, 6 captions from 22, 5 abilities from 28 and the foot text at
// 33. Change the two together.
const MatchMenuCmd mnTakerTable[MN_TAKER_TABLE_ENTRIES] = {
#define LAYOUT_ONLY(p) {kSeqPage, MN_PAGE_LAYOUT, p}
    LAYOUT_ONLY(51), LAYOUT_ONLY(52), LAYOUT_ONLY(53), LAYOUT_ONLY(54), LAYOUT_ONLY(55), LAYOUT_ONLY(56),
    LAYOUT_ONLY(57), LAYOUT_ONLY(58), LAYOUT_ONLY(59), LAYOUT_ONLY(60), LAYOUT_ONLY(61), LAYOUT_ONLY(62),
    LAYOUT_ONLY(63), LAYOUT_ONLY(64), LAYOUT_ONLY(65), LAYOUT_ONLY(66), LAYOUT_ONLY(67), LAYOUT_ONLY(68),
    LAYOUT_ONLY(69), LAYOUT_ONLY(70), LAYOUT_ONLY(71), LAYOUT_ONLY(72), LAYOUT_ONLY(73), LAYOUT_ONLY(74),
    LAYOUT_ONLY(75), LAYOUT_ONLY(76), LAYOUT_ONLY(77), LAYOUT_ONLY(78), LAYOUT_ONLY(79), LAYOUT_ONLY(80),
    LAYOUT_ONLY(81), LAYOUT_ONLY(82), LAYOUT_ONLY(83),
#undef LAYOUT_ONLY
#define ITEM(k, p) {kSeqPage, k, p}
    ITEM(0, 62), ITEM(0, 63), ITEM(0, 64), ITEM(0, 65), ITEM(0, 66), ITEM(0, 67), ITEM(0, 68), ITEM(0, 69),
    ITEM(0, 70), ITEM(0, 71), ITEM(0, 72),
    ITEM(10, 40), ITEM(10, 41), ITEM(10, 42), ITEM(10, 43), ITEM(10, 44), ITEM(10, 45), ITEM(10, 46),
    ITEM(10, 47), ITEM(10, 48), ITEM(10, 49), ITEM(10, 50),
    ITEM(7, 73), ITEM(7, 74), ITEM(7, 75), ITEM(7, 76), ITEM(7, 77), ITEM(7, 78),
    ITEM(0, 79), ITEM(0, 80), ITEM(0, 81), ITEM(0, 82), ITEM(0, 83),
    ITEM(7, 84),
#undef ITEM
    {kSeqPage, MN_PAGE_CURSOR, MN_PART_DEPTH_3250},
    {kSeqMarkers, MN_PAGE_OWN_LAYOUT, MN_PART_NO_PART}, {kSeqMarkers + 1, MN_PAGE_OWN_LAYOUT, MN_PART_NO_PART},
    {kSeqMarkers + 2, MN_PAGE_OWN_LAYOUT, MN_PART_NO_PART}, {kSeqMarkers + 3, MN_PAGE_OWN_LAYOUT, MN_PART_NO_PART},
};

int mnTakerMayKick(int side, int slot) {
    const SquadParamRecord* p = playerOf(side, slot);
    return p && p->usable && !p->unavailable ? 1 : 0;
}

// Passes only for the kicker's own team, in one of the four served situations, while the kick is
// still pending.
int mnTakerCanOpen(int side) {
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if (sit != MN_SIT_FREE_KICK && sit != MN_SIT_THROW_IN && sit != MN_SIT_CORNER && sit != MN_SIT_PENALTY)
        return 0;
    if (!setPiecePending(sit)) return 0;
    // Mode five's set pieces are its own: not served here until it is built.
    if (mtGameModeWord == kGameModeFive) return 0;
    return kicker().team == side ? 1 : 0;
}

int mnTakerAvailable() {
    const int side = hudPadSide(PauseFlags.pad);
    return side >= 0 && mnTakerCanOpen(side) ? 1 : 0;
}

// Only the lowest bit of the exclusive or counts: a side byte of 1 gives 1 with mtEndSwap 0, and 0
// with mtEndSwap 1.
int mnTakerAttackFlag() { return (kicker().side ^ mtEndSwap) & 1; }

// Looks for one item id and falls back to a second; the result is negative when neither is found.
int mnTakerFindItem() {
    const int i = mnPauseFindItem(0xc001c);
    return i >= 0 ? i : mnPauseFindItem(0xc0029);
}

// Records a taker, and for taker 0 also the team block entry that fits the situation. Works
// without an open menu too, taking the side from the pausing pad. Returns 0 and changes nothing
// when the taker, slot or player is refused.
int mnTakerSetSlot(int taker, int slot) {
    TakerMenuWork* w = mnTakerWork;
    const int side = w ? w->side : hudPadSide(PauseFlags.pad);
    if (taker < 0 || taker > 1 || slot < 0 || slot >= MN_TAKER_SLOTS || !mnTakerMayKick(side, slot)) return 0;
    mnTakerSlots[taker] = uint8_t(slot);
    // The second taker has no entry in the team block; his choice lives in mnTakerSlots alone.
    if (taker != 0 || side < 0) return 1;
    uint8_t* takers = mtTeamBlock[side].takers;
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if (sit == MN_SIT_THROW_IN) return 1;
    if (sit == MN_SIT_CORNER) {
        // The corner on the left or the right of the side's attack.
        const float z = mtBall->pos[2];
        const bool attackPlus = mnTakerAttackFlag() == 0;
        // Left and right depend on the direction of attack. A ball at z = -3000 is left when the
        // attack flag is 0 and right when it is 1; z of exactly 0 counts as right in both cases.
        const bool left = attackPlus ? z < 0 : z > 0;
        takers[left ? MN_TAKER_CORNER_A : MN_TAKER_CORNER_B] = uint8_t(slot);
        return 1;
    }
    if (sit == MN_SIT_PENALTY) {
        takers[MN_TAKER_PENALTY] = uint8_t(slot);
        return 1;
    }
    if (mtGameModeWord == kGameModeFive) return 1;
    const int32_t goalX = kicker().side == 0 ? MN_TAKER_GOAL_X : -MN_TAKER_GOAL_X;
    const int64_t dx = int64_t(int32_t(mtBall->pos[0])) - goalX, dz = int64_t(int32_t(mtBall->pos[2]));
    const int64_t d2 = dx * dx + dz * dz;  // 64 bits: a pitch length squared passes 31
    // The limits are squares of 8192 and 10240. With the goal point at 13465 and z = 0, a ball at
    // x = 5465 is 8000 away and sets the near taker; at x = 4465 it is 9000 away and sets the far
    // one. From 10240 on neither entry changes, yet the call still returns 1.
    if (d2 < MN_TAKER_NEAR_SQ) takers[MN_TAKER_NEAR_FREE] = uint8_t(slot);
    else if (d2 < MN_TAKER_FAR_SQ) takers[MN_TAKER_FAR_FREE] = uint8_t(slot);
    return 1;
}

// Sends the line-up on only after the slot was accepted; a refused slot returns 0 without sending.
int mnTakerSetSlotAndApply(int taker, int slot) {
    if (!mnTakerSetSlot(taker, slot)) return 0;
    const int side = mnTakerWork ? mnTakerWork->side : hudPadSide(PauseFlags.pad);
    return lineupSendToPeer(side);
}

int32_t mnTakerOpen(int pad, int, int, int32_t) {
    if ((online() && onlInputBlocked()) || !mnTakerAvailable()) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    if (!spectator()) SD_call(SND_DECIDE);
    mnPauseSetCursorMode(kMotionModeTaker);
    mnPadEvSuspendAll();
    auto* w = static_cast<TakerMenuWork*>(memCalloc(1, sizeof(TakerMenuWork)));
    if (!w) return PADEV_CONSUMED;
    mnTakerWork = w;
    // The zeroed block would read as handle 0, while -1 stands for no handler.
    for (int32_t& h : w->handlers) h = -1;
    w->group = mnSpriteGroupMake(SPR_MODE_TEXTURED, kGroupDepth);
    w->situation = mtGetSeqState(SEQ_1_SITUATION);
    w->firstRow = w->situation == MN_SIT_THROW_IN ? 1 : 0;
    mnPageBuild(&w->page, w->items, nullptr, pauseLayoutDef(), mnTakerTable, MN_TAKER_TABLE_ENTRIES);
    if (w->situation == MN_SIT_THROW_IN) {
        // No goalkeeper's row, no ability panel.
        for (int i : {MN_TAKER_ITEM_NUMBER, MN_TAKER_ITEM_MARK}) mnItemShow(&w->items[i], 0);
        sprGroupSetVisible(w->items[MN_TAKER_ITEM_MARK].part ? static_cast<SpriteGroup*>(w->items[MN_TAKER_ITEM_MARK].part->object) : nullptr, 0);
        for (int i = MN_TAKER_ITEM_CAPTION; i < MN_TAKER_ITEMS; i++) mnItemShow(&w->items[i], 0);
    }
    mnPageSetStep(mnPageLayout(&w->page, 0), w->firstRow);
    float r[4];
    if (mnPauseFrameStep(r, kPauseRowsLayout, w->firstRow + kRowsStepBase)) {
        const SprRect rect{r[0], r[1], r[2], r[3]};
        mnCmncsrSetRect(cursorOf(w), &rect);
    }
    // The cursor opens on the first taker (slot 0 when none), below a left-out
    // goalkeeper's row; the previous cursor stays on the taker itself, so that
    // a decide on another player makes him the taker even when the cursor
    // could not open on the one before.
    w->previous = int8_t(takerSlot(0));
    w->cursor = w->previous < w->firstRow ? w->firstRow : w->previous;
    // Has to be set before the row loop and place, which look up players by w->side.
    w->side = int8_t(hudPadSide(pad));
    Layout2D* page = mnPageLayout(&w->page, 0);
    for (int s = w->firstRow; s < MN_TAKER_SLOTS; s++) {
        const bool may = mnTakerMayKick(w->side, s);
        const uint8_t colour = may ? kPaletteMay : kPaletteMayNot;
        float pr[4] = {0, 0, 0, 0};
        sprLayoutGetPartRect(page, uint32_t(kPartPlayer + s), pr);
        const SprRect rect{pr[0], pr[1], pr[2], pr[3]};
        w->players[s] = mnSpriteMake(w->group, &rect, nullptr);
        // A player without a rendered name shows no box in its place.
        if (mpPlayerNameSprite(w->side, s, w->players[s]) <= 0) sprSetVisible(w->players[s], 0);
        mnSpriteClampWidth(w->players[s]);
        sprSetColour(w->players[s], mnPagePalette[colour]);
        const SquadParamRecord* p = playerOf(w->side, s);
        mnItemSetNumber(&w->items[MN_TAKER_ITEM_NUMBER + s], p ? p->rosterSlotByte + 1 : s + 1);
        mnItemSetColour(&w->items[MN_TAKER_ITEM_NUMBER + s], colour);
        float ir[4] = {0, 0, 0, 0};
        sprLayoutGetPartRect(page, uint32_t(kPartNumber + s), ir);
        const SprRect icon{ir[0], ir[1], ir[2], ir[3]};
        w->icons[s] = mnSpriteMake(w->group, &icon, nullptr);
        // Person 0 is left out and each side takes eleven in a row: side 0 has persons 1..11, side
        // 1 has 12..22. Side 1, slot 3 is therefore person 15.
        const PersonRecord& person = mtPersons[1 + (w->side & 1) * MN_TAKER_SLOTS + s];
        mnSpriteSetIconCell(w->icons[s], ir[0], ir[1], mnSlotKindIcon(person.formationPos));
        MatchMenuItem& mark = w->items[MN_TAKER_ITEM_MARK + s];
        if (mark.part && mark.part->object)
            mnSpriteSetMark(sprGroupGetSprite(static_cast<SpriteGroup*>(mark.part->object), 0),
                            mpPlayerCondition(w->side, s));
        w->items[MN_TAKER_ITEM_NUMBER + s].row = int16_t(s);
    }
    // A single taker needs no first press: he is already in previous, so the menu starts at step 1
    // and the first decide makes the change. Two takers reset this to step 0 further down.
    w->step = 1;
    w->choosing = 1;
    if (w->situation == MN_SIT_THROW_IN) {
        for (int m = 1; m <= 3; m++) sprLayoutSetVisible(mnPageLayout(&w->page, m), 0);
        w->twoTakers = 0;
    } else {
        w->twoTakers = mtTwoTakerFreeKick ? 1 : 0;
        if (!w->twoTakers) {
            for (int m = 2; m <= 4; m++) sprLayoutSetVisible(mnPageLayout(&w->page, m), 0);
        } else {
            sprLayoutSetVisible(mnPageLayout(&w->page, 1), 0);
            sprLayoutSetVisible(mnPageLayout(&w->page, 4), 0);
            w->step = 0;
            w->choosing = 0;
        }
    }
    place(w);
    w->task = pauseEvSetStart(mnTakerFrame, mnTakerExit, 0);
    w->fade = MnFadeState{0, MN_PAGE_FADE_IN};
    // Run once by hand so that the page and the name and icon sprites get the fade's opening alpha
    // before the task's own first call.
    mnTakerFrame(0);
    // Same order as the entries of w->handlers, which receive the four handles.
    const PadEvCallback routines[4] = {mnTakerDecide, mnTakerCancel, mnTakerUp, mnTakerDown};
    pauseMenuKeysSet(pad, w->handlers, routines, 4);
    return PADEV_CONSUMED;
}

int32_t mnTakerUp(int, int, int, int32_t) { return move(-1); }
int32_t mnTakerDown(int, int, int, int32_t) { return move(1); }

// Works in two presses. At step 0 it remembers the player under the cursor; at step 1 it exchanges
// him with the player now under it. A menu for one taker then closes, while one for two goes back
// to step 0 for another change.
int32_t mnTakerDecide(int, int, int, int32_t handle) {
    TakerMenuWork* w = mnTakerWork;
    if (!w) return PADEV_PASS;
    if (w->step == 0) {
        w->previous = w->cursor;
        // 2 only if the slot belongs to the second taker alone; when both takers share a slot, the
        // first wins.
        w->choosing = uint8_t(w->cursor == takerSlot(1) && w->cursor != takerSlot(0) ? 2 : 1);
        w->step = 1;
        SD_call(SND_DECIDE);
        return PADEV_CONSUMED;
    }
    // Exchanges the two players wherever either is a taker. With takers 9 and 7, previous 9 and
    // cursor 7, the first pass sets taker 0 to 7 and the second sets taker 1 to 9. With cursor 4
    // instead, only taker 0 changes. was is read afresh for each taker, so the first write does
    // not disturb the second test.
    for (int t = 0; t < (w->twoTakers ? 2 : 1); t++) {
        const int was = takerSlot(t);
        if (w->cursor == was) mnTakerSetSlotAndApply(t, w->previous);
        else if (w->previous == was) mnTakerSetSlotAndApply(t, w->cursor);
    }
    placeMarkers(w);
    if (!w->twoTakers) {
        // The return code already has this handler removed, so its handle is cleared first and
        // leave does not remove it a second time.
        for (int32_t& h : w->handlers)
            if (h == handle) h = -1;
        leave(w);
        SD_call(SND_DECIDE);
        return PADEV_REMOVE_STOP;
    }
    w->step = 0;
    w->choosing = 0;
    return PADEV_CONSUMED;
}

// Between the two presses of a two-taker menu this only drops the first pick; in the other cases
// it closes the menu without touching the takers.
int32_t mnTakerCancel(int, int, int, int32_t handle) {
    TakerMenuWork* w = mnTakerWork;
    if (!w) return PADEV_PASS;
    SD_call(SND_CANCEL);
    if (w->twoTakers && w->step == 1) {
        w->step = 0;
        w->choosing = 0;
        return PADEV_CONSUMED;
    }
    for (int32_t& h : w->handlers)
        if (h == handle) h = -1;
    leave(w);
    return PADEV_REMOVE_STOP;
}

// Advances the fade by one frame and passes its result on as the task's return value. Without a
// menu it returns 1.
int32_t mnTakerFrame(uint32_t) {
    TakerMenuWork* w = mnTakerWork;
    if (!w) return 1;
    uint8_t pulse[4];
    mnColorPulseBlue(pulse);
    if (w->background) sprSetColour(w->background, pulse);
    const int r = mnPageFadeStep(&w->page, &w->fade);
    if (w->background) sprSetAlpha(w->background, uint8_t(w->fade.alpha * kBackgroundPercent / 100));
    // These sprites were made in w->group, outside the page, so they need the alpha copied by
    // hand. The fade step above comes first, so they match the page in the same frame.
    for (int s = 0; s < MN_TAKER_SLOTS; s++) {
        sprSetAlpha(w->players[s], w->fade.alpha);
        sprSetAlpha(w->icons[s], w->fade.alpha);
    }
    // Holds a spectator's menu at 0, whatever the fade reports, until the pause is ready.
    if (spectator() && !mnPauseIsReady()) return 0;
    return r;
}

// Frees everything the menu owns. The page lies inside the block, so it is destroyed before
// memFree; the pointer is cleared before the other pad handlers resume. A second call finds null
// and does nothing.
void mnTakerClose() {
    TakerMenuWork* w = mnTakerWork;
    if (!w) return;
    pauseMenuKeysRemove(w->handlers, 4, -1);
    mnPageDestroy(&w->page);
    sprGroupDestroy(w->group);
    memFree(w);
    mnTakerWork = nullptr;
    mnPadEvResumeAll();
    if (online()) mnPauseStepOnline();
}

// Exit routine of the task begun in mnTakerOpen. It also puts back the cursor mode, which
// mnTakerClose on its own does not do.
int32_t mnTakerExit(uint32_t) {
    mnTakerClose();
    mnPauseSetCursorMode(0);
    return 1;
}
