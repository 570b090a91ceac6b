// Least bodies until edit mode is built: it hands back to the main menu, and an edit picture has no texture.
#include "modes/edit/edit.h"
#include "runtime/modestack.h"

void edModeStep() { sysModeSet(0, SYS_MODE_4_MAIN_MENU); }

// No edit pictures are made yet: a picture record has no texture.
TexEntry* edPictureTexture(const void*) { return nullptr; }
