// The period-end watcher and the half-time report.
#include "commentary/period.h"

#include <cstdlib>
#include <initializer_list>

#include "commentary/context.h"
#include "commentary/expect.h"
#include "commentary/goalcall.h"
#include "commentary/kickoff.h"
#include "commentary/matchview.h"
#include "commentary/phrasegroup.h"
#include "commentary/playlog.h"
#include "commentary/shootout.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "commentary/timemarks.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/match.h"
#include "sound/driver/speech.h"
#include "sound/matchsound.h"

// Polls the play phase from one long-lived watcher node. When a period or the match ends, the node
// records cmtEndedPeriod, starts a report node with a copy of its links, and becomes a waiter. The
// waiter moves the shared break phase from reports to result to over, resets the linked records,
// starts the shoot-out or a kick-off watch, and polls again. Meanwhile the half-time report fills
// one bit set through six builders, requests its phrase group, then requests a closing phrase once
// speech is idle. It reads the same break phase, so it can give up when the break is over.
uint8_t cmtEndedPeriod;
uint8_t cmtSquadStatusCount[2];

namespace {
// Indexes into a node's args, in the order cmtPeriodWatchCreate expects its links. Reports get a
// copy of the same array, so the indexes hold there too; the kick-off watch uses another order.
enum : int {
    kLinkPlayLog = 0, kLinkGoal = 1, kLinkContext = 2, kLinkStanding = 3,
    kLinkMarks = 4, kLinkKeeper = 5, kLinkTally = 6, kLinkExpect = 7,
};
constexpr int32_t kResetPriority = 30;
constexpr uint32_t kResetKind = 4;     // the watchers' records of a period
constexpr uint32_t kPeriodReset = 2;   // the records' reset between periods
constexpr int32_t kSpeechCut = 480000;  // speech ending later than this is cut
constexpr int32_t kReportDelay = 10;
constexpr int32_t kGoldenGoalDelay = 10;
// Lies above the minute thresholds used below, so a test such as "minute >= 35" would accept it.
// Such tests need their own check against it unless they also have an upper bound.
constexpr uint32_t kNoMinute = 255;
constexpr uint32_t kExtraRuleTwoPeriods = 4;  // the extra-time rule of two periods
constexpr int kWholeMatch = 10;
constexpr int kSquad = 11;
constexpr int kPlayPhaseOver = 1, kPlayPhaseMatchOver = 2;

// The three accessors only cast the untyped link and may return null, so the builders test the
// result before they read through it.
const CmtMatchContext* contextOf(const CmtNode* n) { return static_cast<const CmtMatchContext*>(n->args[kLinkContext]); }
const CmtStanding* standingOf(const CmtNode* n) { return static_cast<const CmtStanding*>(n->args[kLinkStanding]); }
const CmtGoalRecord* goalOf(const CmtNode* n) { return static_cast<const CmtGoalRecord*>(n->args[kLinkGoal]); }

int32_t teamEvents(int side) { return recCountTeamEvents(side & 1, 0, kWholeMatch); }
// The side's latest goal minute, 255 none.
uint32_t lastGoalMinute(const CmtGoalRecord* g, int side) {
    // Returns 255 for a null record and for a side other than 0 or 1. Callers can therefore pass
    // scoringSide's 0xFF without checking it first.
    return g && side >= 0 && side < 2 ? g->minutes[side][0] : kNoMinute;
}
// 0xFF stands for no record. It equals neither side, so "gs == x" fails but "gs != x" holds, and
// some bits below add a separate check for that.
int scoringSide(const CmtGoalRecord* g) { return g ? g->side : 0xFF; }
int ownGoalBy(const CmtGoalRecord* g, int side) { return g && side >= 0 && side < 2 && g->ownGoalScored[side]; }
// The context's extra time of two periods with its second rule set.
bool twoPeriodExtraTime(const CmtMatchContext* c) { return c && c->extraRule == kExtraRuleTwoPeriods && c->secondRule != 0; }

int pickSide(int role) {
    // Preset because the result comes back through the pointer; the mask then keeps it usable as
    // an index into two-element arrays.
    int s = 0;
    cmtPickSide(&s, role);
    return s & 1;
}

void put(CmtVariantSet* set, uint32_t bit, bool on) { cmtVarPut(set, bit, on ? 1 : 0); }
}  // namespace

CmtNode* cmtPeriodWatchCreate(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_PERIOD_WATCH, cmtPeriodWatch, CMT_PERIOD_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

namespace {
void startReport(CmtNode* watcher, uint32_t id, CmtStepFn step, int32_t delay) {
    // The report inherits the watcher's priority and all its links, so the builders can use the
    // same link indexes on either node.
    CmtNode* r = cmtNodeCreate(id, step, watcher->priority);
    cmtNodeCopyArgs(r, watcher);
    if (delay) cmtNodeDelay(r, delay);
}

// The chosen side's eleven counted by their squad status byte.
void countSquadStatus() {
    const int s = pickSide(0);
    cmtSquadStatusCount[0] = cmtSquadStatusCount[1] = 0;
    // Persons 1 to 11 form one side and 12 to 22 the other. Which block belongs to side s is found
    // by asking for the side of person 1.
    const int first = cmtMvSide(1) == s ? 1 : 12;
    for (int p = first; p < first + kSquad; p++) {
        const int status = cmtMvSquadStatus(p);
        // Status 2 and values above 5 go into neither count, so the two need not add up to eleven.
        if (status <= 1) cmtSquadStatusCount[0]++;
        else if (status >= 3 && status <= 5) cmtSquadStatusCount[1]++;
    }
}
}  // namespace

uint32_t cmtPeriodWatch(CmtNode* node) {
    const int phase = cmtMvPlayPhase();
    // Other phases leave the node polling. Once one of these two is seen, the node switches to the
    // wait step, so a phase that persists does not start a second report.
    if (phase != kPlayPhaseOver && phase != kPlayPhaseMatchOver) return 0;
    cmtEndedPeriod = uint8_t(cmtMvPeriod());
    if (phase == kPlayPhaseOver) {
        // The mask keeps the index within state bytes 15 to 18. Period 3 gives 18; an unmasked 4
        // would give 19, which is the match-over byte.
        cmtStateSet(CMT_STATE_PERIOD_REPORT + (cmtEndedPeriod & 3), 1);
        cmtQueueWatcherReset(kResetPriority, node->args[kLinkPlayLog], kResetKind);
        startReport(node, CMT_NODE_HALF_TIME, cmtHalfTimeReport, 0);
        cmtNodeSetNext(node, cmtPeriodWatchWait);
        sndSetJingleRelease(0);
        sndBreakPhaseSet(CMT_BREAK_REPORTS);
        return 1;
    }
    auto* context = static_cast<CmtMatchContext*>(node->args[kLinkContext]);
    if (!cmtMvIsMode14() && context) cmtContextTableUpdate(context);
    cmtStateSet(CMT_STATE_MATCH_OVER, 1);
    cmtQueueWatcherReset(kResetPriority, node->args[kLinkPlayLog], kResetKind);
    const int32_t k0 = cmtMvShootoutScore(0), k1 = cmtMvShootoutScore(1);
    // Shoot-out scores override the aggregate standing only if at least one is non-zero. With 3 to
    // 4, won is 1, so side 1 gets the won value and side 0 the lost value; with 0 to 0 the
    // aggregates stay as they are.
    if (auto* st = static_cast<CmtStanding*>(node->args[kLinkStanding]); st && (k0 || k1)) {
        const int won = k0 > k1 ? 0 : 1;
        st->aggregate[won] = CMT_STAND_SHOOTOUT_WON;
        st->aggregate[won ^ 1] = CMT_STAND_SHOOTOUT_LOST;
    }
    sndSetJingleRelease(0);
    sndBreakPhaseSet(CMT_BREAK_REPORTS);
    // A golden goal holds the report back by 10; otherwise the delay is 0 and startReport sets
    // none.
    startReport(node, CMT_NODE_FULL_TIME, cmtFullTimeReport, cmtMvGoldenGoal() ? kGoldenGoalDelay : 0);
    cmtNodeSetNext(node, cmtPeriodWatchWait);
    countSquadStatus();
    return 1;
}

uint32_t cmtPeriodWatchWait(CmtNode* node) {
    // Each call moves the break phase by at most one stage. The result flag must first rise and
    // then fall, so a flag that is still down when the reports start is not mistaken for the end
    // of the result screens.
    const uint32_t phase = sndBreakPhaseGet();
    if (phase == CMT_BREAK_REPORTS) {
        if (cmtMvResultSeqFlag()) sndBreakPhaseSet(CMT_BREAK_RESULT);
        return 0;
    }
    if (phase == CMT_BREAK_RESULT) {
        if (!cmtMvResultSeqFlag()) sndBreakPhaseSet(CMT_BREAK_OVER);
        return 0;
    }
    if (phase != CMT_BREAK_OVER) return 0;
    // Clears bytes 15 to 19 in one sweep, which covers the four period reports and the match-over
    // byte, so it need not know which one was set.
    for (uint32_t b = CMT_STATE_PERIOD_REPORT; b <= CMT_STATE_MATCH_OVER; b++) cmtStateSet(int(b), 0);
    cmtSaySilence(cmtSpeechEndsWithin(kSpeechCut));
    if (auto* goal = static_cast<CmtGoalRecord*>(node->args[kLinkGoal])) goal->called = 0;
    // Closes the cycle: the same node returns to polling for the next period end, with its links
    // unchanged.
    cmtNodeSetNext(node, cmtPeriodWatch);
    if (auto* marks = static_cast<CmtTimeMarks*>(node->args[kLinkMarks])) cmtTimeMarksReset(marks, int(kPeriodReset));
    if (auto* log = static_cast<CmtPlayLog*>(node->args[kLinkPlayLog])) cmtPlayLogReset(log, kPeriodReset);
    if (auto* expect = static_cast<CmtExpectation*>(node->args[kLinkExpect])) cmtExpectReset(expect, int(kPeriodReset));
    const CmtMatchContext* c = contextOf(node);
    // A shoot-out follows period 3, or period 1 under the rule tested by twoPeriodExtraTime.
    // Returning here keeps a kick-off watch from being started as well. cmtHtBitsExtraTime uses
    // the same condition for bit 242, so change both together.
    if (cmtEndedPeriod == 3 || (cmtEndedPeriod == 1 && twoPeriodExtraTime(c))) {
        cmtShootoutStart(node->args[kLinkContext]);
        return 1;
    }
    // Rearranges the links into the kick-off watch's order: the marks move from slot 4 to 1 and
    // the goal record from 1 to 6. Slot 3 is null and the keeper link is not passed on.
    void* const links[CMT_NODE_ARGS] = {node->args[kLinkPlayLog], node->args[kLinkMarks],   node->args[kLinkStanding],
                                        nullptr,                  node->args[kLinkContext], node->args[kLinkTally],
                                        node->args[kLinkGoal],    node->args[kLinkExpect]};
    // One kick-off watch waits at a time.
    for (CmtNode* n = cmtSched.head.next; n && n != &cmtSched.tail; n = n->next)
        if (n->id == CMT_NODE_KICKOFF_WATCH) n->finished = n->suspended = 1;
    // Has to follow the loop, which marks every waiting kick-off watch as finished; a node created
    // earlier would be marked along with the old ones. The loop only sets flags and unlinks
    // nothing, so its next pointers stay valid.
    cmtKickoffWatchStart(links);
    return 1;
}

void cmtHtBitsPeriod(const CmtNode* node, CmtVariantSet* set) {
    const CmtMatchContext* c = contextOf(node);
    const uint32_t P = cmtEndedPeriod;
    put(set, 2, P == 0);
    put(set, 3, P == 1);
    put(set, 12, P == 2);
    put(set, 13, P == 3);
    // Without a context the period bits above still stand, but none of the rule bits below is
    // written.
    if (!c) return;
    put(set, 4, c->extraRule != kExtraRuleTwoPeriods);
    put(set, 5, c->extraRule == 1);
    put(set, 6, c->kind == CMT_CTX_TIE_CARRIED);
    put(set, 8, c->extraRule == 2);
    put(set, 9, twoPeriodExtraTime(c));
}

void cmtHtBitsMain(const CmtNode* node, CmtVariantSet* set) {
    const CmtMatchContext* c = contextOf(node);
    const CmtStanding* st = standingOf(node);
    const CmtGoalRecord* g = goalOf(node);
    // The side is drawn afresh here and in the other builders that need one, so x is local to this
    // builder and should not be assumed equal to theirs.
    const int x = pickSide(2), o = x ^ 1;
    const uint32_t A = st ? cmtStandingGetAgg(st, x) : CMT_STAND_LEVEL;
    const uint32_t C = st ? cmtStandingGet(st, x) : CMT_STAND_LEVEL;
    const bool ngO = st && cmtStandingGetNoGoal(st, o), ngX = st && cmtStandingGetNoGoal(st, x);
    const bool ngBoth = st && cmtStandingGetNoGoal(st, 0) && cmtStandingGetNoGoal(st, 1);
    const int32_t g0 = cmtMvScoreOf(0), g1 = cmtMvScoreOf(1), gx = cmtMvScoreOf(x), n = g0 + g1;
    const int32_t bx = cmtMvSideBonus(x), bo = cmtMvSideBonus(o);
    // Compares the two side bonuses from x's point of view: 1 when x has more, 2 when it has less,
    // 3 when they are equal. Bonuses of 2 for x and 1 for o give 1, which turns on bits 26 and 45.
    const int L = bx > bo ? 1 : bx < bo ? 2 : 3;
    const int32_t sx = teamEvents(x), so = teamEvents(o), s0 = teamEvents(0), s1 = teamEvents(1);
    const uint32_t mo = lastGoalMinute(g, o);
    const int gs = scoringSide(g);
    const uint32_t mgs = lastGoalMinute(g, gs);
    put(set, 15, cmtEndedPeriod == 0);
    put(set, 16, c && c->kind == CMT_CTX_TIE_CARRIED);
    put(set, 21, true);
    put(set, 29, true);
    put(set, 22, A == 13);
    put(set, 23, L == 2);
    put(set, 36, L == 2);
    put(set, 26, L == 1);
    put(set, 45, L == 1);
    put(set, 32, A > 13);
    put(set, 33, L == 1 && C > 13);
    put(set, 39, L == 3);
    put(set, 42, A == 15);
    put(set, 48, C < 13);
    put(set, 49, C == 13);
    put(set, 50, A < 13);
    put(set, 51, C > 13 && L == 2);
    put(set, 54, C < 13 && L == 1);
    put(set, 57, C < 13 && L == 2);
    // The union of the next two bits. C = 12 with L = 3 sets 60 and 61, while C = 13 with L = 2
    // sets 60 and 62.
    put(set, 60, (C < 13 && L == 3) || (C == 13 && L == 2));
    put(set, 61, C < 13 && L == 3);
    put(set, 62, C == 13 && L == 2);
    put(set, 65, C == 13 && A == 11);
    put(set, 68, ngBoth);
    put(set, 75, sx == 0);
    put(set, 76, so == 0);
    put(set, 79, s0 + s1 > 10);
    put(set, 87, n == 1);
    // The bits for the other side's latest goal overlap. Minute 43 sets 89 and 355, minute 38 sets
    // 89 and 354, and minute 45 sets 88 and 89 but neither of the narrower ranges.
    put(set, 88, mo == 45);
    put(set, 89, mo >= 35 && mo != kNoMinute);
    put(set, 92, c && c->strength[x] < 5);
    put(set, 105, gx == 1);
    put(set, 108, gx == 0);
    put(set, 354, mo >= 35 && mo <= 41);
    put(set, 355, mo >= 42 && mo <= 44);
    put(set, 114, g0 == 1 && g1 == 1);
    put(set, 115, std::abs(s0 - s1) > 5);
    put(set, 122, sx > so);
    put(set, 123, sx < so);
    put(set, 124, gs == x);
    // With two goals in all, a difference of two means one side scored both: 2-0 or 0-2, but not
    // 1-1.
    put(set, 138, n == 2 && std::abs(g0 - g1) == 2);
    put(set, 139, mgs != kNoMinute && mgs > 43);
    put(set, 147, gx == 2);
    put(set, 153, gx == 2);
    put(set, 148, gx == 0);
    put(set, 156, gx == 0);
    put(set, 159, ownGoalBy(g, 0) || ownGoalBy(g, 1));
    put(set, 160, A >= 14 && ownGoalBy(g, x));
    put(set, 164, A < 13 && ownGoalBy(g, x));
    // Needs two goals from each side and a margin below two, so 2-2 and 3-2 qualify while 4-2 does
    // not.
    put(set, 168, g0 >= 2 && g1 >= 2 && std::abs(g0 - g1) < 2);
    put(set, 172, A > 13);
    put(set, 173, A < 13);
    put(set, 174, A > 16);
    put(set, 177, ngO);
    put(set, 178, !ngO);
    put(set, 179, A != 13);
    put(set, 180, A > 13);
    put(set, 183, A < 13);
    // With no scoring side, gs is 0xFF and these four bits are not written. Bits 372 and 373
    // exclude each other: the first looks at x's own latest goal when the other side is recorded
    // as the scorer, the second at x's goal when x is.
    if (gs == 0 || gs == 1) {
        const uint32_t mOther = lastGoalMinute(g, gs ^ 1);
        put(set, 189, !ngX && A == 13);
        put(set, 190, mgs != kNoMinute && mgs > 34);
        put(set, 372, mOther != kNoMinute && mOther >= 25 && gs != x);
        put(set, 373, mgs != kNoMinute && mgs >= 25 && gs == x);
    }
}

void cmtHtBitsExtraTime(const CmtNode* node, CmtVariantSet* set) {
    const CmtMatchContext* c = contextOf(node);
    const CmtStanding* st = standingOf(node);
    const CmtGoalRecord* g = goalOf(node);
    const uint32_t P = cmtEndedPeriod;
    const bool ET = twoPeriodExtraTime(c);
    put(set, 242, P == 3 || (P == 1 && ET));
    // The period's end.
    const int y = pickSide(2);
    const bool w1 = P == 1, w2 = P == 2;
    const int gs = scoringSide(g);
    const bool scored = gs == 0 || gs == 1;
    const uint32_t mG = scored ? lastGoalMinute(g, gs) : kNoMinute;
    const bool N = st && cmtStandingGetNoGoal(st, 0) && cmtStandingGetNoGoal(st, 1);
    const uint32_t aggY = st ? cmtStandingGetAgg(st, y) : CMT_STAND_LEVEL;
    // Marks a late goal, with a threshold per period. Minute 72 counts after period 1; after
    // period 2 it takes minute 97 or later and an aggregate value of 13, so minute 95 does not.
    const bool D = (mG != kNoMinute && mG >= 70 && w1) || (mG != kNoMinute && mG >= 97 && w2 && aggY == 13);
    put(set, 203, w1 || w2);
    for (uint32_t b : {205u, 218u, 226u}) put(set, b, ET);
    put(set, 206, D);
    put(set, 207, scored);
    put(set, 208, scored);
    put(set, 209, scored && y == gs);
    put(set, 220, scored && y == gs);
    // Also true when nobody has scored, because gs is then 0xFF. Bit 387 below adds the scored
    // check for the case where a goal is required.
    put(set, 210, y != gs);
    put(set, 221, y != gs);
    put(set, 211, N && w2);
    put(set, 222, N && w2);
    for (uint32_t b : {212u, 227u, 381u, 388u}) put(set, b, w1);
    put(set, 213, w2);
    put(set, 228, w2);
    put(set, 214, c && c->extraRule == 3 && aggY != 13);
    put(set, 219, D && !N);
    put(set, 223, N);
    put(set, 230, !ET);
    put(set, 382, !N && aggY == 13);
    put(set, 383, mG != kNoMinute && mG >= 70 && w1 && scored && y == gs);
    put(set, 387, mG != kNoMinute && scored && y != gs);
    // Goals of extra time.
    const int32_t e0 = recGetPeriodScore(0, 3), e1 = recGetPeriodScore(1, 3);
    put(set, 231, P == 3);
    put(set, 233, c && c->secondRule && (e0 | e1));
    put(set, 237, e0 + e1 == 0);
    // The bitwise OR is non-zero as soon as either side has a goal, so 1 and 0 turn this bit on
    // and bit 237 off.
    put(set, 238, (e0 | e1) != 0);
    put(set, 389, cmtMvScoreOf(0) + cmtMvScoreOf(1) == 0);
}

void cmtHtBitsPossession(const CmtNode* node, CmtVariantSet* set) {
    const CmtStanding* st = standingOf(node);
    const int x = pickSide(2);
    // Besides filling bits, this builder stores its side in the shared speech bank, so calling it
    // has an effect beyond the set.
    cmtBank.subjectSide2 = x;  // the report side
    const uint32_t C = st ? cmtStandingGet(st, x) : CMT_STAND_LEVEL;
    put(set, 243, cmtEndedPeriod == 0);
    for (uint32_t b : {259u, 274u, 288u, 303u}) put(set, b, C > 13);
    for (uint32_t b : {263u, 279u, 293u, 308u}) put(set, b, C < 13);
    for (uint32_t b : {268u, 283u, 297u, 313u}) put(set, b, C == 13);
    put(set, 287, true);
    // Reads back bits written just above, so it must stay after the three loops. Those loops split
    // C into above, below and equal to 13, so one of 259, 263 and 268 is on whatever C is.
    const bool any = cmtVarGet(set, 259) || cmtVarGet(set, 263) || cmtVarGet(set, 268) || cmtVarGet(set, 274) ||
                     cmtVarGet(set, 279) || cmtVarGet(set, 283);
    put(set, 244, any);
    put(set, 245, any);
}

void cmtHtBitsLeader(const CmtNode* node, CmtVariantSet* set) {
    const CmtMatchContext* c = contextOf(node);
    const CmtStanding* st = standingOf(node);
    const CmtGoalRecord* g = goalOf(node);
    const int x = pickSide(2);
    const int32_t g0 = cmtMvScoreOf(0), g1 = cmtMvScoreOf(1), n = g0 + g1;
    // Picks the side with more goals, or the drawn side x when the score is level. Cl belongs to
    // this side and C to x, and the two differ when x is behind.
    const int l = g0 > g1 ? 0 : g1 > g0 ? 1 : x;
    const uint32_t Cl = st ? cmtStandingGet(st, l) : CMT_STAND_LEVEL;
    const uint32_t C = st ? cmtStandingGet(st, x) : CMT_STAND_LEVEL;
    const uint32_t Ss = c ? c->sideStatus[x] : 0;
    const int gs = scoringSide(g);
    const uint32_t mgs = lastGoalMinute(g, gs);
    put(set, 318, cmtEndedPeriod == 0);
    for (uint32_t b : {319u, 325u, 326u, 327u, 328u, 329u, 352u}) put(set, b, true);
    // Starts at minute 43, while bit 139 in cmtHtBitsMain needs a minute above 43; a goal in
    // minute 43 sets only this one.
    put(set, 320, (gs == 0 || gs == 1) && mgs != kNoMinute && mgs >= 43);
    put(set, 321, Cl == 16 && st && st->comeback == gs);
    put(set, 322, Cl == 13 && n != 0);
    put(set, 323, n == 1);
    put(set, 330, cmtMvIsMode14());
    put(set, 331, Ss == 12);
    put(set, 335, Ss == 10);
    put(set, 339, Ss == 11);
    for (uint32_t b : {333u, 337u, 341u, 343u}) put(set, b, C > 13);
    for (uint32_t b : {334u, 338u, 342u, 344u}) put(set, b, C < 13);
    // These three take the comparison bitwise with side 0's goals, as the
    // phrase data was written for: set only for an odd g0.
    for (uint32_t b : {332u, 336u, 340u}) put(set, b, ((C == 13 ? 1 : 0) & g0) != 0);
    // Cl of 14 or 15 turns on this bit alone; 16, 17, 18 and anything higher each add one of the
    // next four.
    put(set, 345, Cl != 13);
    put(set, 346, Cl == 16);
    put(set, 347, Cl == 17);
    put(set, 348, Cl == 18);
    put(set, 349, Cl > 18);
    put(set, 350, Cl == 13);
    put(set, 351, n == 0);
}

void cmtHtBitsScoreline(CmtVariantSet* set) {
    const int32_t g0 = cmtMvScoreOf(0), g1 = cmtMvScoreOf(1);
    // Only scores from 0 to 10 have a bit. Anything else leaves without setting 400, the bit that
    // goes with a known scoreline.
    if (g0 < 0 || g1 < 0 || g0 >= 11 || g1 >= 11) return;
    put(set, 400, true);
    const int32_t m = g0 > g1 ? g0 : g1;
    // Gives each scoreline its own bit by grouping scores by the higher count m, which takes 2m +
    // 1 places from 401 + m * m. 2-1 gives 401 + 4 + 2 = 407, 1-2 gives 401 + 4 + 3 = 408, and
    // 10-10 gives 521, the highest. A limit of 11 goals would reach 544, past the 529 bits of the
    // set.
    put(set, uint32_t(401 + m * m + (g0 == m ? 2 * g1 : 2 * g0 + 1)), true);
}

uint32_t cmtHalfTimeReport(CmtNode* node) {
    cmtSaySilence(cmtSpeechEndsWithin(kSpeechCut));
    // Rounds up to whole words: 529 bits take 17 words, or 544 bits. The storage is local to this
    // step, so the set must be filled and requested before it returns.
    uint32_t words[(CMT_BITS_HALF_TIME + 31) / 32];
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_HALF_TIME, words);
    cmtVarSetSide(&set, pickSide(2), cmtMvFavourMode());
    cmtHtBitsPeriod(node, &set);
    cmtHtBitsMain(node, &set);
    cmtHtBitsExtraTime(node, &set);
    cmtHtBitsPossession(node, &set);
    cmtHtBitsLeader(node, &set);
    cmtHtBitsScoreline(&set);
    cmtRequestGroup(CMT_GROUP_HALF_TIME, &set);
    // The request is made once; the node then carries on as the closing step after a delay of 10.
    cmtNodeSetNext(node, cmtHalfTimeClose);
    cmtNodeDelay(node, kReportDelay);
    return 1;
}

uint32_t cmtHalfTimeClose(CmtNode* node) {
    // Waits for the report's speech to end. If the break is over first, the node finishes without
    // asking for the closing phrase.
    if (cmtSpeechBusy()) {
        if (sndBreakPhaseGet() == CMT_BREAK_OVER) return cmtNodeFinish(node);
        return 0;
    }
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 3, &word);
    put(&set, 0, true);
    put(&set, 1, cmtMvSeqFlagWord() != 0);
    put(&set, 2, true);
    cmtRequestGroup(CMT_GROUP_HALF_TIME_CLOSE, &set);
    cmtNodeSetNext(node, cmtReportEnd);
    cmtNodeDelay(node, kReportDelay);
    return 1;
}

uint32_t cmtReportEnd(CmtNode* node) {
    // Undoes the release value of 0 that the watcher set when the period or match ended.
    sndSetJingleRelease(1);
    return cmtNodeFinish(node);
}
