// The receive starters of the running and chasing states: the choice
// between the quick, on-the-run and turning receives and the general
// chooser, and the starters it uses. Each answers 1 when it set the receive
// state (the caller then ends its frame) and 0 when nothing changed.
#pragma once
#include <cstdint>

uint32_t actChooseBallReceive(int person, uint32_t w, int tryRunning);
uint32_t actTryRunningReceive(int person, int m);
uint32_t st14TryQuickReceive(int person);
uint32_t actTryTurnReceive(int person, uint32_t dir, uint32_t w2);
uint32_t st14TryTurnOnRun(int person, int m, uint32_t dir, uint32_t ref, int mirror, int f);

// The quick-receive kind of the distance and height indexes (255 none).
uint8_t rcvQuickKind(int row, int column);
