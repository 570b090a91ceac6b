// The ball-winning gate's vetoes of the action states.
#include "match/actions/common/balltakeveto.h"

#include "match/control/padcontrol.h"

int actBallTakeVeto(int person, int) { return taiIsReadyToAct(person) ? 0 : 1; }

int actPadHoldVeto(int person) { return taiHasActiveController(person) ? 1 : 0; }
