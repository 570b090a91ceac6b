// The line position the team AI keeps for each side.
#pragma once

extern float SideLineX[2];
