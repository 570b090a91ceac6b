// Least bodies until the caption panels are built: the captions' pack is in
// as soon as it is asked for, and there is nothing to release.
#include "matchui/overlay/captionpack.h"

void capLoaderStart() {}
int capLoaderStep() { return 1; }
void capLoaderRelease() {}
