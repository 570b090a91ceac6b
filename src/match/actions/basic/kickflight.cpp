/*
 * Finds the lift and speed of a kick by trial flights on the ball's prediction scratch rather than
 * by a formula. A search loads the scratch with a candidate speed, steps it until the ball covers
 * the distance or slows too far, then raises the speed and flies again. The lift comes first,
 * because the flights need it. The scratch and possessionCountdown are shared state that both
 * searches overwrite; the receiver search also leaves its end point in PassTarget, so callers must
 * use these before the next search.
 */
#include "match/core/reads.h"
#include "match/actions/basic/kickflight.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/common/routines.h"
#include "match/actions/shot/shotcommon.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

namespace {

constexpr int32_t kCarryNone = 65280;  // no carry speed found
constexpr int kFlightCap = 512;        // steps of a flight that never ends (speed-0 scratch)

int32_t accuracy(const PersonRecord* p) { return shot::rescaled(p, 3, 0, 30); }  // A
int32_t footAbility(const PersonRecord* p) { return shot::rescaled(p, 3, 7, 50); }  // P
// The kick is struck with the preferred foot when the motion's foot is it.
bool preferredFootKick(const PersonRecord* p) {
    return !p->motion || int(p->motion->mirror & 1u) == shot::preferredFoot(p);
}

// Negative vertical speed is upward, so a lift of 10 starts the scratch at -1880. The curve
// counter and side come from the live ball, so a trial flight depends on how the ball is set at
// the moment of the call.
void loadScratch(float x, float y, float z, uint32_t dir, int32_t speed, int32_t lift, int32_t curve, uint8_t state) {
    BallRecord& b = *mtBall;
    b.scratch.x = x;
    b.scratch.y = y;
    b.scratch.z = z;
    b.scratch.dir = uint16_t(dir);
    b.scratch.speed = speed;
    b.scratch.vertSpeed = float(lift * -188);
    b.scratch.spin = curve;
    b.scratch.curveCounter = b.curveCounter;
    b.scratch.curveSide = b.curveSide;
    b.scratch.state = state;
}

float dist(float ax, float az, float bx, float bz) {
    const double dx = double(ax) - bx, dz = double(az) - bz;
    return float(std::sqrt(dx * dx + dz * dz));
}

}  // namespace

int32_t actKickFootPower(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int32_t pw = footAbility(p);
    if (preferredFootKick(p)) return 30 * pw;
    // The grade's scale of 16 (20..16); its bonus alone is 0 for the better grades.
    const int32_t g = actAttr3Scale(person, 16);
    // For P 60 a scale of 20 gives 960 and 16 gives 1200, against 1800 with the preferred foot; a
    // scale of 0 cannot divide, so it counts as 16.
    return g > 0 ? 320 * pw / g : 20 * pw;
}

int32_t actKickMotionFactor(int person) {
    const int m = mtMotionIdOrZero(mtPersonAt(person));
    return m >= 773 && m <= 775 ? 32 : 16;
}

int32_t actKickLift(int person, int32_t distance, int32_t base) {
    const PersonRecord* p = mtPersonAt(person);
    const float vy = mtBall->vertSpeed;
    int32_t lift;
    if (vy > 6016.0f) {
        // The divisor is twice the 188 of loadScratch, so a ball falling at 7520 gets lift -20,
        // which is 3760 downward, half its falling speed.
        lift = int32_t(vy * (-1.0f / 376.0f));  // falling fast: a downward knock
    } else {
        // A larger k means a flatter kick: power raises it, poor accuracy lowers it. With base
        // 384, power 2400 and a draw of 9, k is 450 and a distance of 9000 gives lift 22.
        int32_t k = base + actKickFootPower(person) / 32 - mtRandom(99 - accuracy(p));
        if (k < 128) k = 128;
        lift = distance / k + 2;
        if (vy < -1504.0f) {
            // vy is negative here, so the subtraction adds lift: at -3760 with a draw of 10 it
            // adds 12. This branch skips both the short-kick lift and the cap.
            lift -= int32_t(float(50 + mtRandom(20)) * vy / 18800.0f);  // rising fast
        } else if (distance < 2048) {
            lift = 2;
        } else {
            int32_t cap = 28;
            switch (mtMotionIdOrZero(p)) {
                case 207: case 208: case 212: case 223: case 224: case 226: case 229: case 230: case 687:
                case 606: cap = 24; break;
                case 211: case 586: cap = 22; break;
                default: break;
            }
            if (lift > cap) lift = cap;
        }
    }
    if (mtMotionIdOrZero(p) == 232 && lift < 48) lift = 48;
    return lift;
}

int32_t actKickSpeedForCarry(int person, int32_t distance, int32_t start, int32_t curve) {
    // The lift is drawn once for the whole search, so the tries differ in speed alone.
    const int32_t lift = actKickLift(person, distance, 384);
    const int n = FrameStepTable[4] > 0 ? FrameStepTable[4] : 1;
    for (int32_t v = start + 256; v < kCarryNone; v += 2048) {
        loadScratch(0.0f, -28.0f, 0.0f, 0, v, lift, curve, BALL_FLIGHT);
        mtBall->possessionCountdown = 1;
        for (int i = 0; i < kFlightCap; ++i) {
            ballPredictStep(n);
            ++mtBall->possessionCountdown;
            if (mtBall->scratch.x >= float(distance) && mtBall->scratch.speed >= start) return v;
            if (mtBall->scratch.speed <= start || mtBall->scratch.speed <= 128) break;
        }
    }
    return kCarryNone;
}

int32_t actKickSpeedForReceiver(int person, int receiver, uint32_t dir, int32_t curve, int32_t maxSpeed,
                                int32_t minArrival, int32_t receiverSpeed, int32_t startSpeed, int32_t distance,
                                int32_t reactionFrames, int32_t lift, int strict) {
    const PersonRecord* r = mtPersonAt(receiver);
    const int32_t pw = footAbility(mtPersonAt(person));
    const float bx = mtBall->pos[0], by = mtBall->pos[1], bz = mtBall->pos[2];
    int32_t v = startSpeed;
    // Each try adds at least 256: the cap only guards a maxSpeed near the int range.
    for (int tries = 0; tries < 4096; ++tries) {
        bool last = false;
        // The first try is flown even when startSpeed is above maxSpeed; a later one above it is
        // cut to maxSpeed and accepted whatever its arrival.
        if (v != startSpeed && v > maxSpeed) {
            v = maxSpeed;
            last = true;
        }
        loadScratch(bx, by, bz, dir, v, lift, curve, lift != 0 ? BALL_FLIGHT : BALL_ROLLING);
        int32_t n = 0;
        bool short_ = true;
        for (int i = 0; i < kFlightCap; ++i) {
            if (dist(bx, bz, mtBall->scratch.x, mtBall->scratch.z) >= float(distance)) {
                short_ = false;
                break;
            }
            if (mtBall->scratch.speed <= 2048 || std::fabs(mtBall->scratch.x) >= 13433.0f) break;
            ballPredictStep(1);
            ++n;
        }
        const float ex = mtBall->scratch.x, ez = mtBall->scratch.z;
        const int32_t left = mtBall->scratch.speed;
        bool accept = last || left >= minArrival;
        if (!accept) {
            if (short_) {
                v += 4096;
                continue;
            }
            int32_t t = reactionFrames;
            if (receiverSpeed > 0)  // a receiver standing still never gets there in time
                t += int32_t(dist(r->pos[0], r->pos[2], ex, ez) * mtFrameRateFactor / float(receiverSpeed));
            else
                t += 32767;
            if (t < 16) {
                v += 256;
                continue;
            }
            // Near the pitch edge the ball may come up to FrameStepTable[16] steps after the
            // receiver. Elsewhere it must be P / 20 steps ahead: with P 80 and t 34, a flight of
            // 30 steps passes and 31 does not.
            if (std::fabs(ex) > 13321.0f || std::fabs(ez) > 8601.0f)
                accept = n <= t + int32_t(FrameStepTable[16]);
            else
                accept = n + pw / 20 <= t && (!strict || left > minArrival - 4096);
            if (!accept) {
                v += 256;
                continue;
            }
        }
        PassTarget[0] = int32_t(ex);
        PassTarget[1] = int32_t(ez);
        mtBall->possessionCountdown = uint16_t(n);
        return v;
    }
    return v;
}
