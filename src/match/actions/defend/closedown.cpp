/*
 * Moves one person for one frame toward the ball or its holder. st22CloseDown tests the ways out
 * of the state, works out a target tx, tz, moves him by his actionStep, and then tries to engage,
 * kick or run a command. Steps are 0 entry, 1 approach, 2 jockey, 3 sprint and 5 running out a
 * turn. Between frames the target is kept in stateWordD and stateWordE and the cover distance in
 * stateWordA. The ball record's meet point is scratch that the prediction calls overwrite, so it
 * is copied or restored before each new use.
 */
#include "match/actions/defend/closedown.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/command/bufferedkick.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/defend/ballcontrolmotion.h"
#include "match/actions/defend/chasedecide.h"
#include "match/actions/defend/closedowndecide.h"
#include "match/actions/defend/coverdecide.h"
#include "match/actions/defend/engage.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/receive/arrive.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/ai/onetouchplan.h"
#include "match/ai/chasectl.h"    // aiShotChanceNearGoal
#include "match/ai/passsearch.h"  // aiFindReceiverAhead
#include "match/control/abilities.h"
#include "match/control/control.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/target.h"
#include "match/control/padcontrol.h"
#include "match/control/commit.h"
#include "match/control/motion/continuemotion.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/level.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/chasecalls.h"
#include "match/teamai/kickhelpers.h"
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
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {
constexpr int JOCKEY_MOTION = 302;  // the jockeying stance
constexpr uint32_t CMD_CALL_BIT = 0x40000u;
constexpr uint32_t CMD_KICK_BIT = 0x8000u;
constexpr uint32_t CMD_PASS_WORD = 16384u;
constexpr int32_t kHoldSteps[6] = {10, 10, 8, 6, 4, 4};  // frames of the jockey before he moves on, by level

int32_t S(int n) { return plSteps(n); }
// True on one frame in n of the shared counter: with n = 4, on counts 0, 4 and 8, for all persons
// at once. An n of 0 or less gives true every frame and avoids a modulo by zero.
bool frameOn(int32_t n) { return n <= 0 || mtFrameCounter % uint32_t(n) == 0; }
int active(int side, int which) {
    const uint8_t n = taiSideActivePair[side & 1][which & 1];
    return n == 255 ? 1 : n % 23;
}
int32_t tackleSkill(const PersonRecord* p) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r ? int32_t(plRescalePercent(mtAbilityBits(r->ability, ABIL_PLACEMENT), 20)) : 0;
}
// The engage ability: parameter word 10, bits 23-29 (the second copy).
int32_t engageAbility(const PersonRecord* p) { return shot::bits(p, 10, 23, 7); }
void setState(PersonRecord* p, int state, int step) {
    p->actionState = uint8_t(state);
    p->actionStep = uint16_t(step);
}
// The run-on target: the position a number of steps ahead along the velocity.
void ahead(const PersonRecord* p, int32_t n, float& x, float& z) {
    x = p->pos[0] + float(n) * p->vel[0];
    z = p->pos[2] + float(n) * p->vel[1];
}

// Item 5: a person other than the side's first active one lets go.
bool givesUp(PersonRecord* p) {
    const int mi = active(p->side, 0);
    if (mi == p->index || p->actionStep == 0) return false;
    if (!mtPlayCase->sideFlag[(p->side ^ 1) & 1] && !TeamAiMatchFlag) return true;
    const PersonRecord* m = mtPersonAt(mi);
    // A small difference between the ball's heading and the first active person's bearing to it
    // means the ball runs away from him. Only then, and with fewer than three of the side closing
    // down, does another person stay on. The limit grows with that person's distance: 80 (in 1/256
    // turn, about 112 degrees) inside 1024, 88 inside 1536, else 96.
    const uint32_t limit = m->distSqToBall < 1024u * 1024u ? 80 : m->distSqToBall < 1536u * 1536u ? 88 : 96;
    return !(mtAngleDiffAbs(mtBall->prevDir, m->angleToBall) <= limit && taiCountSideInState(p->side, ACT_22_CLOSE_DOWN) < 3);
}

// Item 11: the approach.
void approach(int person, PersonRecord* p, uint32_t aim, float tx, float tz, int32_t md, uint32_t ma, bool noContest,
              bool& toEngage) {
    BallRecord& b = *mtBall;
    const int32_t h = st22HoldDistance(person);
    const bool fast = p->runSpeed > mtTiredSpeed(p, 5888);
    // With no contest and still outside the hold distance he just keeps his motion. An engage
    // ability of 90 or more tries to engage right here, and clearing toEngage stops the caller
    // from trying again.
    if (md >= h && noContest) {
        plContinueMotion(person);
        if (engageAbility(p) >= 90) st22TryEngage(person, aim);
        toEngage = false;
        return;
    }
    // The run kind stands while modeTimer is nonzero, so his gait does not change every frame. The
    // target is written back first because the ball record may still hold the opponent's meet
    // point.
    if (p->modeTimer == 0) {
        p->modeTimer = uint8_t(S(8) / 2);
        b.meetX = tx;
        b.meetZ = tz;
        p->slowKind = st22NeedsGuardedRun(person, aim, ma, md) ? 4 : 2;
    }
    if (actOppPressesReceiver(person, ma, aim, md)) {
        p->slowKind = 5;
        p->modeTimer = uint8_t(S(8));
    }
    // A sprint needs speed already and a heading within 32, an eighth of a turn, of the target.
    // Step 3 takes over next frame unless the distance test at the end puts step 2 or 5 in its
    // place.
    if (fast && st15SprintWanted(person, aim, ma, md) && mtAngleDiffAbs(p->moveDir, ma) <= 32) {
        p->slowKind = 0;
        p->sprintTimer = uint8_t(S(8));
        p->actionStep = 3;
    }
    // The speed asked for shrinks with the distance left, so he slows as he arrives. With
    // controlByte set and level 0 or 1, tiredness caps it: 0 gives 448 * 12 = 5376, 100 gives
    // 4176.
    int32_t rs = int32_t(float(md) * mtFrameRateFactor);
    const int32_t cap = (448 - int32_t(p->tiredness)) * 12;
    if (p->controlByte != 0 && mtLevelTo5() <= 1 && rs > cap) rs = cap;
    // Heading three eighths of a turn or more off the target at speed, he runs on along moveDir
    // and lets step 5 slow him before he turns. ma is a local copy, so the caller's bearing does
    // not change.
    if (mtAngleDiffAbs(p->moveDir, ma) >= 96 && fast) {
        ma = p->moveDir;
        p->sprintTimer = uint8_t(S(8));
        p->actionStep = 5;
        p->slowKind = 2;
    }
    const uint16_t mo = p->motion ? p->motion->motionId : 0;
    if (!((mo == 17 || mo == 190) && p->actionStep != 1)) {
        if (p->slowKind == 5 || !plNearOppReaction(person, ma, rs)) {
            switch (p->slowKind) {
            case 0:
                b.meetX = tx;
                b.meetZ = tz;
                plRunToBallMeet(person, p->topSpeed, 1, 0);
                break;
            case 3: plRunDirSelect(person, ma, aim, rs, md); break;
            case 4: {
                uint32_t a2 = aim;
                if (p->runSpeed > mtTiredSpeed(p, 6400))
                    a2 = mtAngleApproach(mtAngleTo(tx, tz, b.pos[0], b.pos[2]), aim, 10240) & 0xFFFFu;
                plRunStepGuarded(person, ma, a2, rs, md);
                break;
            }
            case 5: plGuardStep(person, ma, aim, rs, md); break;
            default: plRunMotionStep(person, ma, aim, rs, md); break;
            }
        }
    }
    // The step of the run may have started something of its own (the lunge
    // from a turn puts him in the challenge state): the close-down's steps
    // are not his any more, and a jockey step written into the challenge
    // left him in a step it does not have, holding the lunge's last frame.
    if (p->actionState != ACT_22_CLOSE_DOWN) {
        toEngage = false;
        return;
    }
    if (mtLevelTo5() >= 3 && !mtPlayCase->sideFlag[(p->side ^ 1) & 1] && p->fieldZone == 5) return;
    if (md >= h) return;
    if (mtAngleDiffAbs(p->moveDir, aim) >= 96 && fast) {
        p->sprintTimer = uint8_t(S(8));
        p->actionStep = 5;
    } else {
        // Clearing modeTimer makes the next approach choose its run kind afresh. stateWordG keeps
        // the hold distance because the jockey measures against it when deciding to leave.
        p->modeTimer = 0;
        p->waitCount = uint16_t(taiFramesToSteps(kHoldSteps[mtLevelTo5()]));
        p->stateWordG = h;
        p->actionStep = 2;
        toEngage = true;  // the jockey starts: engage even without a contest
    }
}

}  // namespace

// Each stage relies on the ones before: the style and the meet point feed the target, the target
// feeds md and ma, and those drive the step. A helper can change the state on the way, which is
// why actionState is read again before engaging and before the ball plan.
void st22CloseDown(int person) {
    PersonRecord* p = mtPersonAt(person);
    BallRecord& b = *mtBall;
    // 1.
    st22PickApproach(person);
    mtPersonSetAttention(person, 1);
    p->touchMode = 1;
    // 2, 3.
    if (BallHolder == person) return setState(p, ACT_1_RUN, 18);
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || BallHighFlag) return setState(p, taiHasActiveController(person) ? 1 : 24, taiHasActiveController(person) ? 48 : 0);
    // 4. The pad takes the person over.
    if (p->controlByte == 0 && p->holderAtEntry == 0 && taiHasController(person)) {
        // The state is written before the reaction call, so that a state started by the reaction
        // is not overwritten.
        setState(p, ACT_1_RUN, 0);
        const int k8 = mtPredictStep(S(8));
        if (!BallHolder && mtDistSqWhole(p->pos[0], p->pos[2], b.predX[k8], b.predZ[k8]) <= 1024 * 1024) {
            p->wantDir = p->facing;
            actReactToArrivingBall(person);
        }
        return;
    }
    // 5.
    const bool callOn = (p->heldWord & CMD_CALL_BIT) && (!BallHolder || SideOutOfPossession[p->team & 1]);
    // holderAtEntry blocks this test and the pad test while it is nonzero. It counts down after
    // both, so a 2 loaded at entry is seen as 2 and then 1 on the next two frames, and the third
    // may let him go.
    if (p->holderAtEntry == 0 && !callOn && givesUp(p)) {
        if (p->aiRunKind != 39) ahead(p, S(32), p->targetX, p->targetZ);
        return setState(p, ACT_7_MOVE_TO_POSITION, 0);
    }
    // 6.
    if (p->holderAtEntry) --p->holderAtEntry;
    p->pos[1] = 0.0f;
    ballZone = ballZoneOf(person);
    plAddFatigue(person, -100);
    ++p->stateFrames;
    const uint32_t bA = p->angleToBall;
    const uint32_t aim = bA;
    if (p->actionStep == 0) {
        float x, z;
        ahead(p, S(32), x, z);
        p->stateWordD = int32_t(x);
        p->stateWordE = int32_t(z);
    }
    bool noContest = false;
    float tx, tz;
    if (BallHolder) {
        // 7. Against the holder.
        const int hi = BallHolder % 23;
        const PersonRecord* h = mtPersonAt(hi);
        const int64_t dT = mtDistSqWhole(p->pos[0], p->pos[2], float(p->stateWordD), float(p->stateWordE));
        // The stored target is kept in three cases: he runs the ball's way at speed and is within
        // 256 of it, the chase has no reaction due, or the target is farther off and either
        // stateTimer still runs or the last touch is younger than his trap delay.
        const bool keep = (mtAngleDiffAbs(p->facing, b.dir) <= 32 && p->runSpeed > mtTiredSpeed(p, 4352) && dT < 256 * 256) ||
                          !st15ChaseReacts(person) ||
                          (dT > 256 * 256 && (p->stateTimer || st22TrapDelay(person) > int32_t(BallTouchTimer)));
        if (!keep) {
            const int32_t fH = actBallMeetFrames(hi), fP = actBallMeetFrames(person);
            if (fH > fP) {
                if (actReactToArrivingBall(person) == 1) return;
            } else {
                int32_t c = st22CoverDistance(person, bA);
                // The cover distance is capped by how late he is: at a base step of 1, 30 frames
                // behind the holder allow 600, while 5 frames give 100, raised to the floor of
                // 256.
                int32_t lim = int32_t(float((fP - fH) * 20) * sysMotionBaseStep());
                if (lim < 256) lim = 256;
                if (c > lim) c = lim;
                p->stateWordA = c;
                // The holder's meet point must be in the ball record first, since
                // st22SetCoverPoint reads it there and writes its answer over it.
                if (!taiRestoreReachPrediction(hi, person)) plBallMeetPointCached(hi);
                st22SetCoverPoint(person, c, bA);
            }
            tx = b.meetX;
            tz = b.meetZ;
            // The target leads the holder by S(8) steps of his movement, except when the ball runs
            // toward a person who is facing it, which is what both angles above 96 mean.
            if (!(mtAngleDiffAbs(p->angleToBall, b.dir) > 96 && mtAngleDiffAbs(p->facing, b.dir) > 96)) {
                tx += float(S(8)) * h->vel[0];
                tz += float(S(8)) * h->vel[1];
            }
            p->stateWordD = int32_t(tx);
            p->stateWordE = int32_t(tz);
        } else {
            tx = float(p->stateWordD);
            tz = float(p->stateWordE);
            if (mtAngleDiffAbs(p->angleToBall, b.prevDir) >= 112 && p->runSpeed > mtTiredSpeed(p, 5888) &&
                !(b.speed >= 4096 && mtAngleDiffAbs(p->moveDir, b.dir) < 64))
                ahead(p, S(2), tx, tz);
            // Skill shortens this time: 99 gives 8 frames before conversion, 49 gives 13 and 0
            // gives 17.
            p->timerB = uint8_t(taiFramesToSteps((99 - tackleSkill(p)) / 10 + 8));
            noContest = true;
        }
    } else {
        // 8. A free ball.
        if (!taiRestoreReachPrediction(person, person)) {
            plFindBallMeetPoint(person, person, plApproachSpeedForAngle(person, mtAngleDiffAbs(p->moveDir, b.dir)),
                                actInReactionDelay(person), 64, actScaleByAbility36(person, -384));
            taiSaveReachRecord(person);
        }
        // His own meet point and time are copied out now because the opponent's will replace them
        // in the ball record.
        const float mpx = b.meetX, mpz = b.meetZ;
        const int32_t mf = b.meetFrames;
        const uint8_t on = taiSideActivePair[(p->side ^ 1) & 1][0];
        if (on == 0 || on > 22) {
            p->actionStep = 0;
            p->actionState = taiHasActiveController(person) ? 1 : 7;
            return;
        }
        const int oi = on;
        const PersonRecord* o = mtPersonAt(oi);
        // For a fast ball of touch kind 1 the pass target stands in for the opponent's meet point.
        // meetFrames is not set here, so the opponent's time is fetched again before it is
        // compared.
        if (b.touchKind == 1 && actBallPredFramesCapped() > 1 && b.speed > 8192) {
            b.meetX = float(PassTarget[0]);
            b.meetZ = float(PassTarget[1]);
        } else if (!taiRestoreReachPrediction(oi, person)) {
            plFindBallMeetPoint(oi, person, o->runSpeed, 0, 64, actScaleByAbility36(oi, -544));
        }
        if (taiChooseChasePoint(person)) {
            // Once in style 1 he stays in it between checks, which fall on one frame in S(8), so
            // the choice does not flicker.
            const bool keepOn = p->actByteA == 1 && !frameOn(S(8));
            if (!keepOn && !st22MeetContest(person, oi, bA, int32_t(mpx), int32_t(mpz))) {
                p->actByteA = 2;
                p->stateTimer = 0;
                tx = mpx;
                tz = mpz;
            } else {
                p->actByteA = 1;
                p->contestMark = 2;
                if (!taiRestoreReachPrediction(oi, person)) plBallMeetPointCached(oi);
                const int32_t of = b.meetFrames;
                int32_t c = st22CutOffDistance(person, oi, 80) + 256;
                // Only controlByte 0 has this cap: at a base step of 1, meeting the ball 20 frames
                // after the opponent allows 400, and a delay of 10 or none gives 256.
                if (p->controlByte == 0) {
                    int32_t lim = 256;
                    if (mf > of) {
                        lim = int32_t(float((mf - of) * 20) * sysMotionBaseStep());
                        if (lim < 256) lim = 256;
                    }
                    if (c > lim) c = lim;
                }
                // After entry, a stored distance of 192 or less is held at 64. A larger one can
                // return only on the one frame in S(10) that skips this.
                if (!frameOn(S(10)) && p->actionStep != 0 && p->stateWordA <= 192) c = 64;
                p->stateWordA = c;
                st22SetCoverPoint(person, c, bA);
                tx = b.meetX;
                tz = b.meetZ;
            }
        } else {
            p->stateTimer = uint8_t(S(2));
            noContest = true;
            ahead(p, S(15), tx, tz);
        }
        p->stateWordD = int32_t(tx);
        p->stateWordE = int32_t(tz);
        p->targetX = tx;
        p->targetZ = tz;
    }
    // 9.
    plSetTargetClamped(person, tx, tz);
    const int32_t md = mtDistWhole(p->pos[0], p->pos[2], tx, tz);
    const uint32_t ma = mtAngleTo(p->pos[0], p->pos[2], tx, tz);
    if (p->sprintTimer) --p->sprintTimer;
    // 10. Steps.
    bool engage = !noContest;
    switch (p->actionStep) {
    case 1: approach(person, p, aim, tx, tz, md, ma, noContest, engage); break;
    case 2: {
        ++p->stateFrames;
        if (p->waitCount) --p->waitCount;
        bool rest = true;
        if (p->runSpeed < 1536 && plDistToOppActive(person) < 256u * 256u) {
            const PersonRecord* o = mtPersonAt(active(p->side ^ 1, 0));
            const uint32_t a2 = (b.predY[0] < -384.0f && b.speed < 6144) ? o->facing : aim;
            plGuardStep(person, ma, a2, int32_t(float(md) * mtFrameRateFactor), md);
        } else if (!actBallControlToMotion(person, aim, JOCKEY_MOTION) && p->runSpeed >= 1024) {
            // The motion call answered 0 and he still moves at 1024 or more, so he has not settled
            // and the ways out below must wait.
            rest = false;
        }
        if (rest && !noContest && p->waitCount == 0) {
            // Against a holder the measure is the hold distance stored when the jockey began, less
            // his aiSkill: with 600 stored and a skill of 100 he returns to the approach beyond
            // 564. A free ball uses a fixed 160.
            if (BallHolder ? md > p->stateWordG - int32_t(p->aiSkill) + 64 : md > 160) {
                p->actionStep = 1;
            } else if (!BallHolder && b.speed == 0) {
                // A ball at rest with nobody on it never comes to him and nobody
                // runs at him: jockeying would wait for ever, so he goes for it.
                return setState(p, ACT_15_CHASE_BALL, 0);
            }
        }
        break;
    }
    case 3: {
        plAddFatigue(person, -200);
        b.meetX = tx;
        b.meetZ = tz;
        plRunToBallMeet(person, p->topSpeed, 1, 0);
        // He runs out a turn only when target and ball both lie 96 or more off his heading.
        // Otherwise the sprint lasts out its timer, which style 1 ignores, and then ends once it
        // is no longer wanted.
        if (mtAngleDiffAbs(p->moveDir, ma) >= 96 && mtAngleDiffAbs(p->moveDir, aim) >= 96 && p->runSpeed > mtTiredSpeed(p, 5888)) {
            p->sprintTimer = uint8_t(S(8));
            p->actionStep = 5;
        } else if ((p->sprintTimer == 0 || p->actByteA == 1) &&
                   !st15SprintWanted(person, aim, ma, mtDistWhole(p->pos[0], p->pos[2], b.meetX, b.meetZ))) {
            p->waitCount = 0;
            p->actionStep = 1;
        }
        break;
    }
    case 5:
        // Each frame asks for 95 percent of his current speed, 7600 at 8000, so he brakes along
        // his old heading before the approach steers him again.
        plRunDirSelect(person, p->moveDir, aim, p->runSpeed * 95 / 100, md);
        if (p->runSpeed < mtTiredSpeed(p, 4352)) p->actionStep = 1;
        break;
    default:
        // Entry: the approach runs in the same frame.
        p->challengeOpp = 0;
        {
            float x, z;
            ahead(p, S(32), x, z);
            p->stateWordD = int32_t(x);
            p->stateWordE = int32_t(z);
        }
        p->stateFrames = 0;
        p->waitCount = 0;
        p->actAngleWord = 256;
        if (p->controlByte != 0) p->holderAtEntry = p->contestMark;
        p->modeTimer = 0;
        p->resumeState = MT_RESUME_NONE;
        // The first approach runs as if there were no contest, so outside the hold distance he
        // simply carries on this frame. actionStep must be 1 before the call, because approach may
        // replace it with 2, 3 or 5.
        noContest = true;
        engage = false;
        p->actionStep = 1;
        approach(person, p, aim, tx, tz, md, ma, noContest, engage);
        break;
    }
    // 12. Engage, or strike a ball coming in.
    if (engage && p->actionState == ACT_22_CLOSE_DOWN) {
        const int k10 = mtPredictStep(S(10));
        if (!st22TryEngage(person, aim) && !BallHolder &&
            mtDistSqWhole(p->pos[0], p->pos[2], b.predX[k10], b.predZ[k10]) <= 1024 * 1024) {
            p->wantDir = p->facing;
            const SquadParamRecord* r = mtPersonSquad(p);
            const int foot = r ? int(mtAbilityBits(r->ability, ABIL_A0_FLAG)) : 0;
            if (p->ownGoalDist2 < 4608u * 4608u && mtAngleDiffAbs(p->facing, p->refDir) <= 64 &&
                taiChooseCarryTouch(person, foot, p->facing, p->facing, 0)) {
                // These words change use with the state: A held the cover distance and B the
                // approach timer, and both now carry the direction for the clearance.
                p->stateWordA = p->stateWordB = p->facing;
                setState(p, ACT_10_CLEAR, 7);
                p->passKind = 0;
                p->passFlags = 0;
                p->stateWordC = uint32_t(p->runSpeed);
                p->stateWordD = 0;
                return;
            }
            actReactToArrivingBall(person);
        }
    }
    if (p->actionState != ACT_22_CLOSE_DOWN) return;
    // 13. The computer's ball plan.
    if (aiOneTouchPlan(person) == 2) {
        if (aiShotChanceNearGoal(person, b.pos[0], b.pos[2])) {
            p->heldWord = p->commandWord = CMD_KICK_BIT;
        } else if (b.pos[1] > -256.0f) {
            // A result of 0 means no mate was found and no pass is written. The dispatch below
            // still runs, with whatever commandWord already holds.
            const int mate = aiFindReceiverAhead(person);
            if (mate) {
                p->commandWord = CMD_PASS_WORD;
                p->passKind = 0;
                p->targetPerson = uint8_t(mate);
            }
        }
        if (actDispatchCommand(person, 23)) return;
    }
    // 14.
    if (p->resumeState != MT_RESUME_NONE) actPrepareBufferedKick(person);
    plGoalFrameBounds(person);
}
