// Scene bytes the situation queries read, until the scene hooks keep them.
#pragma once
#include <cstdint>

extern uint8_t SceneRestartKind;  // a situation number after a replay of kind 11
extern uint8_t SceneRestartFlag;
extern uint8_t ScenePerson;       // person index, 0 none
extern uint16_t ScenePerson2;     // person index
extern int8_t SceneStateByte;
