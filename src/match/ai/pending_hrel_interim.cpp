// Least storage of the side attack record.
#include "match/ai/pending_hrel.h"

uint8_t SideAttackRecord[2][3];
