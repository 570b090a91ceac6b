// The match presentation a restart puts back.
#include "matchui/presentation.h"

#include "matchui/menupages.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/pause/pause.h"
#include "runtime/modestack.h"

// A restarted match starts from the presentation it had at its start: the
// overlay shown whole with its display and radar options, and the pause menu
// of the mode the restart hands over to (mode five's sub-kind may have
// changed it). The demonstration keeps its own overlay.
void mtRestartPresentation(int) {
    if (sysModeGet(0) == SYS_MODE_12_DEMO) return;
    hudRestore();
    if (PauseSetup.kind != PAUSE_KIND_NONE) PauseSetup.kind = PauseSetup.kindCopy = uint8_t(pauseGetKind());
}
