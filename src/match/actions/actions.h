// Player action states: the calls the match core makes.
#pragma once

void gkReturnToReady(int person);  // ends a keeper action: back to the ready state
