// Per side: set while the side keeps a close person (none at the start).
#include "match/core/keepflag.h"

uint8_t SideKeepFlag[2];
