// Least bodies until the restart logic, the team step, the formation places
// and the sound hooks land: no hook holds a restart, no re-dressing waits, no
// notice shows, the active pairs stay as they are, no cue sounds, and each
// team's kick-off places are a plain 4-4-2 in its own half.
#include "match/teamai/pending_kickoff.h"

#include "match/core/person.h"

int16_t KickoffFormationTable[2][TAI_KICKOFF_ENTRIES][2];

int taiRunRestartHook() { return 1; }
int taiFinishRedress() { return 1; }
void taiCheckPendingSwapNotice() {}
void taiUpdateSwapNotice(int) {}
void taiChooseActivePair(int) {}
void sndPlayCue(int) {}

namespace {
// Formation indexes 2..11 for the side attacking towards +x: four at the
// back, four in midfield, two up front, all short of the halfway line.
const int16_t kShape[10][2] = {{-9000, -4500}, {-9500, -1500}, {-9500, 1500}, {-9000, 4500}, {-5000, -5000},
                               {-5200, -1700}, {-5200, 1700},  {-5000, 5000}, {-1200, -1500}, {-1200, 1500}};
}  // namespace

void taiPlaceKickoffPositions() {
    for (int team = 0; team < 2; team++) {
        // The team's persons are the block whose team byte is the team.
        const int first = (mtPersons[1].team & 1) == team ? 1 : 12;
        const int16_t s = (mtPersons[first].side & 1) ? -1 : 1;
        for (int k = 0; k < 10; k++) {
            KickoffFormationTable[team][k + 2][0] = int16_t(kShape[k][0] * s);
            KickoffFormationTable[team][k + 2][1] = int16_t(kShape[k][1] * s);
        }
    }
}
