// The controller of the fouled side at a foul stoppage.
#pragma once

// When the foul record names a controller, makes it the active controller of
// the person's side.
void plRestoreFoulController(int person);
