// The run that may back-pedal: the run motion step while the facing wanted is
// near the run, else back-pedalling (motion 2) or a turn-around (183/187).
#include <initializer_list>

#include "match/actions/actions.h"
#include "match/core/reads.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/stop.h"
#include "match/core/angles.h"
#include "match/core/person.h"
#include "runtime/motion.h"

namespace {
constexpr int kTurnStartPos = 2000;

// True when the frame belongs to the run motion step.
bool runStepTakes(const PersonRecord* p, uint32_t m, uint32_t turn) {
    if (mtMotionIn(m, {183, 187, 104, 106, 107, 109, 110})) return true;
    if (m == 276) return turn <= 104;
    if (m == 18 && p->runSpeed > (576 - int32_t(p->tiredness)) * 12) return true;
    if (m == 1 || m == 2) return turn <= 95;
    return turn <= 96;
}

// Spreads the swing of the body over the motion and applies its first step at once. The mirror has
// to be settled first, because it picks the sign of that step: facing 10000 and face 50000 differ
// by 40000, so mirror becomes 1 and facing decreases.
void turnAround(int person, PersonRecord* p, MotionCtrl* c, uint32_t runTo, uint32_t face) {
    if (!(mtMotionIn(c->motionId, {33, 34, 35, 182, 188, 190}) || (c->motionId >= 194 && c->motionId <= 199)))
        c->mirror = ((face - p->facing) & 0xFFFFu) >= 32769u ? 1 : 0;
    const int id = p->runSpeed <= mtTiredSpeed(p, 4864) ? 187 : 183;
    int pos = kTurnStartPos;
    // Out of motion 3 the entry point is the complement of the current position, held at 2000 or
    // more: position 3000 enters at 7000, position 9000 at 2000.
    if (c->motionId == 3) {
        pos = 10000 - sysMotionGetPos(c);
        if (pos < kTurnStartPos) pos = kTurnStartPos;
    }
    sysMotionStartAtPos(c, id, pos);
    p->motionSpeed = p->runSpeed;
    sysMotionBlendFromPose(c, 4);
    p->faceGoal = uint16_t(face);
    p->turnGoal = uint16_t(mtAngleApproach(runTo, p->moveDir, 4096));
    p->turnRate = uint16_t(actTurnPerStep(person, p->faceGoal, sysMotionLength(id) - 6));
    p->facing = uint16_t(c->mirror ? p->facing - p->turnRate : p->facing + p->turnRate);
}
}  // namespace

void plRunDirSelect(int person, uint32_t runTo, uint32_t faceTo, int32_t speed, int32_t dist) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    runTo &= 0xFFFFu;
    faceTo &= 0xFFFFu;
    if (plSpecialMoveStep(person, runTo, dist) == 1) return;
    const int32_t top = plTopSpeed(p);
    const int32_t s = speed < top ? speed : top;
    const uint32_t turn = mtAngleDiffAbs(faceTo, runTo);
    if (runStepTakes(p, c->motionId, turn)) {
        plRunMotionStep(person, runTo, faceTo, s, dist);
        return;
    }
    // The look is held within 4096 of straight backwards: runTo 0 gives back 32768, and faceTo
    // 40000 then gives face 36864. Once motion 2 plays, the facing goes to back itself; face
    // serves the turn-around and the pre-turn.
    const uint32_t back = (runTo + 32768u) & 0xFFFFu;
    const uint32_t face = mtAngleApproach(faceTo, back, 4096);
    // Too fast to back-pedal with the body a quarter turn or more off: turn round if already
    // moving nearly along runTo, otherwise stop first.
    if (p->runSpeed > 2048 && mtAngleDiff(face, p->facing) >= 16384) {
        if (mtAngleDiffAbs(p->moveDir, runTo) <= 48)
            turnAround(person, p, c, runTo, face);
        else
            plStopStep(person, 0);
        return;
    }
    plTurnFacingForMotion(person);
    if (c->motionId != 2) {
        plPreTurnForMotion(person, 2, face);
        sysMotionStart(c, 2, 16);
        sysMotionBlendFromPose(c, 4);
        if (p->runSpeed < 1024) {
            c->frame = 0.0f;
            p->moveDir = uint16_t(runTo);
        }
    } else {
        sysMotionKeepInLoop(c);
    }
    p->facing = uint16_t(mtAngleApproachScaled(back, p->facing, 1024));
    if (p->runSpeed < 2048) p->moveDir = uint16_t(runTo);
    // Below 2048 the direction was just set to runTo, so the braking branch is reached by faster
    // runners, who lose speed while their direction swings in larger steps.
    if (mtAngleDiff(p->moveDir, runTo) <= 8192) {
        p->moveDir = uint16_t(mtAngleApproachScaled(runTo, p->moveDir, 1024));
        const int32_t want = s * 20 / 16;
        p->motionSpeed = want < top ? want : top;
        actApplyMotionMovement(person);
    } else {
        plDecelerate(person, 512);
        p->moveDir = uint16_t(mtAngleApproachScaled(runTo, p->moveDir, 8192));
    }
    p->runDir = p->moveDir;
}
