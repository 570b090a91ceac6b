// Where the players walk to while a restart is prepared: the clamped target
// setter, the general restart point of one player and of all, the marking
// places, the keep-away push out of the kicker's circle and the player
// nearest the ball.
#pragma once
#include <cstdint>

#include "match/setpiece/refereetarget.h"  // spSetTarget, mtLerp10

// The placement answer (x, z) is the marking point pair the placement
// callers read right after the call.
#include "match/ai/markpos.h"  // MarkPointX, MarkPointZ

extern uint8_t NearestToBallPerson;  // persons 1..22 nearest the ball's coming point, 255 none

void spPlaceForRestart(int person);  // the general restart point into MarkPointX/Z
void spPlaceAllForRestart();
void spPlaceMarkers();
void spSeparateFromKicker();
void spMarkNearestToBall();
