// Which half of the pitch a person stands in, seen from his side.
#pragma once

// 1 when the person stands in the half his side attacks, else 0.
int taiInAttackingHalf(int person);
