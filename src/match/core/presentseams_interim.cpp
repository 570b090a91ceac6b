// Least bodies until the match core keeps the stadium's extra pieces and the
// presentation's option byte: there are no extra pieces to load, install or
// release, the extras are never switched off, and option 16 is only kept.
#include "match/core/presentseams.h"

uint8_t mtFastIntroByte;
uint32_t mtPresentationWord;
namespace {
uint8_t gOption16;
}  // namespace

int mtStadiumExtrasOff() { return 0; }
void mtStadiumExtraLoad(int) {}
void mtStadiumExtraInstall() {}
void mtStadiumExtraRelease() {}
void mtSetMatchOption16(uint8_t value) { gOption16 = value; }
