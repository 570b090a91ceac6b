// Least bodies of the person look-at pass until it is built.
#include "match/core/lookpass.h"

void mtLookCameraSetup() {}
void mtPersonLookPass() {}
