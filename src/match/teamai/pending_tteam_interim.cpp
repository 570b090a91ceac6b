// Least bodies until the controller records land.
#include "match/teamai/pending_tteam.h"

#include "match/control/padcontrol.h"

int taiControllerKind(int person) { return taiActiveControllerOf(person) == 255 ? 0 : 2; }
uint8_t AiExcludedPerson;
