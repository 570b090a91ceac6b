// Least body until the system settings' unlock word is kept: every extra
// team stays locked.
#include "matchui/unlocks.h"

int mmIsExtraTeamUnlocked(uint32_t) { return 0; }
