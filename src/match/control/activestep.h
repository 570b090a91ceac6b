// The per-frame step the team AI gives a side's active persons before their
// behaviours run.
#pragma once

// The movement step of a side's active person: a person steered by a pad
// (his own pad slot 0..7) takes this frame's buttons and sticks from it; a
// computer-run person (slot 8) is moved by his action state and behaviour
// alone, so nothing happens for him. The callers ask only for mode 0.
void plActivePersonStep(int person, int mode);
