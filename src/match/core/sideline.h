// Per side, the x of the line the match keeps for that side.
#pragma once

extern float SideLineX[2];
