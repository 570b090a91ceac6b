// The action states' test whether a first-time strike of the arriving ball
// is on: open play, a loose ball coming at him below his hip, meeting him in
// shot range with the goal at most a quarter turn off his facing.
#pragma once

int actTryStrikeOnArrival(int person);
