// Least body until the meet-frame search of the action states is built: the
// straight distance to the ball at the top running speed (25 units a frame).
#include "match/actions/meetframes.h"

#include <cmath>

#include "match/core/ball.h"
#include "match/core/person.h"

int32_t actBallMeetFrames(int person) {
    if (person <= 0 || person >= MT_PERSONS) return 2147483647;
    const PersonRecord& p = mtPersons[person];
    const double dx = double(mtBall->pos[0]) - p.pos[0], dz = double(mtBall->pos[2]) - p.pos[2];
    return int32_t(std::sqrt(dx * dx + dz * dz) / 25.0);
}
