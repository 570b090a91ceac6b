// Least bodies until the competitions are built: no auto-played scene runs,
// so none of its cues fires and it has no team; no competition is under way,
// so the stage code is 0 and no table holds a team.
#include "modes/competition/competition.h"

uint32_t cmpSceneTestA() { return 0; }
uint32_t cmpSceneTestC() { return 0; }
uint32_t cmpSceneTestE() { return 0; }
uint32_t cmpSceneTestF() { return 0; }
uint32_t cmpSceneTestA2() { return 0; }
uint32_t cmpSceneTestF2() { return 0; }
uint32_t cmpSceneTeam() { return 0; }
int cmpGetStageCode() { return 0; }
int cmpTeamInTable(uint32_t) { return 0; }
