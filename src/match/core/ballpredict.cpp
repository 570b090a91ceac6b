// The ball's predicted path and the searches on it: the live integrator run
// on a scratch copy of the ball with the prediction flag set.
#include <cmath>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

constexpr int kSearchSteps = 512;  // a fresh flight search gives up after this
constexpr float kGoalLine = 13465.0f;
// The searches compare y with this for exact equality, so a ground contact counts only where the
// integrator leaves y at precisely this value.
constexpr float kRestY = -28.0f;

void copyLiveToScratch() {
    BallRecord& b = *mtBall;
    b.scratch.x = b.pos[0];
    b.scratch.y = b.pos[1];
    b.scratch.z = b.pos[2];
    b.scratch.dir = b.dir;
    b.scratch.curveCounter = b.curveCounter;
    b.scratch.curveSide = b.curveSide;
    b.scratch.speed = b.speed;
    b.scratch.vertSpeed = b.vertSpeed;
    b.scratch.state = b.state;
    b.scratch.spin = b.spin;
}

void scratchStep(float step) {
    BallRecord& b = *mtBall;
    ballIntegrate(&b.scratch.speed, 1, &b.scratch.state, &b.scratch.vertSpeed, &b.scratch.x, &b.scratch.y, &b.scratch.z,
                  &b.scratch.dir, &b.scratch.spin, &b.scratch.curveCounter, &b.scratch.curveSide, step);
}

// NaN becomes 0 and out-of-range speeds saturate, because converting such a float to an integer is
// undefined in C++.
int32_t truncVy(float vy) {
    if (!(vy == vy)) return 0;
    if (vy >= 2147483647.0f) return 2147483647;
    if (vy <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int32_t>(vy);
}

// Only position and vertical speed come from the path; speed, direction, spin and curve in the
// scratch stay as copied from the live ball.
void takeEntry(int i) {
    BallRecord& b = *mtBall;
    b.scratch.x = b.predX[i];
    b.scratch.y = b.predY[i];
    b.scratch.z = b.predZ[i];
    b.scratch.vertSpeed = float(b.predVertSpeed[i]);
}

// Integrates anew and refreshes path entries 1 to n-1 on the way, but not their speed or
// direction. It may run on past the stored path.
int searchFresh(float height) {
    BallRecord& b = *mtBall;
    const int n = ballPathLength();
    const float step = sysMotionBaseStep();
    for (int i = 0; i < kSearchSteps; i++) {
        scratchStep(step);
        if (i > 0 && i < n) {
            b.predX[i] = b.scratch.x;
            b.predY[i] = b.scratch.y;
            b.predZ[i] = b.scratch.z;
            b.predVertSpeed[i] = truncVy(b.scratch.vertSpeed);
        }
        if (height == 0.0f) {
            if (i > 0 && b.scratch.y == kRestY) return i;
        } else {
            // Still climbing now and then: nothing to test yet.
            if (b.vertSpeed < 0.0f && b.scratch.vertSpeed < 0.0f) continue;
            if (std::fabs(std::trunc(b.scratch.x)) >= kGoalLine) return i + 1;
        }
        // y is negative upwards, so this means at or below the height: -500 <= -480 holds once the
        // ball has dropped to -480. Entry i is the state after i + 1 steps, hence the result.
        if (height <= b.scratch.y) return i + 1;
    }
    return kSearchSteps;
}

int searchPath(float height, int mode) {
    const BallRecord& b = *mtBall;
    const int n = ballPathLength();
    int contacts = 0;
    for (int i = 0; i < n; i++) {
        if (height != 0.0f) {
            // Negative vertical speed is upwards. Modes 3 and 4 may match on the way up, mode 4
            // only once the climb has slowed to 6016 or less.
            if (mode == 4 && b.predVertSpeed[i] < -6016) continue;  // still climbing fast
            if ((mode == 3 || mode == 4) && height <= b.predY[i]) {
                takeEntry(i);
                return i + 1;
            }
            if (b.vertSpeed < 0.0f && b.predVertSpeed[i] < 0) continue;
            if (mode == 2 && i < 48) continue;
            if (std::fabs(std::trunc(b.predX[i])) >= kGoalLine || height <= b.predY[i]) {
                takeEntry(i);
                return i + 1;
            }
        } else if (i > 0 && b.predY[i] == kRestY) {
            // Entries at rest height are counted, consecutive ones too: contacts at entries 5 and
            // 6 make mode 3 return 6.
            if (mode == 3 && ++contacts < 2) continue;  // waits for the second bounce
            takeEntry(i);
            return i;
        }
    }
    // Nothing matched: the scratch gets the last entry's height and vertical speed, with x and z
    // from the landing point if there is one. A match in the last entry can return n as well.
    if (n > 0) {
        takeEntry(n - 1);
        // The landing point only when there is one: "none" is no place to run to.
        if (BallLandingPoint[0] != BALL_POINT_NONE) {
            mtBall->scratch.x = float(BallLandingPoint[0]);
            mtBall->scratch.z = float(BallLandingPoint[1]);
        }
    }
    return n;
}

}  // namespace

int ballPathLength() {
    const int n = taiFramesToSteps(BALL_PREDICT_STEPS);
    return n < 0 ? 0 : n > BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS : n;
}

// Clamps k into the path: with 40 entries, 45 gives 39 and -3 gives 0. An empty path also gives 0.
int ballPathIndex(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 || last < 0 ? 0 : k > last ? last : k;
}

namespace {
constexpr float kGroundHeight = -160.0f;   // y is negative upwards
constexpr float kGroundVertSpeed = 3760.0f;  // slower than this a ball rolls or barely bounces

bool lowAndSlow(float y) { return y > kGroundHeight && std::fabs(mtBall->vertSpeed) < kGroundVertSpeed; }
}  // namespace

// Takes the height from the first predicted step but the vertical speed from the live ball, so the
// path must be up to date.
bool ballOnGround() { return lowAndSlow(mtBall->predY[0]); }
bool ballOnGroundNow() { return lowAndSlow(mtBall->pos[1]); }

int ballPredictPath(int n) {
    copyLiveToScratch();
    // The scratch is already reset here, so a call with n below 1 just rewinds it to the live
    // ball.
    if (n < 1) return n;
    if (n > BALL_PREDICT_STEPS) n = BALL_PREDICT_STEPS;
    BallRecord& b = *mtBall;
    const float step = sysMotionBaseStep();
    for (int i = 0; i < n; i++) {
        scratchStep(step);
        b.predSpeed[i] = b.scratch.speed;
        b.predX[i] = b.scratch.x;
        b.predY[i] = b.scratch.y;
        b.predZ[i] = b.scratch.z;
        b.predDir[i] = b.scratch.dir;
        b.predVertSpeed[i] = truncVy(b.scratch.vertSpeed);
    }
    return 0;
}

// Advances the scratch from wherever it stands, in one integration n steps long rather than n
// separate ones. The stored path is untouched.
void ballPredictStep(int n) { scratchStep(float(n == 0 ? 1 : n) * sysMotionBaseStep()); }

// Modes other than 1 read the stored path, so it must have been predicted first. The scratch is
// left at the place found.
int ballFindFrameWhen(float height, int mode) {
    copyLiveToScratch();
    return mode == 1 ? searchFresh(height) : searchPath(height, mode);
}
