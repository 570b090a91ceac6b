/*
 * Holds two constant tables and the lookups over them: the top speed of each gait, and the places
 * team-mates take round the scorer for a celebration id. The gait functions convert between gait
 * number, speed and motion id and change no state. scrCelebrationFormation joins up the rest: it
 * takes the scorer from SetPieceKicker, copies the id's row into CelebrationState.work, derives
 * angles and radii there and stores a join limit drawn from score and time. CelebrationId must be
 * set before that call, since it picks the row.
 */
#include "match/scenes/framework/movegaits.h"

#include <cmath>

#include "match/camera/records/playerevents.h"
#include "match/camera/records/records.h"
#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/random.h"
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"

namespace {

// The speeds must rise with the gait number, because scrGaitOfSpeed stops at the first entry that
// is not below the given speed.
constexpr int32_t kGaitSpeed[SCENE_GAITS] = {0, 1664, 3328, 4864, 6400, 7424, 8192};

// One formation slot; -1 turn or cue: not given, left as cleared.
struct Slot {
    // A place of exactly (0, 0) counts as no place when the fill derives angles and radii.
    float x, z;
    // Angles run 65536 to the full turn, so 32768 is a half turn. The wide type keeps -1 apart
    // from the whole 16-bit range of the target fields.
    int32_t turn, cue;
    float time, lead;
};
constexpr int kKeep = -1;  // sceneKind or joinMax left unchanged
// Rows are found by searching for the id, so ids may have gaps but must not repeat. Only the first
// `slots` entries of the slot array are read.
struct Row {
    uint8_t id;
    int8_t sceneKind;
    int8_t joinMax;
    uint8_t slots;
    Slot slot[4];
};
constexpr Row kRows[] = {
    {0, 1, 1, 4, {{2.931f, -2.744f, 60984, 400, 0, 28}, {3.702f, -1.323f, 59164, 5833, 0, 24},
                  {4.366f, 8.39f, 40960, 7916, 0, 52}, {1.272f, -2.365f, -1, 417, 0, 20}}},
    {1, 1, 1, 3, {{-3.5f, -2.0f, 9102, -1, 0, 20}, {-4.981f, 1.357f, 9102, -1, 0, 20}, {1.124f, 8.786f, 36408, -1, 0, 32}}},
    {2, 1, 1, 3, {{2.931f, -2.744f, 60984, 400, 0, 28}, {3.702f, -1.323f, 59164, 5833, 0, 24},
                  {4.366f, 8.39f, 40960, 7916, 0, 52}}},
    {3, 1, 1, 3, {{2.466f, -1.233f, 60984, -1, 0, 20}, {5.34f, 2.614f, 51882, -1, 0, 22}, {0, 8.29f, 32768, -1, 0, 14}}},
    {4, 1, 1, 3, {{4.184f, -5.372f, 58254, -1, 0, 48}, {-4.6f, -5.764f, 7281, -1, 0, 28}, {0.184f, 7.452f, 32768, -1, 0, 40}}},
    {5, kKeep, kKeep, 3,
     {{2.745f, -4.951f, 57344, -1, 0, 24}, {-5.329f, -4.607f, 7281, -1, 0, 36}, {0.084f, 5.027f, 32768, -1, 0, 36}}},
    {6, 1, 1, 1, {{1.272f, -2.365f, -1, 417, 0, 20}}},
    {7, 6, 2, 2, {{2.226f, 1.68f, -1, 0, 100, 16}, {-2.22f, 3.579f, -1, -1, 180, 22}}},
    {8, 6, 3, 3, {{-2.368f, 5.438f, -1, 0, 114, 26}, {1.751f, 5.61f, -1, -1, 138, 34}, {-1.11f, 5.136f, -1, -1, 188, 44}}},
    {9, 6, 3, 3, {{-1.229f, 5.801f, -1, 8888, 80, 44}, {0.934f, 3.952f, -1, -1, 140, 42}, {-0.591f, 3.996f, -1, -1, 176, 58}}},
    {10, 6, 3, 3, {{0, -2.76f, -1, 8888, 172, 40}, {2.944f, -1.346f, -1, -1, 252, 44}, {3.211f, -2.476f, -1, -1, 396, 36}}},
    {11, 0, 1, 2, {{0, 0, -1, -1, 0, 70}, {-0.171f, 3.883f, 32768, -1, 0, 30}}},
    {39, 0, 1, 1, {{0, 0, -1, -1, 0, 0}}},
    {52, 0, 10, 0, {}},
    {53, 0, 1, 1, {{-2.939f, -4.781f, 5461, -1, 0, 36}}},
    {61, 0, 1, 1, {{0.565f, 9.142f, 32768, -1, 136, 16}}},
    {62, 0, 1, 1, {{0.064f, 5.512f, -1, -1, 0, 40}}},
    {67, 0, 1, 3, {{3.9f, -5.182f, 58254, -1, 0, 38}, {6.624f, 0.117f, 49152, -1, 0, 32}, {3.302f, 7.849f, 38229, -1, 0, 56}}},
    {68, 0, 3, 2, {{0, 0, -1, -1, 0, 8}, {1.663f, 10.306f, 32768, -1, 0, 32}}},
    {77, 0, 1, 1, {{-4.1f, 1.18f, 3640, -1, 0, 40}}},
    {79, 0, 0, 1, {{0.538f, -17.064f, 32768, -1, 0, 180}}},
    {101, 0, 1, 1, {{0.566f, -10.317f, 0, -1, 0, 48}}},
    {105, 0, 1, 1, {{-0.076f, -7.709f, 0, -1, 0, 40}}},
};

}  // namespace

int32_t scrGaitSpeed(int gait) { return gait >= 0 && gait < SCENE_GAITS ? kGaitSpeed[gait] : 0; }

// A speed equal to a top speed still belongs to that gait: 3328 gives 2 and 3329 gives 3. Zero and
// negative speeds give 0.
int scrGaitOfSpeed(int32_t speed) {
    for (int g = 0; g < 6; g++)
        if (speed <= kGaitSpeed[g]) return g;
    return 6;
}

// The result for an unknown motion is one past the table, for which scrGaitSpeed returns 0.
int scrGaitOfMotion(uint32_t motion) {
    for (int g = 0; g < SCENE_GAITS; g++)
        for (int i = 0; i < kSceneGaitMotions[g].count; i++)
            if (kSceneGaitMotions[g].motion[i] == motion) return g;
    return SCENE_GAIT_NONE;
}

// Integer division rounds the limits down: gait 2 (3328) gives 2995 and 3660, and both ends still
// count as band 1. Gait 0 has top speed 0, so there any positive speed is band 2.
int scrGaitSpeedBand(const SceneContext* c, int gait) {
    const int32_t t = scrGaitSpeed(gait);
    const int32_t speed = c->person->runSpeed;
    if (speed < t * 9 / 10) return 0;
    if (speed > t * 11 / 10) return 2;
    return 1;
}

// Writes only the slots its row lists, then derives values for the whole block. Places left in the
// other slots would therefore be counted too, so the block has to be cleared before a new
// formation is laid out.
void scrCelebrationFormationFill(uint8_t celebrationId) {
    CelebrationStateRecord& s = CelebrationState;
    SceneWorkRecord& w = s.work;
    const Row* row = nullptr;
    for (const Row& r : kRows)
        if (r.id == celebrationId) row = &r;
    if (!row) {
        // An id without a row changes only sceneKind here; the derivation below still runs on the
        // places already in the block.
        s.sceneKind = 0;
    } else {
        if (row->sceneKind != kKeep) s.sceneKind = uint8_t(row->sceneKind);
        if (row->joinMax != kKeep) w.joinMax = uint32_t(row->joinMax);
        for (int k = 0; k < row->slots; k++) {
            const Slot& sl = row->slot[k];
            w.slotX[k] = sl.x;
            w.slotZ[k] = sl.z;
            if (sl.turn >= 0) w.slotTurn[k] = uint16_t(sl.turn);
            if (sl.cue >= 0) w.slotCue[k] = uint16_t(sl.cue);
            w.slotTime[k] = sl.time;
            w.slotLead[k] = sl.lead;
        }
    }
    int count = 0;
    for (int k = 0; k < CELEB_SLOTS; k++) {
        // The count is a highest index plus one, not a number of places. Id 11 leaves slot 0 at
        // the centre and places slot 1, so it ends with 2; id 39 has only a centre slot and ends
        // with 0.
        if (w.slotX[k] == 0.0f && w.slotZ[k] == 0.0f) continue;
        count = k + 1;
        const float x = 100.0f * w.slotX[k], z = 100.0f * w.slotZ[k];
        // The offset goes in turned by a quarter turn, (x, z) as (z, -x), so slotAngle is not the
        // plain bearing of the slot.
        w.slotAngle[k] = uint16_t(mtAngleTo(0.0f, 0.0f, z, -x));
        // The radius is in hundredths of the table's unit, rounded down: id 62 at (0.064, 5.512)
        // gives 551.
        w.slotRadius[k] = uint32_t(std::sqrt(x * x + z * z));
    }
    w.slotCount = uint8_t(count);
}

// Reads the table rather than the formation block, so it works before the fill has run. Id 0, slot
// 2 gives 52; id 6 has one slot, so slot 1 gives 0.
float scrCelebrationSlotLead(uint8_t celebrationId, int slot) {
    for (const Row& r : kRows)
        if (r.id == celebrationId) return slot >= 0 && slot < r.slots ? r.slot[slot].lead : 0.0f;
    return 0.0f;
}

uint8_t MatchNoPersonalCelebration;

// The tests run in order and the first match decides. The fixed results 9 and 1 use no random
// draw; the others use one, so reordering the tests also shifts the random sequence.
int scrCelebrationJoinLimit() {
    const PersonRecord& p = mtPersons[scrScenePersonIndex(SetPieceKicker)];
    const int side = p.team & 1;
    // A second leg's carried goals count once the first half is over.
    const int carry = mtPeriod != 0 ? 1 : 0;
    // Positive when the scorer's side leads. The opponents are the other value of the team's low
    // bit.
    const int32_t d = recGetTeamScore(side, carry) - recGetTeamScore(side ^ 1, carry);
    // The second half has run 31 whole minutes from minute 45.
    const bool lateSecondHalf = mtPeriod == 1 && recGetMatchMinute() - 45 >= 31;
    const bool lateLevelling = lateSecondHalf || mtPeriod == 2 || mtPeriod == 3;
    const bool lateLead = lateSecondHalf || mtPeriod >= 2;
    if (MatchNoPersonalCelebration) return 9;
    // A deficit of three or more gives 1 at any time, a deficit of one only late. A deficit of two
    // falls through to the last lines.
    if ((d == -1 && lateLevelling) || d < -2) return 1;
    if (d == 1 && lateLead) return mtRandom(3) + 5;
    // A one-goal lead arrives here only when it is not late. The event count is looked up only if
    // the score difference is neither 0 nor 1.
    if (d == 0 || d == 1 || recCountPlayerEvents(side, p.squadSlot, 0, 10, 1) == 3) return mtRandom(3) + 3;
    return mtRandom(3) + 2;
}

// The row sets joinMax while the score sets joinRankLimit; these are separate fields, and the fill
// does not touch the second.
void scrCelebrationFormation() {
    CelebrationState.focusPerson = uint8_t(scrScenePersonIndex(SetPieceKicker));
    scrCelebrationFormationFill(CelebrationState.CelebrationId);
    CelebrationState.work.joinRankLimit = uint8_t(scrCelebrationJoinLimit());
}
