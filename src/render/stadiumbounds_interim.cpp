// Least body of the scene set-up: of the scene data it installs only the
// collision set of slot 0, the stock stadium's below, as the generated scene
// files carry no collision sets yet: four empty quad lists and the bounds of
// the generated stadium, whose boards stand 1535 behind the goal lines and
// along the stand's front, 1767 beyond the touch lines (the bench at z 9600,
// or 10176, stays inside; the stand from z 10500 lies outside).
#include "render/stadiumbounds.h"

#include <cstddef>
#include <cstring>

namespace {

struct StockSet {
    uint32_t words[5];      // four list records, then the bounds record
    uint32_t listRecord;    // the one record all four words name
    int16_t count;          // its list: no quads
    int16_t pad;
    FxBoundsRecord bounds;
};

constexpr StockSet kStock = {
    {20, 20, 20, 20, 28}, 24, 0, 0,
    {1, -15000, -10496, 15000, 10496, 0, 0, 0, 0},
};

// Installing grows the quads in place, so each set-up installs a fresh copy.
StockSet gStockInstalled;

}  // namespace

void fxSceneSetup() {
    static_assert(offsetof(StockSet, listRecord) == 20 && offsetof(StockSet, count) == 24 &&
                  offsetof(StockSet, bounds) == 28);
    std::memcpy(&gStockInstalled, &kStock, sizeof kStock);
    fxSetCollisionSet(0, &gStockInstalled, sizeof gStockInstalled);
}
