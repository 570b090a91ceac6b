// What the host's situation messages leave on a client until the scenes
// take it: the clock value both peers share.
#pragma once
#include <cstdint>

// The match clock the host sent with its latest situation message.
extern int16_t NetSharedClock;
// Tests: the 23 x 28 bytes of a message's person snapshots copied into the
// snapshot table, and the clock value it carried, as a received message leaves them.
void netInterimReceiveSnapshots(const uint8_t* snapshots, int16_t clock);
void netReceivedReset();
