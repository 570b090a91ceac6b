// Least body until the one-touch play is built.
#include "match/actions/ballturn.h"
#include "match/actions/receive/receivecalls.h"

// The once-per-call guard of the one-touch play; no play is started yet.
int actTryOneTouchPlay(int) {
    if (PersonStepFlags & RCV_TRY_ONE_TOUCH) return 0;
    PersonStepFlags |= RCV_TRY_ONE_TOUCH;
    return 0;
}
