// Least bodies until the shared action routines are built.
#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/common/motionmove.h"
#include "match/actions/shared.h"
#include "match/control/motion/meet.h"
#include "match/control/motion/support.h"
#include "match/core/ballowner.h"
#include "match/teamai/teamai.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/pitch.h"
#include "runtime/motion.h"

// Counts the calls of actSupportSetup, whose body does nothing else, so the number of requests can
// be read; it starts at zero and nothing here sets it back.
uint32_t actInterimSupportSetups;
void actSupportSetup(int, int) { actInterimSupportSetups++; }
