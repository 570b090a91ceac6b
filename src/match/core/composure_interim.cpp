// Least body until the core's composure test lands: every side keeps its
// composure, so its mentality targets stand as the tables give them.
#include "match/core/mentalitycalls.h"

uint8_t mtInterimComposure = 1;

int mtComposureTest(int) { return mtInterimComposure; }
