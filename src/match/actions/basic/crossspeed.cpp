/*
 * Finds a launch speed by flying trial balls through the predictor, faster each time, until one
 * arrives with enough speed left or high enough. The floor it must meet is drawn once for each
 * search, from the kind of delivery and the kicker's abilities. The trials overwrite the ball's
 * scratch state and read its predicted contact point, spin and curl, so callers set those first.
 */
#include "match/actions/basic/crossspeed.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/common/routines.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/motion/opponents.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

uint32_t KickLiftScratch;
CrossSpeedSearchRecord CrossSpeedSearchLast;

namespace {

constexpr int kFlightFrames = 255;     // a try that has not covered the length by then fails
constexpr int kPatientTries = 64;      // after these any fast enough speed is taken
constexpr int32_t kLateSpeed = 36864;  // ... from this speed on
constexpr int kTryCap = 512;           // the speed rises 768 or more a try: far beyond the late speed


// (mtRandom(X + 99) x Y / 200): the crosser's own share of the floor.
int32_t touchTerm(const PersonRecord* p) {
    // With Y 50 a draw of 80 gives 80 * 50 / 200 = 20, which adds 600 to the floor of model 0.
    const int32_t X = shot::rescaled(p, 3, 14, 40), Y = shot::rescaled(p, 3, 21, 50);
    return mtRandom(X + 99) * Y / 200;
}

}  // namespace

int32_t actCrossArrivalFloor(int person, uint32_t dir, int32_t dist, int model) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    int32_t M;
    switch (model) {
        case 0: M = touchTerm(p) * 30 + 22528; break;
        case 4: M = touchTerm(p) * 30 + 10240; break;
        case 2: {
            const int32_t U = shot::rescaled(p, 5, 7, 50);
            M = 9216 + mtRandom(10 * U) + 30 * U;
            if (dist < 4096) M -= 2048;
            // The point the search aims at: the length along the direction.
            const float x = mtBall->predX[0] + float(mtCosMul(dir, dist));
            const float z = mtBall->predZ[0] + float(mtNegSinMul(dir, dist));
            const double gx = double(x) - 13465.0 * shot::sign(p);
            // A target within 4096 of the point at 13465 on the attacked side asks for a faster
            // arrival, as does an opponent within 1536 of it; the cap of 12800 holds the sum.
            if (gx * gx + double(z) * z < 16777216.0) M += 1024 + mtRandom(512);
            if (plOppNearestDistSqTo(person, x, z) < 2359296u) M += 1536 + mtRandom(1024);
            M = mtMinInt(M, 12800);
            break;
        }
        case 3: M = mtMinInt(dist / 2 + 13312 + touchTerm(p) * 40, 16896); break;
        case 5: M = mtMinInt(dist + 13312 + touchTerm(p) * 40, 18432); break;
        default: M = 8192; break;  // kind 1 and any kind past the table
    }
    if (model == 0 || model == 3 || model == 4 || model == 5) {
        // A scale of 192 gives g 224 and lifts a floor of 22528 to 25746. It follows the caps of
        // models 3 and 5, so their result can exceed them.
        const int32_t g = (actAttr3Scale(person, 256) + 256) / 2;
        if (g > 0) M = M * 256 / g;
    }
    return M;
}

int32_t actCrossSpeedSearch(int person, uint32_t dir, int32_t dist, int32_t lift, int32_t minHeight, int model) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    CrossSpeedSearchLast = {CrossSpeedSearchLast.calls + 1, dir, dist, lift, minHeight, model, 0};
    const int32_t X = shot::rescaled(p, 3, 14, 40);
    const int32_t M = actCrossArrivalFloor(person, dir, dist, model);
    const bool openPlay = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
    BallRecord& b = *mtBall;
    const float bx = b.predX[0], by = b.predY[0], bz = b.predZ[0];
    const double far2 = double(dist) * dist;
    // Heights are negative upward, so 1.4 times the minimum is a higher bar: -320 becomes -448.
    const float hi = 1.4f * float(minHeight);
    int32_t v = dist;
    for (int tries = 0; tries < kTryCap; ++tries) {
        // The lift grows on tries 0, 12, 24 and so on, so even the first flight has one more than
        // was asked; model 4 keeps it fixed.
        if (model != 4 && tries % 12 == 0) ++lift;
        // Refilled for each try, because the prediction steps move the scratch ball along.
        b.scratch.x = bx;
        b.scratch.y = by;
        b.scratch.z = bz;
        b.scratch.dir = uint16_t(dir);
        b.scratch.speed = v;
        b.scratch.vertSpeed = float(lift * -188);
        b.scratch.spin = b.spin;
        b.scratch.curveCounter = b.curveCounter;
        b.scratch.curveSide = b.curveSide;
        b.scratch.state = BALL_FLIGHT;
        bool accept = false;
        for (int f = 0; f < kFlightFrames; ++f) {
            ballPredictStep(1);
            const double dx = double(b.scratch.x) - bx, dz = double(b.scratch.z) - bz;
            if (dx * dx + dz * dz <= far2) continue;
            const int32_t left = b.scratch.speed;
            const float y = b.scratch.y;  // heights grow downward
            // Judged on the first frame past the length. Above the floor any height will do; above
            // 70 percent of it the ball must also be higher than minHeight. The 64-bit products
            // avoid overflow.
            accept = left > M || (10 * int64_t(left) > 7 * int64_t(M) && y < float(minHeight));
            // Open play also takes a ball with over half the floor that is neither rising nor
            // falling fast, if it is very high or already far out.
            if (!accept && openPlay && 2 * left > M && std::fabs(b.scratch.vertSpeed) < 3008.0f)
                accept = y < hi || std::fabs(b.scratch.x) > 13081.0f || std::fabs(b.scratch.z) > 8345.0f;
            break;
        }
        if (!accept && tries >= kPatientTries && v >= kLateSpeed) accept = true;
        if (accept) break;
        // A higher X takes finer steps: 79 gives 4 * 212 = 848 a try.
        v += 4 * (291 - X);
    }
    KickLiftScratch = uint32_t(lift);
    CrossSpeedSearchLast.answer = v;
    return v;
}
