// Least body until the play-case queries are built: the code alone.
#include "match/control/queries/playcase.h"

#include "match/core/ballowner.h"

void plCaseSet6() { mtPlayCase->caseCode = 6; }
