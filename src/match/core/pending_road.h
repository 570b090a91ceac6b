// Match-core per-person update of the person step, not on main yet.
#pragma once

// The per-person match update run last in the person's counter step: the
// person's attack and defence urges.
void mtPersonUpdateUrge(int person);
