// Least body until player motion is built: the person meets the ball at the
// first predicted step it can reach running 33 units a frame.
#include "match/control/meet.h"

#include "match/core/ball.h"
#include "match/core/person.h"

int32_t plMeetFrames;
float plMeetPoint[2];
uint8_t plContactPart;

void plFindBallMeetPoint(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int n = ballPathLength();
    for (int i = 0; i < n; ++i) {
        const double dx = mtBall->predX[i] - p->pos[0], dz = mtBall->predZ[i] - p->pos[2];
        const double reach = 33.0 * (i + 1);
        if (dx * dx + dz * dz <= reach * reach || i == n - 1) {
            plMeetFrames = i + 1;
            plMeetPoint[0] = mtBall->predX[i];
            plMeetPoint[1] = mtBall->predZ[i];
            return;
        }
    }
    plMeetFrames = 1;
    plMeetPoint[0] = mtBall->pos[0];
    plMeetPoint[1] = mtBall->pos[2];
}
