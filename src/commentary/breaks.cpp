// The clearance-and-break series of watcher node 31, and the request lock.
#include "commentary/breaks.h"

#include <cmath>
#include <initializer_list>

#include "commentary/context.h"
#include "commentary/goalcall.h"
#include "commentary/passes.h"
#include "commentary/phrasegroup.h"
#include "commentary/playlog.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "commentary/timemarks.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

// Runs one scheduler node through three stages that replace each other as its next function:
// scanning ball events, watching whether the clearing side keeps the ball, and speaking four
// phrases in turn. The scan stores what it saw of a cross in cmtBreak, and a later clearance is
// analysed against it into the bits of word and word2. The phrase builders only copy those bits,
// or the current state of play, into a variant set. The bits must therefore outlive the watch and
// the speaking, and are wiped when endSeries returns the node to the scan.
CmtBreakAnalysis cmtBreak;

namespace {

// The index slot has two uses: the watch counts its calls without the ball in it, the speaking
// stage keeps the number of the next phrase there. It has to be 0 at each change of stage.
constexpr int kLocalClearer = 0, kLocalSide = 1, kLocalTick = 2, kLocalIndex = 3;
constexpr uint32_t kBreakAhead2 = 1638400;  // squared 1280 units: an opponent still to beat
constexpr float kBreakFarX = 8079.0005f;    // the float just above 8079: far enough up
constexpr float kBreakWideZ = 8729.0f;
constexpr int kSeriesLength = 4;

uint32_t bit(int n) { return 1u << n; }
void setW(int n, bool v) {
    if (v) cmtBreak.word |= bit(n);
    else cmtBreak.word &= ~bit(n);
}
bool w(int n) { return (cmtBreak.word & bit(n)) != 0; }

const CmtMatchContext* contextOf(const CmtNode* n) { return static_cast<const CmtMatchContext*>(n->args[0]); }
CmtTimeMarks* marksOf(const CmtNode* n) { return static_cast<CmtTimeMarks*>(n->args[1]); }
const CmtStanding* standingOf(const CmtNode* n) { return static_cast<const CmtStanding*>(n->args[2]); }

bool scanAllowed() { return !cmtStateGet(3) && !cmtStateGet(2) && !cmtStateGet(CMT_STATE_QUIET) && cmtMvInPlay(); }

// Clears the whole analysis, the request lock and the noted cross included, so nothing of this
// series colours the next one.
void endSeries(CmtNode* node) {
    cmtBreakClear();
    node->locals[kLocalIndex] = 0;
    cmtNodeSetNext(node, cmtBreakScan);
    cmtNodeSetPeriod(node, CMT_BREAK_SCAN_PERIOD);
}

// Counts over the eleven consecutive person indices of k's side, so k is counted too when standing
// in the area.
int countInBox(int k) {
    const int first = cmtMvSideFirst(k);
    int n = 0;
    for (int p = first; p < first + 11; p++) n += cmtPosInPenaltyArea(cmtMvPosX(p), cmtMvPosZ(p));
    return n;
}

}  // namespace

int cmtRequestsLocked() { return cmtBreak.requestsLocked; }

int cmtBreakClear() {
    cmtBreak = CmtBreakAnalysis{};
    return 1;
}

int cmtEvKickSet6(const CmtBallEvent* e) { return e->kind == CMT_EV_PASS && e->detail == 6; }

CmtNode* cmtCreateBreakWatcher(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_BREAK_WATCH, cmtBreakScan, CMT_BREAK_PRIORITY);
    cmtNodeSetArgs(n, links);
    cmtNodeSetPeriod(n, CMT_BREAK_SCAN_PERIOD);
    return n;
}

uint32_t cmtBreakScan(CmtNode* node) {
    if (!scanAllowed()) return 0;
    CmtBallEvent e;
    if (!cmtMvBallEvent(0, &e)) return 0;
    const int k = e.person;
    if (e.kind == CMT_EV_PASS && cmtEvKick7or8(&e)) {
        cmtBreak.idleCount = 0;
        cmtBreak.boxCount = uint8_t(countInBox(k));
        // A z of exactly 0 counts as 4. The cleared value 0 stays distinct from both and means
        // that no cross was noted.
        cmtBreak.crossWing = cmtMvPosZ(k) > 0 ? 3 : 4;
        return 1;
    }
    if (e.kind == CMT_EV_PASS && cmtEvKickSet6(&e)) {
        cmtBreak.idleCount = 0;
        cmtBreak.boxCount = 0;
        setW(0, true);
        return 1;
    }
    const bool away = e.kind == 2 || e.kind == CMT_EV_TACKLE || e.kind == 15;
    // The analysis stands last because it writes to cmtBreak: it may run only for a ball that
    // passed the other tests. It returns 1 on every path, so it never rejects a break itself.
    if (away && cmtLongBallFromDeep(k, cmtMvPosX(k), cmtMvPosZ(k)) && cmtBreakAnalyse(node, &e, k)) {
        node->locals[kLocalClearer] = uint32_t(cmtMvPerson(k));
        node->locals[kLocalSide] = uint32_t(cmtSideOf(k));
        node->locals[kLocalTick] = uint32_t(node->tickCount);
        node->locals[kLocalIndex] = 0;
        // The mark is filed under the opponents of the clearing side, and is skipped when the node
        // has no time marks linked.
        if (CmtTimeMarks* m = marksOf(node)) cmtTimeMark(m, CMT_MARK_BREAK, cmtSideOf(k) ^ 1, CMT_MARK_TICKS_IN_PLAY);
        cmtBank.subjectSide2 = cmtSideOf(k) ^ 1;
        cmtNodeSetNext(node, cmtBreakWatch);
        cmtNodeSetPeriod(node, 1);
        return 1;
    }
    cmtBreak.idleCount++;
    return 0;
}

// Sets bits without first emptying the word, so it relies on the clear at the end of the previous
// series. The clearance itself is read first, then the opponents' event that led to it.
int cmtBreakAnalyse(CmtNode* node, const CmtBallEvent* e, int k) {
    if (e->kind == 6) {
        setW(24, true);
        setW(26, true);
    } else if (e->kind == CMT_EV_TACKLE) {
        // Three fields share this byte: bits 0-1, bit 2 and bits 3-4. For example 0x0E gives 2,
        // set and 1, which turns on W6, W5 and W3.
        const uint8_t f = e->packedInfo;
        setW(16, true);
        setW(3, (f >> 3 & 3) == 1);
        setW(4, (f >> 3 & 3) == 2);
        setW(5, f & 4);
        setW(6, (f & 3) == 2);
    } else if (e->kind == 15) {
        setW(21, cmtBreak.crossWing == 3);
        setW(22, cmtBreak.crossWing == 4);
        setW(23, cmtBreak.crossWing != 3 && cmtBreak.crossWing != 4);
    }
    CmtBallEvent E{};
    bool found = false;
    // Walks from event 0 to the first one by the other side; k's own events are passed over.
    for (int i = 0; i < CMT_BALL_EVENTS && cmtMvBallEvent(i, &E); i++)
        if (cmtSideOf(E.person) != cmtSideOf(k)) {
            found = true;
            break;
        }
    // With no opponent event the break is still followed, carrying only the bits set so far.
    if (!found) return 1;
    cmtBreak.subject = E.person;
    cmtBank.phrasePerson = E.person;
    const CmtMatchContext* c = contextOf(node);
    // Code 3 is given only in game mode 14, to a team other than the favoured one.
    setW(27, c && c->teamCode[cmtSideOf(k)] == 3);
    if (E.kind == CMT_EV_PASS) {
        setW(10, !cmtEvKick6or16(&E));
        setW(1, true);
        if (!cmtEvKick6or16(&E) && !cmtEvKick7or8(&E) && !cmtEvKick4(&E)) {
            if (cmtEvKickSet6(&E)) {
                setW(7, true);
                const bool sameWay = cmtMvAttackDir(E.person) == cmtMvAttackDir(k);
                setW(8, sameWay);
                setW(9, !sameWay);
            }
        } else {
            // The count dates from the moment the scan saw the cross, as the players have moved
            // since. A count of 2 sets W12, W14 and W30 and word2 to 2; a count of 5 sets W12 to
            // W15 but leaves W30 and word2 clear.
            const uint8_t b = cmtBreak.boxCount;
            setW(31, b == 0);
            for (int n : {1, 11, 17, 29}) setW(n, true);
            cmtBreak.word2 = (b == 1 ? 1u : 0u) | (b == 2 ? 2u : 0u) | (b == 3 ? 4u : 0u);
            setW(30, b >= 1 && b <= 3);
            setW(13, b == 1 || b > 2);
            setW(14, b >= 2);
            setW(15, b > 2);
            setW(12, w(13) || w(14) || w(15));
            setW(18, cmtBreak.crossWing == 4);
            setW(19, cmtBreak.crossWing == 3);
            setW(20, true);
        }
    } else {
        setW(2, E.kind == CMT_EV_RUN);
    }
    return 1;
}

uint32_t cmtBreakWatch(CmtNode* node) {
    const int t = cmtMvLastToucher(0);
    const int side = int(node->locals[kLocalSide]);
    // 255 means nobody has touched the ball and must be tested before a side is looked up. A short
    // loss of the ball is tolerated; the series is dropped once the count exceeds the limit.
    if (t == 255 || cmtSideOf(t) != side) {
        if (int32_t(++node->locals[kLocalIndex]) > cmtMatchLenScaled(1.0f)) endSeries(node);
        return 0;
    }
    // The ball was lost and won back, so the holding time starts afresh: only an unbroken spell
    // counts.
    if (node->locals[kLocalIndex]) {
        node->locals[kLocalTick] = uint32_t(node->tickCount);
        node->locals[kLocalIndex] = 0;
    }
    if (node->tickCount - int32_t(node->locals[kLocalTick]) <= cmtMatchLenScaled(1.0f)) return 0;
    float ball[3];
    cmtMvBallPos(ball);
    const bool far = cmtMvOriented(t, ball[0], 1) > kBreakFarX;
    // Despite its name this is also true when no opponent is close ahead. Speaking thus needs a
    // player outside his own area with an opponent to beat, or a ball already far upfield.
    const bool boxed = cmtPosInOwnPenaltyArea(cmtMvPosX(t), cmtMvPosZ(t)) ||
                       !cmtMvOppInSector(t, cmtMvHeading(t), 48, kBreakAhead2);
    if (boxed && !far) return 0;
    // When the ball is too wide or play is held, the node stays in this stage and tries again on
    // its next call.
    if (std::fabs(cmtMvKickPointZ()) < kBreakWideZ && !cmtMvPlayHeld()) {
        node->locals[kLocalIndex] = 0;
        cmtNodeSetNext(node, cmtBreakSpeak);
        cmtNodeSetPeriod(node, 1);
    }
    return 1;
}

namespace {
void put(CmtVariantSet* set, uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); }
}  // namespace

void cmtPhraseBreak1(const CmtNode*, CmtVariantSet* set) {
    put(set, 0, true);
    put(set, 1, w(1));
    put(set, 2, w(2));
}

void cmtPhraseBreak2(const CmtNode*, CmtVariantSet* set) {
    // Set again because this phrase comes well after the analysis, and cmtBank is shared state
    // that may have changed meanwhile.
    cmtBank.phrasePerson = cmtBreak.subject;
    for (uint32_t b : {0u, 8u, 13u, 17u, 18u, 25u, 29u, 32u}) put(set, b, true);
    // The word's bits move by a different offset in each run, since constant bits lie between
    // them: W3 goes to bit 1, W13 to 14, W18 to 22 and W21 to 26.
    for (int n = 3; n <= 9; n++) put(set, uint32_t(n - 2), w(n));
    put(set, 9, w(10));
    put(set, 10, w(11));
    put(set, 11, w(11));
    put(set, 12, w(12));
    for (int n = 13; n <= 15; n++) put(set, uint32_t(n + 1), w(n));
    put(set, 19, w(16));
    put(set, 20, w(17));
    put(set, 21, w(18) || w(19) || w(20));
    for (int n = 18; n <= 20; n++) put(set, uint32_t(n + 4), w(n));
    for (int n = 21; n <= 23; n++) put(set, uint32_t(n + 5), w(n));
    put(set, 30, w(24));
    put(set, 31, w(25));
}

void cmtPhraseBreak3(const CmtNode*, CmtVariantSet* set) {
    for (int n = 27; n <= 31; n++) put(set, uint32_t(n - 26), w(n));
    for (int n = 0; n <= 2; n++) put(set, uint32_t(n + 6), (cmtBreak.word2 >> n) & 1);
    put(set, 9, true);
}

void cmtPhraseBreak4(const CmtNode* node, CmtVariantSet* set) {
    const int s = int(node->locals[kLocalSide]);
    const int t = cmtMvLastToucher(0);
    // Both are false when nobody has touched the ball, so neither follows from the other being
    // false.
    const bool own = t != 255 && cmtSideOf(t) == s, theirs = t != 255 && cmtSideOf(t) != s;
    const CmtStanding* st = standingOf(node);
    const CmtTimeMarks* m = marksOf(node);
    put(set, 1, own);
    put(set, 2, theirs);
    // Needs the opponents on the ball and below level in the standing. The mark read under s is
    // the kind the scan files when the other side clears.
    put(set, 3, theirs && st && cmtStandingGet(st, s ^ 1) < CMT_STAND_LEVEL && m &&
                    cmtTimeMarkInterval(m, CMT_MARK_BREAK, s) != 0);
    put(set, 4, true);
    cmtBank.subjectSide = s;
}

namespace {
// The series in its order: builder, group and bits.
struct SeriesPhrase {
    void (*build)(const CmtNode*, CmtVariantSet*);
    uint32_t group, bits;
};
// The position in this table is the phrase index. Each bit count must exceed the highest bit its
// builder puts: the second reaches bit 32 and so needs 33.
const SeriesPhrase kSeries[kSeriesLength] = {
    {cmtPhraseBreak1, CMT_GROUP_BREAK1, CMT_BITS_BREAK1},
    {cmtPhraseBreak2, CMT_GROUP_BREAK2, CMT_BITS_BREAK2},
    {cmtPhraseBreak3, CMT_GROUP_BREAK3, CMT_BITS_BREAK3},
    {cmtPhraseBreak4, CMT_GROUP_BREAK4, CMT_BITS_BREAK4},
};
}  // namespace

void cmtBreakBits(const CmtNode* node, int index, CmtVariantSet* set) {
    if (index >= 0 && index < kSeriesLength) kSeries[index].build(node, set);
}

uint32_t cmtBreakSpeak(CmtNode* node) {
    const bool playing = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
    // While speech is running the phrase waits, but the series is abandoned if the ball reaches
    // the final zone. Leaving open play abandons it at once.
    if (cmtIsSpeaking() || !playing) {
        float ball[3];
        cmtMvBallPos(ball);
        const int t = cmtMvLastToucher(0);
        const bool inFinal = t != 255 && cmtPosInFinalZone(cmtMvOriented(t, ball[0], 1), cmtMvOriented(t, ball[2], 1));
        if (inFinal || !playing) endSeries(node);
        return 0;
    }
    const int index = int(node->locals[kLocalIndex]);
    if (index < kSeriesLength) {
        // Two words, because the largest group has 33 bits.
        uint32_t words[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, kSeries[index].bits, words);
        kSeries[index].build(node, &set);
        cmtRequestGroup(kSeries[index].group, &set);
    }
    node->locals[kLocalIndex] = uint32_t(index + 1);
    // Locked only after this series' own request has gone in, so that request is not caught by the
    // lock.
    cmtBreak.requestsLocked = 1;
    // This one-shot node lifts the lock again; without it, requests would stay refused between
    // phrases until the series ended.
    cmtNodeCreate(CMT_NODE_BREAK_UNBLOCK, cmtBreakUnblock, CMT_BREAK_UNBLOCK_PRIORITY);
    // Indices 0 to 2 leave the node here for the next phrase; after index 3 it goes back to
    // scanning, following a pause.
    if (index + 1 > kSeriesLength - 1) {
        endSeries(node);
        cmtNodeDelay(node, CMT_BREAK_PAUSE);
    }
    return 1;
}

uint32_t cmtBreakUnblock(CmtNode* node) {
    cmtBreak.requestsLocked = 0;
    return cmtNodeFinish(node);
}
