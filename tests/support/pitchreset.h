// A fresh pitch for tests of the play-case and situation queries: everything
// reset, persons on their sides, the ball and its owner cleared and the
// frames-to-steps table filled.
#pragma once
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "support/reset.h"

inline void c9PitchReset() {
    c9FreshPitch();
}
