// Least body until the player AI keeps its excluded person.
#include "match/teamai/pending_tteam.h"

uint8_t AiExcludedPerson;
