/*
 * Runs one pass of action state 23 for one person: it leaves the state when the cover no longer
 * applies, otherwise works out a point and moves him toward it. The point depends on whether the
 * ball is free or held. It goes through the shared ball record's meet point, where
 * st23CoverKickLine may replace it, and stays in stateWordD and stateWordE for the next pass. The
 * value of actionStep picks the movement: 1 approach, 2 hold, 3 sprint, 4 run-out, anything else
 * sets the state up. Blocks, tackles and the reaction to an arriving ball are tried after the
 * movement.
 */
#include "match/actions/defend/cover.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/command/bufferedkick.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/defend/chasedecide.h"
#include "match/actions/defend/closedowndecide.h"
#include "match/actions/defend/coverdecide.h"
#include "match/actions/defend/ballcontrolmotion.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/receive/arrive.h"
#include "match/actions/command/statecalls.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/control.h"
#include "match/control/padcontrol.h"
#include "match/control/commit.h"
#include "match/control/motion/continuemotion.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/level.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/threatblend.h"
#include "match/setpiece/refereetarget.h"
#include "match/teamai/chasecalls.h"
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
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {
constexpr uint32_t CMD_CALL_BIT = 0x40000u;
constexpr float GOAL_X = 13465.0f;
constexpr float AREA_X = 9241.0f;
constexpr float AREA_Z = 5160.0f;
// Added to tiredness and reduced by the reaction steps in step 1, so a higher level starts the
// sprint sooner: 80 frames at level 0 but 16 at levels 4 and 5.
constexpr int32_t kSprintBase[6] = {80, 64, 40, 24, 16, 16};  // sprint reaction frames by level
constexpr uint16_t SLOW_LANE = 128;  // sprint back into the ball's lane 16 frames ahead

int32_t S(int n) { return plSteps(n); }
// An entry of 255 falls back to person 1; others are folded by 23, so 25 gives 2 and the result
// never passes 22.
int active(int side, int which) {
    const uint8_t n = taiSideActivePair[side & 1][which & 1];
    return n == 255 ? 1 : n % 23;
}

void setState(PersonRecord* p, int state, int step) {
    p->actionState = uint8_t(state);
    p->actionStep = uint16_t(step);
}

// Item 2: whether the cover is not needed (true: the person gives up).
bool givesUp(int person, const PersonRecord* p) {
    // Multiplying x by s puts the own goal at the negative end for either side, so a smaller
    // product means deeper.
    const int s = mtSideDir(p);
    const int m2 = active(p->side, 1);
    const PersonRecord* q = mtPersonAt(m2);
    const int covering = taiCountSideInState(p->side, ACT_23_COVER);
    // These three reasons end the cover at once. The finer ones below wait until holderAtEntry has
    // counted down to 0.
    bool give = covering >= 3 || p->formationPos >= 17 || p->aiRunKind != 0;
    if (!give && p->holderAtEntry == 0) {
        const bool oppFlag = mtPlayCase->sideFlag[(p->side ^ 1) & 1] != 0;
        if (!KeeperLastMan[p->side & 1]) give = true;
        else if (p->fieldZone == 4 && !oppFlag) give = true;
        else if (person != m2 && (covering >= 2 || q->actionState == ACT_67_PRESS_CHASE)) {
            // With another cover or a pressing team-mate about, the second active person makes
            // this one needless if he is within 1280 of him, or deeper than both him and the ball.
            // The distances in distTo are squared, hence the squared limit.
            const float qx = q->pos[0] * float(s);
            if (p->distTo[m2] < 1280u * 1280u || (qx < p->pos[0] * float(s) && qx < mtBall->pos[0] * float(s)))
                give = true;
        }
    }
    // A set entry in the press table overrules every reason above. The table holds 11 slots for
    // each team: slot 4 of team 1 is entry 15.
    const int slot = (p->team & 1) * 11 + plSideSlotOf(person);
    if (slot >= 0 && slot < 22 && PressSlotTable[slot]) give = false;
    return give;
}

// The zone rule: the cover point moves from C toward the own goal (or the
// near corner of the box for style 9), less deep inside the box.
void zoneRule(const PersonRecord* p, float& cx, float& cz) {
    // Style 9 aims at the box line at three quarters of the point's own width, so z 4000 aims at
    // 3000; the other styles aim at the goal centre.
    const int32_t s = mtSideDir(p);
    const bool wide9 = p->actByteA == 9;
    const float ax = wide9 ? -AREA_X * float(s) : -GOAL_X * float(s);
    const float az = wide9 ? float(int32_t(cz) * 3 / 4) : 0.0f;
    const uint32_t g = mtAngleTo(cx, cz, ax, az);
    int32_t dd;
    // Level with the box or deeper the shift is 768 instead of 2048. Wider than the box it grows
    // again: at width 6729 it is 2000 / 2 + 768 = 1768, or 2768 in style 9, which counts the full
    // 2000.
    if (cx * float(s) < -AREA_X) {
        const int32_t az0 = std::abs(int32_t(cz));
        dd = 768;
        if (az0 > int32_t(AREA_Z)) dd = wide9 ? 8729 - az0 + 768 : (8729 - az0) / 2 + 768;
    } else {
        dd = 2048;
    }
    cx += float(mtCosMul(g, dd));
    cz += float(mtNegSinMul(g, dd));
}

// Leaves the answer in the ball's meet fields. A restored prediction ends the work early;
// otherwise the search runs at nine tenths of his top speed and its result is saved.
void refreshMeet(int person, const PersonRecord* p) {
    if (taiRestoreReachPrediction(person, person)) return;
    plFindBallMeetPoint(person, person, p->topSpeed * 9 / 10, actInReactionDelay(person), 96, -256);
    taiSaveReachRecord(person);
}

}  // namespace

// The counters holderAtEntry and waitCount drop by at most one per call, so their S(n) lengths
// hold only if this runs once per step.
void st23Cover(int person) {
    PersonRecord* p = mtPersonAt(person);
    BallRecord& b = *mtBall;
    const int32_t s = mtSideDir(p);
    // 1.
    st22PickApproach(person);
    if (BallHolder == person) return setState(p, ACT_1_RUN, 18);
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || BallHighFlag) {
        if (taiHasActiveController(person)) return setState(p, ACT_1_RUN, 48);
        return setState(p, ACT_24_MOVING, 0);
    }
    // Control by a pad goes straight to the close-down. The write bypasses setState, so actionStep
    // keeps its value.
    if (p->controlByte == 0 && taiHasController(person)) {
        p->actionState = ACT_22_CLOSE_DOWN;
        p->holderAtEntry = uint8_t(S(16));
        return;
    }
    // 2.
    if (givesUp(person, p)) {
        // A held call from the side's second active person keeps him covering although givesUp
        // said yes, as long as the ball is free or his side is marked out of possession. In that
        // case holderAtEntry is not counted down.
        const bool callOn = person == active(p->side, 1) && (p->heldWord & CMD_CALL_BIT) &&
                            (!BallHolder || SideOutOfPossession[p->team & 1]);
        if (!callOn) {
            // He runs on to where his present velocity takes him in S(32) steps, which avoids a
            // sudden turn. Run kind 39 keeps the target it already has.
            if (p->aiRunKind != 39) {
                p->targetX = p->pos[0] + float(S(32)) * p->vel[0];
                p->targetZ = p->pos[2] + float(S(32)) * p->vel[1];
            }
            return setState(p, ACT_7_MOVE_TO_POSITION, 0);
        }
    } else if (p->holderAtEntry) {
        --p->holderAtEntry;
    }
    // 3.
    mtPersonSetAttention(person, 1);
    p->touchMode = 2;
    // Charged on every pass that gets this far; the sprint in step 3 adds -200 to it.
    plAddFatigue(person, -100);
    const uint32_t bA = p->angleToBall;
    // r is the holder, or the first active opponent when nobody holds the ball. BallHolder 0 means
    // a free ball.
    const int ri = BallHolder ? BallHolder % 23 : active(p->side ^ 1, 0);
    const PersonRecord* r = mtPersonAt(ri);
    const int mi = active(p->side, 0);
    const PersonRecord* m = mtPersonAt(mi);
    const float gx = -GOAL_X * float(s);
    float cx, cz;
    int hold;
    bool runBack = false;
    if (!BallHolder) {
        // 4. A free ball.
        hold = taiChooseChasePoint(person) ? 0 : 1;
        bool placed = false;
        if (b.touchKind == 1 && hold == 0) {
            refreshMeet(person, p);
            // The extra 256 * 256 is a margin on the squared distance: a meet point 1000 away
            // counts as about 1032. It must still beat both his own and r's distance to the pass
            // target before he runs for it.
            const int64_t own = mtDistSqWhole(p->pos[0], p->pos[2], b.meetX, b.meetZ) + 256 * 256;
            if (own < mtDistSqWhole(p->pos[0], p->pos[2], float(PassTarget[0]), float(PassTarget[1])) &&
                own < mtDistSqWhole(r->pos[0], r->pos[2], float(PassTarget[0]), float(PassTarget[1]))) {
                cx = b.meetX;
                cz = b.meetZ;
                // When r is closer to the ball and more than 256 deeper, he keeps his own width
                // and runs straight back instead of drifting outward to the meet point.
                if (std::fabs(b.meetZ) > std::fabs(p->pos[2]) && p->distSqToBall > r->distSqToBall &&
                    r->pos[0] * float(s) < p->pos[0] * float(s) - 256.0f)
                    cz = p->pos[2];
                p->stateWordD = int32_t(cx);
                p->stateWordE = int32_t(cz);
                // Lets step 1 start the sprint by reaction time alone, without the distance test.
                runBack = true;
                placed = true;
            }
        }
        if (!placed) {
            // A fast pass with at least two predicted frames is covered at its target; any other
            // free ball where it will be in S(8) steps. Both points are then shifted by zoneRule.
            if (b.touchKind == 1 && actBallPredFramesCapped() >= 2 && b.speed >= 8193) {
                cx = float(PassTarget[0]);
                cz = float(PassTarget[1]);
            } else {
                cx = b.predX[mtPredictStep(S(8))];
                cz = b.predZ[mtPredictStep(S(8))];
            }
            zoneRule(p, cx, cz);
        }
    } else {
        // 5. Somebody holds it.
        refreshMeet(person, p);
        const int32_t mf = b.meetFrames, f = plOppActiveMeetFrame(person);
        // hold is 1 while his timer runs or the ball was touched too recently for him to have
        // reacted. It blocks the chase and the wider intercept, and in step 1 he merely continues
        // his motion.
        hold = (p->stateTimer || st22TrapDelay(person) > int32_t(BallTouchTimer)) ? 1 : 0;
        int32_t dd;
        if (p->fieldZone == 3 || p->fieldZone == 4) {
            dd = 2048;
            if (plFocusOwnBeyond8729(person)) {
                // Here the gap follows his distance to the ball, kept within 512 and 1365: a
                // distance of 900 stays 900, 3000 becomes 1365.
                dd = int32_t(p->ballDist);
                dd = dd < 512 ? 512 : dd > 1365 ? 1365 : dd;
            }
        } else if (p->fieldZone == 5) {
            dd = 1024;
        } else {
            dd = (TeamAiMatchFlagB || TeamAiMatchFlag) ? 1365 : 2048;
        }
        // The cut-off distance can only lengthen the gap chosen above, never shorten it.
        const int32_t cut = st22CutOffDistance(person, ri, 72);
        if (cut > dd) dd = cut;
        const int k8 = mtPredictStep(S(8));
        const uint32_t g = mtAngleTo(b.predX[k8], b.predZ[k8], gx, 0.0f);
        const uint32_t toMeet = mtAngleTo(p->pos[0], p->pos[2], b.meetX, b.meetZ);
        // A clear lead of more than S(16) is needed normally, but S(2) is enough if he already
        // runs at the meet point, even under hold. If S leaves 16 and 2 unchanged, frames 10
        // against 20 pass only the second test.
        if ((hold == 0 && S(16) + mf < f) || (S(2) + mf < f && mtAngleDiffAbs(p->moveDir, toMeet) < 33)) {
            // Intercept: he gets there first.
            cx = b.meetX;
            cz = b.meetZ;
            if (p->ownGoalDist2 <= 3072u * 3072u && !taiCheckBallContested(person, 16, 448u * 448u)) {
                // The resume state has to be set before the kick is prepared, and taken back if
                // that fails, or it would outlive this attempt.
                p->resumeState = ACT_10_CLEAR;
                if (actPrepareBufferedKick(person)) return;
                p->resumeState = MT_RESUME_NONE;
            }
        } else {
            cx = b.predX[0] + float(mtCosMul(g, dd));
            cz = b.predZ[0] + float(mtNegSinMul(g, dd));
            // Keeps the two defenders from standing on one spot: within 640 of the first one, the
            // point slides 384 further toward goal, for example from 2048 to 2432 behind the ball.
            if (mtDistSqWhole(m->pos[0], m->pos[2], cx, cz) < 640 * 640) {
                dd += 384;
                cx = b.predX[0] + float(mtCosMul(g, dd));
                cz = b.predZ[0] + float(mtNegSinMul(g, dd));
            }
            // Never behind the goal line: 12953 plus up to 384 out wide.
            const float lim = 12953.0f + mtLerp100(0.0f, 384.0f, std::fabs(cz) * 100.0f * 0.00042662115f);
            // The widening is complete at a width of 2344, giving 13337, still 128 short of the
            // goal line at 13465. At width 1172 the limit is 13145.
            if (cx > lim) cx = lim;
            if (cx < -lim) cx = -lim;
            // With r wider than he is, a central point moves halfway toward 1641 on its own side:
            // z 1000 becomes 1320.
            if (mtAngleDiff(p->refDir, g) < 20480 && std::fabs(cz) < 1641.0f && std::fabs(r->pos[2]) > std::fabs(p->pos[2]))
                cz = float(mtLerp10(int32_t(cz), cz < 0.0f ? -1641 : 1641, 5));
        }
    }
    // 6.
    b.meetX = cx;
    // The meet point must hold the cover point before st23CoverKickLine runs, since that function
    // compares against it and writes its answer there.
    b.meetZ = cz;
    int32_t md = mtDistWhole(p->pos[0], p->pos[2], cx, cz);
    if (st23CoverKickLine(person)) {
        cx = b.meetX;
        cz = b.meetZ;
    } else if (hold == 0 && mtAngleDiffAbs(b.prevDir, bA) >= 112 && taiShouldPressHolder(person)) {
        return setState(p, ACT_15_CHASE_BALL, 0);
    }
    // 7.
    if (!BallHolder) {
        if (SideOutOfPossession[p->team & 1] == 1 && b.touchKind == 1 && BallTouchTimer <= float(S(32)) &&
            person != mi && p->ballDist > m->ballDist &&
            mtAngleDiffAbs(bA, mtAngleTo(b.pos[0], b.pos[2], gx, 0.0f)) < 113)
            taiMarkPressSlot(person, 2);
    } else if (SideOutOfPossession[p->team & 1] == 0) {
        // With the ball held and his side not marked out of possession, the new point is dropped
        // and the one stored on the last pass stays in force.
        cx = float(p->stateWordD);
        cz = float(p->stateWordE);
    }
    plSetTargetClamped(person, cx, cz);
    uint32_t ma = mtAngleTo(p->pos[0], p->pos[2], cx, cz);
    p->stateWordD = int32_t(cx);
    p->stateWordE = int32_t(cz);
    // 8. Steps.
    bool approach = false;
    switch (p->actionStep) {
    case 1: approach = true; break;
    case 2:
        if (p->waitCount) --p->waitCount;
        // The wait, the saved hold distance and the 64 margin stop him flickering between steps 1
        // and 2. With 200 saved and a skill of 20, he moves again only beyond 244.
        if ((actBallControlToMotion(person, bA, 302) || p->runSpeed < 1024) && p->waitCount == 0 &&
            md > p->stateWordG - int32_t(p->aiSkill) + 64 && hold == 0)
            p->actionStep = 1;
        break;
    case 3: {
        plAddFatigue(person, -200);
        b.meetX = cx;
        if (p->modeTimer == 0) {
            p->modeTimer = 16;
            p->slowKind = 0;
            // The lane choice is made only when modeTimer has reached 0. It needs both him and the
            // cover point within 768 of the line the ball will be on in S(16) steps, with ball and
            // point in nearly the same direction.
            const float lz = b.predZ[mtPredictStep(S(16))];
            if (BallHolder && std::fabs(p->pos[2] - lz) < 768.0f && std::fabs(cz - lz) < 768.0f && std::fabs(lz) < 7705.0f &&
                mtAngleDiffAbs(p->refDir, ma) >= 80 && mtAngleDiffAbs(bA, ma) < 41)
                p->slowKind = SLOW_LANE;
        }
        if (p->slowKind == SLOW_LANE) {
            const float lz = b.predZ[mtPredictStep(S(16))];
            cz = p->pos[2] < lz ? lz - 384.0f : lz + 384.0f;
        }
        b.meetZ = cz;
        plRunToBallMeet(person, p->topSpeed, 1, 0);
        if (md < 512 || (md < 1024 && (mtAngleDiffAbs(b.prevDir, bA) >= 104 || mtAngleDiffAbs(p->facing, bA) >= 88 ||
                                       p->pos[0] * float(s) >= 13209.0f))) {
            // Clearing both fields makes step 1 choose its run kind afresh instead of keeping the
            // lane value.
            p->slowKind = 0;
            p->modeTimer = 0;
            p->actionStep = 4;
            p->stateTimer = uint8_t(S(4));
        }
        break;
    }
    case 4:
        b.meetX = cx;
        b.meetZ = cz;
        plRunToBallMeet(person, p->topSpeed, 0, 0);
        // The run-out ends with its timer, or early within 256 of the opponents' goal line.
        if (p->stateTimer == 0 || p->pos[0] * float(s) >= 13209.0f) p->actionStep = 1;
        break;
    default:
        p->contestMark = 0;
        p->resumeState = MT_RESUME_NONE;
        p->challengeOpp = 0;
        // Stored so that the next pass has a sensible point to fall back on if it drops its new
        // one.
        p->stateWordD = int32_t(p->pos[0] + float(S(32)) * p->vel[0]);
        p->stateWordE = int32_t(p->pos[2] + float(S(32)) * p->vel[1]);
        p->stateFrames = 0;
        p->waitCount = 0;
        p->holderAtEntry = 0;
        p->actAngleWord = 0;
        p->actionStep = 1;
        approach = true;
        break;
    }
    if (approach) {
        if (hold) {
            plContinueMotion(person);
        } else {
            if (p->modeTimer == 0) {
                p->modeTimer = uint8_t(S(8));
                // The run kind is held for S(8) steps so that it can't change on every pass.
                p->slowKind = st23NeedsGuardedRun(person, md, mtAngleDiffAbs(bA, b.prevDir)) ? 4 : 1;
            }
            const int32_t h = st22HoldDistance(person);
            // In reach he stops for at least S(12) steps; h is saved because step 2 measures
            // against it.
            if (taiIsBallInReach(person, md, h)) {
                p->waitCount = uint16_t(S(12));
                p->stateWordG = h;
                p->actionStep = 2;
            } else {
                if ((p->controlByte == 0 || mtLevelTo5() >= 2) && mtAngleDiffAbs(p->moveDir, ma) <= 32) {
                    const int32_t q = int32_t(mtAngleDiffAbs(b.prevDir, bA));
                    const int k = (!KeeperLastMan[p->side & 1] && !mtPlayCase->sideFlag[(p->side ^ 1) & 1]) ? 1 : 0;
                    // With k 1 the sprint needs more room the larger q is: q 20 asks for more than
                    // 848, while q 50 asks for 1224 because the second test applies from 33 on.
                    // With k 0 any distance above 768 will do.
                    if (md > q * 4 * k + 768 && q <= 96 && !(md < q * 4 + 1024 && k == 1 && q >= 33)) p->actionStep = 3;
                }
                if (runBack) {
                    const int32_t n = p->controlByte == 0
                                          ? int32_t(p->tiredness) - actChaseReactSteps(person) + 32
                                          : kSprintBase[mtLevelTo5()] + int32_t(p->tiredness) - actChaseReactSteps(person);
                    // BallTouchTimer has to reach his reaction time before he turns to sprint.
                    if (float(taiFramesToSteps(n)) <= BallTouchTimer) p->actionStep = 3;
                }
                const uint16_t mo = p->motion ? p->motion->motionId : 0;
                // If he is already in one of these two motions the sprint starts on this pass;
                // otherwise he takes one more ordinary run step first.
                if (p->actionStep != 1 && (mo == 17 || mo == 190)) {
                    b.meetX = cx;
                    b.meetZ = cz;
                    plRunToBallMeet(person, p->topSpeed, 1, 0);
                } else {
                    const int32_t rs = int32_t(float(md) * mtFrameRateFactor);
                    if (!plNearOppReaction(person, ma, rs)) {
                        if (p->slowKind == 4) plRunStepGuarded(person, ma, bA, rs, md);
                        else plRunStepSelect(person, ma, bA, rs, md);
                    }
                }
            }
        }
    }
    // 9.
    if (actTryBlockKick(person, bA) || actTryTackle(person)) return;
    if (BallHolder) return;
    const int k4 = mtPredictStep(S(4));
    // Only a free ball gets here. Within 512 of its place in S(4) steps he reacts to it, with the
    // way he faces set beforehand as his wanted direction.
    if (mtDistSqWhole(p->pos[0], p->pos[2], b.predX[k4], b.predZ[k4]) <= 512 * 512) {
        p->wantDir = p->facing;
        actReactToArrivingBall(person);
    }
    (void)md;
}
