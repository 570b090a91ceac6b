// Player AI answers the receiving decision asks, until their owner lands them.
#pragma once

// True when a receiver that has just been stopped should still run its plan this frame.
int aiReceiverShouldPlay(int person);
