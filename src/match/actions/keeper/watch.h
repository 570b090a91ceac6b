// The keeper standing set while a ball he dealt with goes on (150), the
// common end of the save states, and the walk to a set point (153).
#pragma once

void gkState150WatchBall(int keeper);
void gkState153MoveToSpot(int keeper);
// Lets a save's motion run out; for a motion it does not know it runs the
// ready state's logic for the frame.
void gkFinishMotionAsReady(int keeper);
