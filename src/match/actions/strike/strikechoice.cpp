// The strike motion choice: a fixed list of candidate strikes, each timed so
// that the motion's contact point meets the ball's predicted point.
#include "match/actions/strike/strikechoice.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/shared.h"
#include "match/actions/command/statecalls.h"
#include "match/actions/strike/strikeseams.h"
#include "match/actions/strike/strikestate.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/areas.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/runlook.h"
#include "match/teamai/strikecalls.h"

using namespace bt;

namespace {

// The ability height below which (more negative) a ball point counts as high.
int32_t highT(const PersonRecord* p) { return ((-148 - int32_t(bits(p, 9, 14, 19))) * 96) / 183; }
int32_t ctl20(const PersonRecord* p) { return resc(p, 0, 23, 29, 20); }
// Callers double this value to get a motion frame, the scale on which MotionCtrl's frame is
// compared. A motion without a header gives 0.
int eventWord(int m) {
    const MotionHeader* h = sysMotionGetHeader(m);
    return h ? int(h->eventFrame) : 0;
}
// Measures from BodyPoint, so mtMotionContactPoint must have run for the same motion, direction
// and mirror first; otherwise the distance belongs to an earlier call. The result is cut to a
// whole number.
int32_t bodyDist(float x, float z) {
    const double dx = double(x) - BodyPoint[0], dz = double(z) - BodyPoint[2];
    return int32_t(std::sqrt(dx * dx + dz * dz));
}
uint32_t bodyDir(float x, float z) { return mtAngleTo(BodyPoint[0], BodyPoint[2], x, z); }
void setBall(StrikeContext* ctx, int k) {
    const int i = pk(k);
    ctx->ballX = mtBall->predX[i];
    ctx->ballY = mtBall->predY[i];
    ctx->ballZ = mtBall->predZ[i];
}
// The signed turn per step that brings direction a round to b in k steps.
int32_t turnPer(uint32_t a, uint32_t b, int k) { return plDivByCount(int32_t(mtAngleDiff(a, b)), k, 0); }

// What every started strike sets.
void begin(PersonRecord* p, int m, int start, int mirror, int blend, uint16_t step) {
    // The mirror is written after sysMotionStart, the same order actStrikeStepping and
    // actStrikeSetRun keep when they carry a mirror over. Speeds and directions are left to the
    // caller, and actionStep records which strike was started.
    MotionCtrl* c = p->motion;
    sysMotionStart(c, m, uint8_t(start & 255));
    c->mirror = uint8_t(mirror & 1);
    sysMotionBlendFromPose(c, blend);
    p->touchMode = 0;
    p->waitCount = FrameStepTable[2];
    p->actionStep = step;
}

// Moves the context's ball point by r along dir.
void shiftPoint(StrikeContext* ctx, uint32_t dir, int32_t r) {
    // Direction 0 points along positive x, and z falls as the angle grows toward a quarter turn.
    // The context's ballAngle is not updated here.
    ctx->ballX += float(mtCosMul(dir, r));
    ctx->ballZ += float(mtNegSinMul(dir, r));
}

}  // namespace

// Fills the facts every strike attempt reads, with the ball taken where it will be at motion frame
// 16. On 0 the context may be empty or half filled and must not be used.
int actStrikeFillContext(int person, int opp, StrikeContext* ctx) {
    if (ReceptionGuard) return 0;
    PersonRecord* p = mtPerson(uint32_t(person));
    ctx->person = uint8_t(person);
    ctx->opp = uint8_t(opp);
    ctx->runStep = actRunFrameStep(person);
    ctx->frames = uint16_t(motFramesAtSpeed(16.0f, ctx->runStep));
    // The pad command is applied before the direction is read; a person without an active
    // controller uses his facing instead.
    if (taiHasActiveController(person)) {
        taiApplyPadCommand(person);
        ctx->padDir = plGetDir8(person);
    } else {
        ctx->padDir = p->facing;
    }
    setBall(ctx, ctx->frames);
    // 255 stands for no opponent. The remainder keeps the index inside angleTo.
    ctx->oppAngle = opp == 255 ? 0 : p->angleTo[opp % MT_PERSONS];
    ctx->ballAngle = uint16_t(mtAngleToPoint(p, ctx->ballX, ctx->ballZ));
    ctx->ballGap = uint16_t(mtAngleDiffAbs(p->facing, ctx->ballAngle));
    ctx->moveAim = p->moveDir;
    ctx->offAim = 0;
    // Angle differences count 256 to the circle, so 80 is 112.5 degrees. With the ball held by
    // someone else and that far off his facing, the earliest table step is tried as the aim before
    // giving up.
    if (BallHolder && BallHolder != person && ctx->ballGap > 80) {
        ctx->offAim = 1;
        ctx->ballAngle = uint16_t(dirToPred(p, FrameStepTable[0]));
        ctx->ballGap = uint16_t(mtAngleDiffAbs(p->facing, ctx->ballAngle));
        if (ctx->ballGap > 80) return 0;
    }
    return 1;
}

// Nothing is written to the person until begin, so a refusal leaves him unchanged for the next
// attempt.
int actStrikeTryShoulder(int person, StrikeContext* ctx) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const PersonRecord* o = mtPerson(ctx->opp);
    if (!BallHolder || p->actionState == ACT_68_STRIKE_DEFLECT || p->runSpeed < mtTiredSpeed(p, 4864)) return 0;
    if (o->runSpeed <= 1663 || o->runSpeed > p->runSpeed) return 0;
    const uint32_t body = taiGetBodyAngle(o->index) & 0xFFFFu;
    const uint32_t back = o->angleTo[person];
    if (mtAngleDiffAbs(p->facing, body) > 32 || mtAngleDiffAbs(p->facing, p->moveDir) > 48) return 0;
    // Compares the opponent's body direction with the direction from him to this person. Up to 32
    // means standing in front of him, 104 or more behind him; just the band between, at his side,
    // is accepted.
    const uint32_t g = mtAngleDiffAbs(body, back);
    if (g <= 32 || g >= 104) return 0;
    const int m = 726;
    const int k = taiFramesToSteps(2 * eventWord(m));
    float px = float(int32_t(mtBall->predX[pk(k)])), pz = float(int32_t(mtBall->predZ[pk(k)]));
    // The opponent will get to the ball about when the contact falls, so the aim moves 160 further
    // along the ball's path.
    if (o->runSpeed >= 1664 && actBallMeetFrames(o->index) <= int32_t(FrameStepTable[4]) + k) {
        px += float(mtCosMul(mtBall->dir, 160));
        pz += float(mtNegSinMul(mtBall->dir, 160));
    }
    const uint32_t aim = mtAngleToPoint(p, px, pz);
    if (mtAngleDiffAbs(p->facing, aim) > 40) return 0;
    const int mirror = mtAngleAhead(back, body) ? 1 : 0;
    mtMotionContactPoint(p, m, 2 * eventWord(m), uint16_t(aim), uint8_t(mirror));
    const int32_t s = needEvent(person, float(bodyDist(px, pz)), m, 0, k, ctx->runStep);
    // The speed needed must be close to the present one: at run speed 6000, from 2672 to 7024 is
    // accepted.
    if (s < p->runSpeed - 3328 || s > p->runSpeed + 1024) return 0;
    const uint32_t toPoint = bodyDir(px, pz);
    begin(p, m, 0, mirror, 8, 21);
    // 8192 is 45 degrees on the 65536 circle, the turn bound handed to mtAngleApproach.
    p->moveDir = uint16_t(mtAngleApproach(toPoint, p->facing, 8192));
    p->wantDir = uint16_t(aim);
    p->motionSpeed = p->runSpeed = s;
    p->turnRate = uint16_t(turnPer(p->facing, aim, k));
    p->passTarget = ctx->opp;
    return 1;
}

int actStrikeTryFromBehind(int person, StrikeContext* ctx) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const PersonRecord* o = mtPerson(ctx->opp);
    if (p->runSpeed < mtTiredSpeed(p, 4864) || mtAngleDiffAbs(p->facing, p->moveDir) > 32) return 0;
    const int m = 725;
    const int k = taiFramesToSteps(eventWord(m));
    const float px = float(int32_t(mtBall->predX[pk(k)])), pz = float(int32_t(mtBall->predZ[pk(k)]));
    const uint32_t aim = mtAngleToPoint(p, px, pz);
    const uint32_t toOpp = p->angleTo[o->index];
    // The opponent must lie within 40 of the line to the ball and face roughly away from this
    // person, which puts him behind the opponent's back.
    if (mtAngleDiffAbs(toOpp, aim) >= 40 || mtAngleDiffAbs(o->facing, toOpp) >= 40) return 0;
    const double dx = double(px) - p->pos[0], dz = double(pz) - p->pos[2];
    int32_t s = needEvent(person, float(std::sqrt(dx * dx + dz * dz)), m, 0, k, ctx->runStep);
    // The speed is bent to fit rather than refused. The floor comes last and so wins over both
    // caps: at run speed 6000, a need of 2000 becomes 3952.
    s = mtMinInt(s, int32_t(int64_t(p->topSpeed) * 95 / 100));
    s = mtMinInt(s, p->runSpeed + 1024);
    s = mtMaxInt(s, p->runSpeed - 2048);
    const int mirror = mtAngleAhead(aim, p->angleToBall) ? 1 : 0;
    begin(p, m, 0, mirror, 8, 20);
    p->moveDir = p->wantDir = uint16_t(mtAngleApproach(aim, p->facing, 4608));
    mtMotionContactPoint(p, m, 2 * eventWord(m), p->moveDir, uint8_t(mirror));
    // The run speed itself is left as it was; the fitted speed goes to motionSpeed alone.
    p->motionSpeed = s;
    p->passTarget = ctx->opp;
    return 1;
}

// Besides answering, this can recompute the ball's shared meet point, so callers should not expect
// meetX and meetZ to survive it.
int actStrikeTouchLineTest(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (BallHolder) return 0;
    const int k = taiFramesToSteps(16);
    if (mtBall->predY[pk(k)] < float(highT(p))) return 0;
    // A ball past 8729 a little after the contact step needs no further check on his facing. A
    // ball still inside must be beyond 7961 at contact, with him facing across refDir.
    if (std::abs(int32_t(mtBall->predZ[pk(k + FrameStepTable[4])])) <= 8729) {
        // The remainder treats both ways along the line alike: a difference of 128, straight
        // backward, becomes 0 and is refused just as 0 is.
        const uint32_t d = mtAngleDiffAbs(p->facing, p->refDir) % 128;
        if (d < 24 || d > 104 || std::abs(int32_t(mtBall->predZ[pk(k)])) < 7961) return 0;
    }
    if (!taiRestoreReachPrediction(person, 0))
        plFindBallMeetPoint(person, person, p->runSpeed, 0, 192, ((-148 - int32_t(bits(p, 9, 14, 19))) * 420) / 183);
    return std::abs(int32_t(mtBall->meetZ)) >= 8473 ? 1 : 0;
}

// Reached after actStrikeTouchLineTest has said yes. Its result ends the choice, so a 0 from here
// means no strike at all.
int actStrikeTryTouchLine(int person, StrikeContext* ctx) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int m = 728;
    const int k = actFramesToEventFrom(m, 0.0f, sysMotionBaseStep());
    const int i = pk(k);
    const float px = mtBall->predX[i], pz = mtBall->predZ[i];
    int mirror;
    // With the ball running the way he faces neither side is nearer, so the preferred foot
    // decides; otherwise the side of refDir does.
    if (mtAngleDiffAbs(p->facing, mtBall->dir) <= 16)
        mirror = preferredFoot(p) ? 1 : 0;
    else
        mirror = mtAngleAhead(p->facing, p->refDir) ? 1 : 0;
    const uint32_t aim = mtAngleToPoint(p, px, pz);
    mtMotionContactPoint(p, m, 2 * eventWord(m), uint16_t(aim), uint8_t(mirror));
    const uint32_t toPoint = bodyDir(px, pz);
    if (mtAngleDiffAbs(toPoint, p->moveDir) > 47) return 0;
    const int32_t s = needStep(float(bodyDist(px, pz)), k);
    begin(p, m, 0, mirror, 6, 2);
    setBall(ctx, k);
    p->lastTargetX = px;
    p->lastTargetZ = pz;
    p->strikeFrame = uint8_t(k);
    p->wantDir = uint16_t(aim);
    p->turnRate = uint16_t(turnPer(aim, p->facing, k));
    // With run speed 6000, ctl20 10 and top speed 7000 the cap is 6532. A need of 7000 becomes
    // 6532, and a need of 3000 is raised to 3440, the most he may brake.
    const int32_t L = mtMinInt(p->runSpeed + 512 + 2 * ctl20(p), p->topSpeed);
    p->runSpeed = mtMaxInt(mtMinInt(s, L), p->runSpeed - 2560);
    p->moveDir = uint16_t(toPoint);
    p->passTarget = 0;
    return 1;
}

// Turns the ball aside toward the goal, or out toward a touch line when it threatens his own end,
// so the aim must differ clearly from the direction of the ball.
int actStrikeTryGlancing(int person, StrikeContext* ctx) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t sign = p->side ? -1 : 1;
    if (ctx->ballGap > 48) return 0;
    if (BallHolder != 0 && BallHolder != person) return 0;
    if (SideOutOfPossession[p->team & 1] == 1 && BallTouchTimer <= float(FrameStepTable[16])) return 0;
    // For touch kind 1 this is allowed just within 4096 of the goal he defends; 16777216 is 4096
    // squared.
    if (mtBall->touchKind == 1 && mtDistSqInt(p->pos[0], p->pos[2], float(-13465 * sign), 0.0f) >= 16777216) return 0;
    if (taiCheckBallContested(person, ctx->frames, 36864) != 0) return 0;
    const int m = ctx->ballY < float(highT(p)) ? 732 : 731;
    uint32_t aim;
    if (float(sign) * ctx->ballX > 10649.0f && std::abs(int32_t(ctx->ballZ)) <= 960)
        aim = p->refDir;
    else
        aim = plGetOppGoalDir(person);
    const int k8 = pk(FrameStepTable[8]);
    // b is the ball's x distance from his own goal line eight table steps on. The added 1024 makes
    // a ball wide of 939 pass the b > 320 test below at any distance.
    int32_t b = std::abs(int32_t(mtBall->predX[k8] - float(-13465 * sign)));
    if (std::abs(int32_t(mtBall->predZ[k8])) > 939) b += 1024;
    // Deep in his own half with the ball behind his reference direction, he aims at the halfway
    // point of the touch line on his own side of the pitch.
    if (b > 320 && float(sign) * ctx->ballX < -4096.0f && mtAngleDiffAbs(ctx->ballAngle, p->refDir) >= 80)
        aim = mtAngleToPoint(p, 0.0f, p->pos[2] < 0.0f ? -9753.0f : 9753.0f);
    if (mtAngleDiffAbs(aim, ctx->ballAngle) < 32) return 0;
    const int mirror = mtAngleAhead(ctx->ballAngle, aim) ? 1 : 0;
    mtMotionContactPoint(p, 731, 16, ctx->ballAngle, uint8_t(mirror));
    const uint32_t c = bodyDir(ctx->ballX, ctx->ballZ);
    if (mtAngleDiffAbs(p->moveDir, c) >= 32) return 0;
    // The contact point must lie on the side of his movement that suits the mirror; otherwise the
    // strike would cross his own run.
    if ((mtAngleAhead(c, p->moveDir) ? 1 : 0) == mirror) return 0;
    int32_t s = needStep(float(bodyDist(ctx->ballX, ctx->ballZ)), ctx->frames);
    if (p->runSpeed >= s + 4096) return 0;
    begin(p, m, 0, mirror, 6, 3);
    // The playing speed is set so that the contact frame falls due in ctx->frames steps, when the
    // ball is at the stored point.
    p->motion->speed = actFramesToEventPer(person, ctx->frames);
    // The caps are applied in turn and the smallest holds. With top speed 8000, run speed 6000,
    // ctl20 10 and almost no turn: 8512, then 6532, and 95 percent of top speed, 7600, changes
    // nothing.
    int32_t L = p->topSpeed + 512;
    if (mtAngleDiffAbs(p->moveDir, c) >= 16) L = plTurnSpeedLimit(person, c, p->moveDir, L, 128);
    L = mtMinInt(L, p->runSpeed + 512 + 2 * ctl20(p));
    L = mtMinInt(L, int32_t(int64_t(p->topSpeed) * 95 / 100));
    // When he cannot run fast enough, his direction is also limited to a bounded turn instead of
    // going straight to the contact direction.
    if (s > L) {
        p->moveDir = uint16_t(mtAngleApproach(c, p->moveDir, 6144));
        s = L;
    } else {
        p->moveDir = uint16_t(c);
    }
    p->turnRate = uint16_t(turnPer(p->facing, ctx->ballAngle, ctx->frames));
    s = mtMaxInt(s, p->runSpeed - 2560);
    p->runSpeed = s;
    p->wantDir = ctx->ballAngle;
    return 1;
}

// For an opponent who holds the ball and is running across his path; the facing test below wants
// the two 24 to 104 apart.
int actStrikeTryHolder(int person, StrikeContext* ctx) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (BallHolder != ctx->opp || SideOutOfPossession[p->team & 1] != 1 || BallTouchTimer <= 10.0f) return 0;
    const PersonRecord* h = mtPerson(BallHolder);
    if (h->runSpeed <= 1024 || mtAngleDiffAbs(p->facing, p->moveDir) >= 16) return 0;
    // mtChance is the first operand, so it is called wherever the ball is. Swapping the operands
    // would change how often the chance is drawn.
    const bool wide = !mtChance(int16_t(ctl20(p))) && std::abs(int32_t(mtBall->pos[2])) > 5928;
    const int m = wide ? 731 : 728;
    const int mirror = mtAngleAhead(ctx->oppAngle, p->facing) ? 0 : 1;
    // Aims 2048, or 11.25 degrees, to one side of his facing. The mask wraps the circle: facing
    // 1000 with the mirror gives 64488.
    const uint32_t aim = uint32_t(mirror ? p->facing - 2048 : p->facing + 2048) & 0xFFFFu;
    const int k = actFramesToEventFrom(m, 0.0f, sysMotionBaseStep());
    const uint32_t c = dirToPred(p, k);
    if (mtAngleDiffAbs(p->moveDir, c) > 24) return 0;
    const uint32_t hf = mtAngleDiffAbs(p->facing, h->facing);
    if (hf < 24 || hf > 104) return 0;
    mtMotionContactPoint(p, m, k, uint16_t(aim), uint8_t(mirror));
    const int i = pk(k);
    const uint32_t e = bodyDir(mtBall->predX[i], mtBall->predZ[i]);
    if (mtAngleDiffAbs(p->moveDir, e) > 16) return 0;
    const int32_t s = needStep(float(bodyDist(mtBall->predX[i], mtBall->predZ[i])), k);
    if (s < p->runSpeed - 1536 || s > p->runSpeed + 1024) return 0;
    begin(p, m, 0, mirror, 6, wide ? 3 : 2);
    p->runSpeed = s;
    p->moveDir = uint16_t(e);
    p->wantDir = uint16_t(aim);
    p->turnRate = uint16_t(turnPer(p->facing, aim, k));
    return 1;
}

// Starts no motion; it just moves the context's ball point for the body or foot strike that
// follows. ballAngle is renewed after a move, while ballGap keeps its old value.
int actStrikeShiftAim(int person, StrikeContext* ctx) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (ctx->opp == 255 || !BallHolder || !p->aimOpen || SideOutOfPossession[p->team & 1] != 1) return 0;
    const PersonRecord* o = mtPerson(ctx->opp);
    bool moved = false;
    if (mtAngleDiffAbs(ctx->ballAngle, ctx->oppAngle) <= 6 && mtAngleDiffAbs(ctx->ballAngle, o->facing) <= 24) {
        // Step round the opponent standing on the line to the ball.
        const bool right = ((uint32_t(ctx->ballAngle) - ctx->oppAngle) & 0xFFFFu) > 32768u;
        shiftPoint(ctx, uint32_t(right ? ctx->ballAngle - 16384 : ctx->ballAngle + 16384) & 0xFFFFu, 32);
        moved = true;
    } else if (!plPosInPenaltyArea(person, uint8_t(p->side ^ 1)) &&
               mtDistSqInt(o->pos[0], o->pos[2], ctx->ballX, ctx->ballZ) <= 147456) {
        // A ball crossing his line is led slightly along its own path, by 49 when he runs fast and
        // by 35 otherwise.
        const uint32_t g = mtAngleDiffAbs(ctx->ballAngle, mtBall->dir);
        if (g >= 32 && g <= 96) {
            shiftPoint(ctx, mtBall->dir, p->runSpeed > mtTiredSpeed(p, 4864) ? 49 : 35);
            moved = true;
        }
    }
    if (!moved) return 0;
    ctx->ballAngle = uint16_t(mtAngleToPoint(p, ctx->ballX, ctx->ballZ));
    return 1;
}

// Called from actStrikeSetRun when the speed he needs is above his cap. It swaps the motion just
// begun for 729 or 730; a refusal keeps that motion. Tiredness 0 asks for a run speed of 512 * 12
// = 6144.
int actStrikeStepping(int person, StrikeContext* ctx) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (p->actionState == ACT_68_STRIKE_DEFLECT || p->runSpeed < (512 - int32_t(p->tiredness)) * 12) return 0;
    const uint8_t mirror = c->mirror;
    int m = 729;
    if (mtAngleDiffAbs(p->facing, ctx->ballAngle) >= 17) {
        m = 730;
        ctx->ballAngle = uint16_t(mirror ? ctx->ballAngle - 4096 : ctx->ballAngle + 4096);
    }
    // The new motion takes over at the frame the old one had reached, so the contact timing in
    // ctx->frames still fits.
    const int start = int(c->frame);
    sysMotionStart(c, m, uint8_t(start & 255));
    c->mirror = mirror;
    c->speed = actFramesToEventPer(person, ctx->frames);
    mtMotionContactPoint(p, m, ctx->frames, ctx->ballAngle, mirror);
    const uint32_t aim = bodyDir(ctx->ballX, ctx->ballZ);
    // The new aim is taken if it asks for no more turning than the old one or lies within 16 of
    // it; otherwise the old aim stands.
    if (mtAngleDiffAbs(p->moveDir, aim) <= mtAngleDiffAbs(p->moveDir, ctx->moveAim) || mtAngleDiffAbs(aim, ctx->moveAim) <= 16) ctx->moveAim = uint16_t(aim);
    p->actionStep = 16;
    return 1;
}

// Shared last stage of the body and foot strikes. It expects begin to have run and the context's
// frames and ball point to belong to that motion, then settles mirror, aim, speed and the final
// motion.
void actStrikeSetRun(int person, StrikeContext* ctx) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    const PersonRecord* o = mtPerson(ctx->opp);
    int mirror;
    // Three cases pick the mirror: a ball straight ahead but crossing uses the preferred foot, an
    // opponent facing the same way decides by his side, and otherwise the ball's side decides.
    if (mtAngleDiffAbs(ctx->ballAngle, p->facing) < 13 && mtAngleDiffAbs(ctx->ballAngle, mtBall->dir) > 71)
        mirror = preferredFoot(p) ? 1 : 0;
    else if (mtAngleDiffAbs(ctx->ballAngle, p->facing) < 17 && mtAngleDiffAbs(o->facing, p->facing) < 33)
        mirror = mtAngleAhead(p->angleTo[o->index], p->facing) ? 1 : 0;
    else
        mirror = mtAngleAhead(ctx->ballAngle, p->facing) ? 1 : 0;
    c->mirror = uint8_t(mirror);
    ctx->ballAngle = uint16_t(mtAngleApproach(ctx->ballAngle, p->facing, 8192));
    // Comes after the mirror and the limited ball angle are settled, since the contact point
    // depends on both.
    mtMotionContactPoint(p, c->motionId, ctx->frames, ctx->ballAngle, c->mirror);
    ctx->moveAim = uint16_t(bodyDir(ctx->ballX, ctx->ballZ));
    if (p->runSpeed > 2048) {
        // A fast runner may bend his run less: with ctl20 10 the bound is 4196 above the speed
        // threshold and 8292 below it. An aim more than 80 off his movement is dropped and he
        // keeps his direction.
        const int32_t L1 = ctl20(p) * 10 + (p->runSpeed > mtTiredSpeed(p, 5376) ? 4096 : 8192);
        ctx->moveAim = uint16_t(mtAngleDiffAbs(p->moveDir, ctx->moveAim) <= 80 ? mtAngleApproach(ctx->moveAim, p->moveDir, uint32_t(L1))
                                                                   : p->moveDir);
    }
    int32_t s = needStep(float(bodyDist(ctx->ballX, ctx->ballZ)), ctx->frames);
    // The floor of 4096 lets a standing person set off: run speed 0 with ctl20 10 would otherwise
    // be capped at 532. The turn limit on the next line may still lower it.
    int32_t L = mtMaxInt(mtMinInt(p->runSpeed + 512 + 2 * ctl20(p), int32_t(int64_t(p->topSpeed) * 95 / 100)), 4096);
    if (mtAngleDiffAbs(p->moveDir, ctx->moveAim) >= 16) L = plTurnSpeedLimit(person, ctx->moveAim, p->moveDir, L, 96);
    s = mtMaxInt(s, p->runSpeed - 1536);
    if (L < s) actStrikeStepping(person, ctx);
    // A high ball replaces the motion again, even one from actStrikeStepping, and overwrites its
    // actionStep. Ball angles 56 to 88 off refDir take 727, the rest 735.
    if (ctx->ballY < float(highT(p))) {
        const uint32_t g = mtAngleDiffAbs(p->refDir, ctx->ballAngle);
        const bool volley = g < 56 || g > 88;
        const uint8_t keep = c->mirror;
        sysMotionStart(c, volley ? 735 : 727, 0);
        c->mirror = keep;
        p->actionStep = volley ? 12 : 7;
        c->speed = actFramesToEventPer(person, ctx->frames);
    }
    p->wantDir = ctx->ballAngle;
    p->moveDir = p->aimOpen ? ctx->moveAim : uint16_t(mtAngleApproach(ctx->moveAim, p->facing, 6144));
    // The cap wins over the braking floor here: at run speed 6000 the floor is 4464, yet a cap of
    // 4200 gives 4200.
    p->runSpeed = p->motionSpeed = mtMinInt(s, L);
    // Blends last, because the motion begun by the caller may have been replaced up to twice by
    // now.
    sysMotionBlendFromPose(c, 6);
}

int actStrikeBody(int person, StrikeContext* ctx) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int m = 774;
    int start = 0;
    if (p->actionState == ACT_55_STRIKE_CONTEST) {
        const int other = (p->side ^ 1) & 1;
        const int k4 = pk(FrameStepTable[4]);
        // In a contest he goes for the man, not the ball: the side is sorted around the ball's
        // coming position, its first active person becomes the opponent, and the aim is 256 in
        // front of him.
        spSortSideByDistTo(other, mtBall->predX[k4], mtBall->predZ[k4], 1);
        const PersonRecord* o = mtPerson(taiSideActivePair[other][0]);
        ctx->opp = o->index;
        ctx->ballX = o->pos[0] + float(mtCosMul(o->facing, 256));
        ctx->ballZ = o->pos[2] + float(mtNegSinMul(o->facing, 256));
        ctx->ballAngle = uint16_t(mtAngleToPoint(p, ctx->ballX, ctx->ballZ));
    } else {
        const int k = motFramesAtSpeed(16.0f, ctx->runStep);
        ctx->ballAngle = uint16_t(dirToPred(p, k));
        mtMotionContactPoint(p, m, 16, ctx->ballAngle, 0);
        if (mtAngleDiffAbs(p->moveDir, ctx->ballAngle) < 48) {
            start = 1;
            // Skips opening frames while an earlier ball point suits his movement better. A stop
            // at n = 14 gives start 1, so frame 16 comes after 15 frames; with no stop, start is 5
            // and 11 frames remain.
            for (int n = 15; n >= 12; --n) {
                const int mk = motFramesAtSpeed(float(n), ctx->runStep);
                const uint32_t a = dirToPred(p, mk);
                const int32_t s = needStep(float(bodyDist(mtBall->predX[pk(mk)], mtBall->predZ[pk(mk)])), mk);
                if (mtAngleDiffAbs(mtBall->dir, ctx->ballAngle) < 80 || s + 2048 >= p->runSpeed) {
                    if (mtAngleDiffAbs(p->moveDir, ctx->ballAngle) <= mtAngleDiffAbs(p->moveDir, a)) {
                        start -= 1;
                        break;
                    }
                    ctx->ballAngle = uint16_t(a);
                }
                start += 1;
            }
            ctx->frames = uint16_t(motFramesAtSpeed(float(16 - start), ctx->runStep));
            setBall(ctx, ctx->frames);
        } else {
            ctx->frames = uint16_t(k);
            setBall(ctx, FrameStepTable[4]);
        }
    }
    begin(p, m, start, p->motion->mirror, 6, 8);
    p->motion->speed = actFramesToEventPer(person, ctx->frames);
    actStrikeSetRun(person, ctx);
    return 1;
}

int actStrikeFoot(int person, StrikeContext* ctx) {
    PersonRecord* p = mtPerson(uint32_t(person));
    int start = 0;
    if (mtAngleDiffAbs(ctx->ballAngle, mtBall->dir) > 64) {
        start = 1;
        // Tries earlier ball points while they lie closer to his facing. If n = 15 improves and n
        // = 14 comes within 3, the loop ends with start 2, leaving the 14 frames that match n =
        // 14.
        for (int n = 15; n >= 11; --n) {
            const uint32_t a = dirToPred(p, FrameStepTable[n]);
            const uint32_t g = mtAngleDiffAbs(p->facing, a);
            if (ctx->ballGap <= g) {
                start -= 1;
                break;
            }
            ctx->ballAngle = uint16_t(a);
            ctx->ballGap = uint16_t(g);
            if (g < 3) break;
            start += 1;
        }
    }
    const int far = pk(FrameStepTable[16 - start < 0 ? 0 : 16 - start]);
    if (ctx->ballGap >= 48 || mtDistSqInt(p->pos[0], p->pos[2], mtBall->predX[far], mtBall->predZ[far]) >= 1048576) {
        // Nothing to aim at in reach: strike along the facing.
        ctx->offAim = 1;
        ctx->ballAngle = p->facing;
        start = 0;
        // With aimOpen cleared, actStrikeSetRun bounds his running direction against his facing
        // instead of taking the aim as it is.
        p->aimOpen = 0;
    }
    ctx->frames = uint16_t(motFramesAtSpeed(float(16 - start), ctx->runStep));
    setBall(ctx, ctx->frames);
    if (BallHolder && ctx->opp != 255) {
        const PersonRecord* o = mtPerson(ctx->opp);
        if (actBallMeetFrames(o->index) <= int32_t(FrameStepTable[6]) && o->runSpeed >= mtTiredSpeed(p, 6400) &&
            mtAngleDiffAbs(o->angleToBall, o->moveDir) <= 16) {
            // The opponent is about to reach the ball at speed, so the strike is aimed 256 further
            // along its path.
            shiftPoint(ctx, mtBall->dir, 256);
        } else if (o->actionState == ACT_4_SHOT && o->motion) {
            const MotionHeader* h = sysMotionGetHeader(o->motion->motionId);
            const int kind = h ? h->kindByte / 2 : 0;
            // Applies just until the shooter's event frame has passed. The point then moves 256
            // from the ball toward the goal he is shooting at, into the path of the shot.
            if (h && o->motion->frame <= float(2 * h->eventFrame) && (kind == 3 || kind == 4)) {
                const float gx = o->side ? -13465.0f : 13465.0f;
                shiftPoint(ctx, mtAngleTo(ctx->ballX, ctx->ballZ, gx, 0.0f), 256);
            }
        }
    }
    const int m = mtAngleDiffAbs(ctx->ballAngle, p->facing) < 27 ? 733 : 734;
    begin(p, m, start, p->motion->mirror, 6, 12);
    p->motion->speed = actFramesToEventPer(person, ctx->frames);
    actStrikeSetRun(person, ctx);
    return 1;
}

// Tries the strikes in a fixed order and the first that starts wins. The body and foot strikes at
// the end always start, so 0 comes from a failed context or from a touch-line strike that did not
// fit.
int actStrikeChooseMotion(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int opp = mtPerson(taiSideActivePair[(p->side ^ 1) & 1][0])->index;
    StrikeContext ctx{};
    if (!actStrikeFillContext(person, opp, &ctx)) return 0;
    if (actStrikeTryShoulder(person, &ctx)) return 1;
    if (actStrikeTryFromBehind(person, &ctx)) return 1;
    if (actStrikeTouchLineTest(person)) return actStrikeTryTouchLine(person, &ctx);
    if (actStrikeTryGlancing(person, &ctx)) return 1;
    if (actStrikeTryHolder(person, &ctx)) return 1;
    // The result is not needed: moved or not, the context is ready for the strikes below.
    actStrikeShiftAim(person, &ctx);
    // A loose ball takes the body strike if his team does not lack the ball or the last touch is
    // recent; everything else goes to the foot strike.
    if (BallHolder == 0 && (!taiTeamLacksBall(person) || BallTouchTimer <= float(FrameStepTable[10])))
        return actStrikeBody(person, &ctx);
    return actStrikeFoot(person, &ctx);
}
