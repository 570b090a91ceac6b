// The colour science of the match kits: the fixed kit palette, the
// difference of two colours and its 0..100 score, the colour classes and
// which classes clash. A colour value holds red in the low byte, then green,
// blue and alpha.
#pragma once
#include <cstdint>

constexpr int MM_KIT_PALETTE = 72;
constexpr int MM_KIT_CLASS_NONE = -1;

uint32_t mmKitPaletteColour(int n);  // 0 outside 0..71
float mmKitColourDistance(uint32_t a, uint32_t b, int raw);
int mmKitColourClass(uint32_t colour);
int mmKitClassesConflict(int own, int other);
int mmKitConflictReplace(int own, int other, int alt1, int alt2, int useAlts);
