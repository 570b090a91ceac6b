// Storage until the replay recorder and the play capture own these bytes.
#include "match/camera/replay/playcapture.h"

uint8_t CaptureCounter;
uint8_t PlayCaptureFlag;
