// Routines of the other celebration steps (formation places, shared step
// routines, the group routines, the scorer's run, the routine end) that the
// pair, duo, line-up and scene-motion steps call.
#pragma once
#include "match/scenes/programs/celebration/celeb_finish.h"
#include "match/scenes/programs/celebration/celeb_group.h"
#include "match/scenes/programs/celebration/celeb_places.h"
#include "match/scenes/programs/celebration/celeb_route.h"
#include "match/scenes/programs/celebration/celeb_run.h"
#include "match/scenes/programs/celebration/celeb_shared.h"
