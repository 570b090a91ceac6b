// Least bodies of the competition's result hooks: no ceremony is installed,
// so the scene finds it finished at once.
#include "modes/competition/ceremony.h"

void cerHookSetup(int, int, int) {}
int cerHookRun() { return 1; }
