// A team's table sprite: the picture file the team selection shows a team
// with a simple kit by, loaded on request and released by the screen that
// asked. Only teams below 202 whose first kit is marked simple have one.
#pragma once
#include <cstdint>

// 1 when the team has a table sprite and its load was asked, else 0.
int mtLoadTeamTableSprite(uint32_t team, uint32_t parameters);
// 1 while the team's asked table sprite is still on its way.
int mtTeamTableSpriteLoading(uint32_t team);
void mtReleaseTeamTableSprite(uint32_t team);
// How many loads of the team's table sprite are held (tests).
int mtTeamTableSpriteHeld(uint32_t team);
void mtTeamTableSpriteReset();  // tests
