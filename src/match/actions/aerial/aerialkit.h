// Small helpers the ball-striking and aerial states share: a clamped index
// into the ball's predicted path, the frame-rate factor with its default,
// the motion bank's base frame step and a flat distance.
#pragma once
#include "match/core/reads.h"
#include <cstdint>

#include "match/core/ball.h"
#include "match/core/match.h"
#include "runtime/motion.h"

namespace aerialkit {

inline int pathIndex(int i) { return i < 0 ? 0 : i >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : i; }
inline float rate() { return mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 256.0f; }
inline float hDist(float x0, float z0, float x1, float z1) {
    const double dx = double(x1) - x0, dz = double(z1) - z0;
    return float(__builtin_sqrt(dx * dx + dz * dz));
}

}  // namespace aerialkit
