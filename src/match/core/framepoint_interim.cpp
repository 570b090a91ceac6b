// Least body until the motion frame points are built: the contact point is
// where the person stands, at the height of a resting ball.
#include "match/core/framepoint.h"

#include "match/core/person.h"

float BodyPoint[3];

void mtMotionContactPoint(uint32_t person, uint32_t, float, uint32_t, uint8_t) {
    const PersonRecord* p = mtPerson(person);
    BodyPoint[0] = p->pos[0];
    BodyPoint[1] = MT_BALL_REST_Y;
    BodyPoint[2] = p->pos[2];
}
