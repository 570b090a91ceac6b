#include "match/teamai/teamai.h"

#include "match/core/dressing.h"

// Dresses the players again (their looks and sizes follow the roster slots
// they now stand for); the files of their models, textures and looks are
// not rebound, so the kick-off never waits on the file queues.
uint8_t RedressStepPending;
void taiRequestRedressAll() {
    taiDressAllPlayers();
    RedressStepPending = 1;
}

// Restart and open-play calls of the situation handlers that no team-AI
// routine answers to: they do nothing.
void taiRestartReset() {}
void taiPlayDecisionStep() {}
void taiSetPieceAiReset() {}
void taiRestartAiStep() {}
