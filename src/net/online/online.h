// Online-service calls made by the runtime.
#pragma once

void onlNetBoot();      // last step of the boot
void onlModeFrame();    // top-level mode 15
int onlIsOnlineMode();
