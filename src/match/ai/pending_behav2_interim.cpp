// Least chase: the person runs straight at the ball's position.
#include "match/ai/pending_behav2.h"

#include "match/core/ball.h"
#include "match/teamai/movetargets.h"

void aiChaseStep(int person) { aiMoveToPoint(person, mtBall->pos[0], mtBall->pos[2]); }
