// Receive helpers the neighbouring states call: the one-touch play of the
// arriving ball, the end of the dummy that runs on along the ball, and the
// quick receives' touch direction.
#include "match/actions/receive/receivecalls.h"
#include "match/core/actionstates.h"

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/basic/run.h"
#include "match/actions/common/routines.h"
#include "match/actions/command/command.h"
#include "match/control/padcommand.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/runontouch.h"
#include "runtime/motion.h"

namespace {

constexpr uint32_t kOffLineTurn = 8192;

}  // namespace

// The play is the run-on touch: the ball knocked on first time the way the
// stick points (the pad's direction, kept off the lines), or along the wanted
// run when only the run-off bit is held.
int actTryOneTouchPlay(int person) {
    if (PersonStepFlags & RCV_TRY_ONE_TOUCH) return 0;
    PersonStepFlags |= RCV_TRY_ONE_TOUCH;
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!actFreeForBallPlay(p)) return 0;
    uint32_t dir = p->wantDir;
    if (ForcedDirCode) {
        const uint16_t a = taiPadDirToAngle(ForcedDirCode);
        if (a == PAD_NO_ANGLE) return 0;
        dir = actClampRunDirAtLines(person, a);
    } else if (!(p->heldWord & CMD_TURN)) {
        return 0;  // nothing asks for a play
    }
    return taiTryRunOntoBall(person, dir) ? 1 : 0;
}

// The dummy lets the ball run through to a team-mate; when an opponent has
// got it instead the person has to react at once: the run on, whose step
// takes up the chase.
int actDummyEnd(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (BallHolder == 0 || mtPerson(BallHolder)->side == p->side) return 0;
    if (p->motion) sysMotionChainNextBlend(p->motion);
    p->actionState = ACT_1_RUN;
    p->actionStep = 0;
    return 1;
}

// The quick touch is turned off the touchline it would run out over, as the
// turning receive's touch is: up to 1/8 turn toward the line's direction.
uint32_t actQuickTouchDir(int, uint32_t dir) { return actSteerOffTouchLine(dir, kOffLineTurn); }
