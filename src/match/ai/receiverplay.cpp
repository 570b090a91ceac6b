// A receiver the decision has just stopped still plans in the same frame
// when the ball is at his feet and he is not still reacting to the last plan.
#include "match/ai/receiverplay.h"

#include "match/core/ballowner.h"
#include "match/core/person.h"

int aiReceiverShouldPlay(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return BallHolder == person && p->aiReactTimer == 0 ? 1 : 0;
}
