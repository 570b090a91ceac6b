// Least bodies of the other action-state families' kick routines until they
// are built.
#include "match/actions/kickcalls.h"

#include "match/actions/actions.h"
#include "match/actions/pass.h"
#include "match/actions/shotcommon.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

int actTryCutInside(int, uint32_t, uint32_t, int32_t) { return 0; }
