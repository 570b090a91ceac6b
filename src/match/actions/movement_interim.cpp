// Least bodies until the shared action routines and the per-person velocity
// step are built: the person moves along moveDir at runSpeed.
#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/common/motionmove.h"
#include "match/actions/shared.h"
#include "match/control/motion/meet.h"
#include "match/control/motion/support.h"
#include "match/core/ballowner.h"
#include "match/teamai/teamai.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/pitch.h"
#include "runtime/motion.h"

uint8_t actAssistOption;

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

// Stands in for the match's per-person velocity step until it is built: the
// person moves along moveDir at runSpeed once the motion's rule has run.
namespace {
// The locomotion cycles and the guarded runs.
bool runsAtMotionSpeed(const PersonRecord* p) {
    if (!p->motion || p->motionSpeed <= 0) return false;
    const int m = p->motion->motionId;
    return sysMotionIsCycle(m) || (m >= 277 && m <= 301 && m != 288 && m != 289 && m != 295) ||
           (m >= 420 && m <= 422) || m == 978;
}
}  // namespace

void actMoveAlongRun(int person, int ruled) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!ruled && runsAtMotionSpeed(p)) p->runSpeed = p->motionSpeed;
    if (p->runSpeed <= 0) {
        p->runSpeed = 0;
        p->vel[0] = p->vel[1] = 0.0f;
        return;
    }
    const float perFrame = float(p->runSpeed) / plSpeedScale();
    const float a = float(p->moveDir) * (2.0f * kPi / 65536.0f);
    p->vel[0] = std::cos(a) * perFrame;
    p->vel[1] = -std::sin(a) * perFrame;  // angles grow toward -z
    p->pos[0] += p->vel[0];
    p->pos[2] += p->vel[1];
}

void actAutoAssistButtons(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!actAssistOption || p->formationPos == 0) return;
    if (p->actionState != 11 && p->actionState != 27) return;
    if (mtBall->touchKind == 6) return;
    p->heldWord |= 0xA00u;
}

// No exercise filters until mode five's input filter is built.
void taiModeFiveInputHook(void*, int) {}

// No lunge until the tackling states are built.
int actTurnLungeAtHolder(int, int) { return 0; }

uint32_t actInterimSupportSetups;
void actSupportSetup(int, int) { actInterimSupportSetups++; }
