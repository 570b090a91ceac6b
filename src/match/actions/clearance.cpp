// The clearance's choices: whether the person is pressed, and where the ball
// goes (toward a touch line, across into space, or behind the own goal line).
#include "match/actions/clearance.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/owngoaldir.h"
#include "match/actions/shotcommon.h"
#include "match/camera/lanes.h"
#include "match/control/motion/opponents.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"

using shot::rescaled;
using shot::step;

namespace {

// Settles how a clearance goes out: one function answers 1 or 0 for pressure from opponents'
// distance, bearing and chance, the other builds a heading in stages, from a basic direction
// through a wide override to lane and goal corrections. off() gives angles in 256ths of a turn,
// while mtAngleDiff and mtAngleApproach work in 65536ths. Both functions draw random numbers, so
// two calls on the same state can differ. The chooser also writes to the person: it can set
// stateWordA to 1 and does not clear it.
constexpr float kGoalLineX = 13465.0f, kAreaZ = 9241.0f, kTouchZ = 8729.0f;
constexpr uint32_t kNearGoal2 = 4096u * 4096u;

int32_t tired(const PersonRecord* p) { return 12 * int32_t(p->tiredness); }
float sideSign(const PersonRecord* p) { return p->side ? -1.0f : 1.0f; }
// +1 on the person's own half of the width (z >= 0), else -1.
float zSide(const PersonRecord* p) { return p->pos[2] >= 0.0f ? 1.0f : -1.0f; }
uint32_t angleTo(const PersonRecord* p, float x, float z) { return mtAngleTo(p->pos[0], p->pos[2], x, z); }
uint32_t off(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a, b); }
bool keeper(const PersonRecord* p) { return p->formationPos == 0; }

// No opponent lies within 8/256 of dir and 4096 of the ball's point entry 8 ahead.
bool laneFree(const PersonRecord* p, uint32_t dir) {
    const int k = step(FrameStepTable[8]);
    const float bx = mtBall->predX[k], bz = mtBall->predZ[k];
    // Persons 1 to 11 are side 0 and 12 to 22 the other side, so the scan starts in the opponents'
    // block; entry 0 belongs to neither.
    const int first = p->side ? 1 : 12;
    for (int i = first; i < first + 11; ++i) {
        const PersonRecord& o = mtPersons[i];
        const double dx = double(o.pos[0]) - bx, dz = double(o.pos[2]) - bz;
        if (dx * dx + dz * dz > 4096.0 * 4096.0) continue;
        if (off(mtAngleTo(bx, bz, o.pos[0], o.pos[2]), dir) <= 8) return false;
    }
    return true;
}

}  // namespace

int actClearUnderPressure(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int k = shot::oppKeeper(p);
    // The range test on k must come first, since it guards the two array reads. The opposing
    // keeper counts as pressure within 512 and 48/256 of a turn (67.5 degrees) of the goal
    // direction.
    if (k > 0 && k < MT_PERSONS && p->distTo[k] <= 512u * 512u && off(p->angleTo[k], p->oppGoalDir) <= 48) return 1;
    if (p->contactFlag) return 1;
    const uint8_t o = plOppActivePerson(person);
    const PersonRecord* a = mtPerson(o == 255 ? 1u : uint32_t(o % MT_PERSONS));
    if (mtChance(int16_t(rescaled(p, 1, 0, 50) - 20 - rescaled(a, 1, 0, 50)))) return 0;
    const uint32_t angle = off(p->facing, p->angleTo[a->index % MT_PERSONS]);
    const uint32_t d2 = p->distTo[a->index % MT_PERSONS];
    // The further off the opponent, the more squarely he must be in front. At distance 600 (d2
    // 360000) and angle 30 all three rings fail, and the result rests on the chance below and then
    // the 640 limit, which he meets.
    if (d2 < 82944u || (d2 < 262144u && angle <= 48) || (d2 < 1048576u && angle <= 16)) return 1;  // 288, 512, 1024
    if (mtChance(int16_t(rescaled(p, 4, 14, 30)))) return 0;
    if (d2 >= 409600u || angle > 48) return 0;  // 640 squared
    return 1;
}

uint16_t actChooseClearDir(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const float s = sideSign(p), x = p->pos[0], z = p->pos[2], az = std::fabs(z);
    const float z16 = std::fabs(mtBall->predZ[step(taiFramesToSteps(16))]);
    const uint16_t ref = p->restartAngle;

    int mode = 0;
    if ((keeper(p) && az > 4136.0f) ||
        (z16 >= 1152.0f && mtBall->pos[0] * s <= -8217.0f && off(p->facing, ref) >= 88))
        mode = 1;
    else if (recCanCloseDown(person))
        mode = 255;

    uint32_t d;
    // When the ball lies 88/256 of a turn (about 124 degrees) or more off ref, the direction is
    // settled here, and mode returns to 0 so that the wide block below cannot replace it.
    if (BallHolder == 0 && off(p->angleToBall, ref) >= 88) {
        if (p->ownGoalDist2 <= kNearGoal2)
            d = az >= 939.0f ? angleTo(p, 0.8f * x, kAreaZ * zSide(p)) : mtAngleApproach(p->facing, ref, 8192);
        else
            d = p->oppGoalDir;
        mode = 0;
    } else {
        // Below 6184 from the middle this is a one in three draw, from 6184 up to 7169 it is
        // certain, and beyond that it never happens.
        const bool straight = az < 7169.0f && (mtRandom(3) == 0 || az >= 6184.0f);
        if (straight) {
            d = ref;
        } else {
            d = mtAngleApproach(p->oppGoalDir, ref, uint32_t(mtRandom(int32_t(mtAngleDiff(p->oppGoalDir, ref)))));
            if (actClearUnderPressure(person) && off(p->facing, ref) <= 80) {
                // k is half the gap, so d ends midway between facing and the chosen heading until
                // the cap bites: a gap of 16000 gives 8000, one of 30000 gives 10240 instead of
                // 15000.
                uint32_t k = mtAngleDiff(p->facing, d) / 2;
                if (k > 10240) k = 10240;
                d = mtAngleApproach(d, p->facing, k);
            }
        }
    }

    if (mode == 1 || mode == 255) {
        if (mode == 1) {
            if (off(p->facing, ref) > 87) {
                const float m = float(1536 + 256 * mtRandom(4));
                d = angleTo(p, x > 0.0f ? x - m : x + m, kTouchZ * zSide(p));
            } else {
                d = angleTo(p, 0.0f, float(8217 - mtRandom(1024)) * zSide(p));
            }
        } else {
            const float ownLine = -kGoalLineX * s;
            float tx;
            if (off(p->facing, ref) <= 64 && std::fabs(x - ownLine) <= 256.0f)
                tx = 0.9f * x;
            else
                tx = x + float(4096 + mtRandom(2048)) * s;
            const float tz = float(8217 - mtRandom(1024)) * zSide(p);
            const uint32_t t = angleTo(p, tx, tz);
            if (keeper(p)) {
                d = mtAngleApproach(t, d, 14336);
                if (mtRandom(2) == 0 && laneFree(p, d)) p->stateWordA = 1;
            } else {
                d = mtAngleApproach(t, d, uint32_t(6144 + mtRandom(4096)));
            }
        }
        if (off(d, p->facing) > 80) d = ref;
        if (p->runSpeed > 4352 - tired(p) && off(d, mtBall->dir) <= 32 && mtBall->speed > 8192 &&
            off(d, p->facing) >= 32)
            d = p->facing;
        // Hard pressed at the own goal line: out behind it, clear of the goal.
        if (p->strikeSpeed >= 5888 - tired(p) && BallHolder == 0 &&
            BallTouchTimer <= float(taiFramesToSteps(48)) && x * s < -11417.0f &&
            plDistToOppActive(person) <= 512u * 512u && z16 > 963.0f && off(p->facing, ref) >= 104) {
            // The aim point keeps at least 1536 from the middle: z 500 becomes 1536, z -500
            // becomes -1536, z 3000 stays. Its x is 2048 beyond the goal line (13465 + 2048 =
            // 15513).
            const float tz = az < 1536.0f ? 1536.0f * zSide(p) : z;
            d = angleTo(p, -15513.0f * s, tz);
            p->stateWordA = 1;
        }
    }

    uint32_t f = recLaneAngle(person, d);
    if ((p->actionState == 10 || p->actionState == 65) && p->strikeSpeed <= 2048 && az > 5160.0f && d == ref)
        f = mtAngleApproach(f, d, 1024);
    // The near-goal correction works on the lane result, so it has to follow it, and the penalty
    // spot test must stay last because either step can swing f toward that spot.
    f = mtAngleApproach(actAdjustDirNearGoal(person, f), f, uint32_t(4096 + mtRandom(4096)));
    // Never toward the own penalty spot from wide: to the touch line instead.
    if (az > 2344.0f && off(f, angleTo(p, -10649.0f * s, 0.0f)) <= 32) return uint16_t(angleTo(p, 0.0f, 9753.0f * zSide(p)));
    return uint16_t(f);
}
