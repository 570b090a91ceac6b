// Least bodies until the match camera lands: the answers are plain words.
#include "match/camera/camview.h"

CamViewAnswers camViewAnswers;

uint32_t camGetFlags() { return camViewAnswers.flags; }
uint32_t camGetGroupNumber() { return camViewAnswers.group; }
uint32_t camCornerMask() { return camViewAnswers.cornerMask; }
uint8_t camStandState() { return camViewAnswers.standState; }
