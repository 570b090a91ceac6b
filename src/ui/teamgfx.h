// The reset of the team graphics descriptor the kit builder fills.
#pragma once

// Empties the descriptor: all bytes 0, flag word 0, team id 0xFFFF (no team).
void mtResetTeamGfxDesc();
