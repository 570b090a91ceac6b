// The full-time report, the post-match summary and the sign-off: the steps
// of node 0x80000027, one after the other.
#include <cstdlib>
#include <initializer_list>

#include "commentary/asks.h"
#include "commentary/context.h"
#include "commentary/goalcall.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/period.h"
#include "commentary/phrasegroup.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/match.h"
#include "match/core/sidecfg.h"

// Speaks the end of the match as a chain of node steps: each speaking step fills a set of
// condition bits from the match state, requests one speech group with it and names the next step.
// cmtFullTimeReport runs first, because it picks the reported side and stores it with the outcome
// class and the aggregate standing in the node's locals, which the bit builders read back through
// readReport. The later steps return 0 while speech is still going on, so they are tried again
// without moving on. A loading screen ends the sign-off part early.
uint8_t cmtFtSceneFlag;
// Written by cmtFtBitsResult and read by cmtFtScorelineOk, so the result bits have to be built
// before a bit that depends on the scoreline check.
uint32_t cmtFtDecisiveExtraTime;

namespace {
enum : int { kLinkGoal = 1, kLinkContext = 2, kLinkStanding = 3 };
enum : int { kLocalSide = 0, kLocalClass = 1, kLocalAgg = 2 };
constexpr int32_t kSpeechCut = 480000;
constexpr uint32_t kNoMinute = 255;
constexpr int kWholeMatch = 10;
constexpr int32_t kSignOffDelay = 4;
constexpr uint32_t kGameModeShootout = 7;
// Competition ids whose first result target is their own kind of win.
constexpr uint32_t kCupFinals[] = {15, 18, 20, 22, 24, 26};
// Runs parallel to kCupFinals: competition 15 sets bit 36 and competition 26 sets bit 41. Both
// tables must keep the same length and order.
constexpr uint32_t kFinalBits[] = {36, 37, 38, 39, 40, 41};
// The position in the table gives the bit, so the unsorted order matters: id 19 is at index 3 and
// sets bit 56.
constexpr uint32_t kCupKindIds[] = {17, 21, 27, 19, 25, 23};  // bits 53..58

// The node's links are untyped, so these casts hold only if the node was created with the record,
// context and standing in slots 1, 2 and 3.
const CmtMatchContext* contextOf(const CmtNode* n) { return static_cast<const CmtMatchContext*>(n->args[kLinkContext]); }
const CmtStanding* standingOf(const CmtNode* n) { return static_cast<const CmtStanding*>(n->args[kLinkStanding]); }
const CmtGoalRecord* goalOf(const CmtNode* n) { return static_cast<const CmtGoalRecord*>(n->args[kLinkGoal]); }
void put(CmtVariantSet* set, uint32_t bit, bool on) { cmtVarPut(set, bit, on ? 1 : 0); }
bool isOneOf(uint32_t v, std::initializer_list<uint32_t> set) {
    for (uint32_t x : set)
        if (x == v) return true;
    return false;
}
template <size_t N>
bool inTable(uint32_t v, const uint32_t (&t)[N]) {
    for (uint32_t x : t)
        if (x == v) return true;
    return false;
}

// The report's inputs, read once per builder.
struct Report {
    const CmtMatchContext* c;
    const CmtStanding* st;
    const CmtGoalRecord* g;
    // The reported side, the other side, and the outcome class from cmtFtOutcomeClass.
    int y, o, cls;
    // A is the aggregate standing stored when the report began, while Cy is the standing read at
    // the moment the builder runs. The builders split both around 13: above, equal and below.
    uint32_t A, Cy, k, cid, stage, stat;
    // g0 and g1 are goals by side index; gy and go are the same goals seen from the reported side.
    // n is their total, and S0 and S1 are the shoot-out scores.
    int32_t g0, g1, gy, go, n, S0, S1;
    // Both use 1 for the reported side having more, 2 for fewer and 3 for equal. L compares goals,
    // L1 compares the side bonus.
    int L, L1;
    bool GG, F;
    int W;
};
// Takes side, class and A from the node's locals and reads the rest afresh, so two builders agree
// only while the match state stands still. A null context or standing gives neutral values here,
// but the record pointers stay null and a builder must test them before use.
Report readReport(const CmtNode* node) {
    Report r{};
    r.c = contextOf(node);
    r.st = standingOf(node);
    r.g = goalOf(node);
    // The mask keeps the side usable as an array index, and the XOR below then gives the other
    // one.
    r.y = int(cmtNodeGetLocal(node, kLocalSide)) & 1;
    r.o = r.y ^ 1;
    r.cls = int(cmtNodeGetLocal(node, kLocalClass));
    r.A = cmtNodeGetLocal(node, kLocalAgg);
    r.Cy = r.st ? cmtStandingGet(r.st, r.y) : CMT_STAND_LEVEL;
    r.k = r.c ? r.c->kind : 0;
    r.cid = r.c ? r.c->compId : CMT_CTX_NO_COMPETITION;
    r.stage = r.c ? r.c->stage : 0;
    r.stat = r.c ? r.c->sideStatus[r.y] : 0;
    r.g0 = cmtMvScoreOf(0), r.g1 = cmtMvScoreOf(1);
    r.gy = cmtMvScoreOf(r.y), r.go = cmtMvScoreOf(r.o), r.n = r.g0 + r.g1;
    r.S0 = cmtMvShootoutScore(0), r.S1 = cmtMvShootoutScore(1);
    r.L = r.gy > r.go ? 1 : r.gy < r.go ? 2 : 3;
    const int32_t cy = cmtMvSideBonus(r.y), co = cmtMvSideBonus(r.o);
    r.L1 = cy > co ? 1 : cy < co ? 2 : 3;
    r.GG = cmtMvGoldenGoal() != 0;
    r.F = cmtMvForcedResult() != 0;
    r.W = cmtMvForfeitSide();
    return r;
}
// Gives 255 for a missing record or a side outside 0 and 1, so callers can pass the 0xFF that
// stands for no scoring side.
uint32_t lastGoalMinute(const CmtGoalRecord* g, int side) {
    return g && side >= 0 && side < 2 ? g->minutes[side][0] : kNoMinute;
}
int32_t st(int side, int period) { return recCountTeamEvents(side & 1, 0, period); }
}  // namespace

// The first matching rule wins, so the order is part of the result. Kinds 1 to 3 give 6 whatever
// the score, and stage 5 of kinds 11 and 12 gives 1 before any side condition is tested.
int cmtFtOutcomeClass(const CmtMatchContext* c, int side, const int32_t goals[2]) {
    const uint32_t k = c ? c->kind : 0;
    if (k == 1 || k == 2 || k == 3) return 6;
    if (c && c->stage == 5 && (k == 11 || k == 12)) return 1;
    // The scores are turned round to the tested side: with goals {2, 1} and side 1, own is 1 and
    // other is 2.
    const int16_t own = int16_t(goals[side & 1]), other = int16_t(goals[(side & 1) ^ 1]);
    // This condition is tested before condition 0. It gives class 1 just for the competitions in
    // kCupFinals, and 2 for others or with no context.
    if (mtCfgTestSideCondA(side & 1, 4, own, other)) return c && inTable(c->compId, kCupFinals) ? 1 : 2;
    if (mtCfgTestSideCondA(side & 1, 0, own, other)) return 1;
    if (mtCfgTestSideCondA(side & 1, 5, own, other)) return 3;
    if (mtCfgTestSideCondA(side & 1, 6, own, other)) return 5;
    return 6;
}

// Each side must have at most 10 goals: 10-10 passes, 11-0 does not. It has no node to read, so it
// takes the kind from the shared context.
int cmtFtScorelineOk() {
    return CmtWork.context.kind != 9 && cmtMvScoreOf(0) < 11 && cmtMvScoreOf(1) < 11 && !cmtMvGoldenGoal() &&
                   !cmtMvForcedResult() && cmtFtDecisiveExtraTime == 0
               ? 1
               : 0;
}

void cmtFtBitsResult(const CmtNode* node, CmtVariantSet* set) {
    const Report r = readReport(node);
    const uint32_t R5 = r.c ? r.c->extraRule : 0;
    // Needs extra rule 2, an ended period of 2 or later, and a standing outside 11 to 15: 16 and
    // 10 count, 15 and 11 do not. It is worked out anew for each report, so no value is left from
    // an earlier match.
    cmtFtDecisiveExtraTime = R5 == 2 && cmtEndedPeriod >= 2 && (r.A > 15 || r.A < 11) ? 1 : 0;
    const bool det = cmtFtDecisiveExtraTime != 0;
    for (uint32_t b : {1u, 4u, 5u, 7u, 18u, 26u, 27u, 30u}) put(set, b, true);
    put(set, 2, r.cls == 1);
    put(set, 3, r.F);
    // Bits 8 and 9 are opposites. If the forfeit side is neither 0 nor 1, bit 8 is the one set.
    put(set, 8, r.y != r.W);
    put(set, 9, r.y == r.W);
    put(set, 10, r.S0 || r.S1);
    put(set, 11, r.GG || det);
    const uint32_t phrase = r.c ? r.c->stagePhrase : 0;
    put(set, 12, phrase == 5);
    put(set, 15, phrase == 4);
    // A standing of exactly 13 sets neither this group nor the next one.
    for (uint32_t b : {13u, 16u, 20u, 23u, 28u}) put(set, b, r.A > 13);
    for (uint32_t b : {14u, 17u, 21u, 24u, 29u}) put(set, b, r.A < 13);
    // A golden goal sets exactly one of bits 19 and 25, depending on whether it was an own goal.
    put(set, 19, r.GG && !cmtMvOwnGoal());
    put(set, 25, r.GG && cmtMvOwnGoal());
    put(set, 22, det);
}

// Fills the upper bits of the same set as cmtFtBitsCompetition, which calls it last.
void cmtFtBitsStage(const CmtNode* node, CmtVariantSet* set) {
    const Report r = readReport(node);
    const bool ready = cmtMvReadyByte() != 0;
    put(set, 108, r.A < 13);
    put(set, 109, r.stat == 12 && r.k == 6);
    put(set, 110, r.k == 10);
    put(set, 111, r.y == 0);
    put(set, 112, r.y == 1);
    put(set, 113, r.k == 11 || r.k == 12);
    // Stages 1 to 4 land on bits 114 to 117; stage 8 is handled apart as bit 120.
    for (uint32_t s = 1; s <= 4; s++) put(set, 113 + s, r.stage == s);
    put(set, 118, true);
    put(set, 119, isOneOf(r.cid, {45, 10, 9}));
    put(set, 120, r.stage == 8);
    put(set, 121, r.k == 7 && r.stat == 12);
    put(set, 122, r.k == 7 && r.cls == 4);
    put(set, 123, r.cls == 3);
    put(set, 124, r.cls == 4);
    put(set, 125, r.k == 11 && r.L != 2 && !ready);
    // Bits 126 to 131 pair the bonus comparison with the goals comparison. With equal bonus and a
    // 1-2 score against the reported side, L1 is 3 and L is 2, so bit 130 is set.
    put(set, 126, r.L1 == 1 && r.L == 2);
    put(set, 127, r.L1 == 2 && r.L == 1);
    put(set, 128, r.L1 == 2 && r.L == 2);
    put(set, 129, r.L1 == 2 && r.L == 3);
    put(set, 130, r.L1 == 3 && r.L == 2);
    put(set, 131, r.L1 == 3 && r.L == 3);
    put(set, 132, r.k == 6);
    // The comeback must belong to the other side. CMT_STAND_NONE is ruled out first, because it
    // would also differ from y.
    put(set, 133, r.st && r.st->aggregateComeback != CMT_STAND_NONE && r.st->aggregateComeback != r.y);
    put(set, 134, r.n == 1);
    put(set, 135, r.A == 10);
    put(set, 136, r.A < 9);
    put(set, 137, r.A == 8);
    put(set, 139, r.S0 + r.S1 != 0);
    put(set, 140, mtGameModeWord != kGameModeShootout);
    put(set, 141, mtGameModeWord == kGameModeShootout);
}

void cmtFtBitsCompetition(const CmtNode* node, CmtVariantSet* set) {
    const Report r = readReport(node);
    const bool ready = cmtMvReadyByte() != 0;
    for (uint32_t b : {0u, 61u, 65u, 72u, 98u, 107u, 142u}) put(set, b, true);
    put(set, 143, cmtMvIsMode14() && r.A >= 14 && r.cid != 46);
    // Uses the decisive extra-time flag, so cmtFtBitsResult must have run for this report already.
    put(set, 32, cmtFtScorelineOk());
    put(set, 33, r.cls == 1);
    for (uint32_t b : {34u, 63u, 99u}) put(set, b, r.k == 6);
    put(set, 35, r.A > 13);
    put(set, 73, r.A > 13);
    for (size_t i = 0; i < 6; i++) put(set, kFinalBits[i], r.cid == kCupFinals[i]);
    put(set, 42, r.cid == 11 || r.cid == 13);
    put(set, 43, r.A < 13);
    put(set, 44, r.A == 13);
    put(set, 62, r.A == 13);
    put(set, 45, isOneOf(r.k, {11, 12, 14}));
    put(set, 46, r.cid == 9);
    put(set, 47, r.cid == 4);
    put(set, 48, r.cid == 3);
    put(set, 49, r.cid == 2);
    // Competition 5 sets both bits 50 and 51, 6 sets 50 and 52, and 8 sets 51 alone.
    put(set, 50, r.cid == 5 || r.cid == 6);
    put(set, 51, r.cid == 8 || r.cid == 5);
    put(set, 52, r.cid == 6);
    for (size_t i = 0; i < 6; i++) put(set, uint32_t(53 + i), r.cid == kCupKindIds[i]);
    put(set, 59, r.cid == 46);
    put(set, 60, r.cid == 12 || r.cid == 14);
    put(set, 64, r.stat == 12);
    // A draw with at least three goals each: 3-3 sets it, 2-2 does not.
    put(set, 66, r.k == 7 && r.stat == 12);
    put(set, 84, r.k == 7 && r.stat == 12);
    put(set, 67, r.k == 10);
    put(set, 75, r.k == 10);
    put(set, 68, r.y == 0);
    put(set, 76, r.y == 0);
    put(set, 69, r.y == 1);
    put(set, 77, r.y == 1);
    put(set, 70, r.g0 == r.g1 && r.g0 > 2);
    put(set, 71, r.n == 0);
    put(set, 74, r.stat == 12 && r.k == 6);
    put(set, 78, r.k == 11 || r.k == 12);
    // The stages are not consecutive, so the table maps them to consecutive bits: stage 4 gives
    // bit 82 and stage 8 gives bit 83.
    const uint32_t stages[] = {1, 2, 3, 4, 8};
    for (uint32_t i = 0; i < 5; i++) put(set, 79 + i, r.stage == stages[i]);
    put(set, 85, r.cls == 2);
    put(set, 89, r.cls == 3);
    put(set, 90, r.cls == 4);
    put(set, 86, r.cid == 0 || r.cid == 41);
    put(set, 87, r.cid == 10);
    put(set, 88, r.cid == 7);
    put(set, 91, r.k == 11 && r.L != 1 && !ready);
    put(set, 92, r.L1 == 1 && r.L == 1);
    put(set, 93, r.L1 == 1 && r.L == 2);
    put(set, 94, r.L1 == 1 && r.L == 3);
    put(set, 95, r.L1 == 2 && r.L == 1);
    put(set, 96, r.L1 == 3 && r.L == 1);
    put(set, 97, r.L1 == 3 && r.L == 3);
    put(set, 100, r.st && r.st->aggregateComeback == r.y);
    put(set, 101, r.n == 1);
    put(set, 102, r.A == 16);
    put(set, 103, r.A > 17);
    put(set, 104, r.S0 + r.S1 != 0);
    put(set, 105, mtGameModeWord != kGameModeShootout);
    put(set, 106, mtGameModeWord == kGameModeShootout);
    cmtFtBitsStage(node, set);
}

// Fixes what the whole chain talks about, then requests the first group. It does not wait for
// silence as the later steps do; it deals with running speech itself at the start.
uint32_t cmtFullTimeReport(CmtNode* node) {
    cmtSaySilence(cmtSpeechEndsWithin(kSpeechCut));
    int y = 0;
    cmtPickSide(&y, 0);
    y &= 1;
    const int32_t goals[2] = {cmtMvScoreOf(0), cmtMvScoreOf(1)};
    const CmtStanding* st = standingOf(node);
    const int cls = cmtFtOutcomeClass(contextOf(node), y, goals);
    // These three locals must be stored before the bit builders run, since readReport takes the
    // side, class and standing from them.
    cmtNodeSetLocal(node, kLocalSide, uint32_t(y));
    cmtNodeSetLocal(node, kLocalClass, uint32_t(cls));
    cmtNodeSetLocal(node, kLocalAgg, st ? cmtStandingGetAgg(st, y) : CMT_STAND_LEVEL);
    cmtBank.subjectSide2 = y;  // the report side
    // A won final with a winner's scene is commented through that scene.
    if (cls == 1 && cmtAsk(CMT_ASK_WINNER_SCENE)) {
        // While this flag is set, cmtSignOffWait does not go on, which leaves room for the scene's
        // own commentary.
        cmtFtSceneFlag = 1;
        // The slots after the two given links are null through aggregate initialisation.
        void* const sceneLinks[CMT_NODE_ARGS] = {&CmtWork.scene, &CmtWork.context};
        cmtCreateSceneWatcher(sceneLinks);
    } else if (cls != 1) {
        cmtFtSceneFlag = 0;
    }
    // Rounds up to whole 32-bit words: 144 bits need 5 words, 145 need 6. The buffer lives in this
    // stack frame.
    uint32_t words[(CMT_BITS_FULL_TIME + 31) / 32];
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_FULL_TIME, words);
    cmtVarSetSide(&set, y, cmtMvFavourMode());
    cmtFtBitsResult(node, &set);
    // Must follow cmtFtBitsResult, which refreshes the extra-time flag. Bit 31 also needs the
    // ready byte clear, while bit 32 takes the scoreline check alone.
    put(&set, 31, cmtFtScorelineOk() && !cmtMvReadyByte());
    cmtFtBitsCompetition(node, &set);
    cmtRequestGroup(CMT_GROUP_FULL_TIME, &set);
    cmtNodeSetNext(node, cmtPostMatchSummary);
    return 1;
}

void cmtPmBitsOwn(const CmtNode* node, CmtVariantSet* set) {
    const Report r = readReport(node);
    // Without a goal record the side is 0xFF, which lastGoalMinute turns into 255, so the minute
    // tests below fail.
    const int gs = r.g ? r.g->side : 0xFF;
    const uint32_t mG = lastGoalMinute(r.g, gs);
    const uint32_t mOther = (gs == 0 || gs == 1) ? lastGoalMinute(r.g, gs ^ 1) : kNoMinute;
    put(set, 0, cmtEndedPeriod == 1);
    put(set, 1, (r.A == 15 || r.A == 16) && gs == r.y && mG == 90);
    // Here the reported side is not the last scorer but has its own latest goal at minute 90: with
    // side 0 scoring last and y at 1, it is side 1's minute that counts.
    put(set, 2, (r.A == 10 || r.A == 11) && (gs == 0 || gs == 1) && mOther == 90 && r.y == (gs ^ 1));
    put(set, 3, r.A == 13 && gs == r.y && mG == 90);
    put(set, 4, mG != kNoMinute && mG < 45 && r.A == 16);
}

// Sets bits for the reported side's league place. It leaves early, with none of its bits set,
// unless this is a league match with a usable leg number and a complete round.
void cmtPmBitsTable(const CmtNode* node, CmtVariantSet* set) {
    const Report r = readReport(node);
    if (r.k != CMT_CTX_LEAGUE || !r.c || r.c->leg == 0 || r.c->leg == 255 || !r.c->roundComplete) return;
    const CmtTableRow* row = cmtContextFindRow(const_cast<CmtMatchContext*>(r.c), cmtMvTeamId(r.y));
    // The place is mentioned only when the row's ties value is exactly 1 and its gap is at most
    // 15.
    if (!row || row->ties != 1 || row->gap > 15) return;
    const CmtTableRow& before = r.c->sideRows[r.y];
    // A smaller position is better, so going from 5 to 3 counts as up.
    const bool up = before.position > row->position;
    // The gap must be unchanged too. Keeping the position with a different gap is neither up nor
    // same.
    const bool same = before.position == row->position && before.gap == row->gap;
    cmtBank.pickedSlot = uint8_t(row->position);
    put(set, 5, r.cls != 1);
    put(set, 254, r.cls != 1);
    put(set, 6, row->gap != 0);
    // Each listed position owns three bits: named, moved up, unchanged. Position 15 has index 5
    // and uses bits 22 to 24; positions such as 6 or 14 are not listed and set none.
    static const uint16_t kPositions[] = {1, 2, 3, 4, 5, 15, 16, 17, 18, 19, 20};
    for (uint32_t i = 0; i < 11; i++) {
        if (row->position != kPositions[i]) continue;
        put(set, 7 + 3 * i, true);
        put(set, 8 + 3 * i, up);
        put(set, 9 + 3 * i, same);
    }
    put(set, 40, row->bonus != 0);
}

void cmtPmBitsCupKind7(const CmtNode* node, CmtVariantSet* set) {
    const Report r = readReport(node);
    if (r.k != 7) return;
    // Adds three for a standing above level, one for level and nothing below it to the side's
    // stored byte. A byte of 3 with A at 16 gives 6, and so does a byte of 5 with A at 13.
    const uint32_t q = mtCfgGetSideByteA(r.y) + (r.A >= 14 ? 3 : r.A == 13 ? 1 : 0);
    const uint32_t leg = r.c ? r.c->leg : 0;
    put(set, 44, r.A > 13);
    put(set, 45, leg == 1);
    put(set, 58, leg == 1);
    put(set, 49, leg == 2);
    put(set, 59, leg == 2);
    for (uint32_t b : {46u, 51u, 53u}) put(set, b, q == 6);
    put(set, 47, q == 3);
    put(set, 54, q == 3);
    put(set, 48, q == 4);
    put(set, 55, q == 4);
    put(set, 50, q == 9);
    put(set, 52, q == 7);
    put(set, 56, q == 7);
    put(set, 57, q == 5);
}

void cmtPmBitsLeagueRun(const CmtNode* node, CmtVariantSet* set) {
    const Report r = readReport(node);
    if (r.k != CMT_CTX_LEAGUE || !r.c) return;
    const uint32_t D = r.c->drawInRun[r.y], W2 = r.c->winsAfterDraw[r.y], W1 = r.c->straightWins[r.y];
    put(set, 60, r.A > 13);
    put(set, 61, D != 0);
    // The straight-win bits 62 to 64 need W2 to be zero, so they cannot be set together with the
    // bits for wins after a draw.
    for (uint32_t w = 1; w <= 3; w++) put(set, 61 + w, W1 == w && W2 == 0);
    // Run lengths 1 to 4 have their own bits, 65 to 68. Lengths 5 to 13 share bit 69 and longer
    // ones bit 70.
    for (uint32_t w = 1; w <= 4; w++) put(set, 64 + w, W2 == w);
    put(set, 69, W2 >= 5 && W2 <= 13);
    put(set, 70, W2 > 13);
}

// In the shoot-out game mode it returns before touching the set, so not even the unconditional
// bits 71 and 255 are put.
void cmtPmBitsResult(const CmtNode* node, CmtVariantSet* set) {
    if (mtGameModeWord == kGameModeShootout) return;
    const Report r = readReport(node);
    const bool ready = cmtMvReadyByte() != 0;
    const int32_t cy = cmtMvSideBonus(r.y), co = cmtMvSideBonus(r.o);
    put(set, 71, true);
    put(set, 255, true);
    put(set, 72, r.cls == 1);
    put(set, 73, r.A >= 13);
    put(set, 74, r.go == 0 && r.A > 13);
    put(set, 75, r.A < 13);
    put(set, 263, r.cls != 1);
    put(set, 76, r.F);
    put(set, 77, r.W != r.y);
    put(set, 78, r.gy > r.go);
    put(set, 79, r.gy > r.go);
    put(set, 81, r.k == 11 && !ready);
    put(set, 82, r.A > 13);
    put(set, 83, r.Cy < 13);
    put(set, 84, r.A == 10);
    put(set, 85, r.Cy == 13 && cy == co);
    put(set, 89, r.Cy == 13 && cy == co);
    put(set, 86, r.A < 13);
    // The reported side stands ahead although the other side has the larger bonus; the next line
    // is the case where the standing is just level.
    put(set, 87, r.Cy >= 14 && co > cy);
    put(set, 88, r.Cy == 13 && cy < co);
    put(set, 108, r.A == 13 && r.g0 == 0);
    put(set, 109, ready);
    put(set, 110, r.A > 13);
    put(set, 111, r.A < 13);
    // A late goal of y: from 88, 103 or 118 minutes on, exactly at 90, 105 or 120.
    const uint32_t P = cmtEndedPeriod;
    const uint32_t my = lastGoalMinute(r.g, r.y);
    // The period limits keep the unsigned subtraction below from wrapping at 0. The 255 test is
    // needed because 255 would otherwise pass as a late minute.
    if (P >= 1 && P <= 3 && my != kNoMinute) {
        const uint32_t end = 90 + 15 * (P - 1);
        const bool late = my >= end - 2, exact = my == end;
        put(set, 112, r.A == 16 && late);
        put(set, 113, exact);
        put(set, 256, r.A == 16 && late && exact);
    }
    put(set, 114, P == 3);
    put(set, 115, P == 2);
    put(set, 116, P == 1);
    // Goals of both sides together in periods 0 and 1, so bits 118 and 121 mean exactly one goal
    // in that period, whoever scored it.
    const int32_t h1 = recGetPeriodScore(0, 0) + recGetPeriodScore(1, 0);
    const int32_t h2 = recGetPeriodScore(0, 1) + recGetPeriodScore(1, 1);
    put(set, 117, r.n == 1);
    put(set, 118, h1 == 1);
    put(set, 121, h2 == 1);
    put(set, 119, r.A > 13);
    put(set, 122, r.A > 13);
    put(set, 120, r.A < 13);
    put(set, 123, r.A < 13);
    put(set, 124, r.st && r.st->aggregateComeback == r.y);
    // The reported side is behind after period 1 yet leads the other on both counts compared here.
    put(set, 125, P == 1 && r.A < 13 && st(r.y, 5) > st(r.o, 5) && cmtMvTeamEvents(r.y, 6) > cmtMvTeamEvents(r.o, 6));
    const bool b126 = r.stat == 12 && (r.A > 17 || r.A < 9);
    put(set, 126, b126);
    put(set, 127, r.A > 13);
    put(set, 130, r.A > 13);
    put(set, 128, r.A < 13);
    put(set, 131, r.A < 13);
    put(set, 258, b126 && r.A > 13);
    put(set, 129, r.A >= 18 || r.A <= 8);
    put(set, 132, r.A == 16 && r.n != 1);
    // Goes on only if the last goal and the one before it came from different sides, with both
    // known.
    if (r.g && (r.g->side == 0 || r.g->side == 1) && r.g->prevSide != CMT_STAND_NONE && r.g->prevSide != r.g->side) {
        const uint32_t mG = lastGoalMinute(r.g, r.g->side);
        // The last scorer is still behind on aggregate, and the goal came from minute 45 to 90,
        // both included.
        put(set, 138, r.st && cmtStandingGetAgg(r.st, r.g->side) < 13 && mG >= 45 && mG <= 90);
        put(set, 139, r.A > 13);
        put(set, 140, r.A < 13);
    }
    // Strength 3 is the neutral value and also stands in for a missing context. It sets neither
    // the above-3 nor the below-3 bits.
    const uint32_t sc = r.c ? r.c->strength[r.y] : 3;
    put(set, 141, sc != 3);
    put(set, 143, r.A > 13);
    put(set, 146, r.A < 13);
    put(set, 149, r.A == 13);
    for (uint32_t b : {144u, 147u, 150u}) put(set, b, sc > 3);
    for (uint32_t b : {145u, 148u, 151u}) put(set, b, sc < 3);
    const uint32_t u = cmtSquadStatusCount[0], v = cmtSquadStatusCount[1];
    put(set, 152, r.A != 13 && u != v);
    put(set, 153, r.A > 13);
    put(set, 156, r.A > 13);
    put(set, 154, r.A < 13);
    put(set, 157, r.A < 13);
    // Equal counts fall into the opposite group below, bits 159 and 161, while bit 152 stays clear
    // for them.
    put(set, 155, v < u);
    put(set, 158, v < u);
    put(set, 159, !(v < u));
    put(set, 161, !(v < u));
}

// Leaves without setting bits when the ready byte is set, when the result was forced, or for kind
// 11 when the current standing differs from the stored aggregate one.
void cmtPmBitsStats(const CmtNode* node, CmtVariantSet* set) {
    const Report r = readReport(node);
    if (cmtMvReadyByte() || r.F || (r.k == 11 && r.Cy != r.A)) return;
    // Class 1 skips the statistics but still reaches bits 260 and 261 at the end.
    if (r.cls != 1) {
        const int32_t pos = cmtMvTeamEvents(r.y, 6);
        // 55 and above is high, 45 and below is low; 46 to 54 sets neither.
        const bool hi = pos >= 55, lo = pos < 46, more = st(r.y, kWholeMatch) > st(r.o, kWholeMatch);
        const int32_t kinds[4] = {st(r.y, 8), st(r.y, 9), st(r.y, 6), st(r.y, 7)};
        // Finds the largest of the four counts. The comparison is strict, so the earlier entry
        // wins a tie: 3, 5, 5, 1 picks index 1, and four zeros pick index 0.
        int pk = 0;
        for (int i = 1; i < 4; i++)
            if (kinds[i] > kinds[pk]) pk = i;
        put(set, 162, more || hi || lo);
        put(set, 163, more || hi || lo);
        put(set, 164, hi || lo);
        put(set, 165, r.A > 13);
        put(set, 176, r.A > 13);
        for (uint32_t b : {166u, 170u, 173u}) put(set, b, hi);
        put(set, 167, r.A >= 17 && more);
        for (uint32_t b : {168u, 171u, 174u}) put(set, b, lo);
        put(set, 169, r.A < 13);
        put(set, 182, r.A < 13);
        put(set, 172, r.A == 13);
        put(set, 185, r.A == 13);
        put(set, 175, more);
        for (uint32_t b : {177u, 183u, 186u}) put(set, b, pk == 0);
        for (uint32_t b : {178u, 184u, 187u}) put(set, b, pk == 1);
        put(set, 179, pk == 2);
        put(set, 188, pk == 2);
        put(set, 180, pk == 3);
        put(set, 189, pk == 3);
        put(set, 181, true);
    }
    put(set, 260, st(r.y, kWholeMatch) >= 10 && r.A == 13 && r.g0 == 0);
    put(set, 261, r.g0 != 0 && r.A == 13);
}

void cmtPmBitsCup(const CmtNode* node, CmtVariantSet* set) {
    const Report r = readReport(node);
    if (r.F) return;
    const uint8_t cup = r.c ? r.c->cup[r.y] : 0;
    put(set, 190, cmtMvIsMode14() && (r.cid == 40 || r.cid == 41));
    put(set, 194, true);
    put(set, 196, r.stat == 12);
    // Bits 200 to 203 cover each pairing of side and cup value 0 or 1, so exactly one is set for
    // those values and none for a higher one.
    put(set, 200, r.y == 1 && cup == 0);
    put(set, 201, r.y == 0 && cup == 1);
    put(set, 202, r.y == 0 && cup == 0);
    put(set, 203, r.y == 1 && cup == 1);
    // Reads back the four bits just put, so it has to come after them.
    const bool b199 = cmtVarGet(set, 200) || cmtVarGet(set, 201) || cmtVarGet(set, 202) || cmtVarGet(set, 203);
    put(set, 199, b199);
    put(set, 191, b199 || r.stat == 12);
    put(set, 195, b199 || r.stat == 12);
}

void cmtPmBitsMode(const CmtNode* node, CmtVariantSet* set) {
    const Report r = readReport(node);
    if (r.F) return;
    const uint32_t P = cmtEndedPeriod;
    // Bit 209 is the negation of this: it is clear in the shoot-out game mode and also when the
    // ended period is 4.
    const bool K = mtGameModeWord == kGameModeShootout || P == 4;
    const bool E = P == 2 && r.A != 13 && r.c && r.c->extraRule == 2;
    const int s2 = mtCfgGetSide0Top2();
    const uint32_t phrase = r.c ? r.c->stagePhrase : 0;
    const int32_t cy = cmtMvSideBonus(r.y), co = cmtMvSideBonus(r.o);
    put(set, 204, true);
    put(set, 205, true);
    put(set, 206, (r.k == 11 || r.k == 12) && r.stage == 5);
    put(set, 207, r.k == 11);
    put(set, 224, r.k == 11);
    put(set, 208, mtGameModeWord == kGameModeShootout);
    put(set, 209, !K);
    put(set, 210, r.k == 6);
    put(set, 211, r.cls == 1);
    put(set, 212, r.stat == 12 && r.A > 13);
    put(set, 213, mtCfgTestSideCondB(r.y, 4, int16_t(r.g0), int16_t(r.g1)) != 0);
    put(set, 214, r.cls == 2);
    for (uint32_t b : {215u, 225u, 234u}) put(set, b, r.A > 13);
    put(set, 216, r.A == 13);
    put(set, 233, r.A == 13);
    put(set, 217, (r.k == 11 || r.k == 12) && r.A > 13);
    // Phrases 2 to 6 need a table because bit 219 is skipped: phrase 2 gives bit 218, phrase 3
    // gives bit 220.
    const uint32_t phraseBits[] = {218, 220, 221, 222, 223};
    for (uint32_t i = 0; i < 5; i++) put(set, phraseBits[i], phrase == 2 + i);
    put(set, 226, r.Cy > 13);
    put(set, 230, r.Cy > 13);
    put(set, 227, r.Cy == 13);
    put(set, 231, r.Cy == 13);
    put(set, 228, r.Cy < 13);
    put(set, 229, r.A < 13);
    put(set, 248, r.A < 13);
    put(set, 232, r.Cy < 13 && cy < co);
    put(set, 235, E);
    put(set, 251, E);
    for (uint32_t b : {236u, 238u, 250u}) put(set, b, cmtMvOwnGoal() != 0);
    put(set, 237, r.GG && r.A >= 14);
    put(set, 239, r.A == 16 && r.st && r.st->aggregateComeback == r.y);
    // Standings 16 to 19 map one to one onto bits 240 to 243, and anything higher shares bit 244.
    for (uint32_t a = 16; a <= 19; a++) put(set, 240 + (a - 16), r.A == a);
    put(set, 244, r.A > 19);
    put(set, 245, s2 == 1 || s2 == 2);
    put(set, 246, s2 == 1);
    put(set, 247, s2 == 2);
    put(set, 249, r.A == 7);
    put(set, 252, r.GG);
}

// Does nothing until speech has ended, then runs the builders over one shared set. A builder that
// returns early just leaves its conditions unset, so the lines depending on them are not chosen.
uint32_t cmtPostMatchSummary(CmtNode* node) {
    if (cmtIsSpeaking()) return 0;
    uint32_t words[(CMT_BITS_SUMMARY + 31) / 32];
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_SUMMARY, words);
    cmtVarSetSide(&set, int(cmtNodeGetLocal(node, kLocalSide)) & 1, cmtMvFavourMode());
    cmtPmBitsOwn(node, &set);
    cmtPmBitsTable(node, &set);
    cmtPmBitsCupKind7(node, &set);
    cmtPmBitsLeagueRun(node, &set);
    cmtPmBitsResult(node, &set);
    cmtPmBitsStats(node, &set);
    // The cup and mode builders are skipped for a forced result; each also tests this itself.
    if (!cmtMvForcedResult()) {
        cmtPmBitsCup(node, &set);
        cmtPmBitsMode(node, &set);
    }
    cmtRequestGroup(CMT_GROUP_SUMMARY, &set);
    cmtNodeSetNext(node, cmtSignOffWait);
    return 1;
}

namespace {
// A loading screen ends the sign-off at once.
bool signOffCut(CmtNode* node) {
    // When this returns true the node is already finished, so the caller has to return at once and
    // not set a next step.
    if (!cmtMvLoading()) return false;
    cmtSaySilence(1);
    cmtNodeFinish(node);
    return true;
}
}  // namespace

// Also waits for the scene flag raised by cmtFullTimeReport, so the sign-off does not start over
// the winner's scene.
uint32_t cmtSignOffWait(CmtNode* node) {
    if (signOffCut(node)) return 0;
    if (cmtFtSceneFlag || cmtIsSpeaking()) return 0;
    CmtVariantSet none{};  // no condition: only the lines that always speak
    // Zero would be a real side, so the no-side values must be written over the zero-initialised
    // fields.
    none.subjectSide = 0xFF;
    none.favouredSide = -1;
    cmtRequestGroup(CMT_GROUP_SIGN_OFF_FIRST, &none);
    cmtNodeSetNext(node, cmtSignOffMiddle);
    return 1;
}

uint32_t cmtSignOffMiddle(CmtNode* node) {
    if (signOffCut(node)) return 0;
    if (cmtIsSpeaking()) return 0;
    uint32_t word = 0;
    CmtVariantSet set{};
    // The set is prepared but no bit is put. A single word is enough as long as CMT_BITS_SIGN_OFF
    // is at most 32.
    cmtVarInit(&set, CMT_BITS_SIGN_OFF, &word);
    cmtRequestGroup(CMT_GROUP_SIGN_OFF_MIDDLE, &set);
    cmtNodeSetNext(node, cmtSignOffLast);
    return 1;
}

// The locals stored by the first step still hold, so the outcome class can be read here. Unlike
// the two steps before it, this one waits on cmtSpeechBusy.
uint32_t cmtSignOffLast(CmtNode* node) {
    if (signOffCut(node)) return 0;
    if (cmtSpeechBusy()) return 0;
    const Report r = readReport(node);
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_SIGN_OFF, &word);
    put(&set, 9, r.cls == 1 && r.k == 6 && r.cid != 32);
    put(&set, 10, cmtMvSeqFlagWord() != 0);
    // One draw is shared by the whole request, so bits 11, 14 and 16 go together and never mix
    // with 12 and 15.
    const bool c = cmtRand(2) != 0;
    for (uint32_t b : {11u, 14u, 16u}) put(&set, b, c);
    put(&set, 12, !c);
    put(&set, 15, !c);
    cmtRequestGroup(CMT_GROUP_SIGN_OFF_LAST, &set);
    cmtNodeSetNext(node, cmtReportEnd);
    // Holds the node back after the last request, before cmtReportEnd gets its turn.
    cmtNodeDelay(node, kSignOffDelay);
    return 1;
}
