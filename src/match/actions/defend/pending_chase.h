// The tackle starter the chase tackle and the block decision hand over to.
#pragma once

#include "match/actions/defend/challengestart.h"
