// Least bodies until the stoppage scene keeps its count word, variant, end
// tick and flag bits: the kind is the stoppage's cut-scene kind, one scene is
// played, variant 0, no flag bit, the scene's query never holds and it ends at
// tick 0, unless a test sets them.
#include "match/scenes/programs/foul/scenerecord.h"

#include "match/scenes/programs/foul/foulstop.h"

ScnSceneRecordExtra scnSceneRecordExtra = {0, 1, 0, 0, 0};

uint32_t scnSceneKindWord() { return (uint32_t(FoulSceneState.kind) << 24) | (scnSceneRecordExtra.kindFlags & 0x00ffffffu); }
uint16_t scnSceneCountWord() { return scnSceneRecordExtra.countWord; }
uint8_t scnSceneVariant() { return scnSceneRecordExtra.variant; }
uint32_t scnSceneEndTick() { return scnSceneRecordExtra.endTick; }
int scnSceneQuery() { return scnSceneRecordExtra.query; }
void scnSceneRecordReset() { scnSceneRecordExtra = {0, 1, 0, 0, 0}; }
