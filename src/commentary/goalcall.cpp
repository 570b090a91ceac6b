// The goal call: the goal record and its analysis, the goal watcher and the
// one-shot nodes of the goal's phrase groups with their condition sets.
#include "commentary/goalcall.h"

#include <cmath>
#include <cstdlib>

#include "commentary/context.h"
#include "commentary/kickoff.h"
#include "commentary/phrasegroup.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "commentary/timemarks.h"
#include "database/player.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"

// Holds the scorer ids already named by cmtScorerListAdd. cmtGoalRecordInit resets the count, so a
// scorer can be added again after the record is initialised.
CmtScorerList cmtScorers;

namespace {

// Stands for no side, no person or no minute. Zero cannot serve, because side 0, person 0 and
// minute 0 are real values.
constexpr uint8_t kNone = 0xFF;
constexpr uint32_t kKick = 1, kPlay = 3;
constexpr int32_t kIdleSamples = 240000;  // ten seconds of speech
constexpr uint32_t kCallWaitTicks = 5;    // the main call waits at least this long after the opening
constexpr float kCrossWing = 6110.3f;     // a cross from beyond this far out is from the wing
constexpr float kMouthHalf = 963.0f;      // the goal mouth's half-width
constexpr float kPastLine = 284.0f;       // predicted points this far past the keeper's line
constexpr float kZoneCentre = 321.0f, kZoneSide = 642.0f;
constexpr uint32_t kPredictFrames = 224;
constexpr int kPartnerA = 12, kPartnerB = 13, kPartnerC = 16;
constexpr uint8_t kFinishHeader = 8;
constexpr uint32_t kSmallValue = 4194304;
constexpr uint32_t kResetAfterGoal = 3;  // the watcher reset's kind after a goal scene
constexpr uint32_t kNodeScorerRun = 11;  // the watcher paused once the goal scene is over

CmtGoalRecord* recordOf(const CmtNode* n) { return static_cast<CmtGoalRecord*>(n->args[CMT_GOAL_LINK_RECORD]); }
CmtStanding* standingOf(const CmtNode* n) { return static_cast<CmtStanding*>(n->args[CMT_GOAL_LINK_STANDING]); }
CmtMatchContext* contextOf(const CmtNode* n) { return static_cast<CmtMatchContext*>(n->args[CMT_GOAL_LINK_CONTEXT]); }

// A false condition leaves the bit as it is instead of clearing it, so two puts of the same bit
// act as an or.
void put(CmtVariantSet* set, uint32_t bit, bool on) {
    if (on) cmtVarPut(set, bit, 1);
}
// The length is deduced from the braced list, so a condition shared by several bits is worked out
// once and written once.
template <size_t N>
void putEach(CmtVariantSet* set, const uint32_t (&bits)[N], bool on) {
    for (uint32_t b : bits) put(set, b, on);
}

// The facts every goal set speaks of.
struct Goal {
    // Scoring side, other side, scorer, period, goals of both sides together and goals of the
    // scoring side. The goal counts come from the live score, which can differ from the record's
    // score pair after an uncounted goal.
    int s, o, sc, p, n, gs;
    // Minutes of the scoring side's latest goal and of the one before it, with 0 where there is
    // none.
    int32_t m, mPrev;
    // The scoring side's aggregate standing code and the kind of match context. The condition sets
    // compare the standing code with plain numbers, so a change to the codes reaches all of them.
    uint32_t A, k;
    bool stop;
    const CmtGoalRecord* g;
    const CmtStanding* st;
    const CmtMatchContext* c;
    const CmtTimeMarks* tm;
    uint32_t ticks;  // in-play ticks, the clock the time marks keep
    int32_t len60;   // a minute of ticks
};
// Gathers the facts afresh from the node's links and the live match whenever a set is built. The
// context and time mark links may be null; the record link is read without a test and has to be
// set.
Goal goalOf(const CmtNode* node) {
    Goal f{};
    f.g = recordOf(node);
    f.st = standingOf(node);
    f.c = contextOf(node);
    // A missing side falls back to 0 and the mask keeps the value at 0 or 1, since it indexes
    // two-element arrays here and in the sets.
    f.s = f.g->side == kNone ? 0 : f.g->side & 1;
    f.o = 1 - f.s;
    f.sc = f.g->scorer;
    f.p = cmtMvPeriod();
    f.n = cmtMvScoreOf(0) + cmtMvScoreOf(1);
    f.gs = cmtMvScoreOf(f.s);
    f.m = f.g->minutes[f.s][0] == kNone ? 0 : f.g->minutes[f.s][0];
    f.mPrev = f.g->minutes[f.s][1] == kNone ? 0 : f.g->minutes[f.s][1];
    f.A = cmtStandingGetAgg(f.st, f.s);
    f.k = f.c ? f.c->kind : CMT_CTX_FRIENDLY;
    f.stop = cmtMvClockStart() == 0;
    f.tm = static_cast<const CmtTimeMarks*>(node->args[CMT_GOAL_LINK_MARKS]);
    f.ticks = f.tm ? f.tm->ticksInPlay : 0;
    f.len60 = cmtMatchLenScaled(60.0f);
    return f;
}

// Builds one condition set and asks the phrase group for a line with it. A null builder leaves the
// set as cmtVarInit made it, which suits a group without conditions of its own.
int requestWith(uint32_t group, uint32_t bits, void (*build)(const CmtNode*, CmtVariantSet*), const CmtNode* node) {
    // The storage is sized for the main call, so the bits passed in must not exceed CMT_BITS_MAIN.
    // It lives on the stack and ends with this call.
    uint32_t words[(CMT_BITS_MAIN + 31) / 32] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, bits, words);
    if (build) build(node, &set);
    return cmtRequestGroup(group, &set);
}

}  // namespace

// Turns seconds into frames, dropping any fraction. At 50 frames per second, 60 seconds gives
// 3000.
int32_t cmtMatchLenScaled(float seconds) { return int32_t(float(mtFramesPerSecond) * seconds); }

// Clears the record, then marks the fields in which zero would read as a real side, person or
// minute. It also empties the scorer list, so the two always restart together.
int cmtGoalRecordInit(CmtGoalRecord* g) {
    *g = CmtGoalRecord{};
    g->prevSide = g->side = kNone;
    g->scorer = kNone;
    for (auto& side : g->minutes) side[0] = side[1] = kNone;
    g->finish = 0;
    g->loose = CMT_LOOSE_NONE;
    g->zone = CMT_ZONE_NONE;
    g->assist = g->assist2 = CMT_ASSIST_NONE;
    g->crossRelation = CMT_CROSS_NONE;
    cmtScorers.count = 0;
    return 1;
}

// Copies the live score and adds an uncounted goal by hand, so that the opening can speak as if it
// stood: 1-1 with an uncounted goal for side 0 becomes 2-1. The uncounted flag has to be set
// before the call.
int cmtGoalScorePair(CmtGoalRecord* g, int side) {
    for (int k = 0; k < 2; k++) g->score[k] = uint16_t(cmtMvScoreOf(k));
    if (g->uncounted) g->score[side & 1]++;
    return 1;
}

// Walks the predicted ball path, read relative to the scorer, and classes the first point beyond
// the line. If no point gets that far, the zone stays CMT_ZONE_NONE and the result is 0.
int cmtGoalMouthZone(CmtGoalRecord* g) {
    g->zone = CMT_ZONE_NONE;
    int steps = taiFramesToSteps(int(kPredictFrames));
    // Keeps the index within the predicted path arrays, whatever step count the frames convert to.
    if (steps > BALL_PREDICT_STEPS) steps = BALL_PREDICT_STEPS;
    for (int i = 0; i < steps; i++) {
        if (cmtMvOriented(g->scorer, mtBall->predX[i], 1) <= kPastLine) continue;
        const float z = cmtMvOriented(g->scorer, mtBall->predZ[i], 1);
        // A z of 100 gives zone 3, 700 gives 2, -700 gives 1 and 500 gives 4. Values of exactly
        // 321 or 642 also fall in zone 4, as the comparisons are strict.
        g->zone = std::fabs(z) < kZoneCentre ? 3 : z > kZoneSide ? 2 : z < -kZoneSide ? 1 : 4;
        return 1;
    }
    return 0;
}

// This test and the ones down to cmtEvKickNot6to15 read the event without a null check, so they
// need a real event. The later ones answer 0 for null.
int cmtEvKick6or16(const CmtBallEvent* e) { return e->kind == kKick && (e->detail == 6 || e->detail == 16); }
int cmtEvKick7or8(const CmtBallEvent* e) { return e->kind == kKick && (e->detail == 7 || e->detail == 8); }
int cmtEvKick8(const CmtBallEvent* e) { return e->kind == kKick && e->detail == 8; }
int cmtEvKick4(const CmtBallEvent* e) { return e->kind == kKick && e->detail == 4; }
// The detail range applies to kicks alone; a play event passes with any detail.
int cmtEvKick11to13OrKind3(const CmtBallEvent* e) {
    return (e->kind == kKick && e->detail >= 11 && e->detail <= 13) || e->kind == kPlay;
}
int cmtEvKickNot6to15(const CmtBallEvent* e) { return e->kind == kKick && (e->detail < 6 || e->detail > 15); }
int cmtEvHasFlag(const CmtBallEvent* e) { return e && (e->flags & 1) ? 1 : 0; }
int cmtEvKind2(const CmtBallEvent* e) { return e && e->kind == 2 ? 1 : 0; }
int cmtEvCodeIn4(const CmtBallEvent* e) {
    return e && (e->second == 2 || e->second == 3 || e->second == 12 || e->second == 13) ? 1 : 0;
}
int cmtEvKind4or5(const CmtBallEvent* e) { return e && (e->kind == 4 || e->kind == 5) ? 1 : 0; }
int cmtEvKind3Bit0(const CmtBallEvent* e) { return e && e->kind == kPlay && (e->flags2 & 1) ? 1 : 0; }
int cmtEvKind3(const CmtBallEvent* e) { return e && e->kind == kPlay ? 1 : 0; }
int cmtEvKick16(const CmtBallEvent* e) { return e && e->kind == kKick && e->detail == 16 ? 1 : 0; }

// Tests just one event: the first from start on that does not belong to the person. If the
// predicate rejects it, the search ends with 0 and does not look further. On any failure the
// output index is left untouched.
int cmtEvFindPrevOther(int start, int person, CmtEvPredicate predicate, int* out) {
    CmtBallEvent e;
    for (int i = start; cmtMvBallEvent(i, &e); i++) {
        if (e.person == person) continue;
        if (!predicate(&e)) return 0;
        *out = i;
        return 1;
    }
    return 0;
}

// Works out how the goal was scored and set up. It finds the scorer's latest event in the log,
// takes the finish from it, then classes the event by another person that came before. It returns
// 0 if the scorer does not appear in the log.
int cmtGoalAnalyse(CmtGoalRecord* g) {
    // The results are cleared first because the early returns below leave most of them unwritten,
    // and values from the last goal would otherwise remain.
    g->finish = 0;
    g->loose = CMT_LOOSE_NONE;
    g->markA = g->markB = g->flags2Bit2 = g->flags2Bit3 = g->markCZero = g->smallValue = 0;
    g->assist = g->assist2 = CMT_ASSIST_NONE;
    g->clean = 0;
    g->crossRelation = CMT_CROSS_NONE;
    g->keeperAssist = g->defenderAssist = g->cross = g->kick11to13 = g->kick6or16 = 0;
    CmtBallEvent e;
    int k = 0;
    for (;; k++) {
        if (!cmtMvBallEvent(k, &e)) return 0;
        if (e.person == g->scorer) break;
        // Events without a person that are passed on the way to the scorer's own set the loose
        // kind: code 1 gives 1 or 2 by the sign of z, code 2 gives 3. Later matches overwrite
        // earlier ones, so the one nearest the scorer's event wins.
        if (e.person == kNone && e.code == 1) g->loose = cmtMvOriented(g->scorer, e.z, 1) > 0 ? 1 : 2;
        else if (e.person == kNone && e.code == 2) g->loose = 3;
    }
    g->partner = e.second;
    if (e.kind == kKick) {
        // A goal straight from a kick gets finish 9 or 10 and returns with no assist. Detail 12,
        // for example, gives finish 10 and counts as clean.
        if (e.detail == 6 || e.detail == 16) g->kick6or16 = 1, g->clean = 1, g->finish = 9;
        else if (e.detail >= 11 && e.detail <= 13) g->kick11to13 = 1, g->clean = 1, g->finish = 10;
        else g->finish = 9, g->clean = g->partner == kPartnerA || g->partner == kPartnerB ? 1 : 0;
        return 1;
    }
    if (e.kind != kPlay) {
        g->clean = 0;
        return 1;
    }
    g->smallValue = e.value < kSmallValue ? 1 : 0;
    // For a play event the finish is the event's own code, which is what the sets compare with
    // kFinishHeader and the other finish numbers.
    g->finish = e.code;
    g->markA = e.markA == 2;
    g->flags2Bit2 = e.flags2 >> 2 & 1;
    g->flags2Bit3 = e.flags2 >> 3 & 1;
    g->markB = e.markB == 1;
    g->markCZero = e.markC == 0;
    g->clean = e.code == 3 || e.code == 4 ? 0 : 1;
    const float zk = e.z;
    int j = 0;
    CmtBallEvent prev;
    // The calls in this chain all look at the same event, the nearest one by another person, so
    // the chain is a ranking of tests and not a wider and wider search. The order matters where
    // predicates overlap: details 4 and 16 also pass cmtEvKickNot6to15 at the end.
    if (cmtEvFindPrevOther(k, g->scorer, cmtEvKick6or16, &j)) {
        cmtMvBallEvent(j, &prev);
        g->assist = prev.detail == 6 ? 2 : 3;
    } else if (cmtEvFindPrevOther(k, g->scorer, cmtEvKick7or8, &j)) {
        cmtMvBallEvent(j, &prev);
        g->cross = prev.flags & 1;
        if (cmtEvKick8(&prev)) {
            g->assist = 8;
        } else {
            const float x = cmtMvOriented(prev.person, prev.z, 1);
            // Detail 7 is split by how far out it was played: 7000 gives 5, -7000 gives 6 and 2000
            // gives 7.
            g->assist = x > kCrossWing ? 5 : x <= -kCrossWing ? 6 : 7;
        }
        // Relates the scorer's position to the cross. With the cross from z 6500, a finish at z
        // 500 is inside the mouth's half-width and gives 3, one at 1500 is on the same side and
        // gives 1, and one at -1500 gives 2.
        g->crossRelation = std::fabs(zk) < kMouthHalf ? 3 : zk * prev.z > 0 ? 1 : 2;
    } else if (cmtEvFindPrevOther(k, g->scorer, cmtEvKick11to13OrKind3, &j)) {
        g->assist = 1;
    } else if (cmtEvFindPrevOther(k, g->scorer, cmtEvKick4, &j)) {
        g->assist = 9;
    } else if (e.flags2 >> 1 & 1) {
        g->assist = 10;
    } else {
        // The fallback when no test above matched. Here alone the record notes whether the ball
        // came from an opponent: the first person of the other side, or another opponent whose
        // line is 1.
        g->assist = 11;
        if (cmtEvFindPrevOther(k, g->scorer, cmtEvKickNot6to15, &j)) {
            cmtMvBallEvent(j, &prev);
            if (prev.person == cmtMvOtherSideFirst(g->scorer)) g->keeperAssist = 1;
            else if (cmtMvSideFirst(prev.person) != cmtMvSideFirst(g->scorer) && cmtMvLine(prev.person) == 1)
                g->defenderAssist = 1;
        }
    }
    return 1;
}

// Brings the record and the standing up to date for a goal to the given side. It returns 0 for an
// uncounted goal, which changes the flags and the score pair but neither the goal history nor the
// standing.
int cmtGoalRecordUpdate(CmtNode* node, int side) {
    CmtGoalRecord* g = recordOf(node);
    CmtStanding* st = standingOf(node);
    const CmtMatchContext* c = contextOf(node);
    side &= 1;
    // Set before cmtGoalScorePair, which reads it to decide whether to add the goal by hand.
    g->uncounted = uint8_t(cmtMvGoalUncounted());
    g->ownGoal = cmtMvOwnGoal() ? 1 : 0;
    g->goldenGoal = cmtMvGoldenGoal() ? 1 : 0;
    int scorer = 0;
    cmtMvSetPieceKicker(&scorer);
    cmtGoalScorePair(g, side);
    if (g->uncounted) return 0;
    g->prevSide = g->side;
    g->side = uint8_t(side);
    if (g->ownGoal) {
        // Indexed by the side that put the ball into its own net. The run counts own goals in a
        // row among the goals it concedes; an ordinary goal against it sets the run back to 0.
        g->ownGoalRun[1 - side]++;
        g->ownGoalScored[1 - side] = 1;
    } else {
        g->ownGoalRun[1 - side] = 0;
    }
    g->scorer = uint8_t(scorer);
    // Shifts from the oldest entry to the newest. In the opposite order the newest code would be
    // copied into all three places.
    g->scorerCodes[2] = g->scorerCodes[1];
    g->scorerCodes[1] = g->scorerCodes[0];
    g->scorerCodes[0] = uint16_t(cmtMvPersonStat(scorer));
    // The history is kept per side, so an answer by the opponents does not push out this side's
    // previous minute.
    g->minutes[side][1] = g->minutes[side][0];
    g->minutes[side][0] = uint8_t(cmtMvMatchMinute());
    const int16_t goals[2] = {int16_t(cmtMvScoreOf(0)), int16_t(cmtMvScoreOf(1))};
    const int rule = c ? int(c->kind) : 0;
    // The standing takes in the new score before the flags, comeback and lead are marked, and
    // before cmtStandingGetAgg is read below.
    cmtStandingUpdate(st, goals, 1);
    cmtStandingNoGoalFlags(st);
    cmtStandingMarkComeback(st, side);
    cmtStandingMarkGoal(st, side, rule);
    cmtStandingCountLevel(st);
    if (cmtMvPeriod() >= 2 && cmtStandingGetAgg(st, side) == 16) g->extraLeadGoals++;
    // Both analyses read the scorer from the record, so they have to follow the assignment above.
    cmtGoalMouthZone(g);
    cmtGoalAnalyse(g);
    return 1;
}

// Returns 1 only when the scorer's id is newly added. It returns 0 for a missing id, a full list,
// a flagged player, an id already listed or one held back by the special cases.
int cmtScorerListAdd(const CmtGoalRecord* g, int scorer) {
    constexpr uint32_t kNoId = 0xFFFFFFFFu;
    constexpr uint32_t kCodeWithPartner = 1228, kCodeWithVolley = 2917, kCodeNever = 146;
    constexpr int kFlagNotCalled = 2;
    const uint32_t id = cmtMvPersonStat(scorer);
    if (id == kNoId || cmtScorers.count >= CMT_SCORERS) return 0;
    if (dbGetPlayerFlag(id, kFlagNotCalled)) return 0;
    for (uint32_t i = 0; i < cmtScorers.count; i++)
        if (cmtScorers.ids[i] == id) return 0;
    // Two ids are accepted only with a certain partner or finish, and one never is. A refused id
    // is not stored, so the first two can still be added on a later goal.
    if (id == kCodeNever || (id == kCodeWithPartner && g->partner != kPartnerA) ||
        (id == kCodeWithVolley && g->finish != 10))
        return 0;
    cmtScorers.ids[cmtScorers.count++] = id;
    return 1;
}

// Tells whether the clock is in one of two stretches of period 1, bounds excluded. At 25 seconds
// the result is 1, at 40 it is 0, and at 60 it is 1 as long as mtMatchLength is not zero.
int cmtInEarlyWindow(int period) {
    if (period != 1) return 0;
    const int64_t t = cmtMvClockStart();
    if (t > cmtMatchLenScaled(20.0f) && t < cmtMatchLenScaled(30.0f)) return 1;
    return mtMatchLength != 0 && t > cmtMatchLenScaled(50.0f) && t < cmtMatchLenScaled(70.0f) ? 1 : 0;
}

// ---- The condition sets.

void cmtGoalOpeningBits(const CmtNode* node, CmtVariantSet* set) {
    const Goal f = goalOf(node);
    // Taken from the record's pair and not from the live score, because this set also serves the
    // opening of an uncounted goal. A goal that makes it 1-1 gives 0, and one that makes it 1-6
    // gives -5.
    const int d = int(f.g->score[f.s]) - int(f.g->score[f.o]);
    const int32_t mn = cmtMvMatchMinute();
    const bool u = f.g->uncounted != 0, gg = cmtMvGoldenGoal() != 0;
    const int own = f.g->score[f.s];
    put(set, 2, true);
    put(set, 3, cmtRecSideWordIs3(f.c, f.sc));
    put(set, 14, cmtRecSideWordIs3(f.c, f.sc));
    put(set, 4, gg);
    put(set, 21, gg);
    put(set, 5, d < -4);
    // An uncounted goal never reaches cmtGoalAnalyse, so the finish and partner still describe an
    // earlier goal and must not be spoken of.
    put(set, 6, f.g->finish == kFinishHeader && !u);
    put(set, 9, f.g->partner == kPartnerB && !u);
    put(set, 10, f.g->partner == kPartnerA && !u);
    put(set, 11, f.g->partner == kPartnerC && !u);
    put(set, 15, d == 2 && mn > 64);
    put(set, 16, d == 2 && f.p == 1);
    put(set, 17, d == 0);
    put(set, 18, f.st->levelCount == 1);
    put(set, 19, f.st->levelCount == 2);
    put(set, 20, mn > 74);
    put(set, 45, own >= 2);
    // Bits 46 to 49 stand for exactly 2 to 5 goals. A sixth goal leaves just the general bit 45.
    for (int k = 0; k < 4; k++) put(set, uint32_t(46 + k), own == 2 + k);
}

void cmtGoalReactionBits(const CmtNode* node, CmtVariantSet* set) {
    const Goal f = goalOf(node);
    const int a = f.g->score[f.s], b = f.g->score[f.o];
    const int32_t mn = cmtMvMatchMinute();
    // True for minutes 30 to 44, 75 to 89 and from 90 on. The second test is needed because 91 %
    // 45 is 1.
    const bool late = mn % 45 >= 30 || mn >= 90;
    put(set, 0, (late && (f.A == 13 || f.A == 15 || f.A == 16) && f.g->finish != kFinishHeader) || f.s == cmtFavouredSide);
    put(set, 2, a == 2 && b == 0);
    put(set, 3, a == 2 && b == 1);
    put(set, 4, a == 3 && b == 0);
    put(set, 5, a == 3 && b == 1);
    put(set, 6, a == 3 && b == 2);
    put(set, 7, a >= 2);
    for (int k = 0; k < 4; k++) put(set, uint32_t(8 + k), a == 2 + k);
    put(set, 12, a == b);
    put(set, 15, a == b);
    put(set, 13, f.g->finish == kFinishHeader);
    put(set, 14, a + b == 1);
    put(set, 16, f.st->aggregateComeback == f.s);
    put(set, 17, a - b >= 2);
}

namespace {
// The minute tests do not look at the period. Minute 8 sets bit 2 but also 13, 24 to 26 and 28 to
// 30, so the period bits 1, 12, 23 and 27 are what tells the stretches apart.
void cmtGoalBitsTime(const Goal& f, CmtVariantSet* set) {
    const int32_t m = f.m;
    static constexpr int32_t kFirst[7] = {10, 15, 20, 25, 30, 35, 40}, kSecond[7] = {55, 60, 65, 70, 75, 80, 85};
    put(set, 0, f.g->finish != kFinishHeader);
    put(set, 1, f.p == 0);
    put(set, 2, m < 10);
    // Bits 3 to 9 mark exact minutes: minute 20 is the third entry and sets bit 5. The second
    // table works alike from bit 14, where minute 70 sets bit 17.
    for (int i = 0; i < 7; i++) put(set, uint32_t(3 + i), m == kFirst[i]);
    put(set, 10, m >= 41 && m <= 44);
    put(set, 11, f.stop);
    put(set, 12, f.p == 1);
    put(set, 13, m < 55);
    for (int i = 0; i < 7; i++) put(set, uint32_t(14 + i), m == kSecond[i]);
    put(set, 21, m >= 86 && m <= 89);
    put(set, 22, f.stop);
    put(set, 23, f.p == 2);
    put(set, 24, m < 96);
    put(set, 25, m < 100);
    put(set, 26, m < 106);
    put(set, 27, f.p == 3);
    put(set, 28, m < 111);
    put(set, 29, m < 115);
    put(set, 30, m < 120);
    put(set, 31, f.stop);
    put(set, 33, cmtRecWordIs3(f.c, f.s) && f.A >= 13);
    put(set, 34, m > 85 && f.A == 13);
}

void cmtGoalBitsStanding(const Goal& f, CmtVariantSet* set) {
    const uint32_t A = f.A;
    const bool ahead = A == 15 || A == 16;
    // The side came from behind and now leads with code 15 or 16. Bits 38 and 64 split the leads
    // of bit 44 into those with and without such a comeback.
    const bool C = f.st->aggregateComeback == f.s && ahead;
    const int32_t m = f.m;
    put(set, 35, f.g->finish != kFinishHeader);
    put(set, 36, cmtRecWordIs3(f.c, f.s));
    put(set, 37, A > 16);
    put(set, 38, C);
    putEach(set, {39u, 45u, 57u}, A == 13);
    put(set, 40, f.n == 1 && m <= 3);
    put(set, 41, A == 17 && f.n == 2 && f.ticks < uint32_t(f.len60));
    put(set, 42, f.k == CMT_CTX_TIE_CARRIED && f.p <= 1);
    put(set, 43, f.st->levelCount >= 2 && ahead);
    put(set, 44, ahead);
    put(set, 46, m >= 70 && f.n == 1);
    put(set, 47, f.k == CMT_CTX_TIE_TWO_LEGS);
    put(set, 53, f.c && f.c->extraRule == 2 && f.p >= 2 && A == 15);
    put(set, 56, f.n == 1);
    put(set, 60, C && f.st->comebackCount[f.s] == 2);
    put(set, 61, C);
    put(set, 64, f.st->aggregateComeback != f.s && ahead);
    put(set, 65, cmtRecWordIs2(f.c, f.s));
    put(set, 68, A >= 18 || (m >= 76 && A == 17));
    put(set, 71, A < 13);
    put(set, 72, A == 10);
    put(set, 74, m > 74);
    put(set, 75, A == 9);
    put(set, 76, A == 8);
    put(set, 77, A == 7);
    put(set, 78, A > 13);
    put(set, 79, A == 17);
    put(set, 80, A == 18);
    put(set, 81, A == 19);
    // Two goals in a row by the same side, less than five minutes apart and in the same 45-minute
    // block. Minutes 27 and 30 qualify; 44 and 47 do not, since 44 / 45 is 0 and 47 / 45 is 1.
    put(set, 83, f.g->prevSide == f.s && m - f.mPrev < 5 && m / 45 == f.mPrev / 45);
}

void cmtGoalBitsScorer(const Goal& f, CmtVariantSet* set) {
    const CmtGoalRecord& g = *f.g;
    const int32_t goals = cmtMvPlayerEvents(f.sc, 0);
    const int32_t m = f.m;
    const uint32_t a = g.assist;
    put(set, 84, !cmtRecWordIs3(f.c, f.s));
    // This test changes state: it enters the scorer in the list. Building the set a second time
    // for the same scorer would leave the bit off, so it belongs in one place per main call.
    put(set, 85, cmtScorerListAdd(f.g, f.sc) != 0);
    put(set, 86, goals == 3 || goals == 6);
    put(set, 87, goals == 3 || goals == 6);
    put(set, 88, goals == 6);
    put(set, 89, goals == 3);
    put(set, 92, g.markA != 0);
    put(set, 93, g.loose != CMT_LOOSE_NONE);
    put(set, 94, g.loose == 1);
    put(set, 95, g.loose == 2);
    put(set, 96, g.loose == 3);
    put(set, 98, g.finish == 10);
    put(set, 101, f.k >= 10 && f.k <= 12);
    put(set, 102, g.finish == 1);
    put(set, 103, g.finish == 1);
    // Marks exactly the second goal in a row by one scorer. On the third, all three codes are
    // equal and the bit stays off.
    put(set, 106, g.scorerCodes[0] == g.scorerCodes[1] && g.scorerCodes[1] != g.scorerCodes[2]);
    put(set, 109, goals == 2);
    put(set, 112, goals == 2);
    put(set, 110, goals == 4);
    put(set, 111, goals == 5);
    put(set, 113, goals == 4 || goals == 5);
    put(set, 114, f.tm && f.ticks - cmtTimeMarkPeriodStart(f.tm, f.p) <= uint32_t(f.len60));
    put(set, 115, f.p == 0);
    put(set, 116, f.p == 1);
    put(set, 117, f.n == 1 && m > 65);
    put(set, 118, f.A == 10 && f.p == 1);
    put(set, 120, g.finish == 5);
    put(set, 121, g.finish == 3 || g.finish == 4);
    putEach(set, {123u, 133u}, a >= 5 && a <= 7);
    // Relations 1 to 3 go to bits 124 to 126.
    for (uint32_t r = 1; r <= 3; r++) put(set, 123 + r, g.crossRelation == r);
    put(set, 127, a >= 1 && a <= 3);
    putEach(set, {128u, 134u}, a == 2 || a == 3);
    putEach(set, {129u, 135u}, a == 1);
    putEach(set, {132u, 367u}, g.finish == 2);
    put(set, 137, g.finish == 6);
    put(set, 138, g.clean != 0);
    const int line = cmtMvLine(f.sc);
    put(set, 140, line == 3);
    put(set, 141, line == 2);
    put(set, 142, line == 1);
    put(set, 150, g.zone == 2);
    put(set, 151, g.zone == 1);
    put(set, 152, g.zone == 3);
    put(set, 153, g.finish == kFinishHeader);
    put(set, 154, m == 89 && (f.A == 15 || f.A == 16));
    put(set, 364, a == 8 || a == 6 || a == 5);
    put(set, 365, a == 2);
    put(set, 366, a == 1);
    // cmtGoalBitsMoment puts the same bit under the same test. A change made in one place alone
    // would have the two act as an or.
    put(set, 372, m % 45 == 0 && !f.stop);
}

void cmtGoalBitsScorerHistory(const Goal& f, CmtVariantSet* set) {
    const int32_t ev1 = cmtMvPlayerEvents(f.sc, 1);
    put(set, 159, !cmtRecWordIs3(f.c, f.s));
    put(set, 162, true);
    put(set, 163, f.k == CMT_CTX_LEAGUE);
    // A count of 4 sets bits 166 and 173. The two runs cover 164 to 169 and 171 to 176 and leave
    // out 170, which has its own condition.
    for (int v = 2; v <= 7; v++) {
        put(set, uint32_t(162 + v), ev1 == v);
        put(set, uint32_t(169 + v), ev1 == v);
    }
    put(set, 170, f.k >= 10 && f.k <= 12);
    put(set, 161, f.k == CMT_CTX_LEAGUE || (f.k >= 10 && f.k <= 12));
}

void cmtGoalBitsContext(const Goal& f, CmtVariantSet* set) {
    const int q = cmtMvSpeechOptionByte();
    int r = 0;
    cmtPickSide(&r, 0);
    const uint32_t A = f.A;
    const int32_t m = f.m;
    put(set, 188, !cmtRecWordIs3(f.c, f.s));
    put(set, 189, A == 11);
    put(set, 190, m >= 80 && A == 13);
    put(set, 193, A == 13 && f.stop && f.p == 1);
    put(set, 194, f.p == 1 && f.n == 1);
    put(set, 195, q > 1);
    put(set, 197, A == 13);
    put(set, 198, f.st->comebackCount[f.s] >= 2 && A == 16);
    put(set, 199, A == 17 && f.gs == 2 && f.g->finish != kFinishHeader);
    put(set, 200, r == f.s);
    put(set, 201, r != f.s);
    put(set, 202, A == 10);
    put(set, 203, m > 85);
    put(set, 204, q == 3);
    put(set, 205, q == 2);
    put(set, 206, q == 1);
    put(set, 207, f.s == 1 && q == 3);
    put(set, 208, f.s == 1 && q == 2);
    put(set, 370, A == 9);
}

void cmtGoalBitsMoment(const Goal& f, CmtVariantSet* set) {
    const CmtGoalRecord& g = *f.g;
    const uint32_t A = f.A, a = g.assist;
    const int32_t m = f.m;
    const int32_t goals = cmtMvPlayerEvents(f.sc, 0);
    // Measured from side 0 and not from the scoring side, which is enough because just its size is
    // used.
    const int d = int(g.score[0]) - int(g.score[1]);
    put(set, 209, true);
    put(set, 210, cmtRecWordIs3(f.c, f.s));
    putEach(set, {211u, 229u, 242u}, f.n == 1);
    put(set, 214, m > 79);
    put(set, 216, A == 13 || (A == 16 && f.st->aggregateComeback == f.s));
    put(set, 219, A < 7);
    put(set, 228, f.ticks <= uint32_t(f.len60));
    put(set, 234, A == 17 && f.gs == 2);
    // The side's second goal came within a minute of the start of period 1, after none in period
    // 0.
    put(set, 235, f.tm && f.ticks - cmtTimeMarkPeriodStart(f.tm, 1) <= uint32_t(f.len60) && f.p == 1 &&
                      recGetPeriodScore(f.s, 0) == 0 && f.gs == 2 && A == 17);
    put(set, 238, cmtInEarlyWindow(f.p) != 0);
    putEach(set, {239u, 255u}, A == 13);
    put(set, 245, f.stop && f.p == 1);
    put(set, 246, A == 13 && g.finish == kFinishHeader);
    put(set, 247, A == 16 && f.st->aggregateComeback == f.s);
    put(set, 252, A == 16);
    // Starts as never, so that bit 261 stays off when the node has no time marks.
    uint32_t kickoff = CMT_MARK_NEVER;
    if (f.tm) cmtTimeMarkGet(f.tm, CMT_MARK_KICKOFF, f.s, &kickoff);
    put(set, 261, A == 16 && f.n >= 2 && m - int32_t(g.minutes[f.o][0]) < 5 && kickoff != CMT_MARK_NEVER);
    put(set, 262, g.finish == kFinishHeader);
    put(set, 263, g.keeperAssist != 0);
    put(set, 266, goals == 3 && std::abs(d) <= 2);
    put(set, 267, A == 18 && f.gs == 3);
    putEach(set, {272u, 273u}, g.loose != CMT_LOOSE_NONE);
    put(set, 274, g.loose == 3);
    put(set, 275, g.loose == 1 || g.loose == 2);
    put(set, 277, a == 8);
    put(set, 280, g.flags2Bit2 != 0);
    put(set, 283, g.cross != 0);
    put(set, 286, g.finish == 3 || g.finish == 4);
    put(set, 290, g.crossRelation == 1);
    put(set, 296, g.finish == 2);
    put(set, 299, a >= 5 && a <= 7);
    put(set, 301, g.finish == 10);
    put(set, 303, m < 10);
    put(set, 306, g.finish == 6);
    put(set, 310, g.markA != 0);
    put(set, 313, a == 9);
    put(set, 316, g.smallValue != 0);
    put(set, 321, a == 10);
    put(set, 325, g.clean != 0);
    put(set, 327, g.partner == kPartnerB);
    put(set, 328, g.partner == kPartnerA);
    put(set, 337, !cmtMvIsMode14());
    put(set, 339, g.defenderAssist != 0);
    put(set, 372, m % 45 == 0 && !f.stop);
    put(set, 373, A == 8);
    put(set, 374, g.finish == 2 && g.markCZero != 0);
}

void cmtGoalBitsTieBreak(const Goal& f, CmtVariantSet* set) {
    put(set, 343, f.k == CMT_CTX_TIE_CARRIED);
    putEach(set, {347u, 350u}, f.A == 15);
    putEach(set, {348u, 351u}, f.A == 11);
    put(set, 344, f.A == 11 || f.A == 15);
}
}  // namespace

// Fills the one large set of the main call from its parts. A golden goal skips the standing,
// scorer history and tie parts, so their bits stay unset.
void cmtGoalMainBits(const CmtNode* node, CmtVariantSet* set) {
    const Goal f = goalOf(node);
    cmtVarSetSide(set, f.s, cmtMvFavourMode());
    const bool golden = f.g->goldenGoal != 0;
    cmtGoalBitsTime(f, set);
    if (!golden) cmtGoalBitsStanding(f, set);
    cmtGoalBitsScorer(f, set);
    if (!golden) cmtGoalBitsScorerHistory(f, set);
    cmtGoalBitsContext(f, set);
    cmtGoalBitsMoment(f, set);
    if (!golden) cmtGoalBitsTieBreak(f, set);
}

void cmtAfterGoalBits(const CmtNode* node, CmtVariantSet* set) {
    const Goal f = goalOf(node);
    int r = 0;
    cmtPickSide(&r, 2);
    const uint32_t A = f.A, a = f.g->assist;
    const int32_t m = f.m;
    // A lone goal that gives code 16 is left to bit 5, so bit 10 skips it. Bit 18 covers minutes
    // 11 to 75.
    const bool b5 = f.n == 1, b10 = A == 15 || (A == 16 && f.n != 1), b14 = A == 13, b18 = A >= 17 && m > 10 && m < 76;
    const bool b22 = A == 10, b26 = a >= 1 && a <= 3, b36 = a == 9, b46 = f.g->finish == 2;
    put(set, 5, b5);
    put(set, 7, r == f.s);
    put(set, 8, r != f.s);
    put(set, 10, b10);
    put(set, 14, b14);
    put(set, 18, b18);
    put(set, 22, b22);
    put(set, 26, b26);
    putEach(set, {31u, 35u}, a == 3);
    put(set, 32, a == 2);
    put(set, 36, b36);
    put(set, 46, b46);
    put(set, 49, f.g->flags2Bit3 != 0);
    // Tells that at least one of the eight main conditions holds, which is why they are kept in
    // named values above. Bits 7, 8 and 49 do not count towards it.
    put(set, 3, b5 || b10 || b14 || b18 || b22 || b26 || b36 || b46);
}

void cmtOwnGoalBits(const CmtNode* node, CmtVariantSet* set) {
    const Goal f = goalOf(node);
    cmtVarSetSide(set, f.s, cmtMvFavourMode());
    const int o = cmtMvSide(f.sc);  // the own-goal scorer's side
    // The record's side is the one that gained the goal, so the run is looked up under the
    // scorer's side, matching how cmtGoalRecordUpdate stores it.
    put(set, 3, f.g->ownGoalRun[o] == 2);
    put(set, 4, f.c && f.c->compId == 20);
    put(set, 5, true);
    put(set, 12, f.k != CMT_CTX_TIE_CARRIED && cmtStandingGetAgg(f.st, o) == 13);
    // Drawn at random, so the same kind of own goal need not give the same set each time.
    put(set, 17, cmtRand(2) != 0);
}

// ---- The nodes.

int cmtGoalOpening(CmtNode* node) {
    cmtBank.subjectSide = recordOf(node)->side & 1;
    return requestWith(CMT_GROUP_OPENING, CMT_BITS_OPENING, cmtGoalOpeningBits, node);
}
int cmtGoalReaction(CmtNode* node) { return requestWith(CMT_GROUP_REACTION, CMT_BITS_REACTION, cmtGoalReactionBits, node); }
int cmtGoalMainCall(CmtNode* node) {
    cmtBank.subjectSide = recordOf(node)->side & 1;
    return requestWith(CMT_GROUP_MAIN, CMT_BITS_MAIN, cmtGoalMainBits, node);
}

namespace {
// The child gets the parent's links and so works on the same record and standing. These must
// outlive it.
CmtNode* startChild(const CmtNode* parent, uint32_t id, CmtStepFn step) {
    CmtNode* n = cmtNodeCreate(id, step, CMT_GOAL_PRIORITY);
    cmtNodeCopyArgs(n, parent);
    return n;
}
}  // namespace

CmtNode* cmtGoalWatchCreate(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_GOAL_WATCH, cmtGoalWatch, CMT_GOAL_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

// Polled until the match enters one of the two goal states, then records the goal, starts the
// calls that fit it and moves on to the scene. The steps lead from here to cmtGoalSceneWait,
// cmtGoalSceneEnd and back.
uint32_t cmtGoalWatch(CmtNode* node) {
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
    if (s != SIT_7_SCRIPTED_STOPPAGE && s != SIT_23_POST_STOPPAGE_SCENE) return 1;
    // Raised before the calls are started, since cmtGoalCallMain and cmtAfterGoalCall finish as
    // soon as they find it at 0.
    cmtStateSet(CMT_STATE_GOAL, 1);
    cmtGoalRecordUpdate(node, cmtMvScoringSide());
    const CmtGoalRecord* g = recordOf(node);
    // A golden goal that is also an own goal gets no own-goal call, and no silence is asked for.
    const bool both = g->ownGoal && g->goldenGoal;
    cmtSaySilence(cmtSpeechEndsWithin(kIdleSamples) && !both ? 1 : 0);
    if (g->ownGoal) {
        if (!both) startChild(node, CMT_NODE_OWN_GOAL, cmtOwnGoalCall);
    } else if (!g->uncounted) {
        startChild(node, CMT_NODE_GOAL_CALL, cmtGoalCallStart);
        // Clears the nodes of priority 4 to 12 after the goal call is created, so
        // CMT_GOAL_PRIORITY has to lie outside that range for the call to survive.
        for (int32_t p = 4; p <= 12; p++) cmtNodeKillPriority(p);
    }
    if (g->uncounted) startChild(node, CMT_NODE_GOAL_UNCOUNTED, cmtGoalUncountedCall);
    cmtNodeSetNext(node, cmtGoalSceneWait);
    return 1;
}

// Waits for the scene to begin, while the next step waits for it to end. With a single wait for
// the end, a scene that had not started yet would count as over.
uint32_t cmtGoalSceneWait(CmtNode* node) {
    if (!cmtMvGoalSceneOn()) return 1;
    const CmtGoalRecord* g = recordOf(node);
    if (!g->uncounted && !g->ownGoal) startChild(node, CMT_NODE_AFTER_GOAL, cmtAfterGoalCall);
    cmtNodeSetNext(node, cmtGoalSceneEnd);
    return 1;
}

uint32_t cmtGoalSceneEnd(CmtNode* node) {
    if (cmtMvGoalSceneOn()) return 1;
    CmtGoalRecord* g = recordOf(node);
    cmtQueueWatcherReset(node->priority, node->args[CMT_GOAL_LINK_PLAYLOG], kResetAfterGoal);
    cmtNodePauseId(kNodeScorerRun);
    // Lowering the state also ends a main call or remark that is still waiting, so neither comes
    // after the scene.
    cmtStateSet(CMT_STATE_GOAL, 0);
    if (!g->uncounted) {
        // The kickoff watcher orders its links differently from the goal nodes, so they are laid
        // out anew here and not copied across. The fourth place is left null.
        void* const kickoffLinks[CMT_NODE_ARGS] = {node->args[CMT_GOAL_LINK_PLAYLOG], node->args[CMT_GOAL_LINK_MARKS],
                                                   node->args[CMT_GOAL_LINK_STANDING], nullptr,
                                                   node->args[CMT_GOAL_LINK_CONTEXT], node->args[CMT_GOAL_LINK_PLAYERS],
                                                   g, node->args[CMT_GOAL_LINK_EXPECT]};
        cmtKickoffWatchStart(kickoffLinks);
        g->called = 1;
        cmtStandingProject(standingOf(node), g->side & 1, contextOf(node) ? int(contextOf(node)->kind) : 0, 3);
        cmtSaySilence(1);
    }
    cmtNodeSetNext(node, cmtGoalWatch);
    cmtNodeDelay(node, 1);
    return 1;
}

// The opening goes out at once. The rest is a separate step, so that it can wait for the opening
// to be spoken.
uint32_t cmtGoalCallStart(CmtNode* node) {
    cmtGoalOpening(node);
    cmtNodeSetNext(node, cmtGoalCallMain);
    return 1;
}

uint32_t cmtGoalCallMain(CmtNode* node) {
    // Local 0 counts the runs of this step. Counting from 0, the first five runs wait and the
    // sixth is the earliest that can speak, provided nobody is speaking then.
    const uint32_t ticks = cmtNodeGetLocal(node, 0) + 1;
    cmtNodeSetLocal(node, 0, ticks);
    if (cmtStateGet(CMT_STATE_GOAL) == 0) return cmtNodeFinish(node);
    if (cmtIsSpeaking() || ticks <= kCallWaitTicks) return 1;
    // The reaction is requested before the main call, both in the same run.
    cmtGoalReaction(node);
    cmtGoalMainCall(node);
    return cmtNodeFinish(node);
}

uint32_t cmtGoalUncountedCall(CmtNode* node) {
    cmtGoalOpening(node);
    cmtNodeSetNext(node, cmtGoalUncountedEnd);
    return 1;
}

uint32_t cmtGoalUncountedEnd(CmtNode* node) {
    // This group is asked for without a condition builder, one step after the opening.
    requestWith(CMT_GROUP_UNCOUNTED, CMT_BITS_UNCOUNTED, nullptr, node);
    return cmtNodeFinish(node);
}

uint32_t cmtOwnGoalCall(CmtNode* node) {
    cmtBank.subjectSide = recordOf(node)->side & 1;
    requestWith(CMT_GROUP_OWN_GOAL, CMT_BITS_OWN_GOAL, cmtOwnGoalBits, node);
    return cmtNodeFinish(node);
}

// The remark waits for the main call to be said and the commentator to finish.
uint32_t cmtAfterGoalCall(CmtNode* node) {
    if (cmtStateGet(CMT_STATE_GOAL) == 0) return cmtNodeFinish(node);
    // Both steps of the goal call are checked, because its node may still be at the opening or
    // already waiting to make the main call.
    if (cmtNodeIdAtStep(CMT_NODE_GOAL_CALL, cmtGoalCallMain) || cmtNodeIdAtStep(CMT_NODE_GOAL_CALL, cmtGoalCallStart) ||
        !cmtSpeechIdleFor(kIdleSamples) || cmtIsSpeaking())
        return 1;
    cmtBank.subjectSide = recordOf(node)->side & 1;
    requestWith(CMT_GROUP_AFTER, CMT_BITS_AFTER, cmtAfterGoalBits, node);
    return cmtNodeFinish(node);
}
