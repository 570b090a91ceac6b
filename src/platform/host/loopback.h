// A socket pair between two processes on one machine: the loopback two
// game instances use in place of the network link when they are played
// side by side on one machine (tests fork the second instance). Each end
// carries whole messages; reads never wait. Back end: POSIX AF_UNIX
// sequenced-packet sockets; there is no window or device behind it, so it is the
// same headless and windowed.
#pragma once
#include <cstdint>

enum : int {
    HOST_LOOPBACK_MESSAGE_MAX = 256,  ///< the longest message one send carries
};

// Opens the pair: ends[0] and ends[1] each talk to the other. False when the
// system refuses (both ends are then -1).
bool hostLoopbackOpen(int ends[2]);
// Sends one whole message; false when it did not go (closed end, too long,
// the peer's queue full).
bool hostLoopbackSend(int end, const void* bytes, int length);
// Takes the next message into out: its length, 0 when none waits, -1 when
// the end is closed or broken. A message longer than cap is cut to cap.
int hostLoopbackReceive(int end, void* out, int cap);
// Waits at most ms milliseconds for a message (tests keep two instances in
// step): true when one waits.
bool hostLoopbackWait(int end, int ms);
void hostLoopbackClose(int end);
