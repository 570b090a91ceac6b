// Least bodies until the presentation loader's team class table is built and
// the match flow's step number is named: every away side keeps its own side
// walk-out (event 16), and the flow's step is the shell's level-1 state.
#include "matchui/matchflow.h"
#include "matchui/presentation/flow.h"
#include "runtime/modestack.h"

uint8_t mmPresTeamClass(uint32_t) { return 0x0C; }

int mfGetStep() {
    const uint32_t m = sysModeGet(0);
    return m == SYS_MODE_9_MATCH_SHELL || m == SYS_MODE_12_DEMO ? int(sysModeGet(1)) : 0;
}
