// Least bodies: nobody holds a corner role.
#include "match/setpiece/pending_behav1.h"

uint8_t CornerSpecialPerson, CornerAssistant, CornerNearPost;
uint8_t ShootoutPlaceStep = 4;  // a step that places nobody
