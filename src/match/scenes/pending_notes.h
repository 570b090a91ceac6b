// Scene bytes the situation queries read, until the scene hooks keep them.
#pragma once
#include <cstdint>

extern uint8_t SceneRestartKind;  // a situation number after a replay of kind 11
extern uint8_t SceneRestartFlag;
extern uint8_t ScenePerson;       // person index, 0 none
extern uint16_t ScenePerson2;     // person index
extern uint8_t SceneFlags;        // bit 0: the stoppage scene's end armed
extern uint8_t SceneStepByte;
extern int8_t SceneStateByte;

// 1 with no held restart when the restart spot's penalty-area side is against the kicker's side.
int scrRestartAgainstKicker();
