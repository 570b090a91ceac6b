// Least bodies until the turn, buffered-kick and pass modules
// land: no turn and no kick start, and the pass aim straight ahead.
#include "match/actions/pending_command.h"

#include "match/control/padcommand.h"
#include "match/core/person.h"

int actInterimBallTurnAnswer = 0;
int actInterimBufferedKickAnswer = 0;
int actInterimBallTurnCalls = 0, actInterimBufferedKickCalls = 0;

int actTryBallTurn(int) {
    actInterimBallTurnCalls++;
    return actInterimBallTurnAnswer;
}

int actPrepareBufferedKick(int) {
    actInterimBufferedKickCalls++;
    return actInterimBufferedKickAnswer;
}

void actPassAimInit(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->aimDir = p->kickDir = p->facing;
    p->kickMode = 0;
    AimStickPeak = 0;
}

void actInterimPendingCommandReset() {
    actInterimBallTurnAnswer = actInterimBufferedKickAnswer = 0;
    actInterimBallTurnCalls = actInterimBufferedKickCalls = 0;
}
