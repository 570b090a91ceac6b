// The sound kit's server step, first in every frame update.
#include "runtime/kit.h"
#include "sound/sound.h"

void adxServerStep() { sndKitServer(); }
