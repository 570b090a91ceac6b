// Least bodies until the sound driver's voice channel is built: the title
// call plays nothing and the voice channel is never busy.
#include "sound/titlecall.h"

void sndTitleCallStart() {}
void sndTitleCallStop() {}
int sndVoiceBusy() { return 0; }
