/*
 * Holds the one gesture record of the match and its two resets: one made for a person, which may
 * arm the side follow-up again, and a full one that also clears RotateSide.
 */
#include "match/actions/dribble/moverequest.h"

#include <cstring>

#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"

MoveGestureRecord MoveGestureState;
uint8_t RotateSide;

int actClearMoveRequest(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MoveGestureRecord& g = MoveGestureState;
    p->stateWordA = 0;
    g.idleCounter = 0;
    for (MoveGestureStage& s : g.stick) s = MoveGestureStage{};
    std::memset(g.latch, 0, sizeof g.latch);
    std::memset(g.latchCountdown, 0, sizeof g.latchCountdown);
    p->stickHoldTimer = 0;
    const uint32_t m = p->motion ? p->motion->motionId : MOTION_NONE;
    // This must come after the wipe above, which would erase the armed stage. recordedAngle is
    // what sidePush compares the direction command with.
    if ((m == 744 || m == 745) && BallHolder == p->index) {
        MoveGestureStage& side = g.stick[MG_SIDE];
        side.stage = MG_SIDE_FOLLOW_UP_STAGE;
        side.countdown = FrameStepTable[8];
        g.recordedAngle = p->wantDir;
    }
    return 0;
}

void actMoveGesturesReset() {
    MoveGestureState = MoveGestureRecord{};
    RotateSide = 0;
}
