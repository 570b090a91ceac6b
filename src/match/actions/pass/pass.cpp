// The pass state.
#include "match/actions/pass/pass.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/actions/ballcontact.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/pass/passkick.h"
#include "match/actions/common/shared.h"
#include "match/camera/aireads/kickaim.h"
#include "match/camera/aireads/runchecks.h"
#include "match/control/abilities.h"
#include "match/control/control.h"
#include "match/control/motion/approach.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/passmotion.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/target.h"
#include "match/control/motion/touch.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/control/padinput.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/padsettings.h"
#include "match/teamai/refcalls.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

namespace {

constexpr int kOpenPlay = 1;
constexpr uint32_t kRunButton = 0x800;
constexpr uint32_t kRunOffButton = 0x200;
constexpr uint32_t kStickAimButton = 0x400;
constexpr uint32_t kMoveButton = 0x4000;
constexpr uint8_t kStartPower = 16;
constexpr int32_t kTouchLineZ = 8729;
constexpr int32_t kShortRange2 = 26214400;   // 5120 squared
constexpr int32_t kMidRange2 = 84934656;     // 9216 squared

// Multiplying an x by this puts both sides on one axis, so a single threshold serves side 0 and
// side 1.
int32_t sideSign(const PersonRecord* p) { return p->side ? -1 : 1; }

// Falls back to 0 when the person has no squad record.
uint8_t preferredFoot(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return uint8_t(sq ? mtAbilityBits(sq->ability, ABIL_A0_FLAG) : 0);
}

// Clamps to the current path length. An empty path gives last = -1 and the answer 0, so the result
// can index the prediction arrays without being negative.
int pathStep(int n) {
    const int last = ballPathLength() - 1;
    return n < 0 ? 0 : n > last ? (last < 0 ? 0 : last) : n;
}

int32_t planeDist(float x0, float z0, float x1, float z1) {
    const double dx = double(x1) - x0, dz = double(z1) - z0;
    return int32_t(std::sqrt(dx * dx + dz * dz));
}

// A started pass kick plays in the pass state, also when the choice ran for
// a kick buffered in another state (whose step numbers mean other things).
void passKickStep(PersonRecord* p, uint16_t step) { mtSetActionState(p, ACT_8_PASS, step); }

// A kick without a receiver: into state 9 with the run speed kept.
void toNoReceiverKick(PersonRecord* p) {
    // The run speed is stored before the state changes, capped at topSpeed.
    p->kickMode = 0;
    p->kickRunSpeed = p->runSpeed < p->topSpeed ? p->runSpeed : p->topSpeed;
    p->waitCount = 0;
    mtSetActionState(p, ACT_9_CROSS, 2);
}

// The foot comes from the pad direction at this moment and is handed on in stateAux.
void toDribbleMove(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->kickMode = 1;
    p->moveDelay = 0;
    p->stateAux = actFootForDir(person, plGetDir8(person));
    mtSetActionState(p, ACT_64_DRIBBLE_MOVE, 0);
}

// Without a forced direction aimDir keeps its last value, so letting go of the pad does not reset
// the aim.
void aimFromPad(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->controlByte == 0 && ForcedDirCode) p->aimDir = plGetDir8(person);
}

// actChoosePassMotion reports through the record: PASS_NO_RECEIVER in passTarget leaves the pass
// state here. If no motion fitted, nothing changes and the wait step tries again on the next
// frame.
void chooseAndMaybeLeave(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!taiCanReachBallWithin(person, 16)) return;
    actChoosePassMotion(person);
    if (p->passTarget == PASS_NO_RECEIVER) toNoReceiverKick(p);
}

// One frame of aiming and charging. The exits are tested in order and the first that applies ends
// the frame, so power is charged only when none of them does.
void aimFrame(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->touchMode = 4;
    aimFromPad(person);
    if (plApproachBallStep(person, 1)) return;
    if (taiMayLeavePlay(person)) return mtSetActionState(p, ACT_24_MOVING, 0);
    if ((p->heldWord & kRunButton) && (p->heldWord & kRunOffButton)) return mtSetActionState(p, ACT_1_RUN, 0);
    if (actTryStrikeNearOwnGoal(person)) return;
    if (p->heldWord & kMoveButton) return toDribbleMove(person);
    if (BallOwner == p->index) return taiCarryBall(person);
    // Mode 4 means the direction was fixed by the free aim. Otherwise it follows the stick, or the
    // pad direction with the stick at rest, held within 20480 of the facing, which is 112.5
    // degrees.
    if (p->kickMode != 4) {
        const uint32_t d = p->stickStrength ? p->stickAngle : plGetDir8(person);
        p->kickDir = uint16_t(mtAngleApproach(d, p->facing, 20480));
    }
    // Heading for the touch line side-on: clear it, or kick it on without a receiver.
    const float z32 = mtBall->predZ[pathStep(32)];
    // The mask turns a difference of 128, facing straight back, into 0, so it does not count as
    // side-on.
    const uint32_t side = mtAngleDiffAbs(p->facing, p->refDir) & 127u;
    if (std::fabs(z32) > float(kTouchLineZ) && side >= 32 && side <= 96) {
        if (p->pos[0] * float(sideSign(p)) <= 4096.0f) return mtSetActionState(p, ACT_10_CLEAR, 19);
        return toNoReceiverKick(p);
    }
    // While charging goes on, the hold timer is renewed and the step stays 1. Once it ends, the
    // step moves to 2 and a motion is looked for in the same frame.
    if (actChargePassPower(person)) {
        p->cmdHoldTimer = mtSteps(2);
        return;
    }
    p->actionStep = 2;
    chooseAndMaybeLeave(person);
}

// Power is no longer charged here; the person closes in until a motion fits. Leaving for a run
// takes the run-off bit of commandWord alone, while aimFrame wants two bits of heldWord.
void waitFrame(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->touchMode = 4;
    aimFromPad(person);
    if (plApproachBallStep(person, 1)) return;
    if (taiMayLeavePlay(person)) return mtSetActionState(p, ACT_24_MOVING, 0);
    if (actCancelKickToFeint(person)) return;
    if (p->commandWord & kRunOffButton) return mtSetActionState(p, ACT_1_RUN, 0);
    chooseAndMaybeLeave(person);
}
// Twice the header's event frame, to compare with mtMotionFrameOf. Without a motion or header it
// is 0, so the steering that runs before the event does not start.
float eventFrames(const PersonRecord* p) {
    const MotionHeader* h = p->motion ? sysMotionGetHeader(p->motion->motionId) : nullptr;
    return h ? 2.0f * float(h->eventFrame) : 0.0f;
}

// Contact is tested only on the contact frame. If the ball is missed there, no kick is made and
// the motion plays on.
void kickAt(int person, bool contactFrame) {
    if (contactFrame && taiTryBallContact(person, 1)) actKickPass(person);
}

// Plays a motion started by actChoosePassMotion. The step tells which family was started, and so
// where contact falls: at frame 16 for steps 3, 6 and 9, at frame 10 for step 10, and at the
// motion's own event for steps 4, 5 and 7. Steering toward the ball stops once that frame is
// reached.
void kickStep(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint16_t step = p->actionStep;
    actApplyMotionFacing(person);
    switch (step) {
    case 3:
        if (mtMotionFrameOf(p) < 16.0f) actSteerToBallMeet(person, 16);
        kickAt(person, mtMotionAtFrame(p, 16.0f));
        // Here the kick comes before the feint test, and the motion is finished only when no feint
        // took over.
        if (!actKickToFeint(person, 16)) actFinishMotionToState(person);
        break;
    case 4:
        // A feint that starts ends this step at once, so the contact test must come after it.
        if (actKickToFeint(person, 16)) break;
        kickAt(person, mtMotionAtEvent(p));
        actFinishMotionToState(person);
        break;
    case 5:
        if (mtMotionFrameOf(p) < eventFrames(p)) actSteerToBallMeet(person, 16);
        if (actKickToFeint(person, 16)) break;
        kickAt(person, mtMotionAtEvent(p));
        if (actKickCanRecover(person)) taiTryReceiveBall(person);
        break;
    case 6:
        if (mtMotionFrameOf(p) < 16.0f) actSteerToBallMeet(person, 16);
        if (actKickToFeint(person, 16)) break;
        kickAt(person, mtMotionAtFrame(p, 16.0f));
        break;
    case 7:
        if (mtMotionFrameOf(p) < eventFrames(p)) actSteerBeforeEvent(person);
        // actKickPass must run before wantDir is set, because the person turns to the direction
        // the ball has after the kick. This step has no feint test.
        if (mtMotionAtEvent(p) && taiTryBallContact(person, 1)) {
            actKickPass(person);
            p->wantDir = mtBall->dir;
        }
        actFinishMotionToState(person);
        break;
    case 9:
        if (mtMotionFrameOf(p) < 16.0f) actSteerToBallMeet(person, 16);
        if (actKickToFeint(person, 16)) break;
        kickAt(person, mtMotionAtFrame(p, 16.0f));
        actFinishMotionToState(person);
        break;
    case 10:
        // A feint is possible only up to the contact frame. Past frame 14 the person may instead
        // slip a tackle, which moves him to another state.
        if (mtMotionFrameOf(p) <= 10.0f) {
            actSteerToBallMeet(person, 10);
            if (actKickToFeint(person, 10)) break;
        }
        kickAt(person, mtMotionAtFrame(p, 10.0f));
        if (mtMotionFrameOf(p) > 14.0f) actTryDodgeTackle(person, 0);
        break;
    default:
        break;
    }
}

// A start of one of the listed kick motions at start frames 6, 4, 2, 0.
bool tryKickStarts(int person, int motion, uint8_t mirror, int32_t carry, float step, uint16_t nextStep) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // The latest start is tried first because it leaves the shortest way to contact at frame 16:
    // start 6 leaves 10 frames, start 0 leaves 16. The first fit wins.
    for (int start = 6; start >= 0; start -= 2) {
        const int n = motFramesAtSpeed(float(16 - start), step);
        // ContactDir must hold the kick direction before this is called; actChoosePassMotion sets
        // it.
        const uint32_t aim = ContactDir;
        if (!taiTryStrikeAtFrame(person, motion, mirror, start, n, aim, carry, step, 0)) continue;
        if (p->motion) {
            sysMotionStart(p->motion, motion, uint8_t(start));
            sysMotionBlendFromPose(p->motion, 4);
            // Playback speed and turn rate both come from n, so the motion reaches its contact as
            // the body finishes turning to the aim.
            p->motion->speed = actFramesToEventPer(person, n);
            p->motion->mirror = mirror;
        }
        p->turnRate = uint16_t(actTurnPerStep(person, aim, n));
        plBallTouch(person, aim, 0, n, 0);
        p->wantDir = uint16_t(aim);
        passKickStep(p, nextStep);
        return true;
    }
    // Step and state are left alone, so the caller can try again on a later frame.
    return false;
}

// Turns the mate to the aim and sends him into the receiving run instead of making him the target.
void callShort(PersonRecord* mate, uint16_t aimDir) {
    mate->wantDir = aimDir;
    mtSetActionState(mate, ACT_27_RECEIVE_RUN, 64);
}

}  // namespace

// Within 14 of the facing either foot would do, so the preferred one is taken. Beyond that the
// side decides: facing 0x4000 and dir 0x2000 differ by 0x2000 and give 1, while the reverse wraps
// to 0xE000 and gives 0.
uint8_t actFootForDir(int person, uint32_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (mtAngleDiffAbs(p->facing, dir) < 14) {
        const SquadParamRecord* sq = mtPersonSquad(p);
        return uint8_t(sq ? mtAbilityBits(sq->ability, ABIL_A0_FLAG) : 0);
    }
    return uint16_t(p->facing - dir) <= 32768 ? 1 : 0;
}

// A slot outside the pad range has no settings record and counts as level 0.
uint8_t actPassAssistLevel(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // Byte 1 of the pad's settings record holds the level.
    return p->controllerSlot < PAD_INPUT_SLOTS ? MatchPadSettings[p->controllerSlot].stickDirOff : 0;
}

// Starts from the facing with mode 0. The second stick has priority, then a user's main stick;
// either sets mode 4, which makes actChoosePassMotion keep the direction and skip the receiver
// search.
void actPassAimInit(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->aimDir = p->kickDir = p->facing;
    p->kickMode = 0;
    AimStickPeak = 0;
    if ((p->heldWord & kStickAimButton) && actUserCmdGate320(person, 1)) {
        p->kickDir = p->stick2Angle;
        p->kickMode = 4;
    } else if (recIsUserControlled(person)) {
        p->kickDir = p->stickStrength ? p->stickAngle : p->facing;
        p->kickMode = 4;
    }
}

// Clears the reach record and approach timers along with the aim, so the new pass does not start
// from an earlier approach.
void actPassStateInit(int person) {
    actPassAimInit(person);
    mtPerson(uint32_t(person))->touchMode = 4;
    taiClearReachRecord(person);
    plClearApproachTimers(person);
}

// Runs the pass state for one frame. Steps 0 and 8 enter it, 1 aims, 2 waits for a motion that
// fits, 3 to 7 and 9 to 10 play the kick, and 11 only approaches the ball. Higher steps run just
// the common head and tail.
void actPassState(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    mtPersonSetAttention(person, 1);
    plAddFatigue(person, -400);
    switch (p->actionStep) {
    // Step 0 resets the power and falls into step 8, which enters with the power already in the
    // record. Both aim in the same frame.
    case 0:
        p->kickPower = kStartPower;
        [[fallthrough]];
    case 8:
        actPassStateInit(person);
        p->actionStep = 1;
        aimFrame(person);
        break;
    case 1: aimFrame(person); break;
    case 2: waitFrame(person); break;
    case 11:
        p->touchMode = 4;
        plApproachBallStep(person, 1);
        break;
    default:
        if (p->actionStep < 12) kickStep(person);
        break;
    }
    // The tail runs on every path, also after a change of state.
    plBallMeetPointEnsure(person);
    if (p->controlByte == 0) actNotifyKickRequest(person, p->kickPower);
    plGoalFrameBounds(person);
    plPickTeammateState69(person, 0);
}

// Returns 1 when a touch started and the state was changed, so the caller must stop there. The
// dribble touch is tried before the carry touch, and steps 6 and 7 of the clearing state tell them
// apart.
int actTryStrikeNearOwnGoal(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->ownGoalDist2 > 16777216u) return 0;  // 4096 squared
    const uint8_t pf = preferredFoot(p);
    if (taiChooseDribbleTouch(person, pf, p->facing, p->moveDir, p->runSpeed)) {
        const int m = p->motion ? p->motion->motionId : 0;
        // For these two motions the strike may leave the facing by at most 6144, or 33.75 degrees.
        if (m == 773 || m == 774) p->strikeDir = uint16_t(mtAngleApproach(p->wantDir, p->facing, 6144));
        mtSetActionState(p, ACT_10_CLEAR, 6);
        return 1;
    }
    if (taiChooseCarryTouch(person, pf, p->facing, p->facing, 0)) {
        mtSetActionState(p, ACT_10_CLEAR, 7);
        return 1;
    }
    return 0;
}

// Returns the receiver's index, or 0 for none; 0 is free because the sides start at 1 and 12. A
// user's aim searches the whole side, while otherwise only the passTarget already set is checked.
// On success kickMode holds the kind of pass and stateWordA the x to play to, with stateWordB
// filled for kind 2 only.
uint8_t actPickPassReceiver(int person, uint32_t aimDir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& ball = *mtBall;
    const int32_t sign = sideSign(p);
    const bool user = p->controlByte == 0;
    p->kickMode = 3;
    int32_t want;
    if (user) {
        const uint8_t assist = actPassAssistLevel(person);
        if (assist == 1 || assist == 4) return 0;  // free aim only
        want = actPassLengthForPower(p->kickPower > 128 ? 128 : p->kickPower);
        if (want < 3584) want = 3584;
    } else {
        // The wanted length is the mate's own distance, so his length error is 0 and the length
        // test cannot reject him.
        const PersonRecord* t = mtPerson(p->passTarget);
        aimDir = p->angleTo[p->passTarget % MT_PERSONS];
        want = planeDist(ball.pos[0], ball.pos[2], t->pos[0], t->pos[2]);
    }
    const int first = p->side ? 12 : 1;
    int best = 0;
    uint8_t bestKind = 3;
    int64_t bestScore = 0;
    int32_t bestRef = 0;
    for (int i = first; i < first + 11; i++) {
        if (i == p->index) continue;
        PersonRecord* m = &mtPersons[i];
        const bool locked = taiIsPersonLocked(i) != 0;
        if (locked && m->actionState != ACT_21_RUN_IN) continue;
        if (!mtPersonIsActive(m)) continue;
        if (!user && i != p->passTarget) continue;
        // The angle uses the mate's place 32 frames' worth of steps ahead, so the aim is judged by
        // where he is running; the distance uses where he stands now.
        const float ax = m->pos[0] + float(mtSteps(32)) * m->vel[0], az = m->pos[2] + float(mtSteps(32)) * m->vel[1];
        const uint32_t a = mtAngleTo(p->pos[0], p->pos[2], ax, az);
        const int32_t dAim = int32_t(mtAngleDiffAbs(aimDir, a)), dRef = int32_t(mtAngleDiffAbs(a, p->refDir));
        const int32_t dist = planeDist(ball.pos[0], ball.pos[2], m->pos[0], m->pos[2]);
        const int32_t err = std::abs(want - dist);
        const float sx = m->pos[0] * float(sign);
        const int32_t dFace = int32_t(mtAngleDiffAbs(p->facing, a));
        if (user && !(dAim <= 16 && dFace < 72)) continue;
        // A near mate who is not ahead is called short and dropped from the choice. Locked or
        // free-behaving mates are not called.
        if (dRef >= 48 && dist <= 2560 && !locked && !recIsBehaviourFree(i)) {
            callShort(m, uint16_t(aimDir));
            continue;
        }
        if (err > 1792) continue;
        uint8_t kind;
        // The allowed length shrinks as the pass turns from refDir: 12288 straight ahead, 4096 at
        // a turn of 64.
        if (sx > -6144.0f && sx < 9753.0f && dRef <= 80 && dist < (96 - dRef) * 128) {
            kind = 2;
        } else {
            if (dist < 1536) {
                callShort(m, uint16_t(aimDir));
                continue;
            }
            if (dist < 3584 || (user && (dFace >= 56 || dAim >= 32))) continue;
            const bool band = dRef >= 40 && dRef < 80;
            // Kind 1 may lead the mate into space; kind 0 goes to his predicted place. At a turn
            // of 50 and x -1000 it is 1; at a turn of 90 and a distance of 5000 it is 0.
            kind = (band && sx > -2048.0f) || (!band && dist < 4096 && sx >= -2047.0f) ? 1 : 0;
        }
        // The added 1 keeps the length error in play for a perfect aim: turn 0 with error 300
        // scores 300 and beats turn 3 with error 100, which scores 400. On a tie the lower index
        // stays.
        const int64_t score = int64_t(dAim + 1) * err;
        if (best == 0 || score < bestScore || !user) {
            best = i;
            bestKind = kind;
            bestScore = score;
            bestRef = dRef;
        }
    }
    if (best == 0) return 0;
    p->kickMode = bestKind;
    const PersonRecord* m = &mtPersons[best];
    // Scales the lead by the way the mate faces: 256 keeps all of it when he looks along refDir,
    // and 128 halves it when he looks the opposite way.
    const int32_t facingGap = 256 - int32_t(mtAngleDiffAbs(m->facing, p->refDir));
    if (bestKind == 1) {
        int32_t k = 0;
        const uint32_t opp2 = plNearestOppDist(best);
        // distTo and the opponent query are squared, so these stand for 5120 and 2048. If the test
        // fails, k stays 0 and the pass goes without a lead.
        if (p->distTo[best] >= 26214400u && m->pos[0] * float(sign) <= 7705.0f && opp2 > 4194304u &&
            bestRef < 81) {
            // The opponent query answers a squared distance: lead into half the gap past 1024.
            int32_t limit = (int32_t(std::sqrt(double(opp2))) - 1024) / 2;
            if (limit > 1536) limit = 1536;
            // Trims the lead near the end of the pitch: at 8500 a limit of 1536 becomes 997.
            const int32_t mx = int32_t(std::fabs(m->pos[0]));
            if (mx + limit > 9497) limit = mx >= 9241 ? 0 : 9497 - mx;
            // The lead grows by 512 until it reaches the limit or swings the pass more than 16 off
            // the mate. A limit of 997 ends at k = 1024.
            while (k < limit) {
                const uint32_t ak = mtAngleTo(p->pos[0], p->pos[2], m->pos[0] + float(k * sign), m->pos[2]);
                if (mtAngleDiffAbs(ak, p->angleTo[best]) > 16) break;
                k += 512;
            }
        }
        // With a facing share of 192 and k 1024, the lead added is 768.
        p->stateWordA = int32_t(m->pos[0] + float(mtSteps(32)) * m->vel[0]) + sign * (facingGap * k / 256);
    } else if (bestKind == 2) {
        const SquadParamRecord* sq = mtPersonSquad(p);
        const int32_t r = int32_t(plRescalePercent(sq ? mtAbilityBits(sq->ability, ABIL_CROSSING) : 0, 40));
        const int32_t d2 = int32_t(std::sqrt(double(p->distTo[best])));
        // A base of 28 percent of the distance plus 512, so 1912 at 5000, and a random part whose
        // range narrows as the crossing ability rises.
        int32_t lead = d2 * 28 / 100 + mtRandom((99 - r) * 10) + 512;
        // The facing share is applied before the cap, so a mate facing away can still fall below
        // it.
        lead = facingGap * lead / 256;
        const int32_t cap = mtGetSeqState(SEQ_1_SITUATION) == kOpenPlay ? 2560 : 2048;
        if (lead > cap) lead = cap;
        p->stateWordA = int32_t(m->pos[0] + float(mtSteps(8)) * m->vel[0]) + sign * lead;
        p->stateWordB = recBestShootingZ(person, p->stateWordA, int32_t(m->pos[2]));
    } else {
        p->stateWordA = int32_t(m->pos[0] + float(mtSteps(32)) * m->vel[0]);
    }
    return uint8_t(best);
}

// Picks the receiver, direction and range, then starts the first motion that fits the turn and
// range. It ends in one of three ways: a motion is started and the step set; passTarget is
// PASS_NO_RECEIVER and the caller leaves the state; or nothing fits and the step stays as it was.
void actChoosePassMotion(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& ball = *mtBall;
    const float step = actRunFrameStep(person);
    const bool user = p->controlByte == 0;
    const bool freeAim = p->kickMode == 4;
    const int32_t sign = sideSign(p);
    const float sx = p->pos[0] * float(sign);
    const uint8_t assist = actPassAssistLevel(person);
    uint32_t d;
    if (user) {
        if (freeAim) {
            d = p->kickDir;
        } else if (ForcedDirCode == 0) {
            d = p->kickDir = p->aimDir;
        } else {
            d = plGetAnalogDir(person);
        }
        // Full power while facing back, far enough forward, goes straight to the kick without a
        // receiver at assist levels 0 and 1.
        if (!freeAim && p->kickPower == 128 && sx > 4096.0f && mtAngleDiffAbs(p->facing, p->refDir) >= 96 &&
            assist < 2) {
            p->passTarget = PASS_NO_RECEIVER;
            return;
        }
        // A free aim keeps its direction: no receiver is looked for.
        p->passTarget = freeAim ? 0 : actPickPassReceiver(person, d);
    } else if (freeAim) {
        d = p->kickDir;
        p->passTarget = 0;
    } else {
        // Sorted out first, because actPickPassReceiver uses passTarget as an index.
        if (p->passTarget == 0 || p->passTarget == 255) {
            p->passTarget = PASS_NO_RECEIVER;
            return;
        }
        d = p->facing;
        p->passTarget = uint8_t(taiOwnSideIndexOr(person, p->passTarget));
        p->passTarget = actPickPassReceiver(person, p->facing);
    }

    int64_t range2;
    // Nobody was found or the aim is free, so the length comes from the power alone.
    if (p->passTarget == 0 || freeAim) {
        const int32_t len = actPassLengthForPower(p->kickPower);
        if (user && !freeAim) {
            // The point where a kick of this length would end; the tests below judge it against
            // the pitch.
            const float tx = ball.pos[0] + float(mtCosMul(p->kickDir, len));
            const float tz = ball.pos[2] + float(mtNegSinMul(p->kickDir, len));
            const bool towardGoal = mtAngleDiffAbs(d, p->oppGoalDir) <= 48;
            if (towardGoal && (std::fabs(tx) > 13465.0f || std::fabs(tz) < 5160.0f)) {
                int c = 0;
                if (sx > 4096.0f || (sx > 0.0f && mtAngleDiffAbs(p->facing, p->refDir) < 49))
                    c = 1;
                else if (ball.pos[0] * float(sign) > 5120.0f && std::fabs(ball.pos[2]) > 5160.0f)
                    c = 2;
                // Level 0 gives up the receiver in every such case, while level 1 does so only for
                // c 2.
                if (assist == 0 || (assist == 1 && c == 2)) {
                    p->passTarget = PASS_NO_RECEIVER;
                    return;
                }
            }
            if ((towardGoal && std::fabs(tx) > 13209.0f) ||
                (std::fabs(tx) > 2048.0f && std::fabs(tx) <= 13209.0f && std::fabs(tz) > 10777.0f)) {
                if (assist == 0 || assist == 2) {
                    p->passTarget = PASS_NO_RECEIVER;
                    return;
                }
            }
            const float dz = ball.pos[2] + float(mtNegSinMul(d, len));
            const uint32_t across = mtAngleDiffAbs(d, p->refDir) & 127u;
            if (across >= 32 && across <= 96 && std::fabs(dz) > 10777.0f && sx > 4096.0f) {
                p->passTarget = PASS_NO_RECEIVER;
                return;
            }
        }
        // Only a user or a free aim may play into space; anyone else leaves for the kick without a
        // receiver.
        if (!user && !freeAim) {
            p->passTarget = PASS_NO_RECEIVER;
            return;
        }
        p->kickMode = 4;
        range2 = int64_t(len) * len;
    } else {
        const PersonRecord* r = mtPerson(p->passTarget);
        // Direction is taken from where the ball will be after 16 frames' worth of steps, since it
        // moves on before the foot meets it.
        const int n = pathStep(mtSteps(16));
        d = mtAngleTo(ball.predX[n], ball.predZ[n], float(p->stateWordA), r->pos[2]);
        const double dx = double(p->stateWordA) - p->pos[0], dz = double(r->pos[2]) - p->pos[2];
        range2 = int64_t(dx * dx + dz * dz);
    }
    // Clamped so that a very long pass still compares as long instead of wrapping negative.
    const int32_t r2 = range2 > 0x7fffffff ? 0x7fffffff : int32_t(range2);

    // Must be set before the motions are tried: tryKickStarts reads its aim from here.
    ContactDir = uint16_t(d);
    if (st42TryStart(person)) {
        // The other state has taken over; this is where it should return.
        p->resumeState = ACT_8_PASS;
        return;
    }
    const uint32_t m = actChooseRunDir(person, d, 16);
    // The 16-bit cast takes the short way round: m 0x0800 and d 0xF800 give a turn of 0x1000.
    const int32_t t = int16_t(uint16_t(m - d));
    const uint32_t turn = uint32_t(std::abs(t));
    const int32_t carry = plCarrySpeed(person);
    const uint8_t mirror = uint16_t(m - d) <= 32768 ? 1 : 0;
    // From 157.5 degrees this kick is tried first. If it fails, the next test, open from 112.5
    // degrees, still gets its chance, and after that the tiers below.
    if (turn >= 0x7000 && taiChooseAngledKick(person, d, m, mirror, carry, r2, 0)) {
        passKickStep(p, 7);
        return;
    }
    if (turn >= 0x5000 && taiChooseAngledKickB(person, d, m, mirror, carry, r2, 0)) {
        passKickStep(p, 7);
        return;
    }
    // Turns above 33.75 degrees at short range end here whether or not a motion fitted; with no
    // result the step stays and the next frame tries again.
    if (turn > 0x1800 && r2 < kShortRange2) {
        const int res = plTurnPassMotion(person, m, d, turn, mirror, carry, r2);
        if (res == 1) passKickStep(p, 9);
        if (res == 2) passKickStep(p, 10);
        return;
    }
    // Mid range with a turn of 33.75 to 67.5 degrees skips the cross and near motions and goes to
    // the last line. Short range has already returned above.
    const bool sole = turn > 0x1800 && r2 < kMidRange2 && turn <= 0x3000;
    if (!sole && turn >= 0x2000) {
        const int motion = actPickCrossMotionTurn(person, d, m, mirror, r2);
        tryKickStarts(person, motion, mirror, carry, step, 4);
        return;
    }
    const uint8_t pf = preferredFoot(p);
    // The same side rule as actFootForDir, but the preferred foot is kept up to 25.
    const uint8_t foot = mtAngleDiffAbs(p->facing, d) < 25 ? pf : (uint16_t(p->facing - d) <= 32768 ? 1 : 0);
    if (!sole) {
        const SquadParamRecord* sq = mtPersonSquad(p);
        // Body size raises the height limit below: 35 gives 183 * 64 / 183 = 64, and 0 gives 51.
        const int32_t a = sq ? int32_t(mtAbilityBits(sq->ability, ABIL_BODY_SIZE)) : 0;
        // Heights grow downward: above the knee the first touch may take it.
        const bool high = ball.predY[pathStep(mtSteps(16))] < -float((148 + a) * 64 / 183);
        if (r2 <= kMidRange2 - 1 && high && taiTryFirstTouch(person, m, d, foot, carry, r2) == 1) {
            passKickStep(p, 10);
            return;
        }
        // Small turns at short range stop here even when no motion fits.
        if (r2 < kShortRange2) {
            if (plShortPassMotion(person, mtAngleApproach(d, m, 2048), foot, carry)) passKickStep(p, 6);
            return;
        }
        if (r2 > kMidRange2 - 1) {
            // Result 1 means a motion was started and 255 ends the search for this frame; anything
            // else falls back to a cross motion, mirrored by crossFoot and not by the local foot.
            const int res = taiChooseOneTouchKick(person, m, foot, carry);
            if (res == 1) {
                passKickStep(p, 3);
                return;
            }
            if (res == 255) return;
            const int motion = actPickCrossMotionNear(person, d, m, foot);
            tryKickStarts(person, motion, crossFoot, carry, step, 3);
            return;
        }
    }
    // Reached for the mid range only, with a small turn or with sole set.
    if (plMidPassMotion(person, m, d, foot, carry)) passKickStep(p, 5);
}

// Returns 1 when the person slipped an opponent's tackle and changed state. Otherwise it returns
// 0, though contact may have knocked him down on the way. Unless anySituation is set it works in
// open play only, and in a shootout not at all.
int actTryDodgeTackle(int person, int anySituation) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    if (situation == SIT_8_SHOOTOUT) return 0;
    const int own = p->motion ? p->motion->motionId : 0;
    if (own == 733 || own == 774 || own == 775) return 0;
    if (!anySituation && situation != kOpenPlay) return 0;
    const int other = (p->side & 1) ^ 1;
    // Fills SideNearestPair, so it must run before the entry is read; 255 there means nobody was
    // found.
    spPickNearestPairToPerson(other, person, 0);
    const uint8_t o = SideNearestPair[other][0];
    if (o == 255) return 0;
    const PersonRecord* opp = mtPerson(o);
    const int om = opp->motion ? opp->motion->motionId : 0;
    const bool tackle = om == 202 || om == 236 || om == 238 || om == 249 || om == 727 || om == 728 || om == 731 || om == 733;
    const uint32_t d2 = p->distTo[o % MT_PERSONS];
    const uint32_t off = mtAngleDiffAbs(p->facing, p->angleTo[o % MT_PERSONS]);
    // Squared distances again: within 256 nearly in front, or within 224 at a wider angle up to
    // 72.
    if (tackle && ((d2 < 65536u && off < 48) || (d2 < 50176u && off <= 72))) {
        if (p->motion) {
            // When the run is more than 40 off the facing, or one of these two motions is playing,
            // the mirror follows the run side. Otherwise he turns directly away from the opponent,
            // half a circle being 32768, and the mirror flips.
            if (own == 213 || own == 248 || mtAngleDiffAbs(p->facing, p->moveDir) > 40) {
                p->motion->mirror = uint16_t(p->facing - p->moveDir) <= 32768 ? 1 : 0;
                sysMotionStart(p->motion, 506, 0);
                p->actionStep = 5;
            } else {
                p->wantDir = uint16_t(p->angleTo[o % MT_PERSONS] + 32768);
                p->motion->mirror ^= 1;
                sysMotionStart(p->motion, 266, 0);
                p->actionStep = 1;
            }
            sysMotionBlendFromPose(p->motion, 8);
        }
        // Only the state is written, because actionStep was already chosen with the motion above.
        p->actionState = ACT_18_RUNNING_TOUCH;
        return 1;
    }
    // No tackle was slipped, so existing contact brings him down, with the opponent as the one who
    // did it.
    if (p->contactFlag) actKnockDown(o, person, 2);
    return 0;
}
