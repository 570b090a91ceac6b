// Least body: the posts (radius 40 about |z| 951 at |x| 13440), the bar
// (radius 37.6 about y -640 between them) and the ball's way to the point
// across a post line past |x| 13425.
#include "match/teamai/goalpoint.h"

#include <cmath>

#include "match/core/ball.h"

int taiIsPointInGoalFrame(float x, float y, float z) {
    const float ax = std::fabs(x), az = std::fabs(z);
    if (ax <= 13400.0f) return 0;
    const float px = ax - 13440.0f, pz = az - 951.0f, by = y + 640.0f;
    if (ax <= 13480.0f && px * px + pz * pz <= 1600.0f) return 1;
    if (az < 991.0f && px * px + by * by <= 1413.76f) return 1;
    const float g = std::fabs(mtBall->pos[2]) - 951.0f, h = az - 951.0f;
    if (g * h < 0.0f) {
        const float cross = (std::fabs(h) * x + std::fabs(g) * mtBall->pos[0]) / (std::fabs(g) + std::fabs(h));
        if (std::fabs(cross) > 13425.0f) return 1;
    }
    return 0;
}
