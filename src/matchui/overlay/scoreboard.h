// Overlay element 24: the two sides' emblems and scores and the match clock,
// the sides in the order they play from left to right.
#pragma once
#include <cstdint>

struct HudLayoutBox;
struct HudDescriptor;

void hudScoreboardInstall();
// The element's descriptor for the current overlay style, and the one its
// box was built from (null before the install).
const HudDescriptor* hudScoreboardDescriptor();
const HudDescriptor* hudScoreboardBuiltDescriptor();
void hudScoreboardInvalidate();
void hudScoreboardSetScoreShown(int on);
void hudScoreboardSetClockShown(int on);
// The layout step of a row (clock state) and column (score state); 8 hides.
int hudScoreboardStep(int row, int column);
// What the element shows, for the tests: the layout step (8 hidden), each
// text's string and visibility (0 left score, 1 right score, 2 period,
// 3 minutes, 4 seconds, 5 before kick-off) and the emblems' visibility.
int hudScoreboardShownStep();
const char* hudScoreboardText(int n);
int hudScoreboardTextVisible(int n);
int hudScoreboardEmblemVisible(int n);
uint32_t hudScoreboardEmblemPart(int n);  // the layout part emblem n was last placed at
HudLayoutBox* hudScoreboardBox();
void hudScoreboardReset();  // tests: its boxes went with the heaps
