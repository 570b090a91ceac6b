// The markers the player AI sets on a person.
#pragma once

void aiReleaseMarkersOf(int person);
