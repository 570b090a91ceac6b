/*
 * Runs one frame of the ball chase for pad and computer persons alike. st15ChaseBall settles the
 * sprint, finds or restores the meet point, keeps either that point or the last target, and then
 * lets run move the person and react try blocks, kicks and tackles. The meet point lives in the
 * shared ball record, which the helpers read and overwrite, so their order matters. stateWordD and
 * stateWordE carry the target into the next frame. waitCount then keeps the press going, and
 * leavePress gives the press slot back when the state changes.
 */
#include "match/actions/defend/chasestate.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/defend/chasedecide.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/receive/arrive.h"
#include "match/actions/command/statecalls.h"
#include "match/actions/strike/strikestart.h"
#include "match/control/abilities.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/stop.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/target.h"
#include "match/control/motion/touch.h"
#include "match/control/control.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/lookpass.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/switchvalues.h"
#include "match/teamai/chasecalls.h"  // taiIsSideLeadPerson
#include "match/teamai/press.h"
#include "match/teamai/cpucommand.h"
#include <cstdint>
#include "match/teamai/refcalls.h"  // DirectionLine: each side's line
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/receivelines.h"  // taiBallComesStraight
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "match/teamai/reach.h"
#include "match/teamai/runlook.h"
#include "match/teamai/tacklecalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {
constexpr int RUN_GOT_BALL = 18;    // the run state's step for a person who just got the ball
constexpr uint32_t CMD_DASH_BIT = 0x800u;
constexpr uint32_t CMD_CALL_BIT = 0x40000u;
constexpr uint32_t CMD_KICK_BIT = 0x8000u;
constexpr float GOAL_X = 13465.0f;

int32_t S(int n) { return plSteps(n); }
bool cpu(const PersonRecord* p) { return p->controlByte != 0; }

// Gives a plain 0 when there is no squad record, without the rescale.
int32_t tackleSkill(const PersonRecord* p) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r ? int32_t(plRescalePercent(mtAbilityBits(r->ability, ABIL_PLACEMENT), 20)) : 0;
}

// Coordinates lose their fractions before the subtraction: from (0.9, 0) to (3.2, 4.7) is 3 by 4,
// so 5. Doubles keep the squares from overflowing.
int32_t dist(float x0, float z0, float x1, float z1) {
    const double dx = double(int64_t(x1) - int64_t(x0)), dz = double(int64_t(z1) - int64_t(z0));
    return int32_t(std::sqrt(dx * dx + dz * dz));
}

// The kicking motions of the opposing active person: his ball may come back
// straight at the chaser.
bool kicking(const PersonRecord* k) {
    if (!k->motion) return false;
    const uint16_t m = k->motion->motionId;
    return m == 89 || m == 100 || m == 101 || m == 102 || m == 567;
}

// The fatigue cost of the pad chaser's sprint; 0 for no sprint.
int32_t padSprintCost(int person, const PersonRecord* p, uint32_t bA) {
    const BallRecord& b = *mtBall;
    // The held dash bit is tested first and costs less than the automatic sprint at the end, but
    // it needs a held ball or a touch at least plSteps(48) old.
    if ((p->heldWord & CMD_DASH_BIT) && (BallHolder || BallTouchTimer >= float(S(48)))) return -200;
    if (taiGetControlState(person)) return 0;
    // No sprint at a held ball within 768 that is not running away from him, if it is also within
    // 320, slow or well off his line.
    if (BallHolder && p->distSqToBall <= 768u * 768u && mtAngleDiffAbs(bA, b.dir) >= 33 && mtAngleDiffAbs(b.prevDir, bA) > 48 &&
        (p->distSqToBall < 102401u || mtAngleDiffAbs(bA, b.dir) > 64 || b.speed < 4096))
        return 0;
    return -300;
}

// The computer chaser's: none at level 0, else unless he trails the holder.
int32_t cpuSprintCost(int person, const PersonRecord* p, uint32_t bA) {
    if (mtLevelTo5() == 0) return 0;
    const BallRecord& b = *mtBall;
    // On step 0 no target is stored yet, so the run direction stands in for it. Later the target
    // of the previous frame is used.
    const uint32_t t = p->actionStep == 0 ? p->moveDir
                                          : mtAngleTo(p->pos[0], p->pos[2], float(p->stateWordD), float(p->stateWordE));
    const int32_t d = int32_t(std::sqrt(double(p->distSqToBall)));
    // A refusal counts only while someone holds the ball; for a loose ball he still sprints at
    // cost -200.
    if (!st15SprintWanted(person, bA, t, d) && BallHolder) {
        const int32_t s = mtSideDir(p);
        const bool behind = !mtPlayCase->sideFlag[(p->side ^ 1) & 1] || p->pos[0] * float(s) <= b.pos[0] * float(s);
        // The distance limit grows toward the touchline: z = 5120 gives 40 + 256 = 296.
        if (behind && int32_t(p->ballDist) >= std::abs(int32_t(p->pos[2])) / 128 + 256) return 0;
    }
    return -200;
}

// Moves the meet point toward the own goal so that the chaser cuts the
// holder off instead of running at his back.
void cutOff(PersonRecord* p, const PersonRecord* k) {
    BallRecord& b = *mtBall;
    const int32_t s = mtSideDir(p);
    const float gx = -GOAL_X * float(s);
    const uint32_t am = mtAngleTo(p->pos[0], p->pos[2], b.meetX, b.meetZ);
    // ag points from the own goal to the meet point. A small angle between it and his own way
    // means he already comes from the goal side and needs little or no shift.
    const uint32_t ag = mtAngleTo(gx, 0.0f, b.meetX, b.meetZ);
    const int32_t d = int32_t(mtAngleDiffAbs(am, ag));
    // The shift is forced when the opponent is nearer the ball and the person runs either along
    // the opponent's reference direction or toward his own goal, which means he is chasing from
    // behind.
    const bool force = p->distSqToBall > k->distSqToBall && (mtAngleDiffAbs(am, k->refDir) < 33 || mtAngleDiffAbs(ag + 0x8000u, am) < 33);
    if (!force && (d <= std::abs(int32_t(p->pos[2])) / 144 + 16 || mtAngleDiffAbs(p->moveDir, ag) < 33)) return;
    const int32_t e = dist(p->pos[0], p->pos[2], b.meetX, b.meetZ);
    // The shift grows with the angle and the distance: d = 40 and e = 800 give 240 * 7 / 10 = 168,
    // while from d = 56 on it is 280. A forced shift with d below 16 comes out negative, and the
    // minimum of 128 catches that.
    int32_t shift = (d < 56 ? (d - 16) * e / 80 : e / 2) * 7 / 10;
    if (shift < 128) shift = 128;
    const uint32_t back = (ag + 0x8000u) & 0xFFFFu;
    const float nx = b.meetX + float(mtCosMul(back, shift)), nz = b.meetZ + float(mtNegSinMul(back, shift));
    // A shifted point this close would leave him almost no run. He gets the midpoint of the old
    // and new points instead, moved 128 along the ball's direction.
    if (dist(p->pos[0], p->pos[2], nx, nz) < 256) {
        b.meetX = (b.meetX + nx) / 2.0f + float(mtCosMul(b.dir, 128));
        b.meetZ = (b.meetZ + nz) / 2.0f + float(mtNegSinMul(b.dir, 128));
    } else {
        b.meetX = nx;
        b.meetZ = nz;
    }
    p->stateTimer = uint8_t(S(8));
}

// Copies the meet point as it stands in the ball record, so it must run after cutOff for the
// record to hold the shifted point.
void storeReachPoint(int person) {
    const BallRecord& b = *mtBall;
    ReachRecord* r = taiReachRecordOf(person);
    if (!r) return;
    r->ownPoint[0] = b.meetX;
    r->ownPoint[1] = b.meetY;
    r->ownPoint[2] = b.meetZ;
    r->ownTime = b.meetFrames;
}

// Step 10: the run to the meet point, or the turn to a ball in reach.
void run(int person, PersonRecord* p, uint32_t bA, bool sprint, const PersonRecord* k) {
    const BallRecord& b = *mtBall;
    const int32_t md = dist(p->pos[0], p->pos[2], b.meetX, b.meetZ);
    const uint32_t ma = mtAngleTo(p->pos[0], p->pos[2], b.meetX, b.meetZ);
    plSetTargetClamped(person, b.meetX, b.meetZ);
    // The last toucher running after his own ball gets a reach of 2 instead of 32, so he does not
    // stop for a ball that is rolling on ahead of him.
    const int reach = (LastToucherHistory[0] == person && mtAngleDiffAbs(ma, b.dir) <= 32) ? 2 : 32;
    const bool inReach = kicking(k) ? (mtAngleDiffAbs(bA, b.dir) > 111 && md < 512) : taiIsBallInReach(person, md, reach) != 0;
    // He stops for a loose ball within 512, but for a held one only within 64. The turn waits
    // until the stop step is done.
    if (inReach && md < 512 && (md < 64 || !BallHolder)) {
        if (plStopStepDone(person, 0)) taiTurnTowards(person, bA, 1);
        return;
    }
    // Near a held ball a run that is off the way to the meet point is slowed for a while. Faster
    // runs tolerate less: at 5120 the limit is 48 - 10 = 38.
    if (BallHolder && mtAngleDiffAbs(ma, p->refDir) <= 32 && md < 320 && int32_t(mtAngleDiffAbs(ma, p->runDir)) >= 48 - p->runSpeed / 512) {
        p->slowKind = 4;
        p->modeTimer = uint8_t(S(32));
    }
    // The slow kind is chosen again only when modeTimer is 0, so it does not flip from frame to
    // frame.
    if (p->modeTimer == 0) {
        p->modeTimer = uint8_t(S(8));
        p->slowKind = (md < 256 && (mtAngleDiffAbs(ma, b.dir) > 63 || mtAngleDiffAbs(ma, bA) > 47)) ? 4 : 0;
    }
    const bool unsprung = (!cpu(p) && !taiHasController(person)) || !sprint;
    if (BallHolder && unsprung) {
        const uint32_t back = mtAngleDiffAbs(bA, b.prevDir);
        if ((back > 95 && md < 512) || (p->slowKind == 4 && back > 79 && md < 640) ||
            (mtAngleDiffAbs(p->runDir, ma) > 47 && mtAngleDiffAbs(bA, ma) <= 48))
            p->slowKind = 4;
    }
    const int32_t walk = mtTiredSpeed(p, 6400);
    // Kind 4 takes the guarded walk unless plNearOppReaction already handled the frame, kind 5
    // guards, and any other kind runs at top speed with the sprint passed as a flag.
    if (p->slowKind == 4) {
        if (!plNearOppReaction(person, ma, walk)) plRunStepGuarded(person, ma, bA, walk, md);
    } else if (p->slowKind == 5) {
        plGuardStep(person, ma, bA, walk, md);
    } else {
        plRunToBallMeet(person, p->topSpeed, sprint ? 1u : 0u, 0);
    }
}

// Step 11: the defensive reactions, and the wait for a high ball.
void react(int person, PersonRecord* p, uint32_t bA) {
    if (actTryBlockKick(person, bA)) return;
    const BallRecord& b = *mtBall;
    // Writing both words before actDispatchCommand makes the clearance go through the same path as
    // a pad kick.
    if (st15WantClearance(person, b.meetX, b.meetZ)) p->heldWord = p->commandWord = CMD_KICK_BIT;
    p->wantDir = p->facing;
    if (actDispatchCommand(person, 11) || actReactToArrivingBall(person) || actTryStrikeStart(person)) return;
    taiRestoreReachPrediction(person, person);
    // Measured after the restore, because the restored meet point is what he is now judged
    // against.
    const uint32_t ma = mtAngleTo(p->pos[0], p->pos[2], b.meetX, b.meetZ);
    const uint8_t first = SideNearestPair[p->side & 1][0];
    // For a high loose ball he switches to the receive run only if he is his side's nearest, runs
    // straight along the ball's way and meets it before the opponent. Returning here skips the
    // tackle.
    if (!BallHolder && b.predY[0] < -256.0f && first == person && p->actionState == ACT_15_CHASE_BALL &&
        mtAngleDiffAbs(p->facing, p->moveDir) <= 32 && plOppActiveMeetFrame(person) > int32_t(b.meetFrames) &&
        mtAngleDiffAbs(ma, p->facing) <= 32 && mtAngleDiffAbs(p->facing, b.dir) <= 32) {
        p->actionState = ACT_27_RECEIVE_RUN;
        p->actionStep = 0;
        p->entryStep = 255;
        return;
    }
    actTryTackle(person);
}

// Leaving the press state frees the person's press slot.
void leavePress(int person, const PersonRecord* p, uint8_t entry) {
    if (entry != ACT_67_PRESS_CHASE || p->actionState == ACT_67_PRESS_CHASE) return;
    const int slot = (p->team & 1) * 11 + plSideSlotOf(person);
    if (slot >= 0 && slot < 22) PressSlotTable[slot] = 0;
}

}  // namespace

// A return after the state may have changed must go through leavePress, or the press slot stays
// taken.
void st15ChaseBall(int person) {
    PersonRecord* p = mtPersonAt(person);
    BallRecord& b = *mtBall;
    // 1.
    plAddFatigue(person, -200);
    mtPersonSetAttention(person, 1);
    // Taken before anything can change the state; leavePress compares against it.
    const uint8_t entry = p->actionState;
    const uint32_t bA = p->angleToBall;
    const uint32_t dsq = p->distSqToBall;
    // Must come before the sprint choice, since st15SprintWanted reads the zone.
    ballZone = ballZoneOf(person);
    const uint8_t kn = taiSideActivePair[(p->side ^ 1) & 1][0];
    const int ki = kn == 255 ? 1 : kn % 23;
    const PersonRecord* k = mtPersonAt(ki);
    // 2. The sprint of this frame.
    bool sprint = false;
    const int32_t cost = cpu(p) ? cpuSprintCost(person, p, bA) : padSprintCost(person, p, bA);
    // The sprint cost comes on top of the -200 charged above, so a pad person's automatic sprint
    // adds up to -500 for the frame.
    if (cost) {
        p->sprintTimer = uint8_t(S(16));
        sprint = true;
        plAddFatigue(person, cost);
    }
    // 3.
    if (BallHolder == person) {
        p->actionState = ACT_1_RUN;
        p->actionStep = RUN_GOT_BALL;
        leavePress(person, p, entry);
        return;
    }
    // 4.
    if (p->stateWordG) --p->stateWordG;
    spPickNearestPairForSide(p->side, 0);
    // 5.
    if (!cpu(p) && taiIsSideLeadPerson(person) && dsq < 1536u * 1536u && dsq < k->distSqToBall + 36864u &&
        mtAngleDiffAbs(p->facing, bA) <= 32 && (BallHolder || BallTouchTimer >= float(S(24)))) {
        p->waitCount = uint16_t(S(32));
        sprint = true;
        p->sprintTimer = uint8_t(S(16));
    }
    // 6. The first frame.
    if (p->actionStep != 1) {
        p->resumeState = MT_RESUME_NONE;
        p->waitCount = uint16_t(S(32));
        p->stateWordG = 0;
        p->pos[1] = 0.0f;
        p->stateTimer = 0;
        p->sprintTimer = 0;
        p->holderAtEntry = BallHolder;
        p->stateWordD = int32_t(p->pos[0] + float(S(16)) * p->vel[0]);
        p->stateWordE = int32_t(p->pos[2] + float(S(16)) * p->vel[1]);
        p->actionStep = 1;
    }
    // 7.
    const uint32_t off = mtAngleDiffAbs(bA, b.dir);
    p->touchMode = (b.speed < 24576 && ballOnGround() && off <= 96) ? 2 : 1;
    // 8. The meet point.
    const int32_t tol = BallHolder ? 192 : plReachByAngle(person, off);
    const int32_t v = (sprint || p->sprintTimer) ? p->topSpeed : mtTiredSpeed(p, 6400);
    const int react0 = actInReactionDelay(person);
    // A new search runs only when no prediction could be restored and stateWordG has run out,
    // which keeps a picked run from being replaced at once. It searches at 95 percent of his
    // speed.
    if (!taiRestoreReachPrediction(person, person) && !p->stateWordG) {
        plFindBallMeetPoint(person, person, v * 95 / 100, react0, tol, -384);
        // cutOff applies to a held ball when he is more than 32 farther from it than the opponent.
        if (BallHolder && SideOutOfPossession[p->team & 1] == 1 &&
            int32_t(std::sqrt(double(dsq))) > int32_t(std::sqrt(double(k->distSqToBall))) + 32)
            cutOff(p, k);
        if (!BallHolder && actPickState22Run(person, 1)) p->stateWordG = S(16);
        taiSaveReachRecord(person);
        storeReachPoint(person);
    }
    // 9. The chase point.
    if (!taiChooseChasePoint(person) || !st15ChaseReacts(person)) {
        p->timerB = uint8_t(S(8));
        b.meetX = float(p->stateWordD);
        b.meetZ = float(p->stateWordE);
        // Close to a held ball but fast and facing off it, he overruns: the target follows his own
        // momentum. Skill 59 makes timerB (99 - 59) / 10 + 8 = 12 frames, turned into steps.
        if (BallHolder && dsq <= 512u * 512u && p->runSpeed > mtTiredSpeed(p, 5888) && mtAngleDiffAbs(p->facing, bA) >= 40) {
            b.meetX = p->pos[0] + float(S(16)) * p->vel[0];
            b.meetZ = p->pos[2] + float(S(16)) * p->vel[1];
            p->timerB = uint8_t(taiFramesToSteps((99 - tackleSkill(p)) / 10 + 8));
        }
    } else {
        if (!taiMayChaseMeetPoint(person)) {
            const uint32_t toMeet = mtAngleTo(p->pos[0], p->pos[2], b.meetX, b.meetZ);
            if (cpu(p) && p->stateWordG && !BallHolder && mtAngleDiffAbs(p->refDir, p->facing) <= 32 && mtAngleDiffAbs(p->refDir, toMeet) <= 32)
                p->sprintTimer = 0;
        } else {
            p->sprintTimer = uint8_t(S(16));
            sprint = true;
            p->waitCount = uint16_t(S(32));
        }
        // Stored only when he reacts, so a later frame without a reaction falls back to this
        // point.
        p->stateWordD = int32_t(b.meetX);
        p->stateWordE = int32_t(b.meetZ);
    }
    // 10, 11.
    run(person, p, bA, sprint || p->sprintTimer, k);
    react(person, p, bA);
    // 12.
    if (p->sprintTimer) --p->sprintTimer;
    plShoulderContact(person);
    // 13. The press.
    if (p->actionState == ACT_15_CHASE_BALL || p->actionState == ACT_67_PRESS_CHASE) {
        if (p->waitCount) --p->waitCount;
        if (BallHolder == person) p->waitCount = uint16_t(S(32));
        int32_t limit;
        if (!cpu(p)) {
            // The held call bit returns before the clamp. Once it is released, the count is cut to
            // plSteps(4) and the press soon ends, while computer persons may keep up to
            // plSteps(32).
            limit = S(4);
            if (p->heldWord & CMD_CALL_BIT) {
                ++p->waitCount;
                leavePress(person, p, entry);
                return;
            }
        } else {
            limit = S(32);
            if (st15KeepPressing(person, bA)) ++p->waitCount;
        }
        if (p->waitCount > limit) p->waitCount = uint16_t(limit);
    }
    leavePress(person, p, entry);
}
