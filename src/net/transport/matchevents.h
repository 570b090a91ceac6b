// The match's own events to the peer: the advantage signal, the injured
// player's treatment events and the scene wait byte. An event goes out as
// the own player's raised event bit, up until the peer has taken it.
#pragma once

int netSendMatchEvent(int event);
