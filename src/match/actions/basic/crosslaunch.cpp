/*
 * Turns the moment of contact into a kicked ball and sends players of both sides after it. The
 * launch takes a snapshot of the crosser, chooses length, lift, curve and speed by kickMode, bends
 * the direction, applies the caps, kicks, and then hands over. The ball record is the shared
 * state: spin, curveCounter and curveSide have to be in place before the speed search, which flies
 * its trial balls with them. The hand-over needs the ball already kicked, because it picks players
 * from the predicted path, and it passes its choices on through SideNearestPair and
 * taiSideActivePair.
 */
#include "match/actions/basic/crosslaunch.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/shot/shotstate.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/basic/crossspeed.h"
#include "match/actions/basic/kickflight.h"
#include "match/actions/basic/shotspin.h"
#include "match/actions/common/routines.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/pass/passreceiver.h"
#include "match/actions/pass/passkick.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/shot/shotstate.h"
#include "match/ai/markers.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/casepass.h"
#include "match/control/switching.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/offside.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/tally.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/shotcurl.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "sound/sound.h"

namespace {
// The last clamp on the launch speed, applied after every cap, so a heavily capped cross still
// leaves with at least 10240.
constexpr int32_t kMinLaunch = 10240, kMaxLaunch = 40960;
constexpr float kCornerLowHeight = -64.0f;  // a corner's ball just off the ground
// Lowers the run speed from which a cross suffers: with tiredness 50 the usual limit of 6400 drops
// to 5800.
int32_t fatigue(const PersonRecord* p) { return 12 * int32_t(p->tiredness); }

// A snapshot of the crosser shared by the helpers below. readCross leaves challenged false; the
// launch fills it in before lengthError and curl read it.
struct Cross {
    PersonRecord* p;
    int person, motion;
    int32_t X, Y, Z, T, U;
    bool prefFoot, challenged;
    int32_t reachY;  // the crosser's reach height (negative, up)
};

Cross readCross(int person) {
    Cross c{};
    c.person = person;
    c.p = mtPersonAt(person);
    const PersonRecord* p = c.p;
    c.motion = mtMotionIdOrZero(p);
    c.X = shot::rescaled(p, 3, 14, 40);
    c.Y = shot::rescaled(p, 3, 21, 50);
    c.Z = shot::rescaled(p, 4, 21, 50);
    c.T = shot::rescaled(p, 4, 7, 30);
    c.U = shot::rescaled(p, 5, 0, 50);
    // Without a motion the crosser counts as using his preferred foot, so no wrong-foot error is
    // added.
    c.prefFoot = !p->motion || int(p->motion->mirror & 1u) == shot::preferredFoot(p);
    c.reachY = -shot::heightFor(p, 96);
    return c;
}

// The height the ball should still have where it arrives (negative up).
int32_t arrivalHeight(const Cross& c) {
    const PersonRecord* p = c.p;
    // A named receiver sets the height through his own heightFor, and an X of 79 gives a spread
    // argument of 10. Without one, open play centres on -384, while set pieces start from -480 and
    // go up to 128 higher.
    if (mtNamesPerson(p->targetPerson)) {
        const PersonRecord* r = mtPersonAt(p->targetPerson);
        const int32_t g0 = mtRandomSpread((99 - c.X) / 2);
        const bool free = mtRandom(3) == 0 &&
                          plOppNearestDistSqTo(r->index, r->pos[0], r->pos[2]) >= 4194304u;  // 2048 squared
        const int32_t g = g0 + shot::heightFor(r, free ? -480 : -544);
        return shot::heightFor(r, g);
    }
    if (mtInOpenPlay()) return mtRandomSpread(16 * (99 - c.X) / 10) - 384;
    const int32_t spread = mtRandomSpread(2 * (99 - c.X));
    return spread - 480 - mtRandom(128);
}

// The error of the aimed and driven crosses.
int32_t lengthError(const Cross& c, bool addGrade) {
    // In open play the error comes from X, the foot and a challenge; at a set piece only Z counts,
    // so Z 69 gives 30 / 3 + 3 = 13. Either way a fast run-up adds 1 for each 64 above the tired
    // limit.
    const PersonRecord* p = c.p;
    int32_t e;
    if (mtInOpenPlay()) {
        e = 4 * (99 - c.X) / 10;
        // On the wrong foot addGrade puts the scaled error on top of e; without it the scaled
        // error replaces e.
        if (!c.prefFoot) e = addGrade ? e + actAttr3Scale(c.person, e) : actAttr3Scale(c.person, e);
        if (c.challenged) e += 32;
    } else {
        e = (99 - c.Z) / 3 + 3;
    }
    const int32_t run = 6400 - fatigue(p);
    if (p->kickRunSpeed > run) e += (p->kickRunSpeed - run) / 64;
    return e;
}

// Heights grow downward, so a larger predY is a lower ball. lowBase is negative and the draw takes
// it further down; a ball above the reach height gets a positive curve from 1536 up.
int32_t curveFor(const Cross& c, int32_t lowBase) {
    // A ball at or below the reach height is struck through with backspin.
    if (mtBall->predY[0] >= float(c.reachY)) return lowBase - mtRandom(1024);
    return 1536 + mtRandom(1024);
}

// The curl of an aimed or driven cross struck with the preferred foot.
void curl(const Cross& c, int32_t lift) {
    const PersonRecord* p = c.p;
    // When any of these conditions fails, the ball keeps the curve that actSetKickCurve gave it.
    if (!c.prefFoot || p->auxDir > 18432 || c.motion == 775 || c.challenged || !mtChance(int16_t(c.X))) return;
    spCurlAmount(c.person);
    actScaleKickSpin(c.person, 30720, lift);
    BallRecord& b = *mtBall;
    if (mtInOpenPlay()) {
        // In open play the counter may be cut to seven tenths, 100 to 70, but only up to 9241
        // along the attacking direction. Set pieces raise it instead, 100 to 148 plus a draw.
        if (float(shot::sign(p)) * p->pos[0] <= 9241.0f && mtChance(int16_t(c.U - 30)))
            b.curveCounter = uint16_t(b.curveCounter * 7 / 10);
    } else {
        b.curveCounter = uint16_t(b.curveCounter * 14 / 10 + 8 + mtRandom(8));
    }
}

// Makes up for weak side curl with more spin: a counter of 80 is 16 short of 96 and adds at least
// 16 * 24 = 384. It reads curveCounter, so curl has to run first.
int32_t spinCurve(int32_t curve) {
    const int32_t rate = mtBall->curveCounter;
    if (rate < 96) curve += (24 + mtRandom(8)) * (96 - rate);
    return curve;
}

// Limits the speed by kick motion and, for motions 775 and 263, changes the caller's lift through
// the reference. This runs after the speed has been chosen, so a changed lift does not start a new
// search.
int32_t motionCap(const Cross& c, int32_t speed, int32_t& lift) {
    switch (c.motion) {
        case 255: case 261: case 442: case 444: case 551: case 581: case 582: case 583: case 584: case 585:
        case 683: case 685: return mtMinInt(speed, 25600);
        case 775: lift = mtMinInt(lift, 36); return speed;
        case 236: case 242: return mtMinInt(speed, 29184 + 40 * c.T);
        case 263: lift = mtMaxInt(lift, 64); return mtMinInt(speed, 16384);
        default: return speed;
    }
}

// The side's person and the team-mate nearest a point become its active pair.
void makeActive(int side, int first, int second) {
    // A negative person leaves that slot as it was, which lets callers set one half of the pair.
    // The value 255 is not negative and is stored.
    if (first >= 0) taiSideActivePair[side & 1][0] = uint8_t(first);
    if (second >= 0) taiSideActivePair[side & 1][1] = uint8_t(second);
}

// Puts a person at the start of the receiving run; a locked person keeps his present state.
void wake(PersonRecord* r) {
    if (taiIsPersonLocked(r->index)) return;
    r->actionState = ACT_27_RECEIVE_RUN;
    r->actionStep = 0;
    r->receiveStep = 2;
}

// The other side's two nearest to a point, unless locked, go for the ball.
void wakeOpponentPair(const PersonRecord* k, float x, float z) {
    const int other = (k->side & 1) ^ 1;
    // The sort comes first because the pair read on the next line is the one nearest to this
    // point.
    spSortSideByDistTo(other, x, z, 1);
    const uint8_t a = SideNearestPair[other][0], b = SideNearestPair[other][1];
    if (a != 255) {
        taiSwitchControlledPlayer(a, 4);
        wake(mtPersonAt(a));
    }
    if (b != 255) wake(mtPersonAt(b));
    makeActive(other, a, b);
}

}  // namespace

// Bends the direction by a random error that grows with the turn from the facing, a fast run, a
// challenge and the wrong foot. With X 50, a turn of 1800 and none of the others, the spread is
// 1800 / 18 + 490 = 590.
uint32_t actCrossDirError(int person, uint32_t dir) {
    const Cross c = readCross(person);
    const PersonRecord* p = c.p;
    int32_t base = 0;
    if (c.motion == 775) base = 2048;
    // This replaces the 2048 of motion 775 instead of adding to it; the foot and challenge terms
    // below do add.
    if (p->kickRunSpeed > (576 - int32_t(p->tiredness)) * 12) base = 1444 - 12 * c.X;
    if (!c.prefFoot) base += 512 + actAttr3Bonus(person, 2048);
    if (actIsChallenged(person)) base += 2014 - 10 * c.X;
    const int32_t turn = int32_t(mtAngleDiff(dir, p->facing));
    int32_t spread = base + turn / (c.X / 5 + 8) + 10 * (99 - c.X);
    const int32_t run = 6400 - fatigue(p);
    if (p->kickRunSpeed < run && mtRandom(3) != 0) {
        // An opponent in the way of a slow cross: played past him.
        const int other = (p->side & 1) ^ 1;
        const int first = mtGroupFirstPerson(other);
        const int32_t cone = taiFramesToSteps(8) * 256;
        // The first opponent in index order who is within 1024 and inside the cone decides, not
        // the nearest one. The direction moves further to the side of him it already lies on: 1000
        // against his 900 goes up.
        for (int i = first; i <= first + 10; ++i) {
            if (p->distTo[i] >= 1048576u || int32_t(mtAngleDiff(p->angleTo[i], dir)) >= cone) continue;
            const int32_t away = 2048 + mtRandom(10 * c.X);
            dir = uint16_t(dir - p->angleTo[i]) <= 32768 ? mtAngleWrap(int64_t(dir) + away) : mtAngleWrap(int64_t(dir) - away);
            break;
        }
    }
    if (c.motion == 775) spread = spread * (384 + mtRandom(256)) / 256;
    // A fast runner usually errs to one side only, toward his movement: from 1000 with a moveDir
    // of 3000 the error is added.
    if (p->runSpeed > run && mtAngleDiffAbs(dir, p->moveDir) >= 32 && mtRandom(4) != 0) {
        const int32_t e = mtRandom(spread);
        return uint16_t(p->moveDir - dir) <= 32768 ? mtAngleWrap(int64_t(dir) + e) : mtAngleWrap(int64_t(dir) - e);
    }
    return mtAngleWrap(int64_t(dir) + mtRandomSpread(spread));
}

void actCrossLaunch(int person) {
    Cross c = readCross(person);
    PersonRecord* p = c.p;
    BallRecord& b = *mtBall;
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    const bool open = sit == SIT_1_OPEN_PLAY;
    const float s = float(shot::sign(p));
    c.challenged = actIsChallenged(person) != 0;
    // 1. The height on arrival.
    const int32_t h = arrivalHeight(c);
    // 2. Length, direction and the mode.
    float ax = float(p->stateWordD), az = float(p->stateWordE);
    int32_t d = int32_t(std::sqrt(mtDistSqExact(b.pos[0], b.pos[2], ax, az)));
    uint32_t dir = mtAngleTo(b.predX[0], b.predZ[0], ax, az);
    // Outside open play the incoming kickMode is overwritten. A corner is always aimed; other set
    // pieces are driven when the draw is 0, and an X of 79 draws from 10.
    if (!open) p->kickMode = sit == SIT_4_CORNER ? 0 : (mtRandom(12 - (99 - c.X) / 10) == 0 ? 1 : 0);
    // 3. The spin for the direction and the body's turn.
    actSetKickCurve(person, dir, int32_t(p->auxDir / 256));
    if (c.motion == 244 && mtAngleDiffAbs(dir, p->facing) < 16) b.curveSide = uint8_t((p->motion ? p->motion->mirror : 0) ^ 1u);
    int32_t lift, curve, speed;
    uint8_t mode = p->kickMode;
    if (mode == CROSS_AIMED) {
        const int32_t e = lengthError(c, false);
        // The error is a share of 256: a spread of 8 turns a length of 8000 into 264 * 8000 / 256
        // = 8250 before the clamp.
        d = mtClampInt((mtRandomSpread((99 - c.X) * e / 200 + mtRandom(e / 2)) + 256) * d / 256, 3072, 14336);
        int32_t Y1 = 0;
        if (open) {
            if (!(p->commandWord & 0x200)) Y1 = c.prefFoot ? c.Y : 256 * c.Y / mtMaxInt(actAttr3Scale(person, 256), 1);
        } else {
            const int32_t t = int32_t(mtAngleDiffAbs(b.dir, p->refDir));
            Y1 = ((mtMinInt(t, 48) + 64) * (3 * c.Y / 2)) / 64;
        }
        // A larger Y1 flattens the cross. With Y 59, d 8000 and Y1 60 the lift is 4 + 22 - 1 + 20
        // = 45.
        lift = mtClampInt((99 - c.Y) / 10 + d / (Y1 / 2 + 320) - Y1 / 40 + 20, 32, 96);
        curve = curveFor(c, p->auxDir > 9216 ? -3072 : -1024);
        curl(c, lift);
        curve = spinCurve(curve);
        // Stored before the search, which copies the ball's spin into each trial flight.
        b.spin = curve;
        speed = mtMaxInt(actCrossSpeedSearch(person, dir, d, lift, h, 0), 12288);
        sndPlayMatchEvent(2);
    } else if (mode == CROSS_DRIVEN) {
        const int32_t e = lengthError(c, true);
        const int32_t turn = int32_t(mtAngleDiffAbs(p->facing, dir));
        // Run-up speed and turn widen the spread directly here: a kickRunSpeed of 5120 adds 20,
        // and a turn of 80 adds another 20.
        d = mtClampInt((mtRandomSpread(e + p->kickRunSpeed / 256 + turn / 4) + 256) * d / 256, 3072, 14336);
        const int32_t r1 = mtRandom((99 - c.X) / 5 + 24);
        lift = mtClampInt(((r1 + 256) * (d / (mtRandom(64) + 352) + 18)) / 256, 32, 64);
        curl(c, lift);
        curve = spinCurve(curveFor(c, -1024));
        b.spin = curve;
        speed = actCrossSpeedSearch(person, dir, d, lift, -320, 5);
        sndPlayMatchEvent(2);
    } else {
        // The automatic cross: over to the far side of the box.
        az = p->pos[2] > 0.0f ? -2344.0f : 2344.0f;
        ax = p->pos[0] - s * float(128 + mtRandom(256));
        const float least = float(10649 + mtRandom(512));
        // Keeps the target well forward for either side: with s -1 and ax -9000, s * ax is 9000,
        // so ax moves out to at least 10649 on the negative side.
        if (s * ax < least) ax = s * least;
        dir = mtAngleTo(b.predX[0], b.predZ[0], ax, az);
        d = int32_t(std::sqrt(mtDistSqExact(b.pos[0], b.pos[2], ax, az)));
        const int32_t e = lengthError(c, false);
        d = mtMaxInt((mtRandomSpread((99 - c.X) * e / 200 + mtRandom(e / 2)) + 256) * d / 256, 3072);
        curve = -512 - mtRandom(1024);
        b.spin = curve;
        speed = actKickSpeedForCarry(person, d, ((mtRandom(20) + 60) * int32_t(p->kickBaseSpeed)) / 100, curve);
        lift = mtMinInt(actKickLift(person, d, 384), 20);
        sndPlayMatchEvent(3);
        mode = CROSS_AUTO;
        // Stored back because the hand-over reads kickMode from the person, so every kind above
        // driven reaches it as 2.
        p->kickMode = mode;
    }
    // 7. The speed cap.
    int32_t cap;
    if (open) {
        cap = mode == CROSS_AUTO ? 32768 : (c.Y + 1536) * 20;
        // The error comes before the turn penalty, so the cap is judged on the direction really
        // played. With Y 50 and a difference of 40 it is 31720 - 1280 = 30440.
        dir = actCrossDirError(person, dir);
        cap -= 32 * int32_t(mtAngleDiffAbs(dir, p->facing));
    } else {
        dir = mtAngleWrap(int64_t(dir) + mtRandomSpread(20 * (99 - c.Z)));
        cap = sit == SIT_4_CORNER ? 20 * c.Y + 32768 : (512 - int32_t(mtAngleDiffAbs(dir, p->facing))) * 64;
    }
    // contactDist is used as a direction here. A difference of 64 leaves 240 / 256 of the speed,
    // 30000 becoming 28125, unless the chance on X + 20 spares it.
    const int32_t off = int32_t(mtAngleDiffAbs(dir, uint32_t(p->contactDist)));
    if (off >= 48 && !mtChance(int16_t(c.X + 20))) speed = speed * (256 - off / 4) / 256;
    speed = mtMinInt(speed, cap);
    // 8. What the kick motions allow.
    speed = motionCap(c, speed, lift);
    // 9. The motion's cone, the curve and the final direction.
    dir = plLimitKickDir(person, dir);
    const bool hurried = (p->passFlags & 1u) != 0;
    bool corrected;
    if (open)
        corrected = hurried ? mtChance(int16_t(c.X - 20)) : mtChance(int16_t(c.X));
    else
        corrected = mtChance(int16_t(c.X + 20));
    if (corrected) {
        // The squared distance is limited before the cast, since a double too large for 32 bits
        // has no defined conversion.
        const double q = mtDistSqExact(b.predX[0], b.predZ[0], ax, az);
        dir = actCurveAimCorrect(person, dir, speed, lift, q > 4294967295.0 ? 0xFFFFFFFFu : uint32_t(q));
    } else {
        // Without the correction the ball is pushed off line by 256 or more, to the side chosen by
        // curveSide.
        const int32_t push = mtRandom(3 * c.X) + 256;
        dir = b.curveSide ? mtAngleWrap(int64_t(dir) - push) : mtAngleWrap(int64_t(dir) + push);
    }
    // 10. The launch.
    b.pos[0] = b.predX[0];
    b.pos[1] = b.predY[0];
    b.pos[2] = b.predZ[0];
    speed = mtClampInt(plMinKickSpeed(person, speed), kMinLaunch, kMaxLaunch);
    // Kept across ballKick and written back after it, so the flight has the curl that the speed
    // and aim were worked out with.
    const uint16_t rate = b.curveCounter;
    const uint8_t side = b.curveSide;
    ballKick(uint32_t(person), dir, speed, lift, 0);
    mtTallyPlay(person, TALLY_CROSS);
    b.spin = curve;
    b.curveCounter = rate;
    b.curveSide = side;
    // 11. The play case, the touch and the hand-over.
    const uint8_t target = mtNamesPerson(p->targetPerson) ? p->targetPerson : 0;
    int32_t kase = 5;
    if (sit == SIT_2_FREE_KICK)
        kase = 12;
    else if (sit == SIT_4_CORNER)
        kase = 6;
    else if (s * b.pos[0] <= -8729.0f)
        kase = 7;  // played from deep in the own half
    plRefCaseNotePass(person, target, kase, 0);
    ballSetSpinFromKickMotion(uint32_t(person));
    ballNoteToucher(3);
    if (target) aiReleaseMarkersOf(target);
    taiMarkOffsidePlayers(person);
    // Set before the hand-over, which puts it back to zero for an automatic cross.
    BallTouchTimer = float(taiFramesToSteps(-3 - mtRandom(4)));
    actCrossHandOver(person, ax, az);
    b.contactCountdown = FrameStepTable[3];
    b.state = BALL_RELEASED;
    b.possessionCountdown = 1;
    if (mode == CROSS_AIMED || mode == CROSS_DRIVEN) mtMarkKickMoment();
    p->kickDist = d;
    p->poseClass = 3;
}

// Predicts the path and picks who runs. An automatic cross sends players to the aimed point; the
// others use the frame where the ball has come down to a playable height, and prefer the named
// target over the nearest mate.
void actCrossHandOver(int person, float x, float z) {
    PersonRecord* k = mtPersonAt(person);
    ballPredictPath(BALL_PREDICT_STEPS);
    const uint8_t mode = k->kickMode;
    const int other = (k->side & 1) ^ 1;
    if (mode == 2 || mode == 7) {
        BallTouchTimer = 0.0f;
        spSortSideByDistTo(k->side, x, z, 0);
        const int n = plOwnNearestOther(person);
        if (n >= 1 && n < MT_PERSONS && n != person) {
            taiSwitchControlledPlayer(n, 1);
            makeActive(k->side, n, -1);
            wake(mtPersonAt(n));
        }
        wakeOpponentPair(k, x, z);
        return;
    }
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    ballFindFrameWhen(sit == SIT_4_CORNER ? -640.0f : -576.0f, 2);
    // Copied out at once, because later frame searches put their own result in the same scratch.
    float dx = mtBall->scratch.x, dz = mtBall->scratch.z;
    int r = mtNamesPerson(k->targetPerson) ? k->targetPerson % MT_PERSONS : 0;
    const bool sorted = !r || r == person;
    if (sorted) {
        spSortSideByDistTo(k->side, dx, dz, 0);
        r = plOwnNearestOther(person);
    }
    // A named target skips the sort above, yet the test below needs a fresh nearest pair to tell
    // whether the kicker leads it.
    if (sit == SIT_4_CORNER && r == SetPieceKicker && !sorted) spSortSideByDistTo(k->side, dx, dz, 0);
    if (sit == SIT_4_CORNER && r == SetPieceKicker && r == SideNearestPair[k->side & 1][0]) {
        // The corner's kicker stands nearest the drop: the ball is played
        // where it comes down near the ground, by the nearest mate but him.
        ballFindFrameWhen(kCornerLowHeight, 2);
        dx = mtBall->scratch.x;
        dz = mtBall->scratch.z;
        spSortSideByDistTo(k->side, dx, dz, 0);
        r = plOwnNearestOther(r);
    }
    if (r >= 1 && r < MT_PERSONS && r != person) {
        taiSwitchControlledPlayer(r, 1);
        makeActive(k->side, r, -1);
        wake(mtPersonAt(r));
    }
    // A second mate is chosen for a lower point of the path. He only becomes active and is not
    // woken; if he is the receiver again, the second slot stays unchanged.
    ballFindFrameWhen(-384.0f, 2);
    spSortSideByDistTo(k->side, mtBall->scratch.x, mtBall->scratch.z, 0);
    const int second = plOwnNearestOther(person);
    if (second >= 1 && second < MT_PERSONS && second != r) makeActive(k->side, -1, second);
    // The other side goes for the drop point too.
    if (mtGameModeWord != 5) {
        spSortSideByDistTo(other, dx, dz, 1);
        uint8_t o = SideNearestPair[other][0];
        // An opponent still in corner setup gives way to the second nearest, if there is one.
        if (o != 255 && mtPersonAt(o)->behaviour == BEH_1_CORNER_SETUP && SideNearestPair[other][1] != 255) o = SideNearestPair[other][1];
        if (o != 255) {
            taiSwitchControlledPlayer(o, 4);
            // A busy opponent still gets control and the active slot, but his current action is
            // not replaced by the run.
            if (!taiIsPersonBusy(o)) wake(mtPersonAt(o));
            makeActive(other, o, -1);
            // The second active opponent comes from the receiver's own nearest list, skipping
            // empty entries, person 0 and the one already chosen.
            if (r >= 1 && r < MT_PERSONS)
                for (uint8_t q : mtPersonAt(r)->nearest[other])
                    if (q != 255 && q != o && q != 0) {
                        makeActive(other, -1, q);
                        break;
                    }
        }
    }
    (void)dz;
}
