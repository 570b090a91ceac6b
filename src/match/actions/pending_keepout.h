// Kick flight routines the keeper's states call.
#pragma once
#include "match/actions/basic/kickflight.h"
