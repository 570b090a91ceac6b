// Least body until the pad library collects presses between frames: every
// frame's newly pressed buttons are read from the frame's own pad records,
// so switching the collection only keeps its state.
#include "platform/win32/pad.h"

uint8_t padPressCollecting;

void padPressCollect(int on) { padPressCollecting = on ? 1 : 0; }
