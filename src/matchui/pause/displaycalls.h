// What the display options ask of mode five and the online layer above them:
// mode five's sub-mode, its display record and its sub-mode 4 check, and the
// online network's busy flag.
#pragma once
#include <cstdint>

uint32_t m5GetSubMode();  // 6 outside game mode 5
// Mode five's display record (null outside game mode 5): the two values the
// display options read; storing value 0 shows the extra display again.
struct M5DisplayRecord {
    uint32_t values[2];
};
M5DisplayRecord* m5Values();
void m5SetValue(int n, uint32_t value);
int m5Sub4Check();  // 1 when sub-mode 4 offers the long list
int onlNetBusy();   // 1 while the online network busy flag is set
