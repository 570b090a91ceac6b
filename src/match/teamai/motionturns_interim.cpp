// Least body until the team AI's turn out of a dribble is built.
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

// No turn out of a dribble until the standing turns it hands over to are built.
int taiStartDribbleTurn(int, uint32_t, uint32_t, int32_t) { return 0; }
