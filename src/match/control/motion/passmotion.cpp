// Pass motion attempts.
#include "match/control/motion/passmotion.h"
#include "match/core/actionstates.h"

#include "match/actions/actions.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/shared.h"
#include "match/control/abilities.h"
#include "match/control/control.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/target.h"
#include "match/control/motion/touch.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/kickhelpers.h"
#include "runtime/motion.h"

namespace {

constexpr int kShortSlowMotion = 713;  // the slow runner's side-foot pass
constexpr int kShortMotion = 15;

// Without a squad record the answer is foot 0.
uint8_t preferredFoot(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return uint8_t(sq ? mtAbilityBits(sq->ability, ABIL_A0_FLAG) : 0);
}

// The foot-skill value, counted from 1.
int footSkill(const PersonRecord* p) {
    // Without a squad record the skill counts as 1, the lowest value.
    const SquadParamRecord* sq = mtPersonSquad(p);
    return int(sq ? mtAbilityBits(sq->ability, ABIL_OUTSIDE_FOOT) : 0) + 1;
}

// Starts the kick at start with the play speed that puts its event frames steps ahead.
void startKick(int person, int motion, int start, int frames, uint8_t mirror) {
    // The speed is asked for by person, not by motion number, so the new motion is started before
    // its speed and mirror are set.
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    sysMotionStart(p->motion, motion, uint8_t(start));
    p->motion->speed = actFramesToEventPer(person, frames);
    p->motion->mirror = mirror;
}

void blend(PersonRecord* p, int frames) {
    if (p->motion) sysMotionBlendFromPose(p->motion, frames);
}

}  // namespace

// Contact is taken at motion frame 16. Seven starts are tried, from frame 12 back to frame 0, and
// the first that passes the strike test is played; until then the person is left as he was.
int plShortPassMotion(int person, uint32_t dir, uint8_t foot, int32_t carry) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const float step = actRunFrameStep(person);
    // At tiredness 0 the limit is 448 x 12 = 5376; below it the other motion is used and the carry
    // drops by 1024.
    const bool slow = p->runSpeed < (448 - int32_t(p->tiredness)) * 12;
    const int motion = slow ? kShortSlowMotion : kShortMotion;
    const int32_t speed = slow ? carry - 1024 : carry;
    // The latest start first: a ball 4 frames away is met from frame 12.
    for (int n = 4; n <= 16; n += 2) {
        const int start = 16 - n;
        // Converts the n motion frames left before contact into match steps at the running step,
        // so that the test and the play speed speak of the same moment.
        const int f = motFramesAtSpeed(float(n), step);
        if (!taiTryStrikeAtFrame(person, motion, foot, start, f, dir, speed, step, 0)) continue;
        // Read before startKick replaces the motion number. After motions 46, 73 and 96 the facing
        // is set to the kick direction at once.
        const int playing = p->motion ? p->motion->motionId : -1;
        if (playing == 46 || playing == 73 || playing == 96) p->facing = uint16_t(dir);
        startKick(person, motion, start, f, foot);
        plBallTouch(person, dir, 0, f, 0);
        blend(p, 6);
        p->wantDir = uint16_t(dir);
        return 1;
    }
    return 0;
}

// The angle between meeting and passing direction, and whether the foot lies on that side, choose
// one of three motion families. Each has a second motion for when the reach check fails, and the
// strike test then decides on the one chosen.
int plMidPassMotion(int person, uint32_t meetDir, uint32_t passDir, uint8_t foot, int32_t carry) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const float step = actRunFrameStep(person);
    const int32_t g = int32_t(mtAngleDiffAbs(passDir, meetDir));
    // The 16-bit wrap gives the side: meetDir 20000 and passDir 16000 differ by 4000 and give 1,
    // while the reverse wraps to 61536 and gives 0.
    const uint8_t side = uint16_t(meetDir - passDir) <= 32768 ? 1 : 0;
    for (int n = 4; n <= 16; n += 2) {
        const int start = 16 - n;
        const int f = motFramesAtSpeed(float(n), step);
        int motion;
        uint8_t k;
        uint32_t aim;
        if (g < 9 || (foot == side && g < 18)) {
            motion = 201;
            aim = meetDir;
            // Below 13 units, about 18 degrees, the preferred foot kicks even if the caller named
            // the other one; from 13 on the foot on the pass side does.
            k = g < 13 ? preferredFoot(p) : side;
            if (!taiCheckStrikeReach(person, 201, start, meetDir, k, f, step)) motion = 581;
        } else if (foot == side) {
            const int32_t sgn = side ? -1 : 1;
            motion = 202;
            k = side;
            // Moves the aim from meetDir towards passDir in proportion to the angle: the full turn
            // at g = 32, half of it at g = 16. Negative results wrap and are masked below.
            aim = meetDir + uint32_t(sgn * (motTurnRateToEvent(202, 90) * g) / 32);
            if (!taiCheckStrikeReach(person, 202, start, aim & 0xffffu, side, f, step)) {
                motion = 582;
                aim = meetDir + uint32_t(sgn * (motTurnRateToEvent(582, 45) * g) / 32);
            }
        } else {
            const int32_t sgn = foot ? -1 : 1;
            motion = 580;
            k = foot;
            aim = meetDir - uint32_t(sgn * (motTurnRateToEvent(580, 45) * g) / 32);
            if (!taiCheckStrikeReach(person, 580, start, aim & 0xffffu, k, f, step)) {
                motion = 581;
                // The second motion turns by a fixed 2048, or 11.25 degrees, however wide the pass
                // angle is.
                aim = meetDir - uint32_t(sgn * 2048);
            }
        }
        aim &= 0xffffu;
        if (!taiTryStrikeAtFrame(person, motion, k, start, f, aim, carry, step, 0)) continue;
        startKick(person, motion, start, f, k);
        // The person is set to the meeting direction first and then turns to the aim over the f
        // steps until contact.
        p->facing = uint16_t(meetDir);
        p->turnRate = uint16_t(actTurnPerStep(person, aim, f));
        plBallTouch(person, aim, 0, f, 0);
        blend(p, 4);
        p->wantDir = uint16_t(aim);
        return 1;
    }
    return 0;
}

int plTurnPassMotion(int person, uint32_t meetDir, uint32_t passDir, uint32_t turn, uint8_t mirror, int32_t carry,
                     int32_t range2) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const SquadParamRecord* sq = mtPersonSquad(p);
    const float step = actRunFrameStep(person);
    const int32_t ability = int32_t(plRescalePercent(sq ? mtAbilityBits(sq->ability, ABIL_G0) : 0, 40));
    const int skill = footSkill(p);
    // Closed only in the cross state, for an ability below 85 or a foot skill above 3.
    const bool gateOpen = !(p->actionState == ACT_9_CROSS && (ability < 85 || skill > 3));
    const bool weakFoot = turn <= 12288 && gateOpen && mirror != preferredFoot(p) && skill < 6;
    for (int start = 6; start >= 0; start--) {
        if (weakFoot) {
            // The first touch is tried once, on the first pass of the loop. Its answer 2 tells the
            // caller that no kick was started.
            if (start == 6 && taiTryFirstTouch(person, meetDir, passDir, mirror, carry, range2) == 1) return 2;
            // For a holder with skill 1 to 3 this skips each start, so the method ends with 0.
            if (BallHolder == p->index && skill <= 3) continue;
        }
        const int f = motFramesAtSpeed(float(16 - start), step);
        const int32_t h = int32_t(mtAngleDiffAbs(meetDir, p->refDir));
        int motion;
        uint32_t aim;
        if (p->actionState == ACT_4_SHOT && p->kickAlter == 1 && sq && (mtAbilityBits(sq->ability, ABIL_I19_FLAG)) && p->motion &&
            mirror == p->motion->mirror && h >= 48 && h <= 80) {
            motion = 218;
            // Keeps the aim within 6144, or 33.75 degrees, of ContactDir, which must still hold
            // the direction for this ball.
            aim = mtAngleApproach(meetDir, ContactDir, 6144);
        } else {
            int32_t rate;
            if (turn < 10240) {
                motion = 13;
                rate = motTurnRateForDegrees(13, 16, 60);
            } else {
                motion = 551;
                rate = motTurnRateForDegrees(551, 16, 90);
            }
            // The reach is judged with the wide turn in both cases.
            if (!taiCheckStrikeReach(person, 551, start, meetDir, mirror, f, step)) {
                motion = 14;
                // Here the turn scales with the request: 16384, a quarter turn, gives 8736, and
                // 12288 gives 6552.
                rate = int32_t((int64_t(turn) * 8736) >> 14);
            }
            // The mirrored motion turns the other way, so the same rate is subtracted.
            aim = mirror ? meetDir - uint32_t(rate) : meetDir + uint32_t(rate);
        }
        aim &= 0xffffu;
        if (!taiTryStrikeAtFrame(person, motion, mirror, start, f, aim, carry, step, 0)) continue;
        startKick(person, motion, start, f, mirror);
        plBallTouch(person, aim, 0, f, 0);
        blend(p, 4);
        p->wantDir = uint16_t(aim);
        p->turnRate = uint16_t(actTurnPerStep(person, aim, f));
        return 1;
    }
    return 0;
}
