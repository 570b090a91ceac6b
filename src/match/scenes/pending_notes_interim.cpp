// Storage until the scene hooks own these bytes; no scene stages a restart.
#include "match/scenes/pending_notes.h"

uint8_t SceneRestartKind;
uint8_t SceneRestartFlag;
uint8_t ScenePerson;
uint16_t ScenePerson2;
int8_t SceneStateByte;
