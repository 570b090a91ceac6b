// What the match menus call of the online menus.
#pragma once

// One frame of the fade-in of the lobby's current layout; non-zero when done.
int onlMenuFadeInStep();
