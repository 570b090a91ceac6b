// The sides' composure: every side keeps its composure, so its mentality
// targets stand as the tables give them.
#include "match/core/mentalitycalls.h"

uint8_t mtSideComposure = 1;

int mtComposureTest(int) { return mtSideComposure; }
