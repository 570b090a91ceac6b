// Least bodies until the in-match settings and controller screens are built:
// no screen is shown, each closes on its first step.
#include "matchui/menus/pausescreens.h"

int mmSettingsScreenAStep() { return 1; }
int mmSettingsScreenBStep() { return 1; }
int mmControllerScreenStep() { return 1; }
