// Least body until the match core sets it: no side keeps a close person.
#include "match/core/keepflag.h"

uint8_t SideKeepFlag[2];
