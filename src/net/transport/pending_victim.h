// The injured player's match events to the peer.
#pragma once

// Starts sending match event `event` in open play; 0 when started.
int netSendMatchEvent(int event);
