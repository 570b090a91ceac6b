// Least bodies until the one-touch play, the dummy's end and the quick
// touch's correction are built.
#include "match/actions/ballturn.h"
#include "match/actions/receive/receivecalls.h"

// The once-per-call guard of the one-touch play; no play is started yet.
int actTryOneTouchPlay(int) {
    if (PersonStepFlags & RCV_TRY_ONE_TOUCH) return 0;
    PersonStepFlags |= RCV_TRY_ONE_TOUCH;
    return 0;
}
int actDummyEnd(int) { return 0; }
uint32_t actQuickTouchDir(int, uint32_t dir) { return dir & 0xFFFFu; }
