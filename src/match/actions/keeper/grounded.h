// The keeper's small states that bring him back on his feet: down on the
// ground (156), getting up after a fall or waiting by a loose ball (158),
// getting up with the ball (133) and without it (134). The handlers are
// declared with the family's other save handlers.
#pragma once
#include "match/actions/keeper/family_saves.h"
