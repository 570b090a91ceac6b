// The point a computer player heads for while he runs after a loose ball,
// and whether he should commit to it yet.
#pragma once

// 1 when the person goes on chasing (a chase point is stored in targetX/Z,
// or the choice made earlier stands while chaseWait runs), 0 when he should
// not chase now.
int taiChooseChasePoint(int person);
