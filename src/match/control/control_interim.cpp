// Least bodies until player control is built: no pads, no play cases.
#include "match/control/control.h"
#include "match/core/ballowner.h"

void mtReadPads() {}
void taiUpdateStickStates() {}
void plCaseMarkSameFrame() {}
uint8_t plGetFieldZone(int) { return 0; }

// No frame-point tables until the player motions are built: every contact is
// at the person's feet, at the height of a resting ball's centre.
const int16_t* motFramePoint(int, int, uint8_t* bodyNode) {
    static const int16_t kFeet[3] = {0, -28, 0};
    if (bodyNode) *bodyNode = 0;
    return kFeet;
}
int plRefCaseCommit() { return 0; }
// The play-case history is not kept yet: the case code and held flag only.
void plRefCaseNoteCode11(uint8_t) {
    mtPlayCase->caseCode = ReceptionGuard ? 16 : 11;
    mtPlayCase->heldFlag = 0;
}
