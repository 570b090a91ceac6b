// The restart watchers 20 and 21 and their phrases.
#include "commentary/restarts.h"
#include "commentary/scene.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "commentary/holders.h"
#include "commentary/context.h"
#include "commentary/goalcall.h"
#include "commentary/kickoff.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/passes.h"
#include "commentary/phrasegroup.h"
#include "commentary/playlog.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "commentary/timemarks.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/sidecfg.h"

// Two watcher nodes follow stoppages, each swapping between a wait step and a track step. When a
// stoppage test passes, the wait step sets the state bytes, queues a watcher reset and creates
// phrase and follow-up nodes; once the test fails, the track step clears the bytes and rebuilds
// the in-play watchers. The follow-up nodes outlive that moment: they take the cleared restart
// byte as the sign that play has resumed and then speak about what comes next. The flag here is
// cleared when the watchers are created and read by the standing phrase.
uint8_t cmtEndVisitFlag;

namespace {
enum : int { kLinkPlayLog = 0, kLinkMarks = 1, kLinkStanding = 2, kLinkContext = 3 };
enum : int { kStateRestart = 3, kStateThrowIn = 4, kStateCorner = 5, kStateGoalKick = 6 };
constexpr int32_t kResetPriority = 3;
constexpr uint32_t kResetKind = 4;
constexpr int32_t kPriorityGoalKick = 26, kPriorityCorner = 8, kPriorityThrowIn = 21, kPriorityStanding = 22;
constexpr int kMarkCorner = 6, kMarkThrowIn = 5;  // the time marks' kinds
constexpr int32_t kHolderDelay = 120;
constexpr uint8_t kNoPerson = 255;
constexpr uint32_t kEventThrow = 3;  // a kick at goal or away, as the history reads it
constexpr uint8_t kSituationCornerScene = 26, kCornerHeldStep = 14;

void put(CmtVariantSet* set, uint32_t bit, bool on) { cmtVarPut(set, bit, on ? 1 : 0); }
const CmtPlayLog* logOf(const CmtNode* n) { return static_cast<const CmtPlayLog*>(n->args[kLinkPlayLog]); }
CmtTimeMarks* marksOf(const CmtNode* n) { return static_cast<CmtTimeMarks*>(n->args[kLinkMarks]); }
const CmtStanding* standingOf(const CmtNode* n) { return static_cast<const CmtStanding*>(n->args[kLinkStanding]); }
const CmtMatchContext* contextOf(const CmtNode* n) { return static_cast<const CmtMatchContext*>(n->args[kLinkContext]); }

// The restart's person (its kicker).
int restartPerson() {
    int r = 1;
    cmtMvSetPieceKicker(&r);
    return r;
}
// The newest history entry of the person; 0 when he has none.
int eventOf(int person, CmtBallEvent* out) {
    // The search runs from the newest entry back, so the first match is the one wanted. A miss can
    // still leave out filled with somebody else's entry, so callers must go by the return value.
    for (int i = 0; i < CMT_BALL_EVENTS; i++) {
        if (!cmtMvBallEvent(i, out)) return 0;
        if (out->person != kNoPerson && cmtMvPerson(out->person) == cmtMvPerson(person)) return 1;
    }
    return 0;
}
CmtNode* child(CmtNode* parent, uint32_t id, CmtStepFn step, int32_t priority) {
    CmtNode* c = cmtNodeCreate(id, step, priority);
    cmtNodeCopyArgs(c, parent);
    return c;
}
int32_t interval(const CmtNode* n, int kind, int side) {
    const CmtTimeMarks* m = marksOf(n);
    // Without time marks the interval is the largest int, so the "less than" tests made on it fail
    // and the bits for a recent restart stay off.
    return m ? cmtTimeMarkInterval(m, kind, side) : 0x7FFFFFFF;
}
uint32_t agg(const CmtNode* n, int side) {
    const CmtStanding* st = standingOf(n);
    return st ? cmtStandingGetAgg(st, side) : CMT_STAND_LEVEL;
}
// Back to waiting: the state bytes cleared, the play's watchers rebuilt and
// the ball-holder watcher held for two seconds.
void restartOver(CmtNode* node, std::initializer_list<int> bytes, CmtStepFn wait) {
    for (int b : bytes) cmtStateSet(b, 0);
    cmtNodeSetLocal(node, 3, 0);
    cmtCreatePlayWatchers();
    // The delay goes by node id, so it follows the rebuild to reach the holder watcher that exists
    // by then.
    cmtNodeDelayId(CMT_NODE_HOLDER_WATCH, kHolderDelay);
    cmtNodeSetNext(node, wait);
}
}  // namespace

int cmtCreateRestartWatchers(void* const links[CMT_NODE_ARGS]) {
    cmtEndVisitFlag = 0;
    CmtNode* a = cmtNodeCreate(CMT_NODE_RESTART_3, cmtRestartWatch3Wait, CMT_RESTART_PRIORITY);
    cmtNodeSetArgs(a, links);
    CmtNode* b = cmtNodeCreate(CMT_NODE_RESTART_49, cmtRestartWatch49Wait, CMT_RESTART_PRIORITY);
    cmtNodeSetArgs(b, links);
    return 1;
}

uint32_t cmtRestartWatch49Wait(CmtNode* node) {
    const bool A = cmtMvStoppageTestA() != 0, B = cmtMvStoppageTestB() != 0;
    if (!A && !B) return 0;
    // At least one test holds here, so this condition amounts to A. If both hold, both bytes are
    // set, but the phrase branch below follows B.
    if (A || !B) cmtStateSet(kStateRestart, 1), cmtStateSet(kStateCorner, 1);
    if (B) cmtStateSet(kStateRestart, 1), cmtStateSet(kStateGoalKick, 1);
    cmtQueueWatcherReset(kResetPriority, node->args[kLinkPlayLog], kResetKind);
    if (B) {
        child(node, CMT_NODE_RESTART9_PHRASE, cmtPhraseRestart9, kPriorityGoalKick);
    } else {
        const int r = restartPerson();
        // The corner is marked under the side opposite the kicker's. cmtPhraseRestart4 asks for
        // the interval under that same side, so the two must change together.
        if (CmtTimeMarks* m = marksOf(node)) cmtTimeMark(m, kMarkCorner, cmtMvSide(r) ^ 1, 2);
        child(node, CMT_NODE_RESTART4_PHRASE, cmtPhraseRestart4, kPriorityCorner);
        child(node, CMT_NODE_RESTART4_WATCH, cmtRestart4Watch, node->priority);
    }
    cmtNodeSetNext(node, cmtRestartWatch49Track);
    return 1;
}

uint32_t cmtRestartWatch49Track(CmtNode* node) {
    cmtScenePickCreate(node);
    if (cmtMvStoppageTestA() || cmtMvStoppageTestB()) return 0;
    restartOver(node, {kStateRestart, kStateGoalKick, kStateCorner}, cmtRestartWatch49Wait);
    return 1;
}

uint32_t cmtRestartWatch3Wait(CmtNode* node) {
    if (!cmtMvStoppageTestC()) return 0;
    cmtStateSet(kStateRestart, 1);
    cmtStateSet(kStateThrowIn, 1);
    const int r = restartPerson(), s = cmtMvSide(r);
    if (CmtTimeMarks* m = marksOf(node)) cmtTimeMark(m, kMarkThrowIn, s, 2);
    cmtQueueWatcherReset(kResetPriority, node->args[kLinkPlayLog], kResetKind);
    CmtNode* p = child(node, CMT_NODE_RESTART3_PHRASE, cmtPhraseRestart3, kPriorityThrowIn);
    // The thrower and his side are stored at the start of the throw-in, so the phrase does not
    // depend on who the restart's person is when it runs.
    cmtNodeSetLocal(p, 0, uint32_t(s));
    cmtNodeSetLocal(p, 1, uint32_t(r));
    CmtNode* f = child(node, CMT_NODE_RESTART3_FOLLOW, cmtRestart3Follow, node->priority);
    cmtNodeSetLocal(f, 0, uint32_t(s ^ 1));
    cmtNodeSetNext(node, cmtRestartWatch3Track);
    return 1;
}

uint32_t cmtRestartWatch3Track(CmtNode* node) {
    cmtScenePickCreate(node);
    if (cmtMvStoppageTestC()) return 0;
    restartOver(node, {kStateRestart, kStateThrowIn}, cmtRestartWatch3Wait);
    return 1;
}

uint32_t cmtPhraseRestart9(CmtNode* node) {
    CmtBallEvent e{};
    if (eventOf(restartPerson(), &e)) {
        uint32_t word = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, 1, &word);
        put(&set, 0, e.kind != kEventThrow);
        cmtRequestGroup(CMT_GROUP_RESTART9, &set);
    }
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseRestart4(CmtNode* node) {
    const int r = restartPerson();
    const int o = cmtMvSide(r) ^ 1;
    CmtBallEvent e{}, e1{};
    const bool have = eventOf(r, &e) != 0;
    const bool have1 = cmtMvNthDistinctEvent(1, &e1) != 0;
    const bool def = cmtMvLine(r) == 1;
    uint32_t words[2] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, 33, words);
    put(&set, 2, cmtMvPeriod() == 0);
    put(&set, 3, have && def && e.kind == 2);
    put(&set, 4, have && (e.kind == 6 || e.kind == 9));
    put(&set, 5, interval(node, kMarkCorner, o) < cmtMatchLenScaled(30.0f));
    put(&set, 6, have1 && cmtEvKick7or8(&e1) && def);
    put(&set, 8, agg(node, o) > 13);
    put(&set, 26, def);
    put(&set, 27, have1 && e1.kind == kEventThrow);
    put(&set, 30, have1 && (e1.flags & 1) && cmtEvKick4(&e1));
    put(&set, 31, have1 && cmtEvKick4Unflagged(&e1));
    put(&set, 32, have && e.kind == 2);
    cmtRequestGroup(CMT_GROUP_RESTART4, &set);
    return cmtNodeFinish(node);
}

// Runs through the corner and on to the first event after it. The held phrase is started at most
// once, with local 0 as the marker, and busy speech only puts it off to a later call. Once the
// restart byte is cleared, the next new event starts the last phrase and ends the node.
uint32_t cmtRestart4Watch(CmtNode* node) {
    if (cmtNodeGetLocal(node, 0) == 0) {
        const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
        const bool held = (sit == 4 && mtGetSeqState(SEQ_2_STEP) == kCornerHeldStep) || sit == kSituationCornerScene;
        if (held && !cmtSpeechBusy()) {
            child(node, CMT_NODE_RESTART4_HELD, cmtPhraseRestart4Held, node->priority);
            cmtNodeSetLocal(node, 0, 1);
        }
    }
    const CmtPlayLog* log = logOf(node);
    if (cmtStateGet(kStateRestart) || !log || !log->newEvent) return 1;
    child(node, CMT_NODE_RESTART4_FIRST, cmtPhraseRestart4First, node->priority);
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseRestart4Held(CmtNode* node) {
    const int t = restartPerson(), ts = cmtMvSide(t);
    const uint32_t a = agg(node, ts);
    const int32_t m = cmtMvMatchMinute();
    const bool g0 = cmtMvScoreOf(0) == 0, g1 = cmtMvScoreOf(1) == 0;
    uint32_t words[2] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, 36, words);
    put(&set, 0, cmtStateGet(kStateCorner) != 0);
    put(&set, 2, cmtMvPeriod() == 1 && cmtMvClockStart() == 0);
    put(&set, 3, a == 16);
    put(&set, 6, a == 10);
    // The minute is taken within a block of 45: minutes 26 and 71 both give 26 and set the bit, 25
    // and 70 give 25 and do not.
    put(&set, 9, m % 45 > 25);
    put(&set, 16, g0 && g1);
    put(&set, 18, interval(node, kMarkCorner, ts) < cmtMatchLenScaled(30.0f));
    put(&set, 19, m >= 89 && a == 10);
    cmtRequestGroup(CMT_GROUP_RESTART4_HELD, &set);
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseRestart4First(CmtNode* node) {
    CmtBallEvent e{};
    const bool have = cmtMvNthDistinctEvent(0, &e) != 0;
    // With no event at all x16 is false, so bit 3 is on. Bit 9 is the exact opposite of bit 3, and
    // bit 7 is bit 3 narrowed to flagged events.
    const bool x16 = have && e.kind == kEventThrow && e.detail == 16;
    const bool f = have && (e.flags & 1);
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 18, &word);
    put(&set, 0, cmtSpeechTimeLeft() < 24000 && cmtSpeechStatus() < 2);
    put(&set, 3, !x16);
    put(&set, 7, f && !x16);
    put(&set, 9, x16);
    cmtRequestGroup(CMT_GROUP_RESTART4_FIRST, &set);
    return cmtNodeFinish(node);
}

uint32_t cmtPhraseRestart3(CmtNode* node) {
    const int s = int(cmtNodeGetLocal(node, 0)), r = int(cmtNodeGetLocal(node, 1));
    float b[3] = {};
    cmtMvBallPos(b);
    const float x = cmtMvOriented(r, b[0], 1);
    CmtBallEvent e0{}, e1{};
    const bool h0 = cmtMvNthDistinctEvent(0, &e0) != 0, h1 = cmtMvNthDistinctEvent(1, &e1) != 0;
    const bool kind2 = h0 && e0.kind == 2;
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 14, &word);
    put(&set, 1, interval(node, kMarkThrowIn, s) < cmtMatchLenScaled(8.0f));
    put(&set, 2, x < -7193.0f);
    // Bits 12 and 13 split on the lowest flag bit of e1, so at most one is on, and both need the
    // newest distinct event to be of kind 2.
    put(&set, 12, h1 && (e1.flags & 1) && cmtEvKick4(&e1) && kind2);
    put(&set, 13, h1 && !(e1.flags & 1) && cmtEvKick4(&e1) && kind2);
    cmtRequestGroup(CMT_GROUP_RESTART3, &set);
    return cmtNodeFinish(node);
}

namespace {
constexpr int kFollowStanding = 1, kFollowThrowSaid = 2, kFollowTicks = 3;
constexpr uint32_t kThrowMotionA = 1488, kThrowMotionB = 1489;  // the long throw's motions
}  // namespace

// Runs from the start of the throw-in until play resumes. The first call starts the standing
// phrase, the throw group is requested once when either motion appears, and the calls made during
// the motion are counted. When cmtRestartWatch3Track has cleared the restart byte, the taken group
// is requested; only if the throw group was not requested does the node go on to
// cmtPhraseRestart3After.
uint32_t cmtRestart3Follow(CmtNode* node) {
    if (cmtNodeGetLocal(node, kFollowStanding) == 0) {
        child(node, CMT_NODE_RESTART3_STANDING, cmtPhraseRestart3Standing, kPriorityStanding);
        cmtNodeSetLocal(node, kFollowStanding, 1);
    }
    const int k = restartPerson();
    const bool throwing = cmtMvMotionIs(k, kThrowMotionA) || cmtMvMotionIs(k, kThrowMotionB);
    if (cmtNodeGetLocal(node, kFollowThrowSaid) == 0 && throwing) {
        float b[3] = {};
        cmtMvBallPos(b);
        // Turns the ball's x to the thrower's attacking direction: -7000 becomes 7000 and passes
        // the test below when cmtMvAttackDir is nonzero, but stays -7000 and fails when it is
        // zero.
        const float sign = cmtMvAttackDir(k) ? -1.0f : 1.0f;
        uint32_t word = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, 3, &word);
        put(&set, 2, b[0] * sign > 6732.5f);
        cmtRequestGroup(CMT_GROUP_RESTART3_THROW, &set);
        // Set whatever the request returned, so the group is not requested again on each tick of
        // the motion.
        cmtNodeSetLocal(node, kFollowThrowSaid, 1);
    }
    if (throwing) cmtNodeSetLocal(node, kFollowTicks, cmtNodeGetLocal(node, kFollowTicks) + 1);
    if (cmtStateGet(kStateRestart)) return 1;
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 6, &word);
    // Only ticks spent in one of the two motions are counted, so a throw without them compares 0
    // with the limit.
    put(&set, 1, int32_t(cmtNodeGetLocal(node, kFollowTicks)) < cmtMatchLenScaled(0.5f));
    put(&set, 4, cmtMvPosZ(k) > 0.0f);
    put(&set, 5, cmtMvPosZ(k) < 0.0f);
    cmtRequestGroup(CMT_GROUP_RESTART3_TAKEN, &set);
    if (cmtNodeGetLocal(node, kFollowThrowSaid) == 0) {
        cmtNodeSetNext(node, cmtPhraseRestart3After);
        return 1;
    }
    return cmtNodeFinish(node);
}

// Keeps waiting until a new event comes; if play stops before that, the node ends without a
// phrase.
uint32_t cmtPhraseRestart3After(CmtNode* node) {
    if (!cmtMvInPlay()) return cmtNodeFinish(node);
    const CmtPlayLog* log = logOf(node);
    if (!log || !log->newEvent) return 0;
    const CmtBallEvent& e = cmtLatest(log);
    const int p = e.person;
    const float x = cmtMvPosX(p), z = cmtMvPosZ(p);
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 1, &word);
    // Local 0 holds the side opposite the thrower's, set by cmtRestartWatch3Wait, so the bit means
    // that the ball went to the opponents outside the final zone.
    put(&set, 0, uint32_t(cmtMvSide(p)) == cmtNodeGetLocal(node, 0) && !cmtPosInFinalZone(x, z));
    cmtRequestGroup(CMT_GROUP_RESTART3_AFTER, &set);
    return cmtNodeFinish(node);
}

// Gives 1 or 2 only for a context of kind 7 whose leg, side byte and aggregate code all fit, and 4
// otherwise. A code of exactly 13 gives 4 on both legs: on leg 2 with side byte 3, code 14 gives
// 1, while 13 and 12 give 4.
int cmtTieOutlook(const CmtMatchContext* c, const CmtStanding* st, int s) {
    if (!c || c->kind != 7) return 4;
    const uint32_t l = c->leg, v = mtCfgGetSideByteA(s);
    const uint32_t a = st ? cmtStandingGetAgg(st, s) : CMT_STAND_LEVEL;
    if (l == 1) {
        if (v == 0 && a < 13) return 2;
        if (v == 3 && a > 13) return 1;
    } else if (l == 2) {
        if ((v == 1 || v == 2) && a < 13) return 2;
        if ((v == 3 || v == 4) && a > 13) return 1;
    }
    return 4;
}

void cmtRestart3StandingBits(const CmtNode* node, CmtVariantSet* set) {
    int s = 0;
    cmtPickSide(&s, 2);
    s &= 1;
    const CmtMatchContext* c = contextOf(node);
    const uint32_t a = agg(node, s);
    const bool h = a >= 14;
    const int per = cmtMvPeriod();
    const int32_t g0 = cmtMvScoreOf(0), g1 = cmtMvScoreOf(1), d = std::abs(g0 - g1);
    const int32_t m = cmtMvMatchMinute();
    const uint32_t st = c ? c->stagePhrase : 0;
    const int o = cmtTieOutlook(c, standingOf(node), s);
    const CmtStanding* sd = standingOf(node);
    // Without a standing nn is false, so bit 22 stays off and bit 41 rests on the scores alone.
    const bool nn = sd && cmtStandingGetNoGoal(sd, 0) && cmtStandingGetNoGoal(sd, 1);
    put(set, 0, cmtEndVisitFlag != 0);
    put(set, 1, m >= 70);
    put(set, 2, st == 5);
    put(set, 5, st == 4);
    put(set, 8, st == 3);
    put(set, 11, o != 4);
    put(set, 12, o == 1);
    put(set, 13, o == 2);
    put(set, 14, c && c->sideStatus[s] == 5 && c->leg > 30);
    put(set, 22, nn && m > 15);
    // A 1-0 score sets bits 23 and 26, 2-1 only bit 26. The difference bits stop at five goals, so
    // 6-0 sets none of 26, 34, 38, 49 and 52.
    put(set, 23, g0 + g1 == 1);
    put(set, 26, d == 1);
    put(set, 27, per == 0);
    put(set, 30, per >= 1);
    put(set, 34, d == 2);
    put(set, 38, d == 3);
    put(set, 41, d == 0 && !nn);
    put(set, 42, per == 0);
    put(set, 43, per == 1);
    put(set, 44, g0 <= 10 && g1 <= 10);
    put(set, 49, d == 4);
    put(set, 52, d == 5);
    // These bits come in pairs, each pair right after a condition bit above: 3 and 4 after 2, 28
    // and 29 after 27. They all carry the same test, a code of 14 or more, whether or not that
    // condition holds.
    for (uint32_t b : {3u, 4u, 6u, 7u, 9u, 10u, 15u, 16u, 28u, 29u, 31u, 32u, 35u, 36u, 39u, 40u, 50u, 51u, 53u, 54u})
        put(set, b, h);
}

uint32_t cmtPhraseRestart3Standing(CmtNode* node) {
    uint32_t words[2] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, 55, words);
    cmtRestart3StandingBits(node, &set);
    cmtRequestGroup(CMT_GROUP_RESTART3_STANDING, &set);
    return cmtNodeFinish(node);
}
