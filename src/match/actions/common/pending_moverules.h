// Routines of the shared action code that the facing rules call before they land.
#pragma once

// Per frame: the body rises toward the ball's height up to the event frame
// and settles back to the ground after it (sets velY and posY).
void actJumpToBallHeight(int person);
