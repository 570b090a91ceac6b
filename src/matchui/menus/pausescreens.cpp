// The pause menu's three whole-screen items run the sub-screen loaders: the
// first settings item the save data file list (with the button
// configuration), the second the sound options, the controller item the side
// selection.
#include "matchui/menus/pausescreens.h"

#include "matchui/menus/subloaders.h"

int mmSettingsScreenAStep() { return mmSubFileList(); }
int mmSettingsScreenBStep() { return mmSubSoundOptions(); }
int mmControllerScreenStep() { return mmSubSideSelect(); }
