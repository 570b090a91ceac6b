#include "match/actions/common/cornerrun.h"
#include "match/core/actionstates.h"

#include "match/control/motion/runball.h"
#include "match/core/ball.h"
#include "match/core/later.h"
#include "match/core/lookpass.h"
#include "match/core/person.h"
#include "match/core/reads.h"
#include "match/teamai/chasecalls.h"

namespace {

constexpr float GOAL_LINE_X = 13465.0f;
constexpr float FLAG_Z = 8729.0f;            // the touchline
constexpr float NEAR_GOAL_LINE = 13337.0f;   // 128 short of the goal line: the run is over
constexpr uint8_t RUN_TOUCH_MODE = 2;        // moving to a position

}  // namespace

void st29CornerRun(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const float sign = mtSideBitSign(p);
    mtPersonSetAttention(person, 1);
    p->touchMode = RUN_TOUCH_MODE;
    // The meet point is the run routine's target: the flag the far side of the restart.
    mtBall->meetX = GOAL_LINE_X * sign;
    mtBall->meetZ = RestartPoint[2] < p->pos[2] ? FLAG_Z : -FLAG_Z;
    plRunToBallMeet(person, p->topSpeed, 0, 0);
    p->targetX = p->pos[0];
    p->targetZ = p->pos[2];
    if (taiIsBallTaken(person) == 1 || sign * p->pos[0] >= NEAR_GOAL_LINE) {
        p->actionState = ACT_7_MOVE_TO_POSITION;
        p->actionStep = 0;
    }
}
