// Least bodies until the motions' own body angles are known (the facing), and
// until the standing turn may start its own turn motions.
#include "match/teamai/runlook.h"

#include "match/actions/actions.h"
#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/modefive.h"
#include "match/core/person.h"
#include "runtime/motion.h"

uint32_t taiGetBodyAngle(int person) { return mtPerson(uint32_t(person))->facing; }

// A standing turn somebody started (897, 898, 899) plays to its end here: the
// facing follows turnRate and at the end the person stands in motion 0. No
// turn motion is started yet: a standing person turns his body a little each
// frame instead.
int taiTurnTowards(int person, uint32_t angle, int) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (mtGameModeWord == 5 && mtMode5IsSub1() && mtMode5SubKind() != 4) return 0;
    if (p->runSpeed == 0) p->savedFacing = p->facing;
    if (c && (c->motionId == 897 || c->motionId == 898 || c->motionId == 899)) {
        p->facing = uint16_t(c->mirror ? p->facing + p->turnRate : p->facing - p->turnRate);
        actApplyMotionMovement(person);
        if (sysMotionEnded(c)) {
            sysMotionStart(c, 0, 0);
            sysMotionBlendFromPose(c, 4);
            p->runSpeed = 0;
        }
        return 1;
    }
    p->facing = uint16_t(mtAngleApproachScaled(angle & 0xFFFFu, p->facing, 1024));
    return 0;
}
