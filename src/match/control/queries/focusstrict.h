// The own-half test of the ball's focus point with the stricter bound.
#pragma once

int plFocusInOwnHalfStrict(int person);
