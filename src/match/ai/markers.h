// The release of the markers of a player who has played the ball (a player-AI
// service, kept here for the action states that include this header).
#pragma once

void aiReleaseMarkersOf(int person);
