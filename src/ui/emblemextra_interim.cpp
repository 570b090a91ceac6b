// Least body until the team data marks which clubs have their extra emblem
// picture: none has it, unless a test names one.
#include "ui/emblem.h"

uint32_t sprEmblemInterimTeamWithPicture = 65535;

int sprEmblemListTeamHasPicture(uint32_t team) { return team != 65535 && team == sprEmblemInterimTeamWithPicture ? 1 : 0; }
