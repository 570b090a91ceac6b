// Least bodies until the threat rating and the plan choice keep these.
#include "match/ai/pending_pace.h"

uint8_t AiWarmupCount = 255;
uint8_t aiTurnedFlag[2];
uint8_t aiOpenSpace;
