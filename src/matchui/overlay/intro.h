// Overlay element 18, the emblem intro trigger: the first show of the overlay
// plays the emblem effect of element 21 for a second; and element 19, the
// two-number panel, built hidden with the overlay and destroyed with it.
#pragma once
#include <cstdint>

constexpr uint32_t HUD_INTRO_FRAMES = 60;

void hudIntroTriggerInstall();
int hudIntroTriggerOnShow(int visible);
void hudIntroTriggerStop();  // ends the effect at the next update
int hudIntroTriggerState();  // 0 waiting, 1 running, -1 not installed

void hudPairPanelInstall();
int hudPairPanelBuilt();
int hudPairPanelVisible();

void hudIntroReset();  // tests: their boxes went with the heaps
