// Talking points: the turn-taking node and the rule handlers it offers the
// turn to.
#include "commentary/talk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "commentary/context.h"
#include "commentary/goalcall.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/phrasegroup.h"
#include "commentary/speechbank.h"
#include "commentary/scene.h"
#include "commentary/standing.h"
#include "commentary/stoppage.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/tracking.h"
#include "match/core/match.h"
#include "match/core/sidecfg.h"

// Gives the commentary general remarks about the match, one handler at a time. cmtTalkingPoints
// arms itself when the ball goes beyond the end line of CMT_TALK_END_X and, once it is back,
// offers one turn per step until a handler answers non-zero; that handler is then switched off and
// the node disarmed. Most handlers test a minute window, take a snapshot with readTalk, which also
// draws the side to talk about, turn facts into numbered condition bits and return what
// cmtRequestGroup answers. The turn index lives in the node's locals, the enabled flags and the
// armed state in the rule record.
uint8_t cmtTalkEndVisit;

namespace {
// Positions in the node's args. The pointers are cast by position, so the links given to
// cmtCreateTalkingPoints have to keep this order.
enum : int { kLinkRules = 0, kLinkStanding = 1, kLinkGoal = 2, kLinkContext = 3, kLinkBooking = 4 };
enum : int { kLocalNext = 0, kLocalMinute = 1 };
// Stands in when there is no goal record. It lies above every minute limit tested here, so a check
// such as Ms < 45 fails by itself.
constexpr uint32_t kNoMinute = 255;
constexpr int kWholeMatch = 10, kFirstHalf = 8, kSecondHalf = 9;
constexpr int kPossessionRow = 6;  // the territory's every row: the possession share
constexpr uint32_t kModeFourteen = 14;
constexpr int kSquad = 11;

void put(CmtVariantSet* set, uint32_t bit, bool on) { cmtVarPut(set, bit, on ? 1 : 0); }

// What every handler reads, with the side drawn for the remark.
struct Talk {
    const CmtStanding* st;
    const CmtGoalRecord* g;
    const CmtMatchContext* c;
    const CmtBookingRecord* b;
    int s, o;
    int32_t m, g0, g1;
    uint32_t stc;  // the score code of s
    bool NG;
};
// Every link except the rule record may be null here: the score code then falls back to level, NG
// to false, and the helpers below answer neutral values. Each call draws a side anew, so a handler
// calls it once and keeps the result.
Talk readTalk(const CmtNode* n) {
    Talk t{};
    t.st = static_cast<const CmtStanding*>(n->args[kLinkStanding]);
    t.g = static_cast<const CmtGoalRecord*>(n->args[kLinkGoal]);
    t.c = static_cast<const CmtMatchContext*>(n->args[kLinkContext]);
    t.b = static_cast<const CmtBookingRecord*>(n->args[kLinkBooking]);
    cmtPickSide(&t.s, 2);
    // Masking keeps s at 0 or 1, since it indexes two-entry arrays, and the exclusive or then
    // yields the opposite side.
    t.s &= 1;
    t.o = t.s ^ 1;
    t.m = cmtMvMatchMinute();
    t.g0 = cmtMvScoreOf(0), t.g1 = cmtMvScoreOf(1);
    t.stc = t.st ? cmtStandingGet(t.st, t.s) : CMT_STAND_LEVEL;
    t.NG = t.st && cmtStandingGetNoGoal(t.st, 0) && cmtStandingGetNoGoal(t.st, 1);
    return t;
}
bool inWindow(int32_t m, int32_t from, int32_t to) { return m >= from && m <= to; }
int32_t events(int side, int period) { return recCountTeamEvents(side & 1, 0, period); }
uint32_t goalMinute(const CmtGoalRecord* g, int side) { return g ? g->minutes[side & 1][0] : kNoMinute; }
// Usable players among the side's eleven.
int usable(int side) {
    const int first = side == 0 ? 1 : 12;
    int n = 0;
    for (int p = first; p < first + kSquad; p++) n += cmtMvSquadUsable(p);
    return n;
}
// Without a match context these four read as 0, so a test for leg 0 passes while tests for a
// particular kind, stage or status fail.
uint32_t leg(const Talk& t) { return t.c ? t.c->leg : 0; }
uint32_t kind(const Talk& t) { return t.c ? t.c->kind : 0; }
uint32_t stage(const Talk& t) { return t.c ? t.c->stage : 0; }
uint32_t status(const Talk& t, int side) { return t.c ? t.c->sideStatus[side & 1] : 0; }

// Keeps a variant set together with its storage on the handler's stack. Five words give 160 bits;
// the largest set here asks for 128, so a set beyond 160 needs a longer array.
struct Bits {
    uint32_t words[5] = {};
    CmtVariantSet set{};
    explicit Bits(uint32_t n) { cmtVarInit(&set, n, words); }
};
}  // namespace

// Kind 1 starts afresh: every handler enabled, nothing armed. Kind 2 only disarms, so handlers
// already used up stay used up. Other kinds change nothing, and the answer is 1 in each case.
int cmtRuleRecordReset(CmtRuleRecord* r, int kind) {
    if (kind == 1) {
        *r = CmtRuleRecord{};
        r->ruleCount = CMT_RULES_TAKING_TURNS;
        for (uint8_t& e : r->ruleEnabled) e = 1;
    } else if (kind == 2) {
        r->armed = 0;
    }
    return 1;
}

CmtNode* cmtCreateTalkingPoints(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_TALKING_POINTS, cmtTalkingPoints, CMT_TALK_PRIORITY);
    cmtNodeSetArgs(n, links);
    cmtNodeSetPeriod(n, CMT_TALK_PERIOD);
    return n;
}

// Answers 0 while there is nothing to offer and 1 after a turn was given, whether or not the
// handler spoke. Refusing a count of zero or less at the start also protects the modulo at the
// end.
uint32_t cmtTalkingPoints(CmtNode* node) {
    auto* r = static_cast<CmtRuleRecord*>(node->args[kLinkRules]);
    if (!r || r->ruleCount <= 0) return 0;
    float b[3] = {};
    cmtMvBallPos(b);
    // The absolute value makes both ends count alike.
    const float x = std::fabs(b[0]);
    // Arming ends the step, so a handler gets its turn on a later one at the earliest, when the
    // ball is at or inside the limit.
    if (!r->armed && x > CMT_TALK_END_X) {
        cmtTalkEndVisit = 1;
        r->armed = 1;
        return 0;
    }
    if (!r->armed || x > CMT_TALK_END_X) return 0;
    // Stored before the handler is called, because cmtRuleStanding takes its minute from this
    // local.
    cmtNodeSetLocal(node, kLocalMinute, uint32_t(cmtMvMatchMinute()));
    const uint32_t i = cmtNodeGetLocal(node, kLocalNext);
    // The order of the tests matters: the turn can reach 10 while ruleEnabled has ten entries, so
    // the bound comes first, and the handler runs only if its flag is still up.
    if (i < CMT_RULES_ENABLED && r->ruleEnabled[i] && cmtRuleTable[i].handler(node)) {
        r->ruleEnabled[i] = 0;
        r->armed = 0;
    }
    // The turn moves on even when the handler declined, so one with nothing to say cannot hold up
    // the others. With a count of 11, turn 10 is followed by 0. The node stays armed after a
    // refusal and tries the next handler on its next step.
    cmtNodeSetLocal(node, kLocalNext, (i + 1) % uint32_t(r->ruleCount));
    return 1;
}

int cmtRuleStanding(CmtNode* node) {
    if (mtGameModeWord != kModeFourteen) return 0;
    const Talk t = readTalk(node);
    const int32_t m = int32_t(cmtNodeGetLocal(node, kLocalMinute));
    const uint32_t Ms = goalMinute(t.g, t.s);
    const uint8_t mark = t.st ? t.st->aggregateComeback : CMT_STAND_NONE;
    const uint32_t C = t.c ? t.c->compId : 0, S = status(t, t.s);
    Bits b(27);
    CmtVariantSet* set = &b.set;
    put(set, 2, inWindow(m, 10, 34) && t.NG && leg(t) == 0);
    put(set, 3, inWindow(m, 35, 44) && t.NG);
    put(set, 4, t.stc == 16 && Ms < 45 && inWindow(m, 65, 75));
    put(set, 8, t.g0 + t.g1 == 1 && t.stc == 16);
    put(set, 9, t.stc == 13 && !t.NG);
    put(set, 10, t.g && t.g->side == t.s);
    put(set, 11, t.g && t.g->side != t.s);
    put(set, 12, mark != CMT_STAND_NONE && (t.stc == 16 || t.stc == 10));
    // Bit 12 covers both cases, and 13 and 14 tell them apart: the mark on the drawn side with
    // code 16, or on its opponent with code 10.
    put(set, 13, mark == t.s && t.stc == 16);
    put(set, 14, mark != CMT_STAND_NONE && mark != t.s && t.stc == 10);
    // Bit 15 takes all codes from 14 up and the following bits split them, so code 17 sets 15 and
    // 17, while code 14 sets 15 alone.
    put(set, 15, t.stc >= 14);
    for (uint32_t v = 16; v <= 18; v++) put(set, v, t.stc == v);
    put(set, 19, t.stc >= 19);
    put(set, 20, t.stc < 13);
    put(set, 21, C == 40 || (C == 41 && S != 8));
    put(set, 22, leg(t) == 0);
    put(set, 23, S == 6);
    put(set, 25, S != 8 && kind(t) == 7);
    return cmtRequestGroup(95, set);
}

int cmtRuleStatistics(CmtNode* node) {
    const Talk t = readTalk(node);
    cmtBank.subjectSide = t.s;
    // A difference of two counts, so the limits below apply to what is left after the second is
    // taken off.
    auto d = [](int x) { return recCountTeamFouls(x, 0x10000, kWholeMatch) - recCountTeamFouls(x, 0x10003, kWholeMatch); };
    auto f = [](int x) { return recCountTeamCards(x, 0x20000, kWholeMatch); };
    auto h = [](int x) { return recCountTeamCards(x, 0x20001, kWholeMatch); };
    Bits b(34);
    CmtVariantSet* set = &b.set;
    // Both a ratio and a floor are needed. With 8 against 4, bit 2 holds (8 >= 2 * 4 and 8 >= 8),
    // and so does bit 8, as the sum is 12.
    put(set, 2, d(t.s) >= 2 * d(t.o) && d(t.s) >= 8);
    put(set, 8, d(t.s) + d(t.o) >= 12);
    put(set, 15, f(t.s) >= 4 && h(t.s) == 0);
    // Each side needs at least 3 and the pair at least 8, so 3 and 5 pass but 3 and 4 do not.
    put(set, 19, f(0) >= 3 && f(1) >= 3 && f(0) + f(1) >= 8 && h(0) && h(1));
    put(set, 27, h(t.s) >= 2);
    put(set, 30, h(0) && h(1) && h(0) + h(1) >= 3);
    bool any = false;
    // Bit 0 sums up the six reasons, so it has to be worked out after they are set.
    for (uint32_t bit : {2u, 8u, 15u, 19u, 27u, 30u}) any = any || cmtVarGet(set, bit);
    put(set, 0, any);
    return cmtRequestGroup(104, set);
}

// The summary's turnovers, kick share and possession swing (bits 62..124);
// answers whether one of its reasons to speak (62, 89, 96, 103) holds.
bool cmtSummaryShareBits(int s, uint32_t st, int32_t third, CmtVariantSet* set) {
    s &= 1;
    const int o = s ^ 1;
    int32_t A[2][3] = {}, mx[2] = {}, sum[2] = {};
    for (int x = 0; x < 2; x++)
        for (int k = 0; k < 3; k++) {
            A[x][k] = recCountTurnovers(x, k + 1, kWholeMatch);
            mx[x] = std::max(mx[x], A[x][k]);
            sum[x] += A[x][k];
        }
    // The side with the larger turnover total; a tie goes to side 1.
    const int W = sum[0] <= sum[1] ? 1 : 0;
    // Scales the count limits with the clock speed. At speed 1 there are 2 steps, so big needs
    // more than 8 turnovers of one kind and kicks needs at least 20.
    const int32_t steps = cmtMvClockSpeed() + 1;
    const bool big = mx[s] > 4 * steps;
    const int32_t K = int32_t(CmtWork.playLog.kicksBySide[s]);
    // Percentage of kicks that did not end as a turnover, with zero kicks answered as 0 to avoid
    // the division. For 50 kicks and 8 turnovers it is 42 * 100 / 50 = 84, above the limit of 80.
    const int32_t pct = K ? (K - sum[s]) * 100 / K : 0;
    const float share = recGetAttackShare(s, kWholeMatch);
    int sh1 = 0, sh2 = 0;
    const uint32_t n = recGetQuarterIndex();
    // Only the last quarter index of each three compares the two before it: index 5 looks at 4 and
    // 3. The test also guarantees n is at least 2, so the unsigned n - 2 cannot wrap. Otherwise
    // both shares stay 0 and bit 96 stays clear.
    if (n % 3 == 2) {
        int a[2] = {}, b[2] = {};
        recGetPossessionShare(&a[0], &a[1], kPossessionRow, n - 1);
        recGetPossessionShare(&b[0], &b[1], kPossessionRow, n - 2);
        sh1 = a[s], sh2 = b[s];
    }
    const bool kicks = K >= 10 * steps;
    put(set, 63, pct > 80);
    put(set, 76, pct < 40);
    put(set, 64, st > 13);
    put(set, 77, st > 13);
    put(set, 68, st < 13);
    put(set, 81, st < 13);
    const bool b62 = (pct > 80 || pct < 40) && st != 13 && kicks;
    put(set, 62, b62);
    const bool b89 = st != 13 && third == 1 && share > 60.0f;
    put(set, 89, b89);
    put(set, 93, st > 13);
    put(set, 94, st < 13);
    // Shares of 58 and then 44 an index earlier differ by 14, which sets 96, and 97 for the rise.
    const bool b96 = std::abs(sh1 - sh2) > 13;
    put(set, 96, b96);
    put(set, 97, sh1 > sh2);
    put(set, 100, sh1 < sh2);
    const bool b104 = W == s && big, b116 = W != s && big;
    put(set, 104, b104);
    put(set, 116, b116);
    const bool b103 = (b104 || b116) && kicks;
    put(set, 103, b103);
    const uint32_t mine[] = {105, 109, 112}, theirs[] = {117, 120, 124};
    for (int k = 0; k < 3; k++) {
        // Ties set more than one bit: counts of 4, 9 and 9 set 109 and 112.
        put(set, mine[k], mx[s] == A[s][k]);
        put(set, theirs[k], mx[o] == A[o][k]);
    }
    return b62 || b89 || b96 || b103;
}

int cmtRuleMatchSummary(CmtNode* node) {
    const int p = cmtMvPeriod();
    const int32_t m = cmtMvMatchMinute();
    // Keeps quiet early in each period. In periods 0 and 1, minute 55 gives 55 % 45 = 10 and is
    // still silent, while 56 passes; from period 2 on the silence covers the first five minutes of
    // each fifteen.
    if ((p <= 1 && m % 45 <= 10) || (p >= 2 && m % 15 <= 5)) return 0;
    const Talk t = readTalk(node);
    // The fifteen-minute third of the half: minute 70 gives 25 / 15 = 1.
    const int32_t third = (m % 45) / 15;
    Bits b(128);
    CmtVariantSet* set = &b.set;
    const uint32_t periodBits[] = {7, 11, 15, 18};
    if (p >= 0 && p <= 3) put(set, periodBits[p], true);
    put(set, 8, third == 0);
    put(set, 12, third == 0);
    for (uint32_t bit : {9u, 13u, 16u, 19u}) put(set, bit, third == 1);
    for (uint32_t bit : {10u, 14u, 17u, 20u}) put(set, bit, third == 2);
    bool any = false;
    for (int32_t k = 0; k < 7; k++) {
        // Five-minute marks, the same bit serving both halves: minutes 15 and 60 each set bit 23,
        // and with it bit 21.
        const bool at = m == 10 + 5 * k || m == 55 + 5 * k;
        put(set, uint32_t(22 + k), at);
        any = any || at;
    }
    put(set, 21, any);
    put(set, 29, t.g0 < 11 && t.g1 < 11);
    put(set, 30, t.stc > 13);
    put(set, 31, t.stc == 16);
    put(set, 32, t.stc == 17);
    put(set, 33, t.stc == 18);
    put(set, 34, t.stc < 13);
    put(set, 35, t.stc == 10);
    put(set, 36, t.stc == 9);
    put(set, 37, t.stc == 8);
    put(set, 38, t.NG && m > 10);
    put(set, 39, t.NG && m > 10);
    const bool b44 = t.s == 0 && t.stc >= 13, b53 = t.s == 1 && t.stc <= 13;
    put(set, 44, b44);
    put(set, 45, t.stc > 13);
    put(set, 49, t.stc == 13);
    put(set, 53, b53);
    put(set, 54, t.stc < 13);
    put(set, 58, t.stc == 13);
    const bool b43 = cmtRand(10) == 0 && (b44 || b53);
    put(set, 43, b43);
    // Called in a statement of its own: inside the || below it would be skipped whenever b43
    // holds, and its bits would stay unset.
    const bool others = cmtSummaryShareBits(t.s, t.stc, third, set);
    const bool b0 = b43 || others;
    // The subject side is replaced only if there is a reason to speak, so a refused summary leaves
    // the earlier one in place.
    if (b0) cmtBank.subjectSide = t.s;
    put(set, 0, b0);
    return cmtRequestGroup(105, set);
}

int cmtRuleDiscipline(CmtNode* node) {
    const Talk t = readTalk(node);
    cmtBank.subjectSide = t.s;
    const int32_t Ms = int32_t(goalMinute(t.g, t.s));
    const int32_t B = t.b ? t.b->lastMinute : CMT_BOOKING_NO_MINUTE;
    // From minute 45 on, both the goal minute and the booking have to date from minute 44 or
    // later. A missing booking counts as -10000 and so ends the rule here.
    if (t.m >= 45 && !(Ms >= 44 && B >= 44)) return 0;
    const int32_t gS = t.m - Ms, gB = t.m - B;
    Bits b(39);
    CmtVariantSet* set = &b.set;
    // Compares which came later by the minutes gone since. At minute 60, with a goal minute of 50
    // and a booking at 48, the gaps are 10 and 12: bit 24 is set, bit 2 is not, and bit 9 accepts
    // the 12.
    put(set, 2, gS >= gB);
    put(set, 24, gS > 0 && gS < gB);
    put(set, 9, gB >= 10 && gB <= 14);
    put(set, 10, int32_t(goalMinute(t.g, 0)) < B && int32_t(goalMinute(t.g, 1)) < B);
    const int us = usable(t.s), uo = usable(t.o);
    put(set, 11, us > uo);
    put(set, 25, us > uo);
    put(set, 18, us < uo);
    put(set, 32, us < uo);
    return cmtRequestGroup(103, set);
}

int cmtRuleEvents96(CmtNode* node) {
    const int32_t m = cmtMvMatchMinute();
    // Tested before readTalk, so no side is drawn outside the window.
    if (!inWindow(m, 10, 19)) return 0;
    const Talk t = readTalk(node);
    const int32_t e0 = events(0, kWholeMatch), e1 = events(1, kWholeMatch);
    const int32_t es = t.s == 0 ? e0 : e1, eo = t.s == 0 ? e1 : e0;
    const uint32_t A = t.st ? cmtStandingGetAgg(t.st, t.s) : CMT_STAND_LEVEL;
    Bits b(56);
    CmtVariantSet* set = &b.set;
    put(set, 2, t.NG);
    put(set, 3, (status(t, t.s) == 1 || stage(t) == 5) && e0 && e1);
    put(set, 5, status(t, t.s) == 1 && kind(t) == 6);
    put(set, 6, stage(t) == 5);
    put(set, 9, leg(t) == 0 || (stage(t) == 1 && (kind(t) == 10 || kind(t) == 12)));
    // Bits 13, 20, 28 and 37 sort the two event counts: 0 and 0 set 13 and 28, 3 and 3 set 20, 3
    // and 0 set 28, 2 and 4 set 37.
    put(set, 13, e0 + e1 == 0);
    put(set, 20, e0 == e1 && e0 != 0);
    put(set, 28, e0 == 0 || e1 == 0);
    put(set, 37, e0 != e1 && e0 && e1);
    put(set, 31, es != 0);
    put(set, 34, es != 0);
    put(set, 32, es == 0);
    put(set, 35, es == 0);
    put(set, 44, es > eo);
    put(set, 45, es < eo);
    put(set, 46, A == 16 || A == 10);
    put(set, 47, A == 16);
    put(set, 52, A == 10);
    return cmtRequestGroup(96, set);
}

int cmtRuleEvents97(CmtNode* node) {
    const int32_t m = cmtMvMatchMinute();
    if (!inWindow(m, 20, 34)) return 0;
    const Talk t = readTalk(node);
    const int32_t e0 = events(0, kWholeMatch), e1 = events(1, kWholeMatch);
    const int32_t es = t.s == 0 ? e0 : e1, eo = t.s == 0 ? e1 : e0;
    Bits b(27);
    CmtVariantSet* set = &b.set;
    put(set, 0, t.NG);
    put(set, 1, e0 >= 3 && e1 >= 3);
    put(set, 2, leg(t) == 0 || (stage(t) == 1 && (kind(t) == 10 || kind(t) == 12)));
    put(set, 4, kind(t) == 6);
    put(set, 5, stage(t) == 1);
    // Comparing the two tests for unequal means exactly one side is without events.
    put(set, 11, (e0 == 0) != (e1 == 0));
    const bool more = es > 2 * eo && es > 4, less = es < 2 * eo && eo > 4;
    put(set, 22, more);
    put(set, 25, more);
    put(set, 23, less);
    put(set, 26, less);
    put(set, 24, more || less);
    put(set, 12, more || less);
    return cmtRequestGroup(97, set);
}

int cmtRuleScore98(CmtNode* node) {
    const int32_t m = cmtMvMatchMinute();
    if (!inWindow(m, 35, 44)) return 0;
    const Talk t = readTalk(node);
    const int32_t es = events(t.s, kWholeMatch), eo = events(t.o, kWholeMatch);
    const bool one = t.g0 + t.g1 == 1;
    Bits b(21);
    CmtVariantSet* set = &b.set;
    put(set, 1, t.NG);
    // Strictly more than double: 6 against 2 passes, 6 against 3 does not.
    put(set, 2, es > 2 * eo && es >= 6);
    put(set, 5, events(0, kWholeMatch) <= 3 && events(1, kWholeMatch) <= 3);
    put(set, 11, one);
    put(set, 16, t.stc == 16);
    put(set, 19, t.stc == 16);
    put(set, 17, t.stc == 10);
    put(set, 20, t.stc == 10);
    put(set, 0, one || t.NG);
    return cmtRequestGroup(98, set);
}

int cmtRulePeriod99(CmtNode* node) {
    const int32_t m = cmtMvMatchMinute();
    if (!inWindow(m, 55, 64)) return 0;
    const Talk t = readTalk(node);
    cmtBank.subjectSide = t.s;
    const uint32_t Ms = goalMinute(t.g, t.s);
    Bits b(17);
    CmtVariantSet* set = &b.set;
    put(set, 10, t.stc != 13 && recGetPeriodScore(0, 1) + recGetPeriodScore(1, 1) == 0);
    put(set, 11, t.stc >= 14);
    put(set, 14, t.stc >= 14);
    put(set, 12, t.stc < 13);
    put(set, 15, t.stc < 13);
    put(set, 16, t.stc == 13);
    // The check for 255 is needed, since the minute minus 255 is negative and would pass as less
    // than ten.
    put(set, 13, Ms != kNoMinute && t.m - int32_t(Ms) < 10);
    // Reads bits 10 and 13 back, so both have to be set before this point.
    const bool any = cmtVarGet(set, 10) || cmtVarGet(set, 13);
    for (uint32_t bit : {0u, 4u, 5u, 6u}) put(set, bit, any);
    return cmtRequestGroup(99, set);
}

int cmtRulePeriod100(CmtNode* node) {
    const int32_t m = cmtMvMatchMinute();
    if (!inWindow(m, 65, 84)) return 0;
    const Talk t = readTalk(node);
    auto T = [](int x) { return events(x, kFirstHalf) + events(x, kSecondHalf); };
    auto G = [](int x) { return recGetPeriodScore(x, 0) + recGetPeriodScore(x, 1); };
    const int32_t N = G(0) + G(1), Ts = T(t.s), To = T(t.o);
    const int32_t E9s = events(t.s, kSecondHalf), E9o = events(t.o, kSecondHalf);
    const int32_t lo = T(0) < T(1) ? T(0) : T(1), hi = T(0) < T(1) ? T(1) : T(0);
    Bits b(127);
    CmtVariantSet* set = &b.set;
    put(set, 1, N == 0);
    put(set, 22, N == 1 && G(t.s) == 1);
    put(set, 2, Ts > To && To != 0);
    put(set, 78, Ts > To);
    // One side below 3 events while the other has at least 10, whichever side was drawn.
    put(set, 10, lo < 3 && hi >= 10);
    put(set, 8, E9s >= 6);
    put(set, 9, E9s < 6);
    put(set, 23, E9s == 0);
    put(set, 32, E9s > E9o);
    put(set, 39, E9s <= E9o);
    // Integer division makes this stricter than three times as many: 5 against 1 gives 1 > 1 and
    // fails, 6 against 1 gives 2 > 1 and passes.
    put(set, 45, E9s / 3 > E9o);
    put(set, 52, kind(t) == 11);
    const int32_t h0 = recGetPeriodScore(0, 1), h1 = recGetPeriodScore(1, 1);
    put(set, 59, recGetPeriodScore(0, 0) + recGetPeriodScore(1, 0) == 0 && h0 == h1 && h0 != 0);
    // Two goals with unequal scores can only be two for one side and none for the other.
    put(set, 66, N == 2 && G(0) != G(1) && Ts / 3 > To);
    return cmtRequestGroup(100, set);
}

int cmtRuleScore101(CmtNode* node) {
    const int32_t m = cmtMvMatchMinute();
    if (!inWindow(m, 80, 89)) return 0;
    const Talk t = readTalk(node);
    cmtBank.subjectSide = t.s;
    const int32_t es = events(t.s, kSecondHalf), eo = events(t.o, kSecondHalf);
    const int U = usable(t.s);
    const int32_t go = t.o == 0 ? t.g0 : t.g1;
    Bits b(75);
    CmtVariantSet* set = &b.set;
    put(set, 1, status(t, t.s) == 4 && t.stc <= 10);
    put(set, 7, t.NG);
    put(set, 8, events(0, kSecondHalf) < 4 && events(1, kSecondHalf) < 4);
    put(set, 15, U != 11);
    // Maps 10, 9, 8 and 7 usable players to bits 20, 21, 22 and 23.
    for (int u = 10; u >= 7; u--) put(set, uint32_t(20 + (10 - u)), U == u);
    put(set, 25, U == 10 || U == 9);
    put(set, 26, U == 8 || U == 7);
    put(set, 27, t.g0 + t.g1 == 1 && eo >= 2 * es && es >= 6);
    put(set, 28, t.stc == 16);
    put(set, 34, t.stc == 10);
    put(set, 61, t.stc == 13);
    // One goal apart with more than one scored: 2-1 passes, 1-0 does not.
    put(set, 41, std::abs(t.g0 - t.g1) == 1 && t.g0 + t.g1 > 1);
    put(set, 42, t.stc == 16 && es == 0);
    put(set, 49, t.stc == 16 && eo >= 2 * es);
    put(set, 55, t.s == 0);
    put(set, 62, stage(t) == 5);
    put(set, 68, t.stc >= 17 && go == 0);
    return cmtRequestGroup(101, set);
}

// Works on its two links directly and draws no side; the context is checked for null before its
// rule is read.
int cmtRuleLateExtra(CmtNode* node) {
    const int32_t m = cmtMvMatchMinute();
    const auto* c = static_cast<const CmtMatchContext*>(node->args[kLinkContext]);
    if (!inWindow(m, 110, 115) || !c || c->extraRule != 1) return 0;
    const auto* st = static_cast<const CmtStanding*>(node->args[kLinkStanding]);
    Bits b(6);
    CmtVariantSet* set = &b.set;
    put(set, 0, st && cmtStandingGetAgg(st, 0) == 13);
    put(set, 4, c->secondRule != 0);
    put(set, 5, c->secondRule == 0);
    return cmtRequestGroup(102, set);
}

// The position is both the turn index and the index into ruleEnabled, so reordering changes which
// handler a flag belongs to. The group repeats the number the handler itself requests, so the two
// have to be changed together.
const CmtRule cmtRuleTable[CMT_RULES] = {
    {cmtRuleStanding, 95},    {cmtRuleStatistics, 104}, {cmtRuleMatchSummary, 105}, {cmtRuleDiscipline, 103},
    {cmtRuleEvents96, 96},    {cmtRuleEvents97, 97},    {cmtRuleScore98, 98},       {cmtRulePeriod99, 99},
    {cmtRulePeriod100, 100},  {cmtRuleScore101, 101},   {cmtRuleLateExtra, 102},    {cmtRuleFinalZone, 55},
    {cmtRuleInjuryNotice, 70},  {cmtRuleSceneFollow, 94},
};
