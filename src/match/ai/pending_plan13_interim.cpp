// Until the pickers, the pass-plan routines and the carry plans land: no
// receiver, nothing to hold, no octant and no starter takes over.
#include "match/ai/pending_plan13.h"

uint8_t PassLockWord[2];

int aiPickPassReceiver(int, uint16_t, int, uint32_t) { return -1; }
int aiPickPassReceiverWith(int, uint16_t, int, uint32_t, int, int) { return -1; }
int aiHoldPassCheck(int, uint16_t, uint32_t) { return 0; }
int aiFindSwitchReceiver(int) { return 0; }
int aiChaseRunAngle(int, int) { return 0; }
int aiTryShotChain(int) { return 0; }
int aiTryForwardPass(int) { return 0; }
int aiTryPassByKind(int, int) { return 0; }
int aiWingChooser(int) { return 0; }
