// Where a computer player stands while a restart is prepared: the set
// pieces' placement points moved by the team's attacking level, its lines and
// a small wander, and the throw-in's longer step machine on top of it.
#pragma once

// One placement step of restart behaviours 1 to 4.
void taiRestartPlace(int person);
// One step of behaviour 3: the throw-in's runs, spot search and waits.
void taiThrowInStep(int person);
