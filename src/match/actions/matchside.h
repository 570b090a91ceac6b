// The match sides' action state, reset before the persons are prepared for a match.
#pragma once

void actResetMatchSide();
