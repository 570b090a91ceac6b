// Least bodies until the competitions are built: no auto-played scene runs,
// so none of its cues fires and it has no team; no competition is under way,
// so the stage code is 0 and no table holds a team; a winner's scene goes
// by the competition type, which stays 0 until a competition runs.
#include "modes/competition/competition.h"

uint32_t cmpSceneTestA() { return 0; }
uint32_t cmpSceneTestC() { return 0; }
uint32_t cmpSceneTestE() { return 0; }
uint32_t cmpSceneTestF() { return 0; }
uint32_t cmpSceneTestA2() { return 0; }
uint32_t cmpSceneTestF2() { return 0; }
uint32_t cerFocusTeamId() { return 0; }
int cmpGetStageCode() { return 0; }
int cmpTeamInTable(uint32_t) { return 0; }
int cerIsListedCompType() {
    static const uint8_t kTypes[] = {2, 3, 4, 5, 8, 9, 10, 12, 14, 17, 19, 21, 23, 25, 27, 28, 29, 32, 33, 38, 39, 45};
    const int t = cmpGetCompType();
    for (uint8_t k : kTypes)
        if (t == k) return 1;
    return 0;
}
