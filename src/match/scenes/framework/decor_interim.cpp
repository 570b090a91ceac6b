// Least bodies until the scene engine's decoration effects are built: no
// effect program plays, the animated decorations stand still, and the extra
// actors' visibility is left to their own objects.
#include "match/scenes/framework/decor.h"

void scnEffectProgramStart(int, int, int, int) {}
void scnDecorFrameStep() {}
void scnActorSetVisible(int, int) {}
