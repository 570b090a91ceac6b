// Least bodies until the system settings' unlock word is kept: every extra
// team stays locked and no unlock flag is set.
#include "matchui/unlocks.h"

int mmIsExtraTeamUnlocked(uint32_t) { return 0; }
int mmIsExtraUnlocked(uint32_t) { return 0; }
