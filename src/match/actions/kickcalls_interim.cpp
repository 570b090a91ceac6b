// Least bodies of the other action-state families' kick routines until they
// are built.
#include "match/actions/kickcalls.h"

#include "match/actions/actions.h"
#include "match/actions/pass.h"
#include "match/actions/shotcommon.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

uint32_t KickLiftScratch;
uint8_t crossFoot;
uint16_t crossTurnDir;

int actTryCutInside(int, uint32_t, uint32_t, int32_t) { return 0; }

KickSpeedCall actInterimLastSpeedSearch;
int32_t actInterimSpeedAnswer = -1;

void actKickCallsReset() {
    actInterimLastSpeedSearch = {};
    actInterimSpeedAnswer = -1;
    KickLiftScratch = 0;
    crossFoot = 0;
    crossTurnDir = 0;
    actInterimTurnKick = 14;
}

// A launch speed that grows with the length; the lift is kept.
int32_t actCrossSpeedSearch(int, uint32_t dir, int32_t dist, int32_t lift, int32_t minHeight, int model) {
    actInterimLastSpeedSearch = {dir, dist, lift, minHeight, model, actInterimLastSpeedSearch.calls + 1};
    KickLiftScratch = uint32_t(lift);
    return actInterimSpeedAnswer >= 0 ? actInterimSpeedAnswer : 2048 + 2 * dist;
}
int actInterimTurnKick = 14;
int actPickCrossMotionTurn(int, uint32_t, uint32_t, int foot, int32_t) {
    crossFoot = uint8_t(foot & 1);
    return actInterimTurnKick;
}
int actPickCrossMotionNear(int, uint32_t, uint32_t bodyDir, int foot) {
    crossFoot = uint8_t(foot & 1);
    crossTurnDir = uint16_t(bodyDir);
    return 15;
}

void actCrossHandOver(int, float, float) {}


// The specialised kicks (headers, clearances, keeper actions) start nothing yet.

void actStartLongKick(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->actionState = 9;
    p->actionStep = 0;
}

