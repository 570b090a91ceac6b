// The network match's scene wait byte: raised when a scene on one peer
// stops the play, so that the peers meet again at its end.
#pragma once
#include <cstdint>

extern uint8_t netSceneWaitFlag;
