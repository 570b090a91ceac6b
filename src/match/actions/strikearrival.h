// The action states' test whether a first-time strike of the arriving ball
// is on; its least body stands until the strike states give it.
#pragma once

int actTryStrikeOnArrival(int person);
