// The injured player's match events to the peer.
#pragma once

// In open play raises event `event` (6 to 9, 11) for the peer with the
// side's network byte 100; 0 when started, non-zero when not in open play or
// the event is still up from before.
int netSendMatchEvent(int event);
