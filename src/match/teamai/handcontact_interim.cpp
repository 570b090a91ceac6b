// Least body until the team AI's hand test is built: the hands meet nothing,
// the body contact of the save's end takes the ball.
#include "match/teamai/personstate.h"

int taiHandContactCheck(int) { return 0; }
