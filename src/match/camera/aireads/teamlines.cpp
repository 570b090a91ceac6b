// The team lines: once per line step, for each pitch group, where its rear,
// offside and front lines stand and how its outfield players spread over
// the width.
#include "match/camera/aireads/teamlines.h"

#include <cmath>

#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/teamai/tacticlevel.h"  // SideTacticLevel

TeamLinesRecord TeamLines[2];

namespace {
constexpr float kGoalLineX = 13465.0f;
// The offside line of group 1 when it has nobody to hold it, or when mode
// five does not judge offside: behind its own goal line, so nobody is caught.
constexpr float kNoLineX = kGoalLineX + 1024.0f;
constexpr uint8_t kForwardCode = 29;     // position codes from here on play up front
constexpr uint8_t kDefenderCode = 9;     // position codes up to here defend
constexpr int32_t kUnitsPerMetre = 256;
constexpr float kNearLineX = 6144.0f;    // "near" the opponents' offside line
constexpr uint8_t kRunLevelMin = 2;      // below this a player never tries his luck
constexpr int16_t kRunChanceBase = 20;   // per cent added to his level
}  // namespace

void recTeamLinesReset() {
    for (TeamLinesRecord& l : TeamLines) l = TeamLinesRecord{};
}

namespace {
// Where a person stands for the measure: on the pitch now, or at the place
// the restart's set-up has given him.
float xOf(const PersonRecord& p, bool restart) { return restart ? p.targetX : p.pos[0]; }
float zOf(const PersonRecord& p, bool restart) { return restart ? p.targetZ : p.pos[2]; }

void measureTeamLines(bool restart) {
    for (int g = 0; g < 2; g++) {
        // Worked in the group's own frame (forward is +a), mirrored back at the end.
        const float s = g ? -1.0f : 1.0f;
        const int first = 1 + 11 * g;
        float rear[3] = {kGoalLineX, kGoalLineX, kGoalLineX};
        uint8_t who[3] = {0, 0, 0};
        float fore = -kGoalLineX, zMin = 0.0f, zMax = 0.0f;
        for (int i = first; i < first + 11; i++) {
            const PersonRecord& p = mtPersons[i];
            if (!mtPersonIsActive(&p)) continue;
            mtPersonSetFlagBit(i, REC_LAST_LINE_BIT, 0);
            const float a = xOf(p, restart) * s;
            int k = 3;
            while (k > 0 && a < rear[k - 1]) k--;  // equals keep the earlier person deeper
            for (int j = 2; j > k; j--) {
                rear[j] = rear[j - 1];
                who[j] = who[j - 1];
            }
            if (k < 3) {
                rear[k] = a;
                who[k] = uint8_t(i);
            }
            if (i == first) continue;
            if (a > fore) fore = a;
            if (zOf(p, restart) < zMin) zMin = zOf(p, restart);
            if (zOf(p, restart) > zMax) zMax = zOf(p, restart);
        }
        TeamLinesRecord& l = TeamLines[g];
        float line2 = rear[1];
        uint8_t person2 = who[1];
        if (line2 >= kGoalLineX) {  // nobody second: the rearmost holds the line
            line2 = rear[0];
            person2 = who[0];
        }
        l.rearLine2 = line2 * s;
        if (g == 1 && (rear[0] >= kGoalLineX || (mtGameModeWord == 5 && !mtMode5TaskTest()))) l.rearLine2 = kNoLineX;
        l.rearLine3 = rear[2] * s;
        l.rearPerson2 = person2;
        l.rearPerson3 = who[2];
        l.foreLine = fore * s;
        l.midLine = (l.rearLine2 + l.foreLine) / 2.0f;
        l.zMin = zMin;
        l.zMax = zMax;

        const float band = (zMax - zMin) / 3.0f;
        float thirdRear[3] = {kGoalLineX, kGoalLineX, kGoalLineX};
        float thirdFore[3] = {-kGoalLineX, -kGoalLineX, -kGoalLineX};
        for (int i = first + 1; i < first + 11; i++) {
            const PersonRecord& p = mtPersons[i];
            if (!mtPersonIsActive(&p)) continue;
            const int t = zOf(p, restart) < zMin + band ? 0 : zOf(p, restart) > zMax - band ? 2 : 1;
            const float a = xOf(p, restart) * s;
            if (a < thirdRear[t]) thirdRear[t] = a;
            if (a > thirdFore[t]) thirdFore[t] = a;
        }
        for (int t = 0; t < 3; t++) {
            l.thirdRear[t] = thirdRear[t] * s;
            l.thirdFore[t] = thirdFore[t] * s;
        }
    }
    for (int g = 0; g < 2; g++) {
        const uint8_t on = TeamLines[g].rearPerson2;
        if (on != 0 && SideTacticLevel[mtTeamOfGroup(g)] == 1) mtPersonSetFlagBit(on, REC_LAST_LINE_BIT, 1);
    }
}
}  // namespace

void recMeasureTeamLines() { measureTeamLines(false); }
void recMeasureTeamLinesSetPiece() { measureTeamLines(true); }

bool recChanceByLevel(int person) {
    const uint8_t level = mtPerson(uint32_t(person))->currentRating;
    // No draw below the level: the test and the chance are one condition.
    return level >= kRunLevelMin && mtChance(int16_t(level + kRunChanceBase));
}

namespace {
// The person's group's active outfield players whose formation code passes
// the test, near meaning within 6144 in x of the given group's offside line.
int countOutfield(int person, int nearOnly, bool forwards, int lineGroupFlip) {
    const PersonRecord& p = *mtPerson(uint32_t(person));
    const int group = p.side & 1;
    const int first = group ? 13 : 2;  // the ten outfield persons of his group
    const float line = TeamLines[group ^ lineGroupFlip].rearLine2;
    int n = 0;
    for (int i = first; i < first + 10; i++) {
        const PersonRecord& q = mtPersons[i];
        if (!mtPersonIsActive(&q)) continue;
        if (forwards ? q.formationPos < kForwardCode : q.formationPos > kDefenderCode) continue;
        if (nearOnly == 1 && std::fabs(q.pos[0] - line) >= kNearLineX) continue;
        n++;
    }
    return n;
}
}  // namespace

int recCountForwards(int person, int nearOnly) { return countOutfield(person, nearOnly, true, 1); }
int recCountDefenders(int person, int nearOnly) { return countOutfield(person, nearOnly, false, 0); }

int recIsNearOwnLine(int person, int n) {
    const PersonRecord& p = *mtPerson(uint32_t(person));
    return std::fabs(TeamLines[p.side & 1].rearLine2 - p.pos[0]) < float(n * kUnitsPerMetre) ? 1 : 0;
}

int recPadControlOf(int person) {
    if (person < 1 || person > 22) return 0;
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot < 8 && r.person == person) return r.assistSetting ? 2 : 1;
    return 0;
}
