// Overlay element 3, the message window: one of three fixed messages in a
// framed window for 180 frames; and the penalty shoot-out tally, two rows of
// five result marks beside the sides' emblems.
#pragma once
#include <cstdint>

constexpr int HUD_MESSAGE_NONE = 3;
constexpr uint32_t HUD_MESSAGE_HOLD = 180;

void hudMessageInstall();
void hudMessageShow(int index);
int hudMessageIndexOf(uint32_t value);
int hudMessageApplied();   // the message on screen, 3 none
int hudMessageAlpha();
int hudMessageShown();

void hudTallyBuild();
void hudTallyDestroy();
void hudTallySetAlpha(int alpha);
void hudTallyFrame();
int hudTallyCount();
int hudTallyMarkVisible(int row, int column);
int hudTallyShown();
void hudMessageReset();  // tests: the window and the tally went with the heaps
