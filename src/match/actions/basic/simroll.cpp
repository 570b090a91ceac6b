/*
 * Flies a copy of the ball's state on the scratch record, one ballPredictStep at a time. Heading,
 * speed and vertical speed come from the arguments, the rest from the ball as it is now. The
 * lead-in of modes 1 and 2 and the main loop share one step count, which goes out with the end
 * point into the ball's meet fields and, given a person, into his meetDir.
 */
#include "match/actions/basic/simroll.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"

namespace {

constexpr int kRollCap = 1024;         // a roll that never slows (no friction) ends here
constexpr float kAirborneY = -128.0f;  // at or above this height the ball is in the air
double dist(double ax, double az, double bx, double bz) { return std::sqrt((ax - bx) * (ax - bx) + (az - bz) * (az - bz)); }

}  // namespace

void actSimulateRoll(uint32_t dir, uint32_t dir2, int32_t speed, int32_t x, int32_t z, int32_t vy, int person,
                     int mode) {
    BallRecord& b = *mtBall;
    const bool withPerson = person > 0 && person < MT_PERSONS;
    const PersonRecord* p = mtPerson(uint32_t(withPerson ? person : 1));
    b.scratch.x = b.pos[0];
    b.scratch.y = b.pos[1];
    b.scratch.z = b.pos[2];
    b.scratch.dir = uint16_t(dir);
    b.scratch.speed = speed;
    b.scratch.vertSpeed = float(vy);
    b.scratch.curveCounter = b.curveCounter;
    b.scratch.curveSide = b.curveSide;
    b.scratch.state = b.state;
    b.scratch.spin = b.spin;
    const double sx = b.pos[0], sz = b.pos[2];
    const double reach = dist(sx, sz, x, z);
    // A pitch limit counts on an axis only if the ball starts inside it. A ball launched from z
    // 8500 would otherwise end its roll at the first test.
    const bool inX = std::fabs(sx) < 13273.0, inZ = std::fabs(sz) < 8473.0;
    uint32_t steps = 1;
    auto seen = [&]() { return mtAngleTo(p->pos[0], p->pos[2], b.scratch.x, b.scratch.z); };
    int guard = 0;
    if (mode == 1)
        while (b.scratch.speed > 12288 && mtAngleDiffAbs(seen(), dir) > 32 && ++guard < kRollCap) {
            ballPredictStep(1);
            ++steps;
        }
    if (mode == 2)
        while (b.scratch.speed > 2048 && mtAngleDiffAbs(seen(), p->refDir) > 1 && ++guard < kRollCap) {
            ballPredictStep(1);
            ++steps;
        }
    const int32_t late = taiFramesToSteps(120);
    for (int i = 0; i < kRollCap; ++i) {
        const bool ground = b.scratch.y > kAirborneY;
        if (ground && (dist(sx, sz, b.scratch.x, b.scratch.z) >= reach || b.scratch.speed < 2048)) break;
        if (inX && std::fabs(b.scratch.x) > 13337.0f) break;
        if (inZ && std::fabs(b.scratch.z) >= 8473.0f) break;
        // Person tests wait for every fourth step past 48, so the first can come at 52, and for a
        // ball that is down and slowed.
        if (withPerson && steps > 48 && (steps & 3u) == 0 && ground && b.scratch.speed <= 10239) {
            const double away = dist(p->pos[0], p->pos[2], b.scratch.x, b.scratch.z);
            // A person 600 away after 60 steps needs 10 times the frame rate factor.
            const double t = away * double(mtFrameRateFactor) / double(steps);  // speed to be there now
            const uint32_t a = seen();
            if (mode == 3 && t < double(p->speedCap) && mtAngleDiffAbs(a, dir2) <= 32) break;
            if (t < 6400.0 && int32_t(steps) >= late && mtAngleDiffAbs(dir, dir2) <= 8) break;
            // Tiredness lowers the speed he is credited with: at 100 the limit is 5200 instead of
            // 6400.
            if (t < double(6400 - 12 * int32_t(p->tiredness)) && away > 512.0 && mtAngleDiffAbs(a, dir2) <= 32 &&
                mtAngleDiffAbs(a, p->angleToBall) >= 48)
                break;
        }
        ballPredictStep(1);
        ++steps;
    }
    b.possessionCountdown = uint16_t(steps);
    b.meetSteps = int32_t(steps);
    // The byte saturates, so 300 steps give 255 here while meetSteps keeps 300.
    b.meetFrames = uint8_t(steps > 255 ? 255 : steps);
    b.meetX = b.scratch.x;
    b.meetY = b.scratch.y;
    b.meetZ = b.scratch.z;
    if (withPerson) mtPerson(uint32_t(person))->meetDir = b.scratch.dir;  // the ball's heading there
}
