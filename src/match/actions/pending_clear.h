// Kick-family and loose-ball routines the clearance calls.
#pragma once
#include <cstdint>

#include "match/actions/basic/shotcalls.h"  // actKickFollowThroughContact

#include "match/actions/common/reactions.h"  // actTryLooseBallAction
