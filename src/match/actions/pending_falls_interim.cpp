// Least bodies until the joint, interpreter and buffered-kick routines land:
// the joint is the body's foot point on the ground beside the person, the
// interpreter and the buffered kick never take the frame.
#include "match/actions/pending_falls.h"

#include "match/core/angles.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/random.h"

void actBoneWorldPos(int person, int joint) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // Feet (12, 13) 16 units to either side of the facing, the rest at the body centre.
    const int32_t side = joint == 12 ? 16 : joint == 13 ? -16 : 0;
    BodyPoint[0] = p->pos[0] + float(mtCosMul(p->facing + 16384u, side));
    BodyPoint[1] = p->pos[1];
    BodyPoint[2] = p->pos[2] + float(mtNegSinMul(p->facing + 16384u, side));
}
uint8_t actDispatchCommand(int, uint8_t) { return 0; }
int actPrepareBufferedKick(int) { return 0; }
