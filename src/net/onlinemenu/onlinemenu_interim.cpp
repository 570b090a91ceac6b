// Least body until the online menus are built: there is no lobby layout to
// fade in, so the fade is done at once.
#include "net/onlinemenu/onlinemenu.h"

int onlMenuFadeInStep() { return 1; }
