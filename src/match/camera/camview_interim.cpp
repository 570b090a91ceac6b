// Least body until the stadium's corner places are known to the camera: a plain word.
#include "match/camera/camview.h"

CamViewAnswers camViewAnswers;

uint32_t camCornerMask() { return camViewAnswers.cornerMask; }
