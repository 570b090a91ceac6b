// Caption slots, their partner pairs and the per-event schedule. Starting one
// caption of a pair ends the other; a caption asked to show while shown
// starts again.
#include "matchui/presentation/captions.h"

#include "match/core/sidecfg.h"
#include "matchui/presentation/flow.h"
#include "matchui/modes/offlinematch.h"
#include "runtime/modestack.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "matchui/overlay/captionpack.h"
#include "matchui/overlay/hudstyle.h"
#include "runtime/memory.h"
#include "ui/drawpair.h"
#include "ui/sprite.h"
#include "ui/textpack.h"
#include "matchui/presentation/compcalls.h"

CaptionSlot mmCaptionSlots[CAPTION_SLOTS];
uint32_t CaptionRequestBits, CaptionMask, CaptionArg;

namespace {

// The shell's slots run the caption panel of the same number through the
// panel table (so a routine installed there is followed by both hosts);
// slot 12 repeats the match card's routines.
template <int N>
CaptionSlot panelSlot() {
    return CaptionSlot{
        [](uint32_t frames) {
            if (CaptionPanelTable[N].init) CaptionPanelTable[N].init(int32_t(frames));
        },
        [] { return CaptionPanelTable[N].update ? CaptionPanelTable[N].update() : 0; },
        [] {
            if (CaptionPanelTable[N].exit) CaptionPanelTable[N].exit();
        },
    };
}
struct SlotFill {
    SlotFill() { mmCaptionSlotsReset(); }
};
SlotFill gSlotFill;

}  // namespace

void mmCaptionSlotsReset() {
    mmCaptionSlots[0] = CaptionSlot{};
    mmCaptionSlots[1] = panelSlot<1>();
    mmCaptionSlots[2] = panelSlot<2>();
    mmCaptionSlots[3] = panelSlot<3>();
    mmCaptionSlots[4] = panelSlot<4>();
    mmCaptionSlots[5] = panelSlot<5>();
    mmCaptionSlots[6] = panelSlot<6>();
    mmCaptionSlots[7] = panelSlot<7>();
    mmCaptionSlots[8] = panelSlot<8>();
    mmCaptionSlots[9] = panelSlot<9>();
    mmCaptionSlots[10] = panelSlot<10>();
    mmCaptionSlots[11] = panelSlot<11>();
    mmCaptionSlots[12] = panelSlot<1>();
}

namespace {

constexpr uint32_t kNoCaptionsScript = 10;
constexpr TextId kGroupNameText = 0x00360053;
const char* const kBlank = " ";
constexpr int kLastScheduledEvent = 20;

int partnerOf(int n) {
    switch (n) {
    case 5: return 6;
    case 6: return 5;
    case 7: return 8;
    case 8: return 7;
    default: return -1;
    }
}
bool shown(int n) { return (CaptionMask >> n) & 1u; }
void endSlot(int n) {
    if (mmCaptionSlots[n].end) mmCaptionSlots[n].end();
    CaptionMask &= ~(1u << n);
}
int divisor() { return (MatchFlow.flags & FLOW_HALF_RATE) ? 2 : 1; }
// The start's argument divides the rate first, the frame test the product.
uint32_t startFrames() { return uint32_t(MatchFrameRate) / uint32_t(divisor()) * MatchFlow.captionSeconds; }
uint32_t captionFrames() { return uint32_t(MatchFrameRate) * MatchFlow.captionSeconds / uint32_t(divisor()); }
void show(int n, int on) { mmCaptionRequest(n, on); }

constexpr int kGroupTableCaption = 9, kStandingsCaption = 10;
constexpr int16_t kKindNoTables = 0;     ///< caption kind of a match outside any competition
constexpr int16_t kKindGroupsOnly = 6;   ///< caption kind of the group tournaments: no standings
constexpr uint32_t kNoTeam = 65535;

// The stadium view's captions in turn: the card, the conditions, then the
// round's table. Without a table the conditions stay to the view's end.
enum : uint8_t { TURN_NONE, TURN_CONDITIONS, TURN_TABLE, TURN_DONE };
uint8_t gTurn;
int gTurnTable;  ///< the table caption of the turn, read while the turn is on

void stadiumViewStart(int on) {
    if (on) {
        gTurnTable = mmCaptionTablePanel();
        gTurn = gTurnTable ? TURN_CONDITIONS : TURN_NONE;
        return;
    }
    show(kGroupTableCaption, 0);
    show(kStandingsCaption, 0);
    gTurn = TURN_NONE;
}

// Called while nothing is shown in the stadium view.
void stadiumViewNext() {
    switch (gTurn) {
    case TURN_NONE: show(2, 1); break;
    case TURN_CONDITIONS:
        // The conditions for the event's caption time, to leave the rest to the table.
        mmCaptionSetArg(startFrames());
        show(2, 1);
        gTurn = TURN_TABLE;
        break;
    case TURN_TABLE: {
        // The table's pages share what is left of the view.
        const int left = mmFlowPhaseFramesLeft();
        mmCaptionSetArg(uint32_t(left > 1 ? left : 1));
        show(gTurnTable, 1);
        gTurn = TURN_DONE;
        break;
    }
    default: break;
    }
}

}  // namespace

void mmCaptionSetSlot(int n, const CaptionSlot& slot) {
    if (n < 1 || n >= CAPTION_SLOTS) return;
    mmCaptionSlots[n] = slot;
}

void mmCaptionRequest(int n, int on) {
    if (n < 0 || n >= CAPTION_SLOTS) return;
    // The mask bit against the flag itself: a shown caption 1..12 asked to
    // show again passes (and starts again); one asked to hide while hidden does not.
    if ((CaptionMask & (1u << n)) == uint32_t(on != 0)) return;
    if (on) {
        const int p = partnerOf(n);
        if (p >= 0 && shown(p)) endSlot(p);
        if (n != 0 && mmCaptionSlots[n].start) {
            mmCaptionSlots[n].start(CaptionArg);
            CaptionMask |= 1u << n;
        }
    } else if (shown(n)) {
        endSlot(n);
    }
    CaptionArg = 0;
}

void mmCaptionSetArg(uint32_t value) { CaptionArg = value; }
int mmCaptionAnyShown() { return CaptionMask != 0 ? 1 : 0; }

void mmCaptionRunner() {
    for (int n = 1; n < CAPTION_SLOTS; n++) {
        if (!shown(n) || !mmCaptionSlots[n].update) continue;
        if (mmCaptionSlots[n].update() == 1 && shown(n)) endSlot(n);
    }
}

void mmCaptionEndAll() {
    for (int n = 0; n < CAPTION_SLOTS; n++)
        if (shown(n)) endSlot(n);
}

int mmCaptionTakeCloseAny() {
    if (!(CaptionRequestBits & 3u)) return 0;
    CaptionRequestBits &= ~2u;
    return 1;
}
int mmCaptionTakeClose0() {
    if (!(CaptionRequestBits & 1u)) return 0;
    CaptionRequestBits &= ~1u;
    return 1;
}

void mmCaptionScheduleStart(int on) {
    if (sysModeGet(0) != SYS_MODE_9_MATCH_SHELL) return;
    const uint32_t full = startFrames();
    mmCaptionSetArg(full);
    const uint32_t script = MatchFlow.scriptUsed;
    const int id = mmFlowCurrentEvent();
    if (id < 1 || id > kLastScheduledEvent || script >= kNoCaptionsScript) return;
    const bool s4 = script == 4, s9 = script == 9;
    const bool shortTable = (MatchFlow.flags & FLOW_SHORT) != 0;
    switch (id) {
    case 1: show(3, on); break;
    case 2:
        if (s4) mmCaptionSetArg(full);
        show(5, on);
        if (!s4 && !on) show(6, 0);
        break;
    case 3:
        if (s9) {
            show(1, on);
        } else {
            mmCaptionSetArg(full / 2);
            show(1, on);
            if (!on) show(2, 0);
        }
        stadiumViewStart(on);
        break;
    case 4:
    case 5:
        if (!s9) break;
        if (!shortTable) {
            show(2, on);
        } else {
            mmCaptionSetArg(full / 2);
            show(3, on);
        }
        break;
    case 6: case 7: case 8: case 9:
        if (s9) break;
        if (mtCfgGetTieRule() == 1) {
            show(11, on);
        } else if (shortTable) {
            if (script >= 5 && script <= 8) mmCaptionSetArg(full / 2);
            show(3, on);
        }
        break;
    case 15: case 17: show(5, on); break;
    case 16: case 18: show(6, on); break;
    case 20: show(4, on); break;
    default: break;
    }
}

void mmCaptionScheduleFrame() {
    if (sysModeGet(0) != SYS_MODE_9_MATCH_SHELL) return;
    const uint32_t script = MatchFlow.scriptUsed;
    if (script >= kNoCaptionsScript) return;
    const int id = mmFlowCurrentEvent();
    if (id == 2 && script != 4) {
        const uint32_t frames = captionFrames();
        if (MatchFlow.phaseFrame == (frames + 6) / 2) {
            show(5, 0);
            mmCaptionSetArg(frames);
            show(6, 1);
        }
    }
    if (id == 3 && !mmCaptionAnyShown()) stadiumViewNext();
}

int mmCaptionTablePanel() {
    const int16_t kind = hudStyleCaptionKind();
    const int round = cmpGetCurrentRound();
    if (kind == kKindNoTables) return 0;
    if (cmpGroupMemberTeamId(0, round) != kNoTeam) return kGroupTableCaption;
    if (kind != kKindGroupsOnly && cmpGetRoundTeamCount(round) > 0) return kStandingsCaption;
    return 0;
}

void mmCaptionReset() {
    for (CaptionSlot& s : mmCaptionSlots) s = CaptionSlot{};
    CaptionRequestBits = CaptionMask = CaptionArg = 0;
    gTurn = TURN_NONE;
}

// ---- the caption layer ----

MnDrawModePair* CaptionLayer;
uint8_t mmCaptionState;

namespace {
constexpr float kCaptionDepth = 65536.0f;
constexpr int kCaptionDrawLayer = 3;
}  // namespace

void mmCaptionLayerCreate() {
    CaptionRequestBits = CaptionMask = CaptionArg = 0;
    gTurn = TURN_NONE;
    CaptionLayer = nullptr;
    CaptionLayer = mnDrawModePairCreate(kCaptionDepth, 0.0f);
    if (CaptionLayer) mnDrawModePairSetDrawLayer(CaptionLayer, kCaptionDrawLayer);
}

void mmCaptionTeardown() {
    mmCaptionEndAll();
    if (CaptionLayer) mnDrawModePairFree(CaptionLayer);
    CaptionLayer = nullptr;
    capLoaderLetGo(CAP_HOLD_SHELL);
    memCloseStaticHeap15();
}

// ---- routines for the captions ----

void mmCaptionSetCornerColours(Sprite2D* sprite, int which, const uint8_t (*colours)[4]) {
    // Two corner orders into the caller's colour list: all four alike, or the top pair and the bottom pair.
    static constexpr uint8_t kCornerIndex[2][4] = {{0, 0, 0, 0}, {0, 0, 1, 1}};
    if (!sprite || !colours) return;
    const uint8_t* idx = kCornerIndex[which ? 1 : 0];
    for (int c = 0; c < 4; c++) sprSetCornerColour(sprite, c, colours[idx[c]]);
}

size_t mmFormatGroupName(char* out, size_t outSize) {
    const int group = cmpGetCurrentRound();
    const char name[2] = {char((cmpGetRuleBit26() ? 'A' : '1') + group), 0};
    const char* strs[1] = {name};
    const char* format = sprTextGet(kGroupNameText);
    return sprTextFormat(out, outSize, format ? format : "", nullptr, 0, strs, 1);
}

const char* mmRoundText(int index) {
    static constexpr TextId kRoundTexts[7] = {0x190024, 0x190043, 0x19001B, 0x19001C, 0x19001E, 0x190021, 0x190042};
    if (index < 0 || index >= 7) return kBlank;
    const char* t = sprTextGet(kRoundTexts[index]);
    return t ? t : kBlank;
}

namespace {
char gRoundText[64];
const char* formatRound(int index, int value) {
    const int32_t ints[1] = {value};
    sprTextFormat(gRoundText, sizeof gRoundText, mmRoundText(index), ints, 1, nullptr, 0);
    return gRoundText;
}
// The rounds a knock-out of n teams takes: the smallest R >= 1 with 2^R >= n.
int roundsFor(int teams) {
    int r = 1;
    while (r < 30 && (1 << r) < teams) r++;
    return r;
}
}  // namespace

const char* mmRoundNameText() {
    const int type = cmpGetCompType();
    if (type == 42 || type == 43 || type == 46) return kBlank;
    switch (cmpGetStageKind()) {
    case 0:
        if (type == 6) return kBlank;
        if (cmpIsCareerMode() && cmpGetCareerStageKind() == 2) return kBlank;
        if (cmpGetRoundStage() == 1) return mmRoundText(0);
        return formatRound(1, cmpGetCurrentRoundMatchday() + 1);
    case 1: {
        if (cmpIsReplayRound()) return mmRoundText(5);
        const int r = cmpGetKnockoutRound();
        const int left = roundsFor(cmpCupCurrentStageTeams()) - r;
        const bool named = cmpKnockoutNamesRounds() || r > 1;
        if (left == 0) return mmRoundText(2);
        if (left == 1 && named) return mmRoundText(3);
        if (left == 2 && named) return mmRoundText(4);
        return formatRound(6, r);
    }
    default:
        return kBlank;
    }
}

int mmRosterSlotAvailable(int side, int position) {
    if (position < 0 || position >= 32) return 0;
    const SquadParamRecord* s = mtSquadRecord(uint32_t(side & 1), mtTeamBlock[side & 1].roster[position]);
    return s && s->usable && s->benchLocked != 1 ? 1 : 0;
}

int mmRosterCountAvailable(int side) {
    const int n = mtCfgGetByte3();
    int count = 0;
    for (int i = 0; i < n && i < 32; i++) count += mmRosterSlotAvailable(side, i);
    return count;
}

void mmFlowClearPersonArrays() {
    for (int i = 0; i < 22; i++) {
        MatchFlow.perPersonA[i] = MatchFlow.perPersonB[i] = 0;
        MatchFlow.perPersonC[i] = MatchFlow.perPersonD[i] = 0;
    }
}
