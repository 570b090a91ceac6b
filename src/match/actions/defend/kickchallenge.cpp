/*
 * Decides whether a person may challenge on the line of a kick or loose ball, and if so puts him
 * into the tackle state with a motion, a mirror and a turn rate. A man arriving at pace gets a
 * running challenge at step 160 or 203; the others are weighed for a standing one at step 144, or
 * handed to the general tackle starter when a loose ball runs at him. The caller must have set the
 * ball's meetX and meetZ, on which distances and directions rest. Nothing is returned, so success
 * shows only in the person's action state.
 */
#include "match/actions/defend/kickchallenge.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/defend/challengestart.h"
#include "match/actions/receive/meetkit.h"
#include "match/actions/common/shared.h"
#include "match/control/abilities.h"
#include "match/core/random.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/teamai.h"

using namespace rcv;

namespace {

constexpr int TACKLE_FROM_BEHIND = 3;  // the tackle starter's turn-and-chase kind

int firstActive(int group) { return mtPerson(taiSideActivePair[group & 1][0])->index; }
int secondActive(int group) { return mtPerson(taiSideActivePair[group & 1][1])->index; }
// 1 when a lies from zero up to half a turn ahead of b, equal angles included. With a 100 and b
// 200 the wrapped difference is 65436, which gives 0.
uint8_t half(uint32_t a, uint32_t b) { return ((a - b) & 0xFFFFu) <= 0x8000u ? 1 : 0; }
int32_t divSteps(uint32_t v, int steps) { return steps > 0 ? int32_t(v) / steps : 0; }

// wantDir must be set before this, as the turn rate spreads the gap from facing to wantDir over
// the turn: a gap of 16384 over 8 steps gives 2048 a step. The state is entered even when there is
// no motion to start.
void begin(PersonRecord* p, uint32_t m, float frame, uint8_t mirror, int turnFrames, uint16_t step) {
    if (p->motion) {
        sysMotionStartAtFrame(p->motion, int(m), frame);
        p->motion->mirror = mirror;
        sysMotionBlendFromPose(p->motion, 4);
    }
    p->turnRate = uint16_t(divSteps(mtAngleDiff(p->facing, p->wantDir), st(turnFrames)));
    p->motionSpeed = p->runSpeed;
    p->actionState = ACT_12_TACKLE;
    p->actionStep = step;
}

}  // namespace

void actStartKickChallenge(int person, int ref, uint32_t bA, uint32_t d, uint32_t gK, uint32_t aim, int loose) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const PersonRecord* r = mtPerson(uint32_t(ref));
    const float sign = p->side ? -1.0f : 1.0f;
    if (loose && p->ballDist < 288) return;
    // Close to his own goal a loose ball is challenged only if it runs roughly the way his own
    // goal lies.
    if (loose && (p->ownGoalDist2 <= 5120u * 5120u || p->pos[0] * sign < -9241.0f) &&
        mtAngleDiffAbs(mtBall->dir, p->ownGoalDir) >= 40)
        return;
    // The other active of his side: the second if he is the first, else the first. If that man is
    // already in one of the steps started here, this one stays out, so the two do not go in
    // together.
    const int f = firstActive(p->side);
    const PersonRecord* mate = mtPerson(uint32_t(f == p->index ? secondActive(p->side) : f));
    if (mate->actionState == ACT_12_TACKLE && in(mate->actionStep, {144, 160, 203})) return;

    // Small when he stands on the kicker's line to the goal he defends; the standing choices below
    // use it.
    const uint32_t rGap = mtAngleDiffAbs(r->angleTo[p->index], p->ownGoalDir);
    // These fields stay written even if a later test gives up; action state and step are untouched
    // until begin.
    p->touchMode = 0;
    p->targetPerson = uint8_t(firstActive(p->side ^ 1));
    p->stateWordB = 1;
    p->stateWordD = 0;
    p->actByteA = 5;
    const float mx = mtBall->meetX, mz = mtBall->meetZ;
    const int64_t dM = mtDistSqInt(p->pos[0], p->pos[2], mx, mz);
    const uint32_t toMeet = mtAngleTo(p->pos[0], p->pos[2], mx, mz);
    // A slower loose ball coming toward him needs no challenge.
    if (loose && mtBall->speed < 28672 && mtAngleDiffAbs(p->angleToBall, mtBall->dir) >= 116) return;

    // Running in at pace.
    const bool slowCut = gK > 80 && p->runSpeed <= mtTiredSpeed(p, 5888) && dM <= 384 * 384 && mtAngleDiffAbs(p->facing, bA) < 32;
    if (p->runSpeed > mtTiredSpeed(p, 4352) && dM > 288 * 288 && mtAngleDiffAbs(p->facing, p->moveDir) <= 48 && !slowCut) {
        p->wantDir = uint16_t(toMeet);
        // At full pace his running direction is weighed in with a step of 6144, about 34 degrees.
        if (p->runSpeed >= mtTiredSpeed(p, 5888)) p->wantDir = uint16_t(mtAngleStepToward(toMeet, p->moveDir, 6144));
        uint32_t m;
        if (mtAngleDiffAbs(bA, r->refDir) <= 40) {
            if (mtRandom(4) == 0 && p->distTo[r->index] > 384u * 384u && !loose) m = 4;
            else m = mtRandom(2) == 0 ? 5 : 774;
        } else if (predY(0) < -56.0f && (!loose || predY(st(10)) < -160.0f)) {
            m = 4;
        } else if (mtRandom(3) == 0 && mtAngleDiffAbs(p->moveDir, dirToPred(p, st(4))) < 8 && dM <= 384 * 384) {
            m = 541;
        } else {
            m = mtRandom(2) == 0 ? 5 : 774;
        }
        begin(p, m, 0.0f, half(p->wantDir, bA), 8, m == 541 ? 203 : 160);
        p->targetPerson = uint8_t(r->index);
        return;
    }

    // Standing up to the kick.
    if (mtAngleDiffAbs(p->facing, d) < 49) return;
    // wantDir is overwritten below; both values are put back if the tackle starter refuses.
    const uint8_t keptMirror = p->motion ? p->motion->mirror : 0;
    const uint16_t keptWant = p->wantDir;
    uint8_t mirror;
    int64_t dd;
    // The kick leaves much along his view of the ball, so he turns side-on, a quarter turn off the
    // meeting point. With d 20000 and aim 10000 mirror is 1 and the quarter is subtracted.
    // Otherwise he turns against the kick, and distance is measured to the kicker.
    if (mtAngleDiffAbs(bA, d) < 80) {
        mirror = half(d, aim);
        p->wantDir = uint16_t((mirror ? toMeet - 16384 : toMeet + 16384) & 0xFFFFu);
        dd = dM;
    } else {
        const uint32_t a20 = dirToPred(p, st(20));
        if (mtAngleDiffAbs(a20, d) < 49) mirror = rGap < 8 ? half(a20, aim) : half(d, bA);
        else if (p->ownGoalDist2 < 4608u * 4608u || rGap < 4) mirror = half(d, aim);
        else mirror = half(d + 0x8000u, aim);
        p->wantDir = uint16_t(mtAngleStepToward(d + 0x8000u, p->facing, 6144));
        dd = int64_t(p->distTo[r->index]);
    }
    // During a kick or pass this settles the mirror. It can change only the second case above, as
    // the first already used the same sides.
    if (in(r->actionState, {ACT_5_KICK, ACT_6_KICK_OTHER_KIND, ACT_8_PASS, ACT_10_CLEAR, ACT_65_CLEAR_OTHER_KIND})) mirror = half(d, aim);
    const uint32_t gW = mtAngleDiffAbs(p->wantDir, bA);
    if (loose && mtAngleDiffAbs(p->angleToBall, mtBall->dir) > 119) {
        if (actStartChallenge(p->index, TACKLE_FROM_BEHIND)) return;
        if (p->motion) p->motion->mirror = keptMirror;
        p->wantDir = keptWant;
        return;
    }
    uint32_t m;
    float frame = 4.0f;
    if (mtAngleDiffAbs(bA, r->refDir) < 41) {
        const float bodyLine = float((-148 - bodySize(p)) * 64 / 183);
        if (mtRandom(4) == 0 && dd > 1024 * 1024) {
            m = 7;
            frame = 0.0f;
        } else if (predY(st(8)) > bodyLine || (dd < 640 * 640 && gW < 33)) {
            // The closer motion needs under 256 units, or under 512 with the ball nearly ahead: at
            // 300 units a gap of 5 gives 769, a gap of 20 gives 768.
            m = (dd < 256 * 256 || (dd < 512 * 512 && gW < 9)) ? 769 : 768;
        } else {
            m = 8;
            frame = 2.0f;
        }
    } else if (mtRandom(2) == 0 && p->distTo[r->index] > 1024u * 1024u - 1u &&
               predY(st(10)) <= float(actScaleByAbility36(p->index, -160))) {
        m = 7;
        frame = 0.0f;
    } else if (dd > 384 * 384 - 1 || gW > 32) {
        const int32_t skill = int32_t(plRescalePercent(param(p, ABIL_PLACEMENT), 20));
        if (mtChance(int16_t(skill)) && dd < 1280 * 1280 && gW < 11 && mtRandom(2) == 0) {
            m = 768;
        } else {
            m = 8;
            frame = 0.0f;
        }
    } else if (rGap > 8 || mtAngleDiffAbs(p->wantDir, p->facing) > 16 || (dd > 65535 && (dd > 512 * 512 - 1 || gW > 8))) {
        m = 768;
    } else {
        m = 769;
    }
    begin(p, m, frame, mirror, 10, 144);
}
