// Least bodies until the replay recorder and the play capture own these
// bytes: plain storage, the capture counter and flag 0 until set.
#include "match/camera/replay/playcapture.h"

uint8_t CaptureCounter;
uint8_t PlayCaptureFlag;
