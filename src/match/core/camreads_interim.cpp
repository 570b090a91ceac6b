// Least bodies until the match core keeps these bytes and loads the stadium
// clip sets: nothing in the match writes the bytes, so they read 0 unless a
// test sets them, and a load only remembers the set asked for.
#include "match/core/camreads.h"

MtCamReadsRecord mtCamReads;

namespace {
int gClipSet = -1;
}

void mtCamReadsReset() {
    mtCamReads = MtCamReadsRecord{};
    gClipSet = -1;
}
void mtStadiumClipLoad(int set) { gClipSet = set; }
int mtStadiumClipLoaded() { return gClipSet; }
