// Least body until the request lock's owners are built: requests are never
// locked.
#include "commentary/phrasegroup.h"

int cmtRequestsLocked() { return 0; }
