// Free directions for a ball carrier: a threat map of the eight octants
// around one person, the orders in which octants are tried, and the pickers.
#pragma once
#include <cstdint>

constexpr uint16_t ESCAPE_NONE = 65535;

extern uint8_t ThreatMap[8];          // 0 free .. 99 blocked, octant k at k x 8192
extern uint8_t EscapeLists[10][9];    // octants in the order to try, 255 ends
extern uint8_t EscapeListMode;        // the last choice for lists 0 and 1
// Whose map ThreatMap holds: the person, the frame and the holder level it
// was built for (person 0: nobody's, e.g. the celebration route's own use).
struct ThreatMapKeyRecord {
    uint32_t frame;
    uint8_t person;
    uint8_t level;  // 1 at holder level 4 and up
    uint8_t pad[2];
};
static_assert(sizeof(ThreatMapKeyRecord) == 8);
extern ThreatMapKeyRecord ThreatMapKey;

void plBuildThreatMap(int person);
// Builds the map for the person unless it already holds his for this frame.
void plThreatMapFor(int person);
void plThreatMapForget();  // the buffer now holds no person's map
void plSetEscapeLists(uint8_t mode);
uint16_t plFirstFreeDir(int list, int n, int maxThreat);
int plDirThreatOk(uint16_t angle, int maxThreat);
int plDirThreat(uint16_t angle);
uint16_t plLeastThreatDir();
uint16_t plFreeDirNear(uint16_t angle, int n, int maxThreat);
uint16_t plScreenDirAtLines(int person, uint16_t dir);
uint16_t plFreeDirAround(int person, uint16_t dir, uint8_t* blocked);
// The first free octant of the list that kind picks (1 by the close
// opponents, 2 backward, 3 and 4 the two wings), a freer next one preferred.
uint16_t plFreeDirFromList(int person, int kind, int n, int maxThreat);
uint16_t plAdjustDirAtLines(int person, uint16_t dir);
// Chooses the list set for the person (mode 0 on its period, 2 by the half).
void plPickEscapeLists(int person, uint8_t mode);
uint16_t plFreeDirForLimit(int person, int limit);
uint16_t plChooseEscapeDir(int person);  // ESCAPE_NONE when there is none
void plEscapeReset();  // tests and match start
