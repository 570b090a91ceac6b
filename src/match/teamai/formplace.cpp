/*
 * Turns the formation codes of each team into points on the pitch. plApplyFormationPositions fills
 * FormationPairTable from the team's formation record, and taiPlacePerson reads it to blend a
 * player's place between two ends by where the play's focus lies, leaving the result in aiPointX
 * and aiPointZ. Those two are shared, so a caller must take them before placing the next person.
 * taiPlaceKickoffPositions runs the whole chain and stores the kick-off places.
 */
#include "match/teamai/formplace.h"

#include <algorithm>
#include <cmath>

#include "match/actions/basic/geometry.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include <cstdint>
#include "match/teamai/kickoffsit.h"  // taiKickOffPlaceAll
#include "match/teamai/referee.h"     // restartFocus
#include "match/teamai/restartzone.h"  // taiKeepOutOfRestartZone
#include "match/teamai/teamai.h"
#include "modes/teamsetup/teamsetup.h"

// Per team, entries 0 to 9 hold the x codes of the ten players after the first, and entries 10 to
// 19 their z codes.
uint8_t FormationPairTable[2][20];
float sideFocus[2][2];
// The focus last used by each side. Open play measures the new focus against it, so it must
// persist between calls.
float sidePrevFocus[2][2];
int16_t KickoffFormationTable[2][TAI_KICKOFF_ENTRIES][2];
uint8_t TeamFormation[2];

// Codes in the frame of a team attacking +x: x codes small near the own goal,
// z codes 52 on the long axis. Row A's code plus 40 is the place when the
// ball is at the far end, so x codes stay at 64 or below.
const FormationRecord kFormations[TAI_FORMATIONS] = {
    // 4-4-2
    {{0, 8, 2, 3, 9, 15, 11, 12, 16, 37, 38},
     {0, 10, 7, 7, 10, 22, 19, 19, 22, 31, 32},
     {0, 22, 45, 59, 82, 15, 47, 57, 89, 46, 58}},
    // 4-3-3
    {{0, 8, 2, 3, 9, 10, 11, 12, 29, 30, 38},
     {0, 10, 7, 7, 10, 19, 18, 19, 32, 32, 33},
     {0, 22, 45, 59, 82, 37, 52, 67, 17, 87, 52}},
    // 3-5-2
    {{0, 1, 2, 3, 8, 9, 11, 12, 24, 37, 38},
     {0, 7, 6, 7, 16, 16, 19, 19, 25, 31, 31},
     {0, 37, 52, 67, 15, 89, 45, 59, 52, 46, 58}},
    // 5-3-2
    {{0, 1, 2, 3, 8, 9, 10, 11, 12, 37, 38},
     {0, 6, 5, 6, 11, 11, 19, 18, 19, 31, 31},
     {0, 37, 52, 67, 15, 89, 37, 52, 67, 46, 58}},
};

namespace {

// Band starts and the centres of the 15 sub-cells of a band (3847 x 2494).
constexpr int32_t kBandX[7] = {-13465, -9617, -5770, -1923, 1923, 5770, 9617};
// A code splits into band (code / 15) and cell (code % 15). Code 10 is band 0, cell 10: -13465 +
// 2693 = -10772.
constexpr int32_t kCellX[15] = {128, 384, 641, 897, 1154, 1410, 1667, 1923, 2180, 2436, 2693, 2949, 3205, 3462, 3718};
constexpr int32_t kBandZ[7] = {-8729, -6235, -3741, -1247, 1247, 3741, 6235};
// For z, code 52 is band 3, cell 7: -1247 + 1247 = 0, the long axis.
constexpr int32_t kCellZ[15] = {83, 249, 415, 581, 748, 914, 1080, 1247, 1413, 1579, 1745, 1912, 2078, 2244, 2410};
constexpr int kLastCode = 7 * 15 - 1;

int gridCode(int code) { return std::clamp(code, 0, kLastCode); }


int16_t i16(float v) { return int16_t(int32_t(v)); }

// Persons 1 to 11 are one team and 12 to 22 the other; the low bit of mtEndSwap exchanges them.
int teamFirstPerson(int team) { return ((team ^ mtEndSwap) & 1) ? 12 : 1; }

// The ball focus of the present play situation, before the clamp.
void focusFor(const PersonRecord* p, float* fx, float* fz) {
    // Open play returns early with its own damping; the other situations fall through to the plain
    // truncation at the end.
    const int side = p->side & 1;
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case SIT_0_KICKOFF:
        *fx = side ? 6732.5f : -6732.5f;
        *fz = 0.0f;
        break;
    case SIT_2_FREE_KICK:
    case SIT_3_THROW_IN:
    case SIT_4_CORNER:
        *fx = restartFocus[0];
        *fz = restartFocus[1];
        break;
    case SIT_9_GOAL_KICK:
        *fx = mtBall->pos[0] >= 0.0f ? 12057.0f : -12057.0f;
        *fz = mtBall->pos[2] >= 0.0f ? 2344.0f : -2344.0f;
        break;
    // The sources are tried in order: a pass target, a kick's landing point (32767 in x means
    // none), a point ahead of the holder, and last the predicted ball.
    case SIT_1_OPEN_PLAY: {
        if (mtBall->touchKind == 1) {
            *fx = float(PassTarget[0]);
            *fz = float(PassTarget[1]);
            // The other team touched it last: stand a little deeper.
            if (SideOutOfPossession[p->team & 1] == 1) *fx -= 1536.0f * float(mtSideDir(p));
        } else if (KickLandingPoint[0] != 32767) {
            *fx = float(KickLandingPoint[0]);
            *fz = float(KickLandingPoint[1]);
        } else if (BallHolder != 0) {
            // The lead grows with speed: at 4096 the focus lies 4096 / 4 + 1024 = 2048 units along
            // his facing.
            const PersonRecord* h = mtPerson(BallHolder);
            const int32_t step = h->runSpeed / 4 + 1024;
            *fx = h->pos[0] + float(mtCosMul(h->facing, step));
            *fz = h->pos[2] + float(mtNegSinMul(h->facing, step));
        } else {
            const int ahead = std::clamp(taiFramesToSteps(10), 0, BALL_PREDICT_STEPS - 1);
            *fx = mtBall->predX[ahead];
            *fz = mtBall->predZ[ahead];
        }
        *fx = float(i16(*fx));
        *fz = float(i16(*fz));
        // A focus that moved little keeps the formation where it was.
        if (std::fabs(*fx - sidePrevFocus[side][0]) < 1536.0f) *fx = sidePrevFocus[side][0];
        // Each axis is held on its own. As the stored value stays put under small changes, a slow
        // drift adds up until it reaches 1536 and then takes effect at once.
        if (std::fabs(*fz - sidePrevFocus[side][1]) < 1536.0f) *fz = sidePrevFocus[side][1];
        return;
    }
    default:
        *fx = mtBall->pos[0];
        *fz = mtBall->pos[2];
        break;
    }
    *fx = float(i16(*fx));
    *fz = float(i16(*fz));
}

}  // namespace

uint8_t formationCodeX(int team, int slot) { return FormationPairTable[team & 1][std::clamp(slot, 0, 9)]; }
uint8_t formationCodeZ(int team, int slot) { return FormationPairTable[team & 1][10 + std::clamp(slot, 0, 9)]; }

int32_t taiGridX(int code) { return kBandX[gridCode(code) / 15] + kCellX[gridCode(code) % 15]; }
int32_t taiGridZ(int code) { return kBandZ[gridCode(code) / 15] + kCellZ[gridCode(code) % 15]; }

const FormationRecord& taiTeamFormation(int team) { return kFormations[TeamFormation[team & 1] % TAI_FORMATIONS]; }

void taiPlacePerson(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int team = p->team & 1, side = p->side & 1;
    // Formation indices 2 to 11 give slots 0 to 9; index 1 wraps round to 10 and then to slot 0,
    // so the result always fits the table.
    const int slot = (int(p->index) - 2 + 11) % 11 % 10;
    const int a = formationCodeX(team, slot), b = formationCodeZ(team, slot);
    // A code past 64 would read beyond the grid's last band for its far point.
    const int32_t x1 = int16_t(taiGridX(a)), x2 = int16_t(taiGridX(a + 40));
    const int32_t zc = int16_t(taiGridZ(b));
    const int32_t zPlus = int16_t(zc + 2048), zMinus = int16_t(zc - 2048);

    float fx, fz;
    focusFor(p, &fx, &fz);
    fx = std::clamp(fx, -13465.0f, 13465.0f);
    fz = std::clamp(fz, -8729.0f, 8729.0f);
    // Stored per side, not per person: the first player placed moves the focus, and his team-mates
    // are then measured against the new one.
    sideFocus[side][0] = sidePrevFocus[side][0] = fx;
    sideFocus[side][1] = sidePrevFocus[side][1] = fz;

    // The blend is worked out in the frame of a team attacking +x. The focus is multiplied by the
    // side's sign on both axes, and the result is turned back the same way.
    const int s = mtSideDir(p);
    const float fxTeam = float(s) * fx, fzTeam = float(s) * fz;
    const int32_t t = int32_t(fxTeam * 0.0022279986f);  // -30..30 over the pitch's length
    // With x code 10 the ends are -10772 and, from code 50, -513. A focus at the centre gives t =
    // 0 and -5642; one at the far end gives t = 30 and -513.
    const int32_t xTeam = ((30 - t) * x1 + (30 + t) * x2) / 60;
    // At the clamp of 8729 u is only 16, so a place shifts sideways by at most 2048 * 16 / 20,
    // about 1638 units, toward the focus.
    const int32_t u = int32_t(fzTeam * 20.0f * 0.0000927902f);
    const int32_t zTeam = ((20 + u) * zPlus + (20 - u) * zMinus) / 40;
    // Keeps the point 128 units inside the limits set for the focus.
    aiPointX = float(std::clamp(s * xTeam, -13337, 13337));
    aiPointZ = float(std::clamp(s * zTeam, -8601, 8601));
}

namespace {

void placeTeamForKickoff(int team) {
    const int first = teamFirstPerson(team);
    for (int i = first + 1; i <= first + 10; i++) {
        taiPlacePerson(i);
        const int s = mtSideDir(mtPerson(uint32_t(i)));
        // Nobody stands on the halfway line or beyond it at the kick-off.
        if (float(s) * aiPointX >= -256.0f) aiPointX = float(-256 * s);
        // Entries 0 and 1 of the team's table are not written here.
        int16_t* entry = KickoffFormationTable[team & 1][i - first + 1];  // formation index 2..11
        entry[0] = i16(aiPointX);
        entry[1] = i16(aiPointZ);
    }
}

}  // namespace

void taiPlaceKickoffPositions() {
    // Has to come first: it gives the players their formationPos and fills the pair table that the
    // placing below reads.
    plApplyFormationPositions();
    // The period's players start with the ratings their form and places give.
    plUpdateAllRatings();
    placeTeamForKickoff(0);
    const PersonRecord* second = mtPerson(uint32_t(teamFirstPerson(1)));
    // Centres the focus on the second team's own half. focusFor reads restartFocus only in the
    // free kick, throw-in and corner situations; for the kick-off it works out the same value
    // itself.
    restartFocus[0] = (second->side & 1) ? 6732.5f : -6732.5f;
    placeTeamForKickoff(1);
}

void plApplyFormationPositions() {
    for (int team = 0; team < 2; team++) {
        const FormationRecord& f = taiTeamFormation(team);
        const int first = teamFirstPerson(team);
        for (int i = 0; i < 10; i++) {
            PersonRecord* p = mtPerson(uint32_t(first + 1 + i));
            // Entry 0 of the record is skipped. A player whose squad slot matches none of the ten
            // keeps the formationPos he had.
            for (int j = 1; j <= 10; j++)
                if (tsRosterSlot(team, j) == p->squadSlot) p->formationPos = f.code[j];
        }
        for (int i = 0; i < 10; i++) {
            const PersonRecord* p = mtPerson(uint32_t(first + 1 + i));
            for (int j = 1; j <= 10; j++) {
                if (f.code[j] != p->formationPos) continue;
                // Looked up by formationPos rather than by slot, so a player who kept an older
                // position still gets its codes if the formation has it. In the 4-4-2, position 37
                // gives x code 31 and z code 46; a position not in the record leaves the old pair
                // standing.
                FormationPairTable[team][i] = f.rowA[j];
                FormationPairTable[team][10 + i] = f.rowB[j];
                break;
            }
        }
    }
}
