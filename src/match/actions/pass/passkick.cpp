// The pass kick.
#include "match/actions/pass/passkick.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/common/kickcalls.h"
#include "match/ai/markers.h"
#include "match/control/abilities.h"
#include "match/control/control.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/target.h"
#include "match/control/motion/touch.h"
#include "match/control/motionsets.h"
#include "match/control/queries/casepass.h"
#include "match/camera/aireads/kickaim.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/offside.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "sound/sound.h"

// Turns a person's stored aim, power and kick mode into a launched ball, then hands the play to
// whoever should meet it. actKickPass picks direction, lift, speed and spin by kickMode, adds an
// aim error, limits the result and passes it to ballKick. After the launch it reads the new flight
// to start a receiver, switch control and mark offside. Spin, curve and start height live in the
// shared ball record and are written before ballKick. The lift a speed search settles on comes
// back through the global KickLiftScratch, so it is read right after the search. actSetKickCurve
// works out the curve from the body's turn, and kick mode 8 uses it here.
uint8_t LastKickKind;

namespace {

constexpr int kOpenPlay = 1;
constexpr uint32_t kNoLiftButton = 0x200;  // the ground-pass modifier
constexpr int32_t kMinLength = 3584;
constexpr int32_t kFreeMaxLength = 14336;
constexpr int32_t kMaxLength = 16384;
constexpr int32_t kMinLaunch = 6144;
constexpr int32_t kMaxLaunch = 40960;
constexpr uint8_t kKickFlagsMirror = 0x02;  // header flag: the kick side follows the mirror

uint32_t field7(const SquadParamRecord* sq, AbilityField f) {
    return sq ? mtAbilityBits(sq->ability, f) : 0;
}

// The distance on the pitch plane, in 64 bits: far points pass 32 bits squared.
int32_t planeDist(float x0, float z0, float x1, float z1) {
    const double dx = double(x1) - x0, dz = double(z1) - z0;
    return int32_t(std::sqrt(dx * dx + dz * dz));
}

// Gives 0 when there is no squad record, so an unmirrored motion then counts as the preferred
// foot.
uint8_t preferredFoot(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return uint8_t(sq ? mtAbilityBits(sq->ability, ABIL_A0_FLAG) : 0);
}

bool isKeeperThrowMotion(int m) {
    return m == 305 || m == 360 || (m >= 442 && m <= 446) || m == 516 || m == 517 || (m >= 683 && m <= 688);
}

// 0 and 255 both stand for nobody, and the kicker may not receive his own pass.
bool validReceiver(int r, int kicker) { return r != 0 && r != 255 && r != kicker; }

// Puts r at the first step of the receive run, dropping the state he was in; the callers tell
// their cases apart by step (2, 32 or 255).
void startReceive(int r, uint8_t step) {
    PersonRecord* q = mtPerson(uint32_t(r));
    q->actionState = ACT_27_RECEIVE_RUN;
    q->actionStep = 0;
    q->receiveStep = step;
}

}  // namespace

// Power counts in whole steps of 8: 0 to 7 give 2048, 56 gives 7 * 896 + 2048 = 8320, and the full
// 128 gives 16384, which equals kMaxLength.
int32_t actPassLengthForPower(int power) { return (power >> 3) * 896 + 2048; }

void actKickPass(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& ball = *mtBall;
    const int32_t sign = p->side ? -1 : 1;
    const bool open = mtGetSeqState(SEQ_1_SITUATION) == kOpenPlay;
    if (p->kickPower > 128) p->kickPower = 128;

    // In this one set-piece case the stored target is used as it stands; otherwise it is mapped
    // through taiOwnSideIndexOr before r is looked up.
    const bool mode5Keep = mtGameModeWord == 5 && mtMode5IsSub0() && p->controlByte == 1 && p->actionState == ACT_48_SET_PIECE_TAKER;
    if (p->passTarget != 0 && p->passTarget != 255 && !mode5Keep)
        p->passTarget = uint8_t(taiOwnSideIndexOr(person, p->passTarget));
    // Only kick modes 0 and 1 read r; the others aim by a stored point or direction, so passTarget
    // may be 0 for them.
    const PersonRecord* r = mtPerson(p->passTarget);

    const SquadParamRecord* sq = mtPersonSquad(p);
    const int32_t acc = int32_t(plRescalePercent(field7(sq, ABIL_CROSSING), 40));
    const int32_t pow = int32_t(plRescalePercent(field7(sq, ABIL_D21), 50));
    const int32_t acc2 = int32_t(plRescalePercent(field7(sq, ABIL_E21), 50));
    const int motion = p->motion ? p->motion->motionId : 0;
    const uint8_t mirror = p->motion ? p->motion->mirror : 0;
    // The mirror bit of the motion tells the kicking foot. Off the preferred foot, actAttr3Scale
    // weakens the power term or widens the error in the cases below.
    const bool onFoot = mirror == preferredFoot(p);
    const int32_t tired = int32_t(p->tiredness);
    const float bx = ball.pos[0], bz = ball.pos[2];

    uint32_t d = 0;
    int32_t lift = 0, speed = 0, spin = 0;
    const uint8_t kind = p->kickMode;
    switch (kind) {
    case 0:
    case 1: {
        if (kind == 0) {
            if (open) {
                // In open play the aim leads the receiver by his x speed over 32 frames' worth of
                // steps. Mode 1 skips this and uses the stateWordA already stored.
                p->stateWordA = int32_t(r->pos[0] + float(mtSteps(32)) * r->vel[0]);
            } else {
                // Multiplying by sign lets one upper limit serve both sides: for side 1, x =
                // -11000 becomes 11000, is cut to 10265 and goes back to -10265.
                const int32_t sx = int32_t(r->pos[0]) * sign;
                p->stateWordA = (sx > 10265 ? 10265 : sx) * sign;
            }
        }
        const float tx = float(p->stateWordA);
        d = mtAngleTo(bx, bz, tx, r->pos[2] + 32.0f * r->vel[1]);
        const int32_t dist = mtClampInt(planeDist(bx, bz, tx, r->pos[2]), kMinLength, open ? kFreeMaxLength : kMaxLength);
        const int32_t h = dist * 12 / 10;
        // A larger f means a flatter ball, since it sits in the divisor of the lift. Holding the
        // button makes it 0, which gives the highest lift and also rules out model 4.
        const int32_t f = (p->heldWord & kNoLiftButton) ? 0 : onFoot ? 2 * pow : pow * 512 / actAttr3Scale(person, 256);
        // The flatter model 4 needs a long pass, a won roll on acc and no opponent in the way.
        // With dist 10000 and f 100, h is 12000: model 0 gives 18 + 12000 / 484 = 42 to 46, model
        // 4 gives 8 + 12000 / 626 = 27 to 31, raised to 32 by the clamp.
        int model;
        if (dist <= 8192 || f == 0 || !mtChance(int16_t(acc - 20)) ||
            taiOppBlocksFromPerson(person, d, 40, uint32_t(int64_t(dist) * dist))) {
            lift = mtRandom(5) + 18 + h / (f + 384);
            model = 0;
        } else {
            lift = mtRandom(5) + 8 + h / (f / 2 + 576);
            model = 4;
        }
        lift = mtClampInt(lift, 32, 96);
        spin = mtChance(int16_t(acc / 2)) ? -3584 - mtRandom(1024) : -2560 - mtRandom(1024);
        speed = actCrossSpeedSearch(person, d, dist, lift, -352, model);
        // The search may settle on another lift than the one passed in, and the speed belongs to
        // that one.
        lift = int32_t(KickLiftScratch);
        break;
    }
    case 2: {
        const int32_t sx = p->stateWordA * sign;
        const float tx = float((sx > 10777 ? 10777 : sx) * sign), tz = float(p->stateWordB);
        d = mtAngleTo(bx, bz, tx, tz);
        // Length error in percent. On the preferred foot it goes both ways; on the other it only
        // shortens. With acc 59 the bound before scaling is 40 / 10 + 1 = 5.
        const int32_t e = onFoot ? mtRandomSpread((99 - acc) / 10 + 1) : -mtRandom(actAttr3Scale(person, (99 - acc) / 10 + 1));
        int32_t dist = planeDist(bx, bz, tx, tz) * (100 + e) / 100;
        if (dist < 3072) dist = 3072;
        const int32_t f = onFoot ? pow : pow * 256 / actAttr3Scale(person, 256);
        // With f and pow 50 and dist 8680 this is 6944 / 434 = 16, plus 16 and a draw of 0 to 4,
        // so 32 to 36.
        lift = mtClampInt(((250 - f) * dist / 250) / (pow + 384) + 16 + mtRandom(5), 32, 96);
        spin = -3584 - mtRandom(1024);
        // The lower the lift, the shorter the length searched for: lift 32 takes 1024 off, lift 96
        // nothing.
        speed = actCrossSpeedSearch(person, d, (lift - 96) * 16 + dist, lift, -128, 0);
        lift = int32_t(KickLiftScratch);
        // A mishit trades speed for height: each unit of e2 adds one to the lift and costs roughly
        // 188 of speed.
        const int32_t e2 = mtRandom((99 - acc) / 10);
        speed -= (mtRandomSpread(64) + 188) * e2;
        lift += e2;
        // Whoever is nearest the point short of the target takes it.
        spSortSideByDistTo(p->side, tx - float(1536 * sign), tz, 0);
        // The call names only the person, so the point comes from the sort just before it; keep
        // the two together.
        const int n = plOwnNearestOther(person);
        // If the chosen receiver is the nearest, the frame at which the ball reaches height -352
        // is stored for him. Another valid man takes over passTarget as well, so the later steps
        // follow him.
        if (n == p->passTarget) {
            mtBall->meetFrames = uint8_t(ballFindFrameWhen(-352.0f, 1));
            startReceive(p->passTarget, 32);
        } else if (validReceiver(n, person)) {
            // Nobody else near the point (or only the kicker): the chosen receiver keeps it.
            startReceive(n, 2);
            p->passTarget = uint8_t(n);
        }
        break;
    }
    case 3:
    case 4: {
        d = open ? p->kickDir : ball.dir;
        const int32_t len = mtClampInt(actPassLengthForPower(p->kickPower), kMinLength, kFreeMaxLength);
        const int32_t h = len * 12 / 10;
        const int32_t f = onFoot ? 2 * pow : pow * 512 / actAttr3Scale(person, 256);
        // A clear lane gets a lower ball. For power 56 and f 100, h is 9984: clear gives 16 + 20
        // plus 0 to 3, blocked gives 20 + 23 plus 0 to 4.
        if (!taiOppBlocksFromPerson(person, d, 40, uint32_t(int64_t(len) * len)))
            lift = mtRandom(4) + 16 + h / (f / 2 + 448);
        else
            lift = mtRandom(5) + 20 + h / (f / 2 + 384);
        lift = mtClampInt(lift, 24, 96);
        spin = -3584 - mtRandom(1024);
        speed = actCrossSpeedSearch(person, d, len, lift, -352, 1);
        lift = int32_t(KickLiftScratch);
        const float px = bx + float(mtCosMul(d, len)), pz = bz + float(mtNegSinMul(d, len));
        spSortSideByDistTo(p->side, px, pz, 1);
        // The target comes from where the ball is meant to land, replacing any earlier choice; it
        // is checked with validReceiver only after the kick.
        p->passTarget = uint8_t(plOwnNearestOther(person));
        break;
    }
    case 5:
    case 6: {
        // Here stateWordB holds a 16-bit direction, while in mode 2 the same field is a z
        // coordinate.
        d = uint32_t(p->stateWordB) & 0xffffu;
        const int32_t len = mtClampInt(actPassLengthForPower(p->kickPower), kMinLength, kMaxLength);
        const int32_t h = len * 12 / 10;
        if (kind == 6) {
            lift = mtRandom(5) + 16 + h / (pow * 3 / 2 + 768);
        } else {
            // The further the kick turns the ball from its run, the flatter it goes: with pow 50,
            // a difference of 0 gives f = 149 and 64 gives 298.
            const int32_t f = (p->heldWord & kNoLiftButton)
                                  ? 0
                                  : ((int32_t(mtAngleDiffAbs(ball.dir, p->refDir)) + 64) * (pow + 99)) / 64;
            lift = mtRandom(2) + 20 + h / (f / 2 + 384);
        }
        lift = mtClampInt(lift, 32, 96);
        spin = -3584 - mtRandom(1024);
        // Reads the curve counter as it was before this kick, since the curve block below skips
        // modes 5 and up. At counter 0 this adds 3200 to 4640, enough to cancel most or all of the
        // negative spin.
        if (ball.curveCounter < 96) spin += (mtRandom(16) + 28) * (96 - int32_t(ball.curveCounter)) + 512;
        speed = actCrossSpeedSearch(person, d, len, lift, -512, 0);
        const int32_t e = mtRandom((99 - acc2) / 10);
        lift = int32_t(KickLiftScratch) + e;
        speed -= (mtRandomSpread(64) + 188) * e;
        LastKickKind = 21;
        p->passTarget = 0;
        break;
    }
    case 7: {
        d = uint32_t(p->stateWordB) & 0xffffu;
        const int32_t len = mtClampInt(actPassLengthForPower(p->kickPower), kMinLength, kFreeMaxLength);
        speed = actKickSpeedForCarry(person, len, 16384 + mtRandom(2048));
        // Spin is positive here, unlike in the other modes, and is taken from the speed before the
        // caps below.
        spin = speed / 4;
        // Lift grows with length up to 20: 3584 gives 14, and from 5120 on it stays at 20.
        lift = len / 256 < 20 ? len / 256 : 20;
        p->passTarget = 0;
        break;
    }
    case 8:
    default: {
        // Angles run 65536 to the circle: a draw of 4 gives 1536 / 10 = 153, times 16 = 2448,
        // about 13 degrees.
        const int32_t e = std::abs(mtRandomSpread((99 - acc) / 10 + 1) * 384 / 10 * 16);
        int32_t s = mirror ? -1 : 1;
        if (mtChance(50)) s = -s;
        d = (uint32_t(p->facing) + uint32_t(s * e)) & 0xffffu;
        speed = 7424 + mtRandom(768);
        // A slow or standing person lifts the ball more than a running one. A stateWordC of 8 is
        // neutral, and each unit away from it moves the lift by 3.
        lift = mtRandom(4) + (p->runSpeed >= 2048 ? 24 : 40) + (p->stateWordC - 8) * 3;
        if (lift < 15) lift = 15;
        // Tiredness lowers the running speed from which extra pace is added: at tired 100 the
        // limit is 5200, so running at 6200 adds 0 to 199.
        if (p->runSpeed >= 6400 - 12 * tired) speed += mtRandom(std::abs(p->runSpeed + 12 * tired - 6400) / 5);
        // A negative bound draws 0 or a negative value above it: -64 .. -1 here.
        spin = -64 - mtRandom(-64);
        actSetKickCurve(person, p->moveDir, 0);
        p->passTarget = 0;
        break;
    }
    }

    // The aim error.
    int32_t aimErr;
    // In open play the bound shrinks with acc, from 1692 at 40 to 512 at 99 (about 9 and 3
    // degrees), but never to 0 in that range. Set situations use acc2 instead.
    if (open)
        aimErr = onFoot ? mtRandomSpread(2492 - 20 * acc) : mtRandomSpread(actAttr3Scale(person, 2492 - 20 * acc));
    else
        aimErr = mtRandomSpread((99 - acc2) * 20);

    // High balls are held to a lower top speed: with pow 50 the cap is 31763 at lift 32 and 27752
    // at lift 96.
    const int32_t cap = 20 * pow - lift * 188 / 3 + 32768;
    if (speed > cap) speed = cap;
    if (isKeeperThrowMotion(motion)) speed = actKickSpeedFromBall(person, speed < 20480 ? speed : 20480, lift, 6144, 6144);

    // The limit comes after the error, so a bad draw can't push the kick past what plLimitKickDir
    // allows.
    d = plLimitKickDir(person, (d + uint32_t(aimErr)) & 0xffffu);
    // Needs the final d. Modes 5 to 7 keep the curve already in the ball, and mode 8 set its own
    // above.
    if (kind < 5) {
        const MotionHeader* hd = sysMotionGetHeader(motion);
        if (hd && (hd->flags & kKickFlagsMirror))
            ball.curveSide = mirror;
        else
            ball.curveSide = uint16_t(d - p->facing) <= 32768 ? 1 : 0;
        // Straighter kicks get the larger counter: a difference of 64 leaves 192 - 16 = 176, less
        // a draw of 0 to 95.
        ball.curveCounter = uint16_t(192 - int32_t(mtAngleDiffAbs(d, p->facing)) / 4 - mtRandom(96));
    }
    ball.spin = spin;
    if (kind != 8) ball.pos[1] = ball.predY[0];
    if (open) d = recBallSpinAngle(d, 2 * lift);

    const int32_t top = motion == 584 ? 17408 : motion == 585 ? 20480 : kMaxLaunch;
    // Last bound on the speed, so the minimum holds even after the cap and the throw speed above.
    speed = mtClampInt(speed, kMinLaunch, top);
    ballKick(uint32_t(person), d, speed, lift, 0);

    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    plRefCaseNotePass(person, p->passTarget, situation == SIT_2_FREE_KICK ? 12 : situation == SIT_4_CORNER ? 6 : 5, 0);
    ballSetSpinFromKickMotion(uint32_t(person));
    if (kind != 7) mtMarkKickMoment();
    ball.state = kind == 8 ? BALL_FLIGHT : BALL_RELEASED;
    BallTouchTimer = float(taiFramesToSteps(-1 - mtRandom(4)));
    sndPlayMatchEvent(2);
    ball.contactCountdown = mtSteps(2);
    p->touchMode = 3;
    ball.possessionCountdown = 1;
    LastKickKind = 21;
    ballNoteToucher(2);
    aiReleaseMarkersOf(p->passTarget);

    // Ends before any receiver is started, control is switched or offside is marked.
    if (mtGameModeWord == 5 && mtMode5IsSub0Kind1()) return;

    if (kind <= 4) {
        int recv = validReceiver(p->passTarget, person) ? p->passTarget : 0;
        // Runs after ballKick because it searches the new flight. It leaves the point in
        // ball.scratch, which is copied before the calls below.
        ballFindFrameWhen(-256.0f, 2);
        const float mx = ball.scratch.x, mz = ball.scratch.z;
        // Mode 2 is left out here and at startReceive because it already started its receiver; a
        // second start would overwrite the receiveStep.
        if (!recv && kind != 2) {
            spSortSideByDistTo(p->side, mx, mz, 1);
            const int n = plOwnNearestOther(person);
            if (validReceiver(n, person)) recv = n;
        }
        if (recv && kind != 2) startReceive(recv, 255);
        if (recv) taiSwitchControlledPlayer(recv, 4);
        taiMarkOffsidePlayers(person);
        plAssignPassReceiver(person, 2, 1, mx, mz);
    } else if (kind <= 7) {
        ballFindFrameWhen(-608.0f, 2);
        const float x = ball.scratch.x, z = ball.scratch.z;
        // Multiplying by sign lets one test serve both sides; z is tested both ways from the
        // middle.
        if (x * float(sign) > 8217.0f && std::fabs(z) < 5160.0f) {
            ballNoteToucher(3);
            aiReleaseMarkersOf(p->passTarget);
        }
        actCrossHandOver(person, x, z);
        taiMarkOffsidePlayers(person);
    } else {
        taiMarkOffsidePlayers(person);
    }
}

// Works out side and strength of the curve from how far dir lies from the facing. A bigger turn t
// gives a smaller counter; minTurn sets a floor for t. The motion must still be the kicking one,
// since its id and mirror are read.
void actSetKickCurve(int person, uint32_t dir, int32_t minTurn) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& ball = *mtBall;
    const int motion = p->motion ? p->motion->motionId : 0;
    const uint8_t mirror = p->motion ? p->motion->mirror : 0;
    int32_t t = int32_t(mtAngleDiffAbs(p->facing, dir));
    if (t < minTurn) t = minTurn;
    const int xk = motKindOfExtraMotion(motion);
    if ((xk == 6 || xk == 17 || xk == 23) && t > 16) t = 16;
    const SquadParamRecord* sq = mtPersonSquad(p);
    const int32_t a = sq ? int32_t(mtAbilityBits(sq->ability, ABIL_BODY_SIZE)) : 0;
    // Heights grow downward: a ball above the knee curls less predictably.
    if (ball.predY[0] < -float((148 + a) * 64 / 183)) t = (mtRandom(6) + 10) * t / 10;
    const bool mirrorKick = p->actionState == ACT_4_SHOT && (p->kickBytes[KICK_FLAGS] & 1);
    const uint8_t dirSide = uint16_t(p->facing - dir) <= 32768 ? 1 : 0;
    // Kicking towards the side that doesn't match the foot costs most of the curve: a turn of 10
    // becomes 28, which brings the counter down to its floor.
    if (mirror != dirSide) t = 2 * t + 8;
    const MotionHeader* hd = sysMotionGetHeader(motion);
    const bool followMirror = hd && (hd->flags & kKickFlagsMirror);
    // The order matters: the motion's or the shot's own rule wins, then nearly straight kicks
    // (under 25) curve opposite to the mirror, and only wider ones go by the side of dir.
    if (followMirror || mirrorKick)
        ball.curveSide = mirror;
    else if (mtAngleDiffAbs(p->facing, dir) < 25)
        ball.curveSide = mirror ^ 1;
    else
        ball.curveSide = uint16_t(dir - p->facing) <= 32768 ? 1 : 0;
    int32_t c = (28 - t) * 8 - mtRandom(8 * t + 48);
    // The unsigned cast turns a negative c into a large number, so one test catches both too small
    // and below zero. A turn of 0 gives 177 to 224; a turn of 10 gives 17 to 144, with anything
    // under 57 set to 56.
    if (uint16_t(c) < 57 || uint16_t(c) > 2047) c = 56;
    // The boosts come after the floor, so even the weakest curve grows: 56 becomes 140 for the
    // mirrored shot and 72 when the side follows the mirror.
    if (mirrorKick)
        c = c * 25 / 10;
    else if (followMirror)
        c = c * 13 / 10;
    c += mtRandom(c / 8);
    ball.curveCounter = uint16_t(c);
}
