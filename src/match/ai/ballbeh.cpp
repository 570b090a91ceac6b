// The ball holder hands over to the plans; the chasers run the chase step
// while they may; the second chaser covers goal-side of the first; a marker
// keeps to its man while the team AI asks for it and leaves through a pause.
#include "match/ai/ballbeh.h"
#include "match/core/actionstates.h"

#include "match/ai/ballbehkit.h"
#include "match/ai/markpos.h"
#include "match/ai/passlane.h"
#include "match/ai/chasectl.h"
#include "match/ai/plans/plan.h"
#include "match/ai/schedule.h"
#include "match/core/behaviours.h"
#include "match/core/openplay.h"
#include "match/ai/shape.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/escape.h"
#include "match/core/plans.h"
#include "match/core/reads.h"
#include "match/core/sharedwords.h"
#include "match/core/proximity.h"
#include "match/core/setup.h"
#include "match/core/situation.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/teamstep.h"
#include "match/setpiece/behavioursetters.h"  // mtStepToward
#include "modes/teamsetup/teamsetup.h"          // TeamDefendTactic, TeamDefendTacticMode
#include "match/setpiece/wall.h"  // spIsWallMember
#include "match/setpiece/setpiece.h"
#include "match/teamai/chasecalls.h"
#include "match/teamai/press.h"
#include "match/teamai/cpucommand.h"
#include <cstdint>
#include "match/teamai/refcalls.h"  // DirectionLine: each side's line
#include "match/teamai/plansetters.h"
#include "match/teamai/holdersit.h"

using namespace aibeh;

namespace {

// Runs one step of a person's behaviour when he holds the ball, chases it, covers the first chaser
// or marks a man. behaviourSub is the state within a behaviour: an entry value triggers the setup
// once, and later calls continue from the step it left. Positioning goes through the shared
// aiPointX and aiPointZ, which must be filled before the move step reads them. A behaviour that no
// longer applies ends through aiResetBehaviour or, for marking, aiLeaveMark. The two tests for
// covering and for a threat behind decide whether a second man may leave his place.
constexpr float kGoalLine = 13465.0f;

void chaseEntry(PersonRecord& p) {
    // Sub-step 0 marks a fresh start, so the countdowns are cleared once and then run across
    // calls. The first one stops at zero instead of wrapping.
    if (p.behaviourSub == 0) {
        p.behaviourSub = 1;
        p.aiCountdown[0] = p.aiCountdown[1] = p.aiCountdown[2] = 0;
    }
    if (p.aiCountdown[0]) p.aiCountdown[0]--;
}

bool mayChase(int person) { return taiIsSideLeadPerson(person) && openPlay(); }

bool longTouch() { return touchKind() == 2 || touchKind() == 7; }

// Active outfield persons of a pitch side: 2..11 or 13..22.
template <class F> void forOutfield(int side, F f) {
    const int first = side ? 12 : 1;
    for (int i = first + 1; i < first + 11; i++)
        if (mtPersonIsActive(&mtPersonRef(i))) f(mtPersonRef(i));
}

bool inOtherActivePair(const PersonRecord& p, int t) {
    const int o = mtSideOf(p) ^ 1;
    // Nobody is 0 both here and in the active pair, so without the test on t an empty slot would
    // count as a match.
    return t && (firstActive(o) == t || secondActive(o) == t);
}

// The class-5 rule: the holder near the first active person or near the goal,
// a moving person or a holder turned away from the first active person.
bool zone5Test(int person) {
    PersonRecord& p = mtPersonRef(person);
    const int h = personOf(BallHolder);
    const int g = firstActive(mtSideOf(p));
    if (h && g) {
        const PersonRecord& H = mtPersonRef(h);
        const PersonRecord& G = mtPersonRef(g);
        // The distances are squared: within 1280 of our first man, the holder within 2344 of the
        // goal he attacks, or the person within 4224 of the holder and 2816 of our first man. The
        // angle test passes when the holder faces more than an eighth of a turn (8192 of 65536)
        // away from our first man.
        if (dist2(H, G) < sq(1280)) return true;
        if (int64_t(H.oppGoalDist2) < 5494336) return true;
        if (dist2(H, p) < 17842176 && dist2(G, p) < 7929856) return true;
        if (mtAngleDiff(H.facing, H.angleTo[g % MT_PERSONS]) > 8192) return true;
    }
    if (p.runSpeed != 0) return true;
    // Reached only by a person standing still: he goes unless that would leave a threat behind
    // him.
    return !aiThreatBehindTest(person);
}

}  // namespace

uint32_t aiMarkTenacity(int person) {
    // A rescaled value of 70 gives 40 + 35 = 75; the cap matters only above 120.
    const uint32_t t = 40 + uint32_t(rescaled(mtPersonRef(person), ABIL_PLACEMENT, 20)) / 2;
    return t > 100 ? 100 : t;
}

void aiBehBallPlans(int person) {
    PersonRecord& p = mtPersonRef(person);
    p.markTarget = 0;
    p.aiStanceLevel = 4;
    // Any sub-step but 1 counts as a new holder, so values left by another behaviour also start
    // the setup. It runs once, before the check that he may still go for the ball.
    if (p.behaviourSub != 1) {
        aiSetPlan(person, PLAN_0_NONE);
        p.aiTargetPerson = p.aiHeldCmd = p.aiReactTimer = 0;
        aiMoveMemory[mtSideOf(p)] = 0;
        p.behaviourSub = 1;
        plSetEscapeLists(255);
        // The flag is 1 when the lane toward goal is not free at takeover. The attack code reads
        // the same flag, where it speeds up the timer and holds back the take-on refresh.
        mtPlayCase->sideFlag[mtSideOf(p)] = mtForwardLaneFree(person, p.oppGoalDir) ? 0 : 1;
        aiMoveCountdown[mtSideOf(p)] = 0;
        aiRatePassLanes(person);
    }
    if (aiMayGoForBall(person)) {
        aiStepBallHolderPlan(person);
        p.aiStanceLevel = 4;
    } else {
        aiResetBehaviour(person);
    }
}

void aiBehChaseOwn(int person) {
    PersonRecord& p = mtPersonRef(person);
    p.markTarget = 0;
    p.aiStanceLevel = 4;
    chaseEntry(p);
    // The chase step runs before the check at the end, so a person who has just lost the lead
    // still gets this last step.
    aiChaseStep(person);
    // Turned away from goal and far out with a loose ball: call for it.
    if (p.actionState == ACT_4_SHOT && BallHolder == 0 && mtAngleDiff(p.facing, p.oppGoalDir) > 16384 &&
        mtDistSqInt(p.pos[0], p.pos[2], kGoalLine * mtSideBitSign(p), 0.0f) > 21233664) {
        p.commandWord |= 0x200;
        p.kickRequest |= 0x200;
    }
    if (!mayChase(person)) aiResetBehaviour(person);
}

void aiBehWinBall(int person) {
    PersonRecord& p = mtPersonRef(person);
    p.markTarget = 0;
    p.aiStanceLevel = 4;
    chaseEntry(p);
    // Checked first here, unlike the chase with the ball: a man who may no longer chase takes no
    // further step.
    if (mayChase(person)) aiChaseStep(person);
    else aiResetBehaviour(person);
}

void aiBehSecondChaser(int person) {
    PersonRecord& p = mtPersonRef(person);
    p.markTarget = 0;
    chaseEntry(p);
    const float s = mtSideBitSign(p);
    const int f = firstActive(mtSideOf(p));
    if (p.behaviourSub == 1) {
        // Sub-step 1 is the only place where this behaviour ends. hasBall is a test of the side,
        // so he also stops when a team-mate wins the ball.
        if (!aiSecondChaserTest(person) || secondActive(mtSideOf(p)) != p.index || hasBall(p)) {
            aiResetBehaviour(person);
            return;
        }
        if (longTouch()) {
            p.behaviourSub = 2;
            return;
        }
        aiChaseStep(person);
        // The chase step may have put him into another action, such as a challenge; only a plain
        // move may have its target replaced below.
        if (p.actionState != ACT_7_MOVE_TO_POSITION) return;
        if (f && dist2(mtPersonRef(f), p) < 1048576) {
            const PersonRecord& F = mtPersonRef(f);
            // Within 1024 of the first chaser he takes a point 1024 from him, along the line
            // between them turned at most an eighth of a turn toward the own goal. From bearing 0
            // with the goal at 20000 the point lies at 8192, so he works his way round over
            // several calls.
            const uint32_t d = turnToward(F.angleTo[p.index % MT_PERSONS], p.ownGoalDir, 8192);
            pointAlong(F.pos[0], F.pos[2], d, 1024);
        } else {
            pointAlong(ballX(), ballZ(), p.ownGoalDir, 2048);
        }
        moveOpen(person);
        return;
    }
    // A long or lofted touch: wait goal-side of the first chaser for its landing.
    const float fx = f ? mtPersonRef(f).pos[0] : p.pos[0];
    // The point lies 2560 toward the own goal. With s = 1 and fx = -8000 that is -10560, which the
    // clamp brings back to -9241.
    aiPointX = clampAbs(fx - 2560.0f * s, 9241.0f);
    float z = ballZ();
    // The landing point counts only when its first entry is not the no-point marker; otherwise the
    // ball's own z stands.
    if (KickLandingPoint[0] != BALL_POINT_NONE) z = mtLerp10(float(KickLandingPoint[1]), p.pos[2], 5);
    aiPointZ = mtLerp10(z, 0.0f, 1);
    moveOpen(person);
    // Returning to sub-step 1 lets the leaving tests run again on the next call.
    if (!longTouch()) p.behaviourSub = 1;
}

bool aiThreatBehindTest(int person) {
    PersonRecord& p = mtPersonRef(person);
    const float s = mtSideBitSign(p);
    bool threat = false;
    forOutfield(mtSideOf(p) ^ 1, [&](const PersonRecord& o) {
        // The loop helper cannot stop early, so the remaining opponents are skipped here once one
        // threat is found.
        if (threat) return;
        // The opponent's target is the goal this person defends. Being behind counts only beyond
        // 6732 from that goal; within 3072 he is a threat wherever he is, and running needs a
        // heading within an eighth of a turn of goal at more than half his speed cap.
        const bool behind = adv(p, o.pos[0]) < adv(p, p.pos[0]) && o.oppGoalDist2 > sq(6732);
        const bool running = mtAngleDiff(o.moveDir, o.oppGoalDir) < 8192 && o.speedCap > 0 &&
                             int64_t(o.runSpeed) * 2 > o.speedCap;
        const bool near = o.oppGoalDist2 < sq(3072);
        if (!(behind || running || near)) return;
        // A holder within 1024 is already being faced, so he does not count as a runner behind.
        if (o.index == BallHolder && dist2(o, p) < sq(1024)) return;
        threat = true;
    });
    (void)s;
    // The answer is also false for formationPos above 9 or a nonzero press setting, whatever the
    // opponents do.
    return threat && TeamPressSetting[p.team & 1] == 0 && p.formationPos <= 9;
}

bool aiSecondChaserTest(int person) {
    PersonRecord& p = mtPersonRef(person);
    const float s = mtSideBitSign(p);
    if (TeamFocusPoint[0] * s > 0.0f) return false;
    // These two refusals apply only to a man not yet covering. One already in the behaviour keeps
    // it under the same conditions, which prevents switching back and forth.
    if (BallHolder == 0 && p.behaviour != BEH_41_SECOND_CHASER) {
        if (touchKind() == 2 || touchKind() == 3) return false;
        if (p.fieldZone == 4 && std::fabs(ballZ()) > 5160.0f) return false;
    }
    if (p.controlByte == 1 && mtPlayCase->history[0].runCount < 2) return false;
    if (!plFocusInOwnHalf(person)) return false;
    // Within 512 of the ball; this is the fallback when no stronger reason is found in a zone.
    const bool near = p.distSqToBall < 512u * 512u;
    const int side = mtSideOf(p);
    switch (p.fieldZone) {
    case 4: {
        if (aiThreatBehindTest(person)) return false;
        const int k = side ? 12 : 1;
        const PersonRecord& K = mtPersonRef(k);
        const int own = mtCountPlayersInCone(k, K.oppGoalDir, 24, 6144u * 6144u, 2);
        const int opp = mtCountPlayersInCone(k, K.oppGoalDir, 24, 6144u * 6144u, 1);
        // The counts are taken from the side's first slot, 1 or 12. At 3 against 3 only closeness
        // to the ball lets him go; at 4 against 3 any action other than moving to position does as
        // well.
        if (own <= opp) return near;
        return p.actionState != ACT_7_MOVE_TO_POSITION ? true : near;
    }
    case 2:
    case 3: {
        if (p.actionState != ACT_7_MOVE_TO_POSITION) return true;
        const int r = firstActive(side ^ 1);
        const int g = firstActive(side);
        const int32_t t = mtBiasPercent(TeamDefendTactic[p.team & 1], TeamDefendTacticMode[p.team & 1]);
        if (r) {
            const PersonRecord& R = mtPersonRef(r);
            // With t = 50 the limit is 4096 + 1200 = 5296. It grows to 6320 when our first man is
            // over 1536 from the opponent and more than a sixteenth of a turn off his line to
            // goal, so help comes earlier when that line is open.
            int64_t lim = 4096 + 24 * t;
            if (g && mtAngleDiff(R.oppGoalDir, R.angleTo[g % MT_PERSONS]) > 4096 && dist2(R, mtPersonRef(g)) > sq(1536))
                lim = 5120 + 24 * t;
            if (int64_t(R.oppGoalDist2) < sq(lim)) return true;
        }
        if (caseFlag(side ^ 1)) return true;
        if (aiOpenSpace && p.fieldZone > 2) return true;
        if (p.behaviour == BEH_39_MARK && g && p.markTarget == g) return true;
        return near;
    }
    case 5: return zone5Test(person);
    default: return near;
    }
}

namespace {

// The 128 units between the two keep a moved point clear of the circle instead of on its rim.
constexpr int32_t kFreeKickCircle = 2560, kFreeKickEdge = 2688;  // the ball's circle, and where it sends men

// Until the free kick is set nobody may wait within the ball's circle. The
// depth limit can put a mark point well inside it (a ball on the edge of the
// box keeps the mark 1561 behind it), and the restart zone only stops a man
// walking in from outside: a marker standing inside would stay there and the
// kick would never come. The point goes out to the circle's edge along the
// line from the spot.
void markPointOutOfFreeKickCircle() {
    // The test for no kicker has to come first, because the next line uses the kicker as an index.
    if (situation() != SIT_2_FREE_KICK || SetPieceKicker == MT_PERSON_NONE) return;
    if (mtPersonRef(SetPieceKicker).actionState == ACT_48_SET_PIECE_TAKER) return;
    float px = 0.0f, pz = 0.0f;
    taiGetRestartSpot(&px, &pz, SetPieceKicker);
    aiPointOutOfCircle(px, pz, kFreeKickCircle, kFreeKickEdge);
}

}  // namespace

void aiBehMark(int person) {
    PersonRecord& p = mtPersonRef(person);
    const int side = mtSideOf(p);
    const int sit = situation();
    int t = personOf(p.aiTargetPerson);
    // The flag holds a marker on his man regardless of the other conditions. It is dropped once
    // that man is not the opponents' first active person or poses no threat.
    if (t >= 1 && t <= 22 && touchKind() != 1) {
        if (t != firstActive(side ^ 1) || mtPersonRef(t).threatLevel == 0) p.flagWord &= ~kRestartNow;
    }
    if ((isFirstActive(p) && sit == SIT_1_OPEN_PLAY) || p.actionState == ACT_26_GUARD_POST) {
        aiLeaveMark(person, 1);
        return;
    }
    p.aiJitterX = p.aiJitterZ = 0;
    if (p.behaviourSub == 0) {
        p.aiHeldCmd = p.aiReactTimer = 0;
        p.aiPlanTimer = aiMarkTenacity(person);
        if (sit == SIT_3_THROW_IN) {
            p.behaviourSub = 2;
            return;
        }
        static constexpr uint8_t kStepOfMode[5] = {1, 5, 7, 6, 10};
        // Mode 3 starts at step 6, for example. Modes above 4 take step 1, which also keeps the
        // index inside the table.
        p.behaviourSub = p.markMode <= 4 ? kStepOfMode[p.markMode] : 1;
    }
    if ((p.behaviourSub == 5 || p.behaviourSub == 10) && p.markMode != 1 && p.markMode != 4) p.behaviourSub = 1;
    const float s = mtSideBitSign(p);
    switch (p.behaviourSub) {
    case 1: case 5: case 6: case 7: case 10: {
        // Matters only for a man of threat level 1: a strict marker stays with him where a loose
        // one may leave.
        const bool strict = p.markLevel == 2 || p.markLevel == 3 || p.behaviourSub != 1;
        if (!t) {
            aiLeaveMark(person, 1);
            return;
        }
        const int req = personOf(p.markTarget);
        if (req && req != t) {
            // A request for another man is put off while the ball is loose and the present man is
            // the opponents' first active person waiting for a pass. Mode 4 also needs at least
            // two outfielders of the own side within 2048 of the marker.
            bool swap = BallHolder != 0 || t != firstActive(side ^ 1) || mtPersonRef(t).actionState != ACT_11_PASS_RECEIVER;
            if (p.markMode == 4) swap = swap && mtCountOutfieldNear(side, p.pos[0], p.pos[2], 2048) >= 2;
            if (swap) {
                t = req;
                p.aiTargetPerson = uint32_t(t);
            }
        }
        const PersonRecord& T = mtPersonRef(t);
        // In open play a loose marker with formationPos 7 or lower leaves a man of threat level 1.
        // Levels above that keep him while the request stands and the man is available.
        const bool keep = (p.flagWord & kRestartNow) ||
                          (p.markTarget && !aiMarkerUnavailable(t) && T.threatLevel != 0 &&
                           (T.threatLevel != 1 || strict || p.formationPos > 7 || sit != SIT_1_OPEN_PLAY));
        if (!keep) {
            aiLeaveMark(person, 1);
            return;
        }
        aiDefendPoint(person, 0);
        // The mark point replaces the earlier point only for an active man; otherwise the result
        // of aiDefendPoint stands.
        if (mtPersonIsActive(&T)) {
            aiUpdateMarkPoint(person, t);
            aiPointX = MarkPointX;
            aiPointZ = MarkPointZ;
        }
        // Must come after the last change of the point and before the move, or the marker could
        // still be sent into the circle.
        markPointOutOfFreeKickCircle();
        moveStep(person);
        return;
    }
    case 2: {
        if (sit != SIT_3_THROW_IN) {
            p.behaviourSub = 1;
            return;
        }
        t = personOf(p.markTarget);
        if (!t) {
            aiLeaveMark(person, 1);
            return;
        }
        const PersonRecord& T = mtPersonRef(t);
        float spotX = 0.0f, spotZ = 0.0f;
        taiGetRestartSpot(&spotX, &spotZ, SetPieceKicker);
        // The gap toward the goal his man attacks is 640 for a throw far up the field, else 384,
        // and grows with the man's speed: 384 + 80 / 8 = 394.
        int32_t r = spotX * s > 6160.667f ? 640 : 384;
        r += T.runSpeed / 8;
        pointAlong(T.pos[0], T.pos[2], T.oppGoalDir, r);
        moveStep(person);
        return;
    }
    case 3: {
        if (sit != SIT_4_CORNER) {
            p.behaviourSub = 1;
            return;
        }
        t = personOf(p.markTarget);
        if (!t || (p.formationPos < 3 && std::fabs(mtPersonRef(t).pos[0]) > 10649.0f)) {
            aiLeaveMark(person, 1);
            return;
        }
        const PersonRecord& T = mtPersonRef(t);
        if (std::fabs(T.pos[0]) <= 9241.0f) {
            pointAlong(T.pos[0], T.pos[2], T.oppGoalDir, 256);
        } else {
            // For a man beyond 9241 the point lies 160 toward the ball and is then pushed 256
            // outward: z 300 becomes 556, and -300 becomes -556.
            pointAlong(T.pos[0], T.pos[2], T.angleToBall, 160);
            aiPointZ += aiPointZ < 0.0f ? -256.0f : 256.0f;
        }
        moveStep(person);
        return;
    }
    default: p.behaviourSub = 1; return;
    }
}

void aiLeaveMark(int person, int clamp) {
    PersonRecord& p = mtPersonRef(person);
    aiPointX = p.targetX;
    aiPointZ = p.targetZ;
    const int t = personOf(p.aiTargetPerson);
    // Applies when the stored target lies further upfield than he stands and his man is not one of
    // the opponents' active pair. He then heads home if his side has the ball; otherwise he coasts
    // along his present velocity, unless there is no man or the man has threat level 3.
    if (clamp && adv(p, p.pos[0]) < adv(p, aiPointX) && !inOtherActivePair(p, t)) {
        if (hasBall(p)) {
            aiPointX = p.aiHomeX;
            aiPointZ = p.aiHomeZ;
        } else if (t && mtPersonRef(t).threatLevel != 3) {
            const float n = float(steps(11));
            aiPointX = p.pos[0] + p.vel[0] * n;
            aiPointZ = p.pos[2] + p.vel[1] * n;
        }
    }
    switch (p.behaviour) {
    case BEH_14_CHASE_OWN: case BEH_37_WIN_BALL: case BEH_38_OFFSIDE_TRAP: case BEH_41_SECOND_CHASER:
        // Chasing behaviours go on: they get a short pause and a move but no new behaviour. A mark
        // of level 2 or more survives here, while the path below always clears it.
        if (p.markLevel < 2) p.markTarget = 0;
        p.aiPauseTimer = uint8_t(steps(1));
        moveStep(person);
        return;
    default: break;
    }
    p.markTarget = 0;
    int next = 40;
    switch (situation()) {
    case SIT_2_FREE_KICK: next = 2; break;
    case SIT_3_THROW_IN: next = 3; break;
    case SIT_4_CORNER: next = 1; break;
    case SIT_9_GOAL_KICK: next = 4; break;
    default: break;
    }
    aiSetBehaviour(person, next);
    // The pause grows with formationPos: 1 below 10, 2 from 10 to 23 and 4 from 24, converted by
    // steps. Marks of level 2 or more set none here.
    if (p.markLevel < 2) p.aiPauseTimer = uint8_t(steps(p.formationPos < 10 ? 1 : p.formationPos < 24 ? 2 : 4));
    moveStep(person);
}

// Behaviour 40 keeps no state of its own: its first call already gives the person up for a new
// behaviour.
void aiBehMarkPause(int person) { aiResetBehaviour(person); }
