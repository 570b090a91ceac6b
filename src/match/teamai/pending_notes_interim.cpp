// Least bodies: no delay, the downed-players mask, even attack weights unset, and
// no absence class.
#include "match/teamai/pending_notes.h"

#include "match/core/person.h"

uint8_t DelayFlag;
uint8_t TeamAttackWeights[2][3];

// Bit i for person i + 1 lying in action state 70 at step 12.
int taiMaskPlayersInState70() {
    int mask = 0;
    for (int i = 1; i <= 22; i++)
        if (mtPersons[i].actionState == 70 && mtPersons[i].actionStep == 12) mask |= 1 << (i - 1);
    return mask;
}
int taiState70HeldLong() { return 0; }
int taiDelayLevelOk() { return 0; }
int taiBallOutOrShort() { return 0; }
int taiDelayTooLong() { return 0; }
int taiGetInjuryClassFull(const SquadParamRecord*) { return 0; }
