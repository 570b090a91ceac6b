// The goalkeeper's step after his decision, before his state handler: the
// family he acts in this frame, his guard direction and flags, his thinking,
// and the hand-overs of the ball between him and the men near him.
#pragma once

void gkPostDecisionStep(int keeper);
// Sends the helping team-mate and the nearest opponent out of the keeper's
// way (state 24 step 7) while he goes for the ball.
void gkMakeWayForKeeper(int keeper, int teamMate, int force);
// The keeper's part while a team-mate has the ball.
void gkWithTeamBall(int keeper);
