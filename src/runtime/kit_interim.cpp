// Least bodies until the audio kit wrappers are built.
#include "runtime/kit.h"

void sndKitStart() {}
void sndKitStop() {}
