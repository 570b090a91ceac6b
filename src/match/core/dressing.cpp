// Kit dressing: each player's model wears its side's kit and its own look
// unpacked from the packed appearance words; the referee wears the officials'
// look. Also the pitch-zone tests the referee and the AI share.
#include "match/core/dressing.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "match/camera/records/records.h"
#include "match/core/ball.h"
#include "match/core/kits.h"
#include "match/core/later.h"
#include "match/teamai/refcalls.h"
#include "match/core/motionctl.h"
#include "match/core/officials.h"
#include "match/core/person.h"
#include "match/core/pitch.h"
#include "match/core/random.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "modes/teamsetup/teamsetup.h"
#include "runtime/appearance.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/objcache.h"
#include "runtime/object.h"
#include "runtime/texture.h"

namespace {
// Bits first..last of w, inclusive.
uint32_t bits(uint32_t w, int first, int last) {
    const int n = last - first + 1;
    return (w >> first) & (n >= 32 ? 0xffffffffu : (1u << n) - 1u);
}
uint8_t b8(uint32_t w, int first, int last) { return uint8_t(bits(w, first, last)); }

void put16(uint8_t* at, uint32_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

EngineObject* personObject(int person) {
    if (!mtIsValidPerson(person)) return nullptr;
    return mtMotionCtrlObject(mtPersons[person].motion);
}
int modelEnabled(int person) { return mtMotionCtrlInPlay(mtPersons[person].motion); }

void markSetUp(int person, EngineObject* obj) {
    if (modelEnabled(person) && obj->state == OBJ_IDLE) obj->state = OBJ_CREATED;
}

// Where the goal mouth lies: inside the posts, under the bar, above the ground.
constexpr float kGoalLineX = 13465.0f;
constexpr float kPostZ = 939.0f;
constexpr float kBarY = -624.0f;
}  // namespace

void taiApplyAppearanceTo(EngineObject* obj, const MtAppearanceInput& in) {
    if (!obj) return;
    const uint32_t* W = in.w;
    const uint32_t AB = in.ab;
    uint8_t* p = obj->params;
    obj->variant = in.side;
    p[OBJP_SIDE] = b8(W[0], 17, 18);
    put16(p + OBJP_DRESS_NUMBER, bits(W[3], 3, 11));
    p[6] = b8(W[1], 11, 16);
    p[7] = b8(W[1], 23, 29);
    p[8] = b8(W[2], 0, 5);
    p[OBJP_HEIGHT] = uint8_t(148 + bits(AB, 14, 19));  // centimetres
    p[OBJP_WEIGHT] = b8(AB, 7, 13);
    p[OBJP_BUILD] = 0;  // the part bytes below are taken as written
    p[OBJP_WIDTH_ROW] = b8(W[0], 23, 26);
    p[OBJP_HEIGHT_ROW] = b8(W[0], 19, 22);
    p[14] = b8(W[2], 25, 28);
    p[15] = b8(W[2], 29, 30);
    put16(p + OBJP_HEAD, bits(W[1], 0, 10));
    p[OBJP_DRESS_KIND] = b8(W[4], 26, 27);

    uint8_t* part = p + OBJP_PARTS;
    part[0] = b8(W[7], 21, 25);
    part[1] = b8(W[6], 27, 31);
    part[3] = b8(W[7], 26, 28);
    part[2] = uint8_t(2 * bits(W[8], 0, 2) + (part[3] >= 5 ? 1 : 0));
    part[4] = b8(W[8], 9, 13);
    part[5] = b8(W[8], 20, 22);

    // Dress bytes 1..15: {word, first bit}, each three bits wide.
    static const uint8_t kDress[15][2] = {{8, 29}, {7, 12}, {7, 18}, {7, 15}, {7, 0},  {7, 3},  {7, 6}, {7, 9},
                                          {8, 6},  {8, 3},  {7, 29}, {8, 17}, {8, 14}, {8, 26}, {8, 23}};
    for (int i = 0; i < 15; i++) p[OBJP_DRESS + i] = b8(W[kDress[i][0]], kDress[i][1], kDress[i][1] + 2);

    // The ten body-region build indexes: {word, first bit}, four bits each.
    static const uint8_t kRegion[10][2] = {{4, 2},  {0, 27}, {5, 5},  {5, 9},  {4, 6},
                                           {4, 14}, {4, 10}, {4, 18}, {4, 22}, {4, 28}};
    for (int i = 0; i < 10; i++) obj->partBytes[i] = b8(W[kRegion[i][0]], kRegion[i][1], kRegion[i][1] + 3);

    uint8_t* t = obj->dressTail;
    t[DT_T1] = uint8_t(bits(W[6], 0, 7) + 1);
    // The plain fields: {field, word, first bit, last bit}.
    static const uint8_t kPlain[][4] = {
        {DT_T2, 5, 2, 4},    {DT_T3, 2, 14, 14},  {DT_T4, 6, 11, 13},  {DT_T5, 6, 8, 10},   {DT_T6, 1, 17, 18},
        {DT_T7, 1, 19, 22},  {DT_T8, 4, 0, 1},    {DT_D0, 0, 31, 31},  {DT_D5, 2, 31, 31},  {DT_D7, 2, 15, 16},
        {DT_T10, 3, 12, 12}, {DT_T11, 2, 6, 7},   {DT_E0, 2, 17, 19},  {DT_E1, 2, 11, 13},  {DT_E2, 2, 22, 24},
        {DT_E3, 3, 0, 2},    {DT_E4, 3, 13, 18},  {DT_E5, 3, 19, 24},  {DT_E6, 3, 25, 30}};
    for (const auto& f : kPlain) t[f[0]] = b8(W[f[1]], f[2], f[3]);
    // Keepers always wear the keeper's top; others an undershirt in the cold if they like.
    t[DT_T9] = obj->type == MT_MODEL_KEEPER ? 1 : in.cold ? b8(W[3], 31, 31) : 0;
    // The kit decides the sleeves unless the player insists: 1 short, 2 long.
    const uint32_t sleeves = bits(W[1], 30, 31);
    if (sleeves == 1) t[DT_SLEEVE] = 0;
    if (sleeves == 2) t[DT_SLEEVE] = 1;
    t[DT_D1] = in.cold ? b8(W[2], 8, 8) : 0;
    t[DT_D2] = t[DT_D1] == 0 ? b8(W[2], 9, 10) : 0;
    t[DT_D3] = !t[DT_T9] && !t[DT_SLEEVE] ? b8(W[2], 20, 21) : 0;
    t[DT_D4] = !t[DT_T9] ? b8(W[5], 0, 1) : 0;
    t[DT_D6] = in.marked ? 1 : 0;
    obj->name = in.name;
    // The person type picks its mesh parts from these two: the sleeves, and
    // the keeper's top or an undershirt.
    obj->look[OBJL_LONG_SLEEVES] = t[DT_SLEEVE];
    obj->look[OBJL_B] = t[DT_T9];
}

void taiApplyAppearance(int person) {
    EngineObject* obj = personObject(person);
    if (!obj || person == 0) return;
    const PersonRecord& p = mtPersons[person];
    const SquadParamRecord* sq = mtPersonSquad(&p);
    MtAppearanceInput in{};
    std::memcpy(in.w, sq->abilityTail, sizeof in.w);
    in.ab = sq->ability[9];
    in.side = p.team;
    in.cold = uint8_t(taiIsColdWeather());
    in.marked = p.squadSlot == tsMarkedSlot(p.team) ? 1 : 0;
    in.name = sq->shirtName;
    // The kit's sleeves first, each time: the player's own choice then overrides them.
    if (obj->appearance) obj->dressTail[DT_SLEEVE] = static_cast<const uint8_t*>(obj->appearance)[MT_KITDESC_COLD];
    taiApplyAppearanceTo(obj, in);
}

void taiDressPerson(int person) {
    EngineObject* obj = personObject(person);
    if (!obj || person == 0) return;
    const uint32_t kind = obj->type == MT_MODEL_KEEPER ? 0 : 1;
    uint8_t* desc = mtSideKitDesc(int(kind + 2 * (mtPersons[person].team & 1)));
    obj->appearance = desc;
    obj->params[OBJP_MODEL_ID] = desc[MT_KITDESC_NUMBER];
    taiApplyAppearance(person);
}

void taiSetKitSelector(int person, uint8_t value) {
    EngineObject* obj = personObject(person);
    if (!obj) return;
    obj->params[OBJP_MODEL_ID] = value;
    taiApplyAppearance(person);
}

void taiDressAllPlayers() {
    for (int i = 1; i <= 22; i++) taiDressPerson(i);
}

void taiSetPersonModelType(int person, uint32_t type) {
    EngineObject* obj = personObject(person);
    if (!obj) return;
    obj->type = type;
    markSetUp(person, obj);
}

void taiSetAllModelTypes() {
    for (int i = 0; i < MT_PERSONS; i++) {
        EngineObject* obj = personObject(i);
        if (!obj) continue;
        if (i == 0) {
            obj->type = MT_MODEL_REFEREE;
            objDestroy(obj);
        } else {
            obj->type = (i == 1 || i == 12) ? MT_MODEL_KEEPER : MT_MODEL_OUTFIELD;
        }
        markSetUp(i, obj);
    }
}

void taiSetOfficialLookParams(EngineObject* obj, int official) {
    // The look block is 42 bytes; the parameter record's last two stay clear.
    uint8_t record[OBJ_PARAM_BYTES] = {};
    std::memcpy(record, recGetOfficialLook(official), sizeof OfficialSlot::look);
    objSetParams(obj, record);
}

void taiDressReferee(int person) {
    EngineObject* obj = personObject(person);
    if (!obj) return;
    obj->type = MT_MODEL_REFEREE;
    if (obj->state < OBJ_CREATED) obj->state = OBJ_CREATED;
    mtMotionCtrlSetInPlay(mtPersons[person].motion, 1);
    const uint8_t* look = recGetOfficialLook(0);
    taiSetOfficialLookParams(obj, 0);
    objApplyParams(obj);
    obj->dressTail[DT_T6] = look[14];
    obj->dressTail[DT_T7] = look[15];
    obj->dressTail[DT_SLEEVE] = taiIsColdWeather() ? 1 : 0;
    obj->look[OBJL_LONG_SLEEVES] = obj->dressTail[DT_SLEEVE];
}

// The textures his set-up loads are the ones the person dressing points his
// model at.
static_assert(MT_REFEREE_TEX_A == APP_TEX_REF_ATLAS && MT_REFEREE_TEX_B == APP_TEX_REF_KIT);

void taiRefereeObjectSetup(int person) {
    EngineObject* obj = personObject(person);
    if (!obj) return;
    taiDressReferee(person);
    objRebindTexB(obj);
    objRebindTexA(obj);
    objRebindModelFile(obj);
    // His own atlas and kit, in before the object's set-up points his model
    // at them (a player's otherwise).
    const uint32_t kit = recGetOfficialKit(0);
    if (kit >= 0x1000) return;  // no kit file of his: ids past the volume's
    const uint32_t first = MT_REFEREE_KIT_FILES + 2u * kit;
    for (uint32_t number : {MT_REFEREE_TEX_A, MT_REFEREE_TEX_B})
        fileRequestSimple(first + (number - MT_REFEREE_TEX_A), fileTexLoaded, &number, sizeof number);
}

void* taiRefereeObjectPrepare(int person) {
    if (EngineObject* obj = personObject(person)) {
        objSetup(obj);
        objCallUpdate(obj);
    }
    return TexGetHandle(MT_REFEREE_TEX_B);
}

void taiRefereeObjectRetire(int person) {
    EngineObject* obj = personObject(person);
    if (!obj || obj->state != OBJ_SETUP) return;
    PersonRecord& p = mtPersons[person];
    mtMotionCtrlSetInPlay(p.motion, 0);
    p.actionState = ACT_0_STAND;
    objDestroy(obj);
    objTexDrop(MT_REFEREE_TEX_A, 1);
    void* tex = TexGetHandle(MT_REFEREE_TEX_B);
    if (tex) TexRelease(tex);
    memFreeIfSet(tex);
}

uint16_t mtMatchLegWord;

int32_t recTieGoalDifference(int side) {
    side &= 1;
    int32_t own = recGetTeamScore(side, 0), other = recGetTeamScore(side ^ 1, 0);
    if (!mtVenueFlag) return own - other;
    if (mtMatchLegWord > 1) return 0;
    if (mtMatchLegWord == 1) {
        own += mtCfgGetSideBonus(side);
        other += mtCfgGetSideBonus(side ^ 1);
    }
    if (own != other) return own - other;
    // Level: the visitors' goals (side 1's) count twice.
    return side == 0 ? own - 2 * other : 2 * own - other;
}

void mtTieReset() { mtMatchLegWord = 0; }

int recPenaltyAreaSide(float x, float z) {
    if (!(std::fabs(z) < MT_PENALTY_AREA_Z)) return 0;
    if (x > MT_PENALTY_AREA_X) return 1;
    if (x < -MT_PENALTY_AREA_X) return -1;
    return 0;
}

int ballPredictGoalSide(int n, float dx, float dz, float dy) {
    if (n < 1) return 0;
    int cap = taiFramesToSteps(BALL_PREDICT_STEPS);
    if (cap > BALL_PREDICT_STEPS) cap = BALL_PREDICT_STEPS;
    if (n > cap) n = cap;
    const BallRecord& b = *mtBall;
    for (int i = 0; i < n; i++) {
        const float x = b.predX[i];
        if (!(std::fabs(x) > kGoalLineX - dx)) continue;
        const float y = b.predY[i];
        // y grows downwards: under the bar means above kBarY, on or over the ground means at most the rest height.
        if (!(std::fabs(b.predZ[i]) < kPostZ + dz) || !(y > kBarY - dy && y <= MT_BALL_REST_Y - dy)) return 0;
        return x > 0.0f ? 1 : -1;
    }
    return 0;
}

int mtAheadOfSideMarker(int person) {
    if (!mtIsValidPerson(person)) return 0;
    const PersonRecord& p = mtPersons[person];
    const uint8_t m = DirectionMarker[p.side & 1];
    if (m == person) return 0;
    if (!mtIsValidPerson(m)) return 0;
    const float s = p.side ? -1.0f : 1.0f;
    return s * p.pos[0] > s * mtPersons[m].pos[0] ? 1 : 0;
}
