// Player action states: the calls the match core makes.
#pragma once

void gkReturnToReady(int person);  // ends a keeper action: back to the ready state
// Posts the kick gauge of the person's kick kinds at the given power (0..128).
void actNotifyKickRequest(int person, int power);
