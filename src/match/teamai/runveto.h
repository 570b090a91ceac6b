// The chase after a failed strike gives up its own run choice (a plain run,
// mode 1) while the side's first active person is free and nearer the ball:
// he goes for it, the chaser only follows.
#pragma once

int taiRunVeto(int person);
