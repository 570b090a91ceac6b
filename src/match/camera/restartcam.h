// The kick-off and restart cameras: camera routines of the director's modes
// 1, 5 to 10 and 23.
#pragma once
#include <cstdint>

void camKickoffCamera();       // mode 1: the picture zoomed in to 8800, then out to the play distance
void camKickerCamera();        // mode 5: behind the set-piece kicker
void camReturnCamera();        // mode 6: glides back to the play camera
void camCloseRestartCamera();  // mode 7: low behind the ball along the kicker's aim
void camFreeKickCamera(int kind);  // modes 8 (kind 1) and 9 (kind 2)
void camSavedPairCamera();     // mode 10: the play camera from the saved pair
void camWideBallCamera();      // mode 23: the ball from 10240 away
