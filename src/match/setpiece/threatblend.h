// The set-piece blend the threat map uses, until the set-piece code builds it.
#pragma once
#include <cstdint>

#include "match/setpiece/behavioursetters.h"  // mtLerp100
