// Least bodies until the overlay's resource loads are split as they are
// specified: its language pack comes in with the resource load's own steps
// (the poll answers at once), and that load starts on its first step.
#include "matchui/overlay/hudres.h"

void hudLangPackLoadStart() {}
int hudLangPackLoadPoll() { return 1; }
void hudResLoadStart() {}
