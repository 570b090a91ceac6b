// Scripted-scene calls made by the boot.
#pragma once
#include <cstdint>

#include "match/scenes/framework/resources.h"

#include "match/scenes/framework/alias.h"
#include "match/scenes/framework/registry.h"
#include "match/scenes/programs/shootoutscene.h"

#include "match/scenes/framework/winner.h"
