/*
 * Runs the penalty as a state machine on the taker's actionStep: 0 waits for penaltyGo, 1 aims, 6
 * runs up, 2 strikes and 5 plays on. The aim turns the held placement bits into a direction, a
 * lift and a kind; the run-up picks the kick motion and its strike frame from them, and the strike
 * sends the ball once that frame is reached. kickFlags has to be 0 on the way in, because it is
 * what keeps the ball from being struck twice. A shoot-out kick ends in the walk back instead of
 * open play. Steps 16 to 22 stand apart and loop or chain motions.
 */
#include "match/actions/basic/penalty.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/basic/kicklaunch.h"
#include "match/actions/basic/run_kit.h"
#include "match/actions/basic/shotcalls.h"
#include "match/actions/common/motionface.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/keeper/keeper.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/control/motion/stop.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/motionsets.h"
#include "match/control/control.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/areas.h"
#include "match/control/switching.h"
#include "match/core/ball.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/shootout.h"
#include "match/scenes/scenestate.h"
#include "match/core/situation.h"
#include "match/setpiece/fkchoice.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/gotoball.h"
#include "match/teamai/runlook.h"
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "sound/sound.h"

using namespace falls;

uint8_t penaltyGo;
uint32_t penaltyTimer;
// Written by actPenaltyPlacement and read back by actPenaltyMiscue, so it has to hold the new
// placement's code before the miscue is drawn.
uint8_t penaltyAimCode;
// Raised only by a side placement that does not miscue. A ball sent down the middle leaves it 0
// even when nothing goes astray.
uint8_t penaltyOnTarget;
// Set together with the kick motion and compared with that motion's frame in stepStrike. Event
// frames above 255 are cut to 255 to fit the byte.
uint8_t gStrikeEventFrame;
uint8_t penaltyShootoutKick;  // the shoot-out's kick-taken byte
int8_t penaltyShootoutPoseA;
uint8_t penaltyShootoutPoseB;

namespace {

constexpr uint32_t kKickBit = 0x8000u;
constexpr uint8_t kShootout = 8;
constexpr float kGoalX = 13465.0f;
// Kept squared so that the run-up can compare it with distSq without taking a root.
constexpr int32_t kKeeperReactDist2 = 416 * 416;
constexpr uint8_t kShootoutSyncMode = 5;
constexpr uint8_t kPenaltyKickCase = 8;
constexpr uint8_t kPenaltyStrikeKind = 15;
constexpr uint8_t kFollowStruckBall = 3;  // the camera follows the struck ball
constexpr int kReReceiveFrame = 30;
constexpr uint16_t kShootoutPoseEven = 1034, kShootoutPoseOdd = 1035;
constexpr uint16_t kDrivenKick = 216;

// K: the taker's finishing (from 30).
int32_t finishing(const PersonRecord* p) { return int32_t(plRescalePercent(abilityField(p, 4, 0), 30)); }
int32_t composure(const PersonRecord* p) { return int32_t(plRescalePercent(abilityField(p, 6, 0), 40)); }
// Answers 0 for a person without a squad record, so the miscue chances then get no bonus.
int32_t bigGame(const PersonRecord* p) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r ? int32_t(mtAbilityBits(r->ability, ABIL_H22_FLAG)) : 0;
}

uint16_t extraOfKind(int kind) { return motExtraMotionForKind(kind); }

// A motion that exists in the bank; a missing extra motion leaves the
// person's motion as it is.
bool startMotion(PersonRecord* p, uint16_t id, float frame, int blendFrames) {
    if (id == MOTION_NONE || !p->motion) return false;
    sysMotionStartAtFrame(p->motion, int(id), frame);
    if (blendFrames > 0) blend(p, blendFrames);
    return true;
}

// The placement chosen for a computer taker: 0x60, 0x20, 0xc0, 0x80 two in
// ten each, 0x40 and 0 one each.
uint32_t randomPlacement() {
    constexpr uint32_t kBits[10] = {0x60, 0x60, 0x20, 0x20, 0xc0, 0xc0, 0x80, 0x80, 0x40, 0};
    return kBits[mtRandom(10)];
}

// Settles the whole kick in one go: direction, lift and kind are drawn here, before the run-up
// starts, and what the pad does afterwards no longer changes them. penaltyOnTarget is cleared
// first because the placement only ever raises it.
void aim(PersonRecord* p) {
    penaltyOnTarget = 0;
    // The sign of the goal's x. In a shoot-out both sides shoot at the goal at -x; otherwise side
    // 0 shoots at +13465 and side 1 at -13465.
    const int32_t s = mtSituationNow() == kShootout ? -1 : (p->side ? -1 : 1);
    const PenaltyAim a = actPenaltyPlacement(p->index, p->heldWord & 0xE0u, s);
    penaltyAimCode = a.code;
    p->kickPower = uint8_t(std::clamp(a.lift + mtRandom((99 - finishing(p)) / 40), 0, 255));
    penaltyKind(p) = a.kind;
    penaltyAimDir(p) = uint16_t(mtAngleTo(mtBall->pos[0], mtBall->pos[2], kGoalX * float(s), float(a.z)));
    penaltyTimer = 0;
    runkit::kickFlags(p) = 0;  // not struck yet, whatever state put him on the spot
    // Styles 1 to 4 index this table and entry 0 is never read. For another style the placement
    // decides: kind 34 before a driven kick, 33 before a placed one.
    constexpr int kRunUps[5] = {-1, 64, 61, 66, 62};
    const int32_t k = penaltyRunUpKind(p);
    const int kind = k >= 1 && k <= 4 ? kRunUps[k] : (a.kind == 2 ? 34 : 33);
    startMotion(p, extraOfKind(kind), 0.0f, 4);
    actPenaltyKeeperSync(p->index);
    p->moveDir = p->facing;
    p->actionStep = 6;
    if (mtSituationNow() == SIT_24_PENALTY) {
        penaltyGo = 2;
        mtRestartKind = 8;
    }
    if (mtSituationNow() == kShootout) penaltyShootoutKick = 1;
}

// Repeats each frame until a kick request or the time limit leads into aim. The early returns
// leave the step at 1, so the same tests run again on the next frame.
void stepAim(PersonRecord* p) {
    const int person = p->index;
    taiSideActivePair[p->side & 1][0] = p->index;
    mtPersonSetAttention(person, 2);
    mtPersonAttendTo(person, plOtherSideFirstPerson(person));
    if (p->motion) sysMotionKeepInLoop(p->motion);
    ++penaltyTimer;
    taiApplyPadCommand(person);
    // A pad-driven taker kicks with the kick button: the pad path wrote it
    // into his held word, while the computer's choice below writes the request.
    if (p->controlByte == 0 && taiHasActiveController(person) && (p->heldWord & kKickBit)) p->kickRequest |= kKickBit;
    if (spRestartWaitCheck(person)) return;
    const int l = mtFpsOr60();
    // The computer's thinking time is rounded down to an even count: at 60 frames a second it is
    // 180 frames, at 25 it is 37 * 2 = 74.
    if (p->controlByte != 0 && penaltyTimer >= uint32_t((3 * l / 2) * 2)) {
        // The three placement bits are cleared before the drawn ones go in; otherwise an old
        // choice would mix with the new one, as 0x20 and 0x40 would read as 0x60.
        p->heldWord = (p->heldWord & ~0xE0u) | randomPlacement();
        p->kickRequest = kKickBit;
    }
    if (netIsActive()) {
        if (netIsHost()) netAutoCommand(person);
        penaltyTimer = 0;  // online the taker is never forced
        // The shoot-out also waits for the peers' kick sync.
        if (!netAllPeersReady() || (mtSituationNow() == kShootout && netSyncModeByte != kShootoutSyncMode)) {
            // A placement and a request made before everyone is ready are dropped, so they cannot
            // set off the kick on the frame the wait ends.
            p->heldWord &= ~0xE0u;
            p->kickRequest = 0;
            return;
        }
    }
    // Past five seconds, 300 frames at 60, the kick goes ahead without a request. It uses whatever
    // placement bits are held, and none held means the default middle placement.
    if (!(p->kickRequest & kKickBit) && penaltyTimer <= uint32_t(5 * l)) return;
    aim(p);
}

// Chooses the kick by how far the aim lies from his facing, with 65536 to the full turn: below
// 5120 is under about 28 degrees, below 9216 under about 51. A driven kick and a placed kick have
// a set of three each.
uint16_t kickMotionFor(PersonRecord* p, uint32_t t) {
    if (penaltyKind(p) == 2) return t < 5120 ? 216 : t < 9216 ? 217 : extraOfKind(32);
    return t < 5120 ? 238 : t < 9216 ? 247 : 248;
}

// Handles two sorts of run-up. Kind 64 holds the strike within its own motion, so the step changes
// while that motion plays on; the others play to their end and are then followed by a separate
// kick motion.
void stepRunUp(PersonRecord* p) {
    const int person = p->index;
    // He turns to the ball on the run: a standing turn would brake him and
    // put its own motion in place of the run-up.
    spFaceBallStep(person);
    // The run-up carries him to the ball: its own movement, once a frame.
    actApplyMotionMovement(person);
    const uint16_t runUp = mtMotionIdOf(p);
    const int runKind = motKindOfExtraMotion(runUp);
    // For these run-ups the keeper's dive is called by distance, from 416 units off the ball
    // inward. Kind 64 goes by its motion frame instead.
    if (runKind != 64 && distSq(p, mtBall->pos[0], mtBall->pos[2]) <= kKeeperReactDist2) kpPenaltyDive(person);
    const uint32_t t = mtAngleDiff(p->facing, penaltyAimDir(p));
    const uint16_t kick = kickMotionFor(p, t);
    const MotionHeader* h = header(runUp);
    if (runKind == 64) {
        // Section marks are doubled to give motion frames. With sectionStart 20 the mark is 40:
        // the keeper is called past frame 32 and the strike step begins past frame 40. Without a
        // header the mark is 0.
        const int mark = h ? 2 * int(h->sectionStart) : 0;
        if (mtMotionFrameOf(p) > float(mark - 8)) kpPenaltyDive(person);
        if (mtMotionFrameOf(p) > float(mark)) {
            spStartRuns(person);
            const int ev = eventFrame(runUp);
            // The touch is announced in frames still to go: with the event at frame 48 and the
            // motion at 41 that is 7. A strike frame already passed counts as 0.
            plBallTouch(person, p->facing, ev, std::max(0, ev - int(mtMotionFrameOf(p))), 0);
            gStrikeEventFrame = uint8_t(std::min(ev, 255));
            p->actionStep = 2;
        }
        return;
    }
    // A missing motion counts as a finished run-up, so a taker without one goes on to the kick
    // instead of waiting here for good.
    if (p->motion && !sysMotionEnded(p->motion) && runUp != MOTION_NONE) return;
    if (runKind == 61) spStartRuns(person);
    if (kick == extraOfKind(32) && kick != MOTION_NONE) {
        // 45 degrees over the kick, toward the kicking foot.
        const int32_t frames = sysMotionLength(int(kick));
        // At 182 units to the degree, 45 degrees is 8190. A 40-frame motion gives a rate of 204
        // and, multiplied back, a turn of 8160. A length of 0 gives no turn and avoids the
        // division.
        const int32_t rate45 = frames > 0 ? 45 * 182 / frames : 0;
        const int32_t turn = frames * rate45;
        p->wantDir = uint16_t(mirrorOf(p) ? p->facing - turn : p->facing + turn);
    } else {
        p->wantDir = p->facing;
    }
    // After run-up kind 62 a placed kick is joined at frame 6, so the touch countdown below is
    // shortened by the same 6 frames.
    const int startFrame = runKind == 62 && penaltyKind(p) != 2 ? 6 : 0;
    const int ev = eventFrame(kick);
    startMotion(p, kick, float(startFrame), std::max(0, ev * 2 - 4 - startFrame));
    plBallTouch(person, p->wantDir, ev, std::max(0, ev - startFrame), 0);
    gStrikeEventFrame = uint8_t(std::clamp(ev, 0, 255));
    p->actionStep = 2;
}

// Sends the ball and, outside a shoot-out, hands the match back to open play. stepStrike calls it
// while kickFlags is 0, and setting the flag here makes it happen once per kick.
void strike(PersonRecord* p) {
    const int person = p->index;
    const int32_t k = finishing(p);
    const int32_t base = penaltyBaseSpeed(p);
    const int32_t lift = p->kickPower;
    // The attackers around the box start their runs as the ball goes.
    spStartRuns(person);
    int32_t speed;
    // Lift 6, the driven kick's, falls below 16 and takes this branch; the placed kicks start at
    // 16 and take the other. With base 2560 and finishing 70 this gives 2480 less a draw bounded
    // by 256, the other 2640 less a draw bounded by 106.
    if (lift < 16) speed = base * 248 / 256 - mtRandom(k * base / 700);
    else speed = base * 264 / 256 - mtRandom((99 - k) * base / 700);
    runkit::kickFlags(p) = 1;
    ballKickWithCurve(uint32_t(person), penaltyAimDir(p), speed, 2 * lift);
    ballSetSpinFromKickMotion(uint32_t(person));
    plRefCaseNoteKick(person, kPenaltyKickCase);
    BallRecord& b = *mtBall;
    // The spin's side and rate, then the curve (the spin word).
    b.curveSide = mtAngleAhead(b.dir, p->facing) ? 1 : 0;
    const uint32_t turn = mtAngleDiff(p->facing, b.dir);
    // The further the ball leaves from his facing, the smaller the count: 400 units off gives 192
    // - 100 = 92, less a draw of up to 31. From 768 units on it is 0.
    b.curveCounter = uint16_t(std::max(0, 192 - int32_t(turn / 4) - mtRandom(32)));
    b.reachCountdown = FrameStepTable[4];
    b.state = 4;
    ballNoteToucher(9);
    // Wiped after ballNoteToucher, so the history starts afresh with the taker alone, whatever
    // that call put there.
    for (uint8_t& h : LastToucherHistory) h = 255;
    LastToucherHistory[0] = p->index;
    b.spin = -mtRandom(1536);
    // The set piece ends for the keeper: he plays his guess at the struck ball.
    actPenaltyKeeperDive();
    sndPlayMatchEvent(2);
    p->poseClass = 3;
    // A shoot-out kick has no rebound: no receiver is assigned, no defender is switched and the
    // restart is not marked done.
    if (mtSituationNow() == kShootout) return;
    plAssignPassReceiver(person, 2, 0, float(BallLandingPoint[0]), float(BallLandingPoint[1]));
    CameraFollowState = kFollowStruckBall;
    KickStrikeKind = kPenaltyStrikeKind;
    // The defenders nearest the taker take over; the first of them on the
    // run-in meets a rebound.
    const int other = (p->side & 1) ^ 1;
    spPickNearestPairToPerson(other, person, 0);
    taiSideActivePair[other][0] = SideNearestPair[other][0];
    taiSideActivePair[other][1] = SideNearestPair[other][1];
    for (const uint8_t i : SideNearestPair[other]) {
        // An empty slot in the pair must be skipped before it is used as a person index.
        if (i == 0 || i >= MT_PERSONS) continue;
        PersonRecord* q = mtPerson(i);
        if (q->actionState != ACT_21_RUN_IN) continue;
        taiSwitchControlledPlayer(i, 1);
        // Written after the switch of control, so the receiving run is the state he is left in.
        // The break lets just one defender be turned this way.
        q->actionState = ACT_27_RECEIVE_RUN;
        q->actionStep = 0;
        q->receiveWait = 48;
        break;
    }
    taiResetAllPersons();
    mtRestartDone = 1;
    SetPieceRunFlags[0] = SetPieceRunFlags[1] = 0;
}

// A shoot-out kick that leaves the shoot-out open: at the driven kick's
// strike frame the taker turns away into his walk back, a kick with the foot
// of his side also with a pose of its own.
bool shootoutKickEnds(PersonRecord* p) {
    // A decided shoot-out keeps the taker in his kick motion, and motionEnd then takes over when
    // it runs out.
    if (mtScoreMarginTest(recGetShootoutScore(0), recGetShootoutScore(1)) != 0) return false;
    if (!scnShootoutStrikeFrame(p->index) || mtMotionIdOf(p) != kDrivenKick) return false;
    // A keeper taking a kick stands in the group he belongs to again.
    if (p->index == 1 || p->index == 12) p->side = p->index >= 12 ? 1 : 0;
    if (p->motion && p->side == p->motion->foot) {
        penaltyShootoutPoseA = int8_t(mtRandomSpread(128));
        penaltyShootoutPoseB = 0;
        const uint16_t pose = (mtRandom(1000) & 1) ? kShootoutPoseOdd : kShootoutPoseEven;
        sysMotionBlendTo(p->motion, pose, 16.0f, 8);
    }
    runkit::startTimer(p) = 0;
    penaltyTimer = 0;
    mtSetActionState(p, ACT_74_SHOOTOUT_PERSON, 0);
    return true;
}

// Chooses what follows the kick. If he is still the last to touch the ball in open play he goes to
// step 5; otherwise motion 216 leads into the run state's recovery at step 24, and the other kicks
// end standing.
void motionEnd(PersonRecord* p) {
    if (mtSituationNow() == kShootout) {
        startMotion(p, 0, 0.0f, 8);
        runkit::startTimer(p) = 0;
        penaltyTimer = 0;
        mtSetActionState(p, ACT_74_SHOOTOUT_PERSON, 0);
        return;
    }
    if (mtInOpenPlay() && mtLastToucher() == p->index) {
        plStopStepDone(p->index, 0);
        p->actionStep = 5;
        return;
    }
    if (mtMotionIdOf(p) == 216) {
        startMotion(p, 707, 8.0f, 8);
        mtSetActionState(p, ACT_1_RUN, 24);
    } else {
        startMotion(p, 0, 0.0f, 8);
        mtSetActionState(p, ACT_0_STAND, 0);
    }
    plSetTargetClamped(p->index, mtBall->predX[FrameStepTable[0]], mtBall->predZ[FrameStepTable[0]]);
}

void stepStrike(PersonRecord* p) {
    actApplyMotionFacing(p->index);
    mtPersonSetAttention(p->index, 1);
    // Tested ahead of the motion's end, so a strike frame reached on the last frame still sends
    // the ball. The >= also catches a motion that steps over the exact frame.
    if (runkit::kickFlags(p) == 0 && mtMotionFrameOf(p) >= float(gStrikeEventFrame)) strike(p);
    if (mtSituationNow() == kShootout && shootoutKickEnds(p)) return;
    if (!p->motion || sysMotionEnded(p->motion)) {
        motionEnd(p);
        return;
    }
    // Once the kick is through, a rebound that someone else touched may be
    // his to take again.
    if (mtInOpenPlay() && mtLastToucher() != p->index && mtMotionFrameOf(p) > float(kReReceiveFrame) &&
        actKickCanRecover(p->index))
        taiTryReceiveBall(p->index);
}

// Lasts while he is the last toucher in open play. As soon as another person touches the ball or
// play stops, he stands.
void stepPlayOn(PersonRecord* p) {
    if (taiHasController(p->index)) taiSwitchControlledPlayer(p->index, 2);
    if (!mtInOpenPlay() || mtLastToucher() != p->index) {
        mtSetActionState(p, ACT_0_STAND, 0);
        return;
    }
    if (plStopStepDone(p->index, 0)) taiTurnTowards(p->index, p->angleToBall, 0);
}

// Steps 16, 19 and 21 loop their motion. Steps 17, 20 and 22 play theirs once and then pass to
// step 18, which has no way out of its own.
void motionPhase(PersonRecord* p) {
    const uint16_t s = p->actionStep;
    actApplyMotionMovement(p->index);
    const bool done = !p->motion || sysMotionEnded(p->motion);
    switch (s) {
    case 16:
        // After a build-up scene the keeper guards the goal at -x whatever
        // his group, so he takes that goal's attack direction and heading.
        if (mtShootout.sceneFlag) {
            p->side = 0;
            p->refDir = 0;
        }
        if (p->motion) sysMotionKeepInLoop(p->motion);
        return;
    case 19: case 21:
        if (p->motion) sysMotionKeepInLoop(p->motion);
        return;
    case 17:
        if (done) {
            startMotion(p, 423, 0.0f, 0);
            p->actionStep = 18;
        }
        return;
    // Brakes to a halt without going negative: 3000, 1976, 952, 0.
    case 18: p->runSpeed = std::max(0, p->runSpeed - 1024); return;
    case 20: case 22:
        if (done) {
            startMotion(p, extraOfKind(54), 0.0f, 0);
            p->actionStep = 18;
        }
        return;
    default: return;
    }
}

}  // namespace

// Turns the placement bits into an aim. The sign s mirrors the sides, so the same bits mean the
// same side for the taker at either goal: 0x20 and 0x60 go to +s, 0x80 and 0xc0 to -s.
PenaltyAim actPenaltyPlacement(int person, uint32_t bits, int32_t s) {
    PenaltyAim a{};
    switch (bits & 0xE0u) {
    case 0x20: case 0x80: {
        const int32_t sign = (bits & 0xE0u) == 0x20 ? s : -s;
        a.code = penaltyAimCode = (bits & 0xE0u) == 0x20 ? 2 : 0;
        a.kind = 0;
        if (!actPenaltyMiscue(person)) {
            a.z = (640 + mtRandomSpread(64)) * sign;
            a.lift = 19;
            penaltyOnTarget = 1;
        } else if (mtRandom(2) == 0) {
            a.z = (835 + mtRandom(256)) * sign;
            a.lift = 19;
        } else {
            a.z = 640 * sign;
            a.lift = 20 + mtRandom(4);
        }
        return a;
    }
    case 0x60: case 0xc0: {
        const int32_t sign = (bits & 0xE0u) == 0x60 ? s : -s;
        a.code = penaltyAimCode = (bits & 0xE0u) == 0x60 ? 5 : 3;
        a.kind = 2;
        a.lift = 6;
        if (!actPenaltyMiscue(person)) {
            a.z = (640 + mtRandomSpread(64)) * sign;
            penaltyOnTarget = 1;
        } else {
            a.z = (899 + mtRandom(256)) * sign;
        }
        return a;
    }
    // The driven ball down the middle draws no miscue, so the taker's abilities have no say in its
    // placement.
    case 0x40:
        a.code = penaltyAimCode = 4;
        a.kind = 2;
        a.z = mtRandomSpread(128);
        a.lift = 6;
        return a;
    // Catches no bits at all and also the combinations 0xa0 and 0xe0. Going astray here changes
    // the lift alone, from 16 to 25 to 28.
    default:
        a.code = penaltyAimCode = 1;
        a.kind = 0;
        {
            const bool astray = actPenaltyMiscue(person);
            a.z = mtRandomSpread(64);
            a.lift = astray ? 25 + mtRandom(4) : 16;
        }
        return a;
    }
}

bool actPenaltyMiscue(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t k = finishing(p), f = bigGame(p);
    // The two placed side kicks must pass both ability chances, finishing and then composure,
    // before the common draw below. The other codes face that draw alone.
    if (penaltyAimCode == 0 || penaltyAimCode == 2) {
        if (!mtChance(int16_t(k + 20 * f))) return true;
        if (!mtChance(int16_t(composure(p) + 20 * f))) return true;
    }
    // A wider range makes the one losing number rarer: finishing 99 without the flag gives n = 8,
    // one in eight, and a flag of 1 raises it to 13.
    const int32_t n = 5 * f - (99 - k) / 10 + 8;
    return mtRandom(n) == 2;
}

void actPenaltyKeeperSync(int person) {
    PersonRecord* k = mtPerson(uint32_t(plOtherSideFirstPerson(person)));
    if (!k->motion) return;
    const int kind = motKindOfExtraMotion(mtMotionIdOf(k));
    if (kind != 56 && kind != 57) return;
    const MotionHeader* h = header(mtMotionIdOf(k));
    const float least = h ? float(2 * int(h->sectionEnd)) : 0.0f;
    // The keeper's motion is only ever moved forward, to twice its sectionEnd, and the blend
    // covers the jump. One already past that frame plays on untouched.
    if (k->motion->frame < least) {
        k->motion->frame = least;
        blend(k, 4);
    }
    // Kind 56 is slowed to 0.8 of the base step and goes to step 20, where it plays out once; kind
    // 57 goes to step 19, which loops it.
    if (kind == 56) {
        k->motion->speed = 0.8f * sysMotionBaseStep();
        mtSetActionState(k, ACT_54_PENALTY, 20);
    } else {
        mtSetActionState(k, ACT_54_PENALTY, 19);
    }
}

// Does one frame of the person's current step. Steps without a case, such as 4 or 7 to 15, do
// nothing.
void actPenaltyState(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    switch (p->actionStep) {
    case 0:
        if (!penaltyGo) return;
        penaltyTimer = 0;
        p->poseClass = 0;
        runkit::kickFlags(p) = 0;
        p->actionStep = 1;
        return;
    case 1: stepAim(p); return;
    case 6: stepRunUp(p); return;
    case 2: case 3: stepStrike(p); return;
    case 5: stepPlayOn(p); return;
    default:
        if (p->actionStep >= 16 && p->actionStep <= 22) motionPhase(p);
        return;
    }
}
