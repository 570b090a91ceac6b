// Shot commentary: the shot watcher, its outcome and rebound steps and the
// three shot groups.
#include "commentary/shots.h"

#include <cmath>

#include "commentary/attack.h"
#include "commentary/goalcall.h"
#include "commentary/passes.h"
#include "commentary/phrasegroup.h"
#include "commentary/playlog.h"
#include "commentary/restartcalls.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "commentary/timemarks.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "commentary/context.h"
#include "match/teamai/teamai.h"

// A watcher node waits for a shot in the play log, files its shooter, type and distance in a
// shared record and starts the node that words the strike. It then follows the ball to the next
// event or a restart, starts the node for the outcome and, at a restart, one for the closing
// summary, and goes back to watching. A rebound node covers the time between the ball going out
// and the restart. All of them reach the same record and log through copied arguments, while the
// ball's placement travels in their locals.
uint8_t cmtLastShooter = 255;

namespace {

constexpr uint8_t kNoPerson = 255;
constexpr int kFirstReportByte = 15, kLastReportByte = 19;  // the period-end reports run
constexpr uint32_t kResultDelay = 25, kEndDelay = 3;
constexpr float kGoalLineX = 13521.0f, kPostZ = 939.0f, kBarY = -624.0f;
constexpr uint32_t kPathFrames = 224;
constexpr uint32_t kNeverBoth = CMT_SHOT_NEVER;

// These accessors give the arguments their types; copying a node's arguments copies the pointers,
// so the nodes work on one record. An argument never set comes back as null.
CmtShotRecord* recOf(const CmtNode* n) { return static_cast<CmtShotRecord*>(n->args[CMT_SHOT_LINK_RECORD]); }
CmtPlayLog* logOf(const CmtNode* n) { return static_cast<CmtPlayLog*>(n->args[CMT_SHOT_LINK_PLAYLOG]); }
const CmtTimeMarks* marksOf(const CmtNode* n) { return static_cast<const CmtTimeMarks*>(n->args[CMT_SHOT_LINK_MARKS]); }
const CmtStanding* standingOf(const CmtNode* n) {
    return static_cast<const CmtStanding*>(n->args[CMT_SHOT_LINK_STANDING]);
}
// Without time marks the clock reads 0.
uint32_t inPlay(const CmtNode* n) { return marksOf(n) ? marksOf(n)->ticksInPlay : 0; }
const CmtMatchContext* contextOf(const CmtNode* n) {
    return static_cast<const CmtMatchContext*>(n->args[CMT_SHOT_LINK_CONTEXT]);
}
constexpr uint32_t kAggAhead = 16;  // one goal up on aggregate
constexpr int32_t kLateMinute = 85, kFullTimeMinute = 90;
constexpr int kFirstHalves = 9;  // the records' period code of the first half
bool reports() {
    for (int b = kFirstReportByte; b <= kLastReportByte; b++)
        if (cmtStateGet(b)) return true;
    return false;
}
bool restart56() { return cmtStateGet(CMT_STATE_RESTART6) || cmtStateGet(CMT_STATE_RESTART5); }
void shift(uint32_t t[2], uint32_t now) {
    // The older time has to move down first: {100, never} with now at 400 becomes {400, 100}.
    t[1] = t[0];
    t[0] = now;
}
uint32_t standOf(const CmtNode* n, int side) {
    // Without a standing both sides count as level, so bits that test for level are set in that
    // case.
    return standingOf(n) ? cmtStandingGet(standingOf(n), side) : CMT_STAND_LEVEL;
}
uint32_t aggNextOf(const CmtNode* n, int side) {
    return standingOf(n) ? cmtStandingGetAggNext(standingOf(n), side) : CMT_STAND_LEVEL;
}

// A variant set with its own storage for up to 256 bits. The set points at the words of this very
// object, so a copy would still write into the first one; keep it local and pass the set by
// address.
struct Bits {
    uint32_t words[8] = {};
    CmtVariantSet set{};
    explicit Bits(uint32_t n) { cmtVarInit(&set, n, words); }
};

}  // namespace

int cmtShotRecordReset(CmtShotRecord* r, int kind) {
    // The kinds nest: 1 resets the marks, limits, shooter and times, 2 the shooter and times, and
    // 4 only the times. Any other kind changes nothing and still answers 1.
    if (kind == 1) {
        r->sideMarks[0] = r->sideMarks[1] = 0;
        const float normal[4] = {3011.0f, 1731.0f, 1160.0f, 904.0f}, alone[4] = {2243.0f, 1091.0f, 1928.0f, 776.0f};
        // The first two limits are sideways distances and the last two heights, each pair with the
        // larger first, as cmtShotPlacement expects.
        for (int i = 0; i < 4; i++) r->zoneLimits[i] = cmtLangIs5() ? alone[i] : normal[i];
    }
    if (kind == 1 || kind == 2) {
        r->shooter = r->previousShooterSide = r->shooterSide = kNoPerson;
        r->shotType = 0;
    }
    if (kind == 1 || kind == 2 || kind == 4)
        for (int s = 0; s < 2; s++)
            for (int k = 0; k < 2; k++) r->shotTimes[s][k] = r->reboundTimes[s][k] = kNeverBoth;
    return 1;
}

CmtNode* cmtCreateShotWatcher(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_SHOT_WATCH, cmtShotWatch, CMT_SHOT_PRIORITY);
    cmtNodeSetArgs(n, links);
    return n;
}

int cmtFindShotEvent(CmtBallEvent* out) {
    // Stops at the first kick found. On failure out holds the last event read, so its contents
    // only count when the answer is 1.
    for (int i = 0; i < CMT_BALL_EVENTS && cmtMvBallEvent(i, out); i++)
        if (out->kind == CMT_EV_KICK) return 1;
    return 0;
}

// The ball's predicted path, every fourth step, into the goal the person attacks.
int cmtShotPathOnTarget(int person) {
    // The sign folds both ends into one, so the goal attacked lies at positive x in the test
    // below.
    const float sign = cmtMvAttackDir(person) ? -1.0f : 1.0f;
    int steps = taiFramesToSteps(int(kPathFrames));
    // The frame count converts to a number of steps that may exceed the prediction arrays, so it
    // is cut to their length.
    if (steps > BALL_PREDICT_STEPS) steps = BALL_PREDICT_STEPS;
    for (int i = 0; i < steps; i += 4)
        if (sign * mtBall->predX[i] > kGoalLineX && std::fabs(mtBall->predZ[i]) < kPostZ && mtBall->predY[i] > kBarY)
            return 1;
    return 0;
}

int cmtIsShotEvent(const CmtBallEvent* e) {
    if (e->kind == CMT_EV_KICK) return 1;
    // A tackle needs three things to count as a shot: its flag bit 0x20, an opposing active person
    // inside his own penalty area, and a predicted path into the goal.
    if (e->kind != CMT_EV_TACKLE || !(e->packedInfo & 0x20)) return 0;
    const int o = cmtMvOppActive(e->person);
    if (!cmtPosInOwnPenaltyArea(cmtMvPosX(o), cmtMvPosZ(o))) return 0;
    return cmtShotPathOnTarget(e->person);
}

uint8_t cmtShotTypeOf(const CmtBallEvent* shot, const CmtBallEvent* previous) {
    // Without a person before the shot there is no pass to judge, and only the shot's own code
    // decides between 8 and 10.
    if (previous->person == kNoPerson || previous->person == 0) return shot->code == 8 ? 8 : 10;
    if (previous->kind != CMT_EV_PASS) return 10;
    switch (previous->detail) {
        case 4: case 13: return 5;
        case 6: case 16: return cmtMvOriented(previous->person, previous->z, 1) > 0 ? 6 : 7;
        // From the wing the sign of z picks the type. A passer at x = 9000 and z = -6000 is past
        // 5160, so he is on the wing and gives 3; at z = 2000 he would give 4.
        case 7: case 8: {
            const int k = previous->person;
            const float x = cmtMvPosX(k), z = cmtMvPosZ(k);
            if (!cmtPosOnWing(x, z)) return 4;
            return z > 0 ? 2 : 3;
        }
        case 12: return 9;
        default: return 10;
    }
}

uint32_t cmtShotDistanceClass(int shooter) {
    const float x = cmtMvPosX(shooter), z = cmtMvPosZ(shooter);
    // In 1/256 metre, 8985 is 17.5 m from the goal line, 7961 is 21.5 m and 7449 is 23.5 m.
    // Closest in, a wide position gives 5 instead of 1.
    if (x > 8985.0f) return std::fabs(z) < 2344.0f ? 1 : 5;
    if (x > 7961.0f) return 2;
    // The two metres between the classes are settled by chance; only this band uses up a random
    // draw.
    if (x > 7449.0f) return cmtRand(2) ? 3 : 2;
    return 3;
}

int cmtShotPlacement(const CmtShotRecord* r, int person, uint32_t* h, uint32_t* sc) {
    const float oz = cmtMvOriented(person, float(BallAimPoint[1]), 1);
    // Heights are negative upwards in the ball's position, so the sign is turned to compare with
    // positive limits.
    const float height = -mtBall->pos[1];
    const float az = std::fabs(oz);
    // Between the posts sc is 1 at any height. Outside them a high ball gives 0, except in
    // language 5, and a lower one gives its side, 3 or 4.
    if (az < 963.0f) *sc = 1;
    else if (!cmtLangIs5() && height >= 648.0f) *sc = 0;
    else *sc = oz >= 0 ? 3 : 4;
    // Sideways distance is judged before height. With the normal limits, 2000 wide and 1200 high
    // gives 2, as the height limit of 1160 is never reached; 1000 wide and 1200 high gives 3.
    if (az > r->zoneLimits[0]) *h = 3;
    else if (az > r->zoneLimits[1]) *h = 2;
    else *h = height > r->zoneLimits[2] ? 3 : height > r->zoneLimits[3] ? 2 : 1;
    return 1;
}

uint32_t cmtShotWatch(CmtNode* node) {
    CmtShotRecord* r = recOf(node);
    const CmtPlayLog* log = logOf(node);
    // The missing record is ruled out first, and the latest event is only judged on a turn when
    // the log has a new one.
    if (!r || !cmtLogNewEvent(log) || !cmtIsShotEvent(&cmtLatest(log))) return 0;
    const CmtBallEvent& e = cmtLatest(log);
    r->shooter = uint8_t(cmtMvPerson(e.person));
    cmtLastShooter = r->shooter;
    // Has to precede the next assignment, which overwrites the side being saved.
    r->previousShooterSide = r->shooterSide;
    r->shooterSide = uint8_t(cmtSideOf(e.person));
    shift(r->shotTimes[r->shooterSide], inPlay(node));
    r->shotSpeed = cmtMvBallSpeed();
    r->shotType = cmtShotTypeOf(&e, &cmtPrevious(log));
    r->distanceClass = cmtShotDistanceClass(e.person);
    // Created at the watcher's own priority, the phrase node is placed behind it and steps in this
    // same tick, while the shot is still the log's latest event.
    CmtNode* p = cmtNodeCreate(CMT_NODE_PHRASE_SHOT, cmtPhraseShot, CMT_SHOT_PRIORITY);
    cmtNodeCopyArgs(p, node);
    cmtNodeSetNext(node, cmtShotFollow);
    return 1;
}

uint32_t cmtShotFollow(CmtNode* node) {
    CmtShotRecord* r = recOf(node);
    const CmtPlayLog* log = logOf(node);
    const bool s = restart56();
    // Either a restart or a new ball event ends the wait; until then the shot has no outcome to
    // describe.
    if (!r || (!s && !cmtLogNewEvent(log))) return 0;
    const CmtBallEvent& e = cmtLatest(log);
    if (cmtLogNewEvent(log) && e.kind == CMT_EV_OUT && (e.code == 1 || e.code == 2)) {
        // The mask keeps the index at 0 or 1 even when a reset has set the side to 255.
        shift(r->reboundTimes[r->shooterSide & 1], inPlay(node));
        CmtNode* w = cmtNodeCreate(CMT_NODE_REBOUND_WATCH, cmtReboundWatch, node->priority);
        cmtNodeCopyArgs(w, node);
        // The new node stands behind this one and would step in this tick, see the same event as
        // new and finish. The delay makes it skip this tick and start on the next.
        cmtNodeDelay(w, 1);
    }
    CmtNode* result = cmtNodeCreate(CMT_NODE_PHRASE_SHOT_RESULT, cmtPhraseShotResult, CMT_SHOT_PRIORITY);
    cmtNodeCopyArgs(result, node);
    // At a restart the placement is measured now and handed on in the locals, because both phrases
    // speak later. Without a restart the locals stay 0, which matches none of the placement bits.
    if (s && result) {
        cmtNodeDelay(result, kResultDelay);
        uint32_t h = 0, sc = 0;
        cmtShotPlacement(r, r->shooter, &h, &sc);
        cmtNodeSetLocal(result, 0, h);
        cmtNodeSetLocal(result, 1, sc);
        CmtNode* end = cmtNodeCreate(CMT_NODE_PHRASE_SHOT_END, cmtPhraseShotEnd, CMT_SHOT_END_PRIORITY);
        cmtNodeCopyArgs(end, node);
        cmtNodeDelay(end, kEndDelay);
        cmtNodeSetLocal(end, 0, h);
        cmtNodeSetLocal(end, 1, sc);
        // Local 3 marks a summary given at a restart and opens the extra conditions in
        // cmtShotEndBits.
        cmtNodeSetLocal(end, 3, 1);
    }
    cmtNodeSetNext(node, cmtShotWatch);
    return 1;
}

uint32_t cmtReboundWatch(CmtNode* node) {
    if (!restart56() && !cmtLogNewEvent(logOf(node))) return 0;
    // Only a restart leads to a summary; another ball event ends the watch silently. Its locals 0
    // and 1 stay 0, as no placement was measured.
    if (restart56()) {
        CmtNode* end = cmtNodeCreate(CMT_NODE_PHRASE_SHOT_END, cmtPhraseShotEnd, CMT_SHOT_END_PRIORITY);
        cmtNodeCopyArgs(end, node);
        cmtNodeSetLocal(end, 3, 1);
    }
    return cmtNodeFinish(node);
}

// Group 16: the shot as it is struck.
void cmtShotBits(const CmtNode* node, CmtVariantSet* set) {
    const CmtShotRecord* r = recOf(node);
    const CmtPlayLog* log = logOf(node);
    const CmtBallEvent &e = cmtLatest(log), &p = cmtPrevious(log);
    const int side = cmtSideOf(e.person);
    const uint32_t agg = aggNextOf(node, side);
    const uint32_t cw = e.code;
    const CmtMatchContext* c = contextOf(node);
    const uint32_t k = cmtRecWord8(c);
    const int32_t minute = cmtMvMatchMinute();
    // Holds when the standing reached would be level, or one goal up for a side that is not
    // already winning the tie.
    const bool aggLate = agg == CMT_STAND_LEVEL ||
                         (agg == kAggAhead && standingOf(node) &&
                          cmtStandingGetAgg(standingOf(node), side) != CMT_STAND_TIE_WIN);
    // From minute 85 this holds up to 90, and beyond 90 only with extra rule 1 or a clock start of
    // 0.
    const bool late = c && c->kind != CMT_CTX_TIE_TWO_LEGS && aggLate && minute >= kLateMinute &&
                      (minute < kFullTimeMinute || c->extraRule == 1 || cmtMvClockStart() == 0);
    // Two shots by one side within the gap, with none by the other side between them. The test for
    // never comes first so that a first shot is not measured against a reset time.
    const bool twice = r->shotTimes[side][1] != CMT_SHOT_NEVER &&
                       r->shotTimes[side][0] - r->shotTimes[side][1] <= CMT_SHOT_DOUBLE_GAP &&
                       r->previousShooterSide == r->shooterSide;
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(0, cmtSpeechIdleFor(120000));
    put(1, cw != 8 && cw != 10);
    put(2, twice);
    put(3, twice && cmtMvPerson(p.person) == cmtMvOtherSideFirst(e.person) && e.markA != 0);
    // Bits 4 to 6 differ only in k, so at most one of them is set.
    put(4, late && agg == kAggAhead && k == 6);
    put(5, late && agg == kAggAhead && k == 5);
    put(6, late && agg == kAggAhead && k == 4);
    put(7, agg == CMT_STAND_LEVEL);
    put(8, standingOf(node) && standingOf(node)->aggregateMark == side);
    put(9, cw != 9);
    put(11, cw == 5);
    put(12, cw == 2);
    put(13, cw == 2);
    put(25, cw == 2);
    put(14, cw == 4);
    put(15, cw == 3);
    put(16, cw == 4 || cw == 3);
    put(17, cw != 6 && (r->distanceClass == 2 || r->distanceClass == 3));
    put(18, cw == 6);
    put(19, true);
    put(20, true);
    put(21, p.flags & 1);
    // Splits on the high byte: a direction of 200 sets bit 22 and one of 300 sets bit 23.
    put(22, (e.direction >> 8) == 0);
    put(23, (e.direction >> 8) != 0);
}

uint32_t cmtPhraseShot(CmtNode* node) {
    if (!recOf(node) || !logOf(node)) return cmtNodeFinish(node);
    Bits b(CMT_BITS_SHOT);
    cmtShotBits(node, &b.set);
    // Only an accepted request blocks priorities 11 and 9. The block covers this tick and the next
    // three, and stops new nodes there without touching those already running.
    if (cmtRequestGroup(CMT_GROUP_SHOT, &b.set)) {
        cmtBlockPriority(11, 4);
        cmtBlockPriority(9, 4);
    }
    return cmtNodeFinish(node);
}

// Group 17: what became of the shot.
void cmtShotResultBits(const CmtNode* node, CmtVariantSet* set) {
    const CmtShotRecord* r = recOf(node);
    const CmtPlayLog* log = logOf(node);
    // Copied rather than referenced, since the search below may replace it with an older kick.
    CmtBallEvent e = cmtLatest(log);
    // With no kick at goal in the history there is no event to read: the
    // search leaves its last entry behind, which is not the shot.
    if (e.kind != CMT_EV_OUT && !cmtFindShotEvent(&e)) {
        e = CmtBallEvent{};
        e.person = kNoPerson;
    }
    // Filled in by cmtShotFollow at a restart only; h runs from 1 to 3 and sc is 0, 1, 3 or 4.
    const uint32_t h = node->locals[0], sc = node->locals[1];
    const bool s = restart56();
    const bool onTarget = cmtShotPathOnTarget(e.person);
    const bool q = e.kind == CMT_EV_OUT && (e.code == 1 || e.code == 2);
    const uint32_t* rb = r->reboundTimes[r->shooterSide & 1];
    // The follow step has already shifted the times, so the first entry is the latest ball-out and
    // the second the one before it; fewer than 480 ticks apart counts as quick.
    const bool quickRebound = rb[1] != CMT_SHOT_NEVER && rb[0] - rb[1] < 480;
    const CmtMatchContext* c = contextOf(node);
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(2, cmtSpeechIdleFor(240000));
    put(3, cmtMvLine(e.person) == 1 && e.kind == 9);
    put(5, q && !onTarget && quickRebound);
    const bool b6 = !onTarget && e.kind == CMT_EV_OUT && e.code == 1;
    const bool b7 = !onTarget && e.kind == CMT_EV_OUT && e.code == 2;
    put(6, b6);
    put(7, b7);
    put(8, q);
    put(11, s && (r->shotType == 2 || r->shotType == 3 || r->shotType == 4 || (e.kind == CMT_EV_KICK && e.markB == 2)));
    put(12, e.kind == CMT_EV_OUT && e.code == 6 && (e.detail & 1));
    put(10, b6 && b7 && h == 1 && c && c->teamCode[r->shooterSide & 1] == 3);
    put(13, s);
    put(15, h == 1 && r->shotSpeed > 30000);
    // From here the bits come in blocks by h, with one bit per sc and a general one: h = 2 and sc
    // = 4 sets bits 27 and 29. An sc of 0 leaves only the general bits of its block.
    put(17, h == 1 && sc == 3);
    put(22, h == 1 && sc == 3);
    put(18, h == 1 && sc == 4);
    put(23, h == 1 && sc == 4);
    put(19, h == 1 && sc == 1);
    put(20, h == 1);
    put(24, h == 1);
    put(26, h == 2 && sc == 3);
    put(27, h == 2 && sc == 4);
    put(28, h == 2 && sc == 1);
    put(29, h == 2);
    put(31, h == 3 && sc == 3);
    put(32, h == 3 && sc == 4);
    put(33, h == 3 && sc == 1);
    put(34, h == 3);
}

uint32_t cmtPhraseShotResult(CmtNode* node) {
    // A period-end report silences the outcome altogether: the node finishes without asking for
    // anything.
    if (reports() || !recOf(node) || !logOf(node)) return cmtNodeFinish(node);
    cmtRequestGroup22(!cmtLangIs5() && cmtSpeechEndsWithin(240000));
    Bits b(CMT_BITS_SHOT_RESULT);
    cmtShotResultBits(node, &b.set);
    cmtRequestGroup(CMT_GROUP_SHOT_RESULT, &b.set);
    return cmtNodeFinish(node);
}

namespace {
// With no kick at goal in the history, the newest save or ball-out event
// of the ten stands in for it (none: the bits stay clear).
void standInBits(CmtVariantSet* set) {
    CmtBallEvent e;
    for (int i = 0; i < CMT_BALL_EVENTS && cmtMvBallEvent(i, &e); i++) {
        if (e.kind != 9 && e.kind != CMT_EV_OUT) continue;
        const float x = cmtMvPosX(e.person), z = cmtMvPosZ(e.person);
        cmtVarPut(set, 36, 1);
        cmtVarPut(set, 37, e.kind == CMT_EV_OUT && e.code == 6);
        cmtVarPut(set, 38, e.kind == 9 && cmtPosInOwnPenaltyArea(x, z) && cmtMvLine(e.person) == 1);
        cmtVarPut(set, 39, e.kind == CMT_EV_OUT && e.code == 1);
        cmtVarPut(set, 182, e.kind == CMT_EV_OUT && e.code == 2);
        return;
    }
}
}  // namespace

// Group 48: the summary of the shot once the ball is out.
void cmtShotEndBits(const CmtNode* node, CmtVariantSet* set) {
    CmtShotRecord* r = recOf(node);
    // Taken from the global and not from the record, whose own shooter goes unused here.
    const int shooter = cmtLastShooter;
    const int side = cmtSideOf(shooter), other = side ^ 1;
    const uint32_t c[2] = {recTeams[0].shots, recTeams[1].shots};
    const bool held = cmtMvPlayHeld() != 0;
    const bool rr = node->locals[3] == 1;
    const uint32_t t = inPlay(node);
    const bool early = int32_t(t) < cmtMatchLenScaled(60.0f);
    // True only when a standing exists and both sides are without a goal.
    const bool noGoal = standingOf(node) && cmtStandingGetNoGoal(standingOf(node), 0) &&
                        cmtStandingGetNoGoal(standingOf(node), 1);
    const uint32_t st = r->shotType;
    auto put = [&](uint32_t b, bool v) { cmtVarPut(set, b, v ? 1 : 0); };
    put(0, held || cmtStateGet(3));
    // These conditions belong to summaries at a restart; for any other they stay clear, whatever
    // the match state.
    if (rr) {
        put(1, cmtMvPeriod() == 0);
        put(2, c[side] == 2 && early);
        put(12, c[side] == 3 && early);
        put(3, c[other] == 0 && noGoal);
        put(8, c[other] != 0 && noGoal);
        // The only shot of the match so far, with minute 23 gone and no goals.
        put(15, c[side] + c[other] == 1 && cmtMvMatchMinute() > 23 && noGoal);
        put(181, early);
        put(18, cmtMvPeriod() == 1);
        put(19, cmtRecWordIs2(contextOf(node), side) && cmtMvTeamEventsIn(side, 0, kFirstHalves) == 1);
        put(22, cmtMvClockStart() == 0 && standOf(node, side) == 16);
        put(25, r->sideMarks[side] == 3 && standOf(node, side) > 14);
        put(28, standOf(node, side) == 17);
        const bool a34 = aggNextOf(node, side) == CMT_STAND_LEVEL;
        const bool a35 = standingOf(node) && standingOf(node)->aggregateMark == side;
        put(34, a34);
        put(35, a35);
        // Bit 31 covers both of the cases before it.
        put(31, a34 || a35);
    }
    put(110, st == 7 || st == 6);
    put(143, st == 5);
    put(180, c[side] >= 5);
    put(185, st == 7 || st == 6);
    CmtBallEvent e;
    if (!cmtFindShotEvent(&e)) {
        standInBits(set);
        return;
    }
    const uint32_t cw = e.code;
    const bool b76 = st == 2 || st == 3, b77 = st == 2, b80 = st == 3;
    const bool b83 = cw == 5 || cw == 2, b87 = r->kind3Flag != 0, b91 = e.second == 16;
    const CmtStanding* stn = standingOf(node);
    put(48, cmtEvKind3Code8(&e));
    put(49, (stn && stn->aggregateMark == side) || aggNextOf(node, side) == CMT_STAND_LEVEL);
    put(56, e.markB == 2 && e.second != 16);
    put(60, e.flags2 & 2);
    const uint16_t low = uint16_t(e.value);
    // Only the low 16 bits of the value are tested here, against two closed ranges: 0x3000 passes
    // and 0x5000 does not.
    put(65, (low >= 0x2000 && low <= 0x4000) || (low >= 0xB000 && low <= 0xE000));
    put(68, (r->distanceClass == 2 || r->distanceClass == 3) && cw != 8 && cw != 10);
    const CmtMatchContext* ctx = contextOf(node);
    put(72, ctx && ctx->sideStatus[side & 1] == 5 && stn && cmtStandingGetAgg(stn, side) < CMT_STAND_LEVEL);
    put(76, b76);
    put(77, b77);
    put(80, b80);
    put(83, b83);
    put(87, b87);
    put(91, b91);
    put(92, cw == 3);
    put(95, cw == 4);
    // Plain means that none of the special marks applies. The wing types 2 and 3 are both covered,
    // by b77 and b80.
    const bool plain = !b91 && !b87 && !b83 && !b80 && !b77;
    put(98, plain);
    // This changes the shared record, so the function must run once per summary. Counting comes
    // before the two bits below: the first plain summary already sets bit 103 instead of 99.
    if (plain) r->plainCount++;
    put(99, r->plainCount == 0);
    put(103, r->plainCount != 0);
    put(118, st == 7 || st == 6 || b76 || st == 9);
    put(119, cmtMvIsMode14());
    put(120, cmtRecSideWordIs2(ctx, shooter));
    put(123, cmtRecSideWordIs3(ctx, shooter));
    put(126, cw == 4);
    put(129, cw == 2);
    const float ex = cmtMvOriented(e.person, e.x, 1), ez = cmtMvOriented(e.person, e.z, 1);
    // The threshold is 36 times 65536, so it asks for at least 36 in the upper half of the value
    // whose lower half was tested for bit 65.
    put(140, cmtPosInFinalZone(ex, ez) && e.value >= 2359296u && cw != 10 && cw != 8);
    if (rr) {
        // The absolute x lets the zone at either end count.
        const bool a = cmtEvKick11to13OrKind3(&e), b = cmtEvKick6or16(&e), cz = cmtPosInAttackZone(std::fabs(ex), ez);
        put(147, a || b);
        put(148, true);
        put(149, a);
        put(150, cz);
        put(151, !cz);
        put(152, b);
        put(153, b);
        put(154, a);
        put(155, cz);
        put(156, !cz);
        put(157, !cz);
        put(158, a || b);
        // The same test as bit 163, but limited to a restart.
        put(159, node->locals[0] == 1);
    }
    put(161, cw == 6);
    put(163, node->locals[0] == 1);
    put(166, e.flags & 1);
    // A speed of 0 is excluded, so a shot without a measured speed does not pass for a weak one.
    put(169, r->shotSpeed > 0 && r->shotSpeed < 3000 && e.second != 16);
}

uint32_t cmtPhraseShotEnd(CmtNode* node) {
    // Waits for the current speech to end, unless play is held, when the summary goes ahead.
    if (!cmtMvPlayHeld() && cmtSpeechBusy()) return 0;
    if (reports() || !recOf(node)) return cmtNodeFinish(node);
    // The outcome comes first. A finished node is still found until its tick ends, so the summary
    // follows one tick later at the earliest.
    if (cmtNodeIdAtStep(CMT_NODE_PHRASE_SHOT_RESULT, cmtPhraseShotResult)) return 0;
    Bits b(CMT_BITS_SHOT_END);
    cmtShotEndBits(node, &b.set);
    const int played = cmtRequestGroup(CMT_GROUP_SHOT_END, &b.set);
    // Unsaid in language 5, a summary the restart watcher asked for while
    // play is held gives way to the restart's own line.
    if (!played && cmtLangIs5() && node->locals[3] == 0 && !restart56() && cmtMvPlayHeld()) {
        // The node turns into the restart's phrase and keeps its arguments. Summaries from the
        // follow and rebound steps have local 3 at 1 and do not come this way.
        cmtNodeSetNext(node, cmtPhraseRestart);
        return 1;
    }
    return cmtNodeFinish(node);
}
