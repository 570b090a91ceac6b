// The keeper taking a ball that reaches him at ground level (131): in front
// of him, with his feet, under pressure; pushing it on or turning with it.
#pragma once

void gkState131GatherBall(int keeper);
