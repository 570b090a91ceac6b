// Person bytes of the match state that the scenes and stoppages keep for the
// commentary: three person bytes, the scene's two persons (person indexes,
// 255 none, read modulo 23) and the scene's flag byte.
#pragma once
#include <cstdint>

extern uint8_t mtPersonByteA, mtPersonByteB, mtPersonByteC;
extern uint8_t mtScenePersonA, mtScenePersonB;
extern uint8_t mtSceneFlag;
