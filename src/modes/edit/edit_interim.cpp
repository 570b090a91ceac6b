// Least bodies until edit mode is built: it hands back to the main menu, an edit picture has no texture,
// and the career league's team creation has nothing to create, so it is done at once.
#include "modes/edit/edit.h"
#include "runtime/modestack.h"

void edModeStep() { sysModeSet(0, SYS_MODE_4_MAIN_MENU); }

// No edit pictures are made yet: a picture record has no texture.
TexEntry* edPictureTexture(const void*) { return nullptr; }

// No teams are created for the career league yet: the step is done at once.
int edCareerTeamStep() { return 1; }
