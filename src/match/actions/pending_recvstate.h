// Action-state calls of the receive state whose owners are not built yet.
#pragma once

int actKickFollowThroughContact(int person);  // the kicking body against the nearest opponent; 1 on a hit
