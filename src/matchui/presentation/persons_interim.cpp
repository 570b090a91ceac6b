// Least bodies until the presentation's persons, loader, set-ups and
// officials are built: nobody moves, every resource is ready at once and the
// loader never has work left, the set-ups and steps place nobody, and every
// team keeps its own side walk-out with line-up style 0.
#include "matchui/presentation/persons_calls.h"

uint32_t mmPresPersonWords[23];

void mmPresMotionAdvanceAll() {}
void mmPresPersonStepAll() {}
void mmPresMoveAll() {}

void mmPresLoaderReset() {}
int mmPresLoaderStep() { return 1; }
int mmPresLoaderPrefetchNext() { return 1; }
void mmPresLoaderRequest(uint32_t) {}
void mmPresLoaderCancel() {}
int mmPresLoaderNextReady() { return 1; }
int mmPresLoaderCurrentReady() { return 1; }
int mmPresLoaderBusy() { return 0; }
int mmPresLoaderPending() { return 0; }
int mmPresLoaderCommitCurrent() { return 1; }
void mmPresLoaderRelease(uint32_t) {}
uint32_t mmPresSceneMotionFileForPhase(int) { return 0; }
uint32_t mmPresDecorKindForPhase(int) { return 0; }
uint16_t mmPresTeamClass(uint32_t) { return 0x000C; }

void mmPresSetupPhase(int, uint8_t, uint8_t) {}
void mmPresStepPhase(int, uint8_t, uint8_t) {}

void mmPresPersonsReset() {}
void mmPresResetMotions(int) {}
void mmPresEndBlendsAll() {}
void mmPresReshow(int, uint8_t, uint8_t) {}
void mmPresStartOfficials(int, uint8_t) {}
void mmPresEndOfficials(int) {}
void mmPresBallStep(int) {}
