#include "match/scenes/framework/playback.h"

#include <cstdlib>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/alias.h"
#include "runtime/motion.h"

namespace {

constexpr uint32_t kAliasFirst = 1434;
constexpr float kUnitsPerDegree = 182.04445f;

// One turn item of a playback entry.
enum : uint8_t { TURN_NONE, TURN_TO, TURN_TO_MINUS, TURN_BY };
struct TurnItem {
    uint8_t kind;
    uint16_t start, end;
    int16_t degrees;  // TURN_BY
};
// Playback entry kinds; steered entries head for a formation slot's lead frame.
enum : uint8_t { PLAY_NONE, PLAY_PLAIN, PLAY_TURNS, PLAY_SPECIAL };
constexpr uint8_t STEER_NONE = 255, STEER_VARIANT = 254;
struct PlayEntry {
    uint16_t key;
    uint8_t kind;
    uint8_t steerSlot;
    TurnItem items[3];
};

// The turns that bring the facing onto wantDir in their first 40 frames and
// play on in their gait: the move driver's walk, jog and run turns, its
// standing turns (1118-1121, 1195), the end routine's walker turns (1026,
// 1027), small jog turns (1237, 1238, and 1246, 1247 of a team-mate leaving
// the group), walking turns and the pool turns it takes instead.
constexpr uint16_t kFortyFrameTurns[] = {
    1023, 1024, 1026, 1027, 1045, 1068, 1082, 1118, 1119, 1120, 1121, 1195, 1200, 1201, 1203,
    1204, 1222, 1223, 1224, 1225, 1232, 1233, 1237, 1238, 1239, 1240, 1242, 1243, 1246, 1247,
    1248, 1249, 1250, 1251, 1255, 1258, 1259, 1274, 1285, 1289, 1291, 1292, 1297, 1298, 1299,
    1300, 1338, 1347, 1352, 1353, 1356, 1361, 1388, 1403, 1404, 1409, 1410, 1413, 1414,
};
constexpr PlayEntry kFortyFrameTurn = {0, PLAY_TURNS, STEER_NONE, {{TURN_TO, 0, 40, 0}}};

// Motions that move by their movement table alone. A person starts them at
// the speed of whatever he was doing and would keep it through the whole
// motion: a conceding player kneeling down would slide on across the pitch,
// a team-mate congratulating the scorer would run on past him.
constexpr uint16_t kPlainMotions[] = {
    // Walks and stands, the move driver's speed-up (1044), the scorer's
    // waiting gesture (1320: he comes into it at his running speed).
    749, 1044, 1117, 1151, 1152, 1163, 1197, 1198, 1205, 1206, 1320,
    // The conceding side's reaction motions: one-motion kinds, first and
    // second parts, kneeling, consoling, the goalkeeper's pick-up and kicks.
    1013, 1017, 1020, 1021, 1029, 1039, 1040, 1041, 1047, 1048, 1049, 1050, 1052, 1053, 1054, 1055,
    1056, 1057, 1058, 1060, 1062, 1063, 1069, 1071, 1072, 1073, 1076, 1080, 1081, 1083, 1084, 1085,
    1087, 1088, 1089, 1090, 1091, 1092, 1094, 1095, 1096, 1097, 1099, 1114, 1123, 1124, 1125, 1130,
    1131, 1136, 1143, 1144, 1169, 1170, 1171, 1174, 1175, 1176, 1177, 1178, 1179, 1180, 1181, 1182,
    1183, 1184, 1185, 1186, 1188, 1189, 1190, 1191, 1194, 1202, 1419, 1424, 1425,
    // The team-mates' congratulations: started within a trigger distance of
    // the scorer, they carry the team-mate in.
    1216, 1217, 1218, 1219, 1220, 1221, 1244, 1245, 1295, 1296, 1304, 1305, 1321, 1322, 1323, 1324,
    1339, 1340, 1341, 1342, 1343, 1344, 1345, 1371, 1372, 1378, 1380, 1381, 1382, 1383, 1385, 1386,
    1387, 1395, 1397, 1398,
};

constexpr PlayEntry kBankRows[] = {
    {1008, PLAY_TURNS, STEER_NONE, {{TURN_TO, 44, 108, 0}}},
    {1012, PLAY_TURNS, STEER_NONE, {{TURN_BY, 72, 124, 90}}},
    // The move driver's speed-ups, slow-down, stops and side-steps move by
    // their tables.
    {1061, PLAY_SPECIAL, STEER_NONE, {}},
    {1070, PLAY_SPECIAL, STEER_NONE, {}},
    {1075, PLAY_SPECIAL, STEER_NONE, {}},
    {1077, PLAY_SPECIAL, STEER_NONE, {}},
    {1078, PLAY_SPECIAL, STEER_NONE, {}},
    {1079, PLAY_SPECIAL, STEER_NONE, {}},
    {1093, PLAY_TURNS, STEER_NONE, {{TURN_TO, 272, 340, 0}}},
    {1109, PLAY_SPECIAL, STEER_NONE, {}},
    {1137, PLAY_SPECIAL, STEER_NONE, {}},
    {1199, PLAY_TURNS, STEER_NONE, {{TURN_TO, 4, 44, 0}, {TURN_BY, 88, 152, 360}}},
    {1261, PLAY_TURNS, 2, {{TURN_BY, 88, 164, -180}}},
    {1267, PLAY_TURNS, STEER_VARIANT, {}},
    {1335, PLAY_TURNS, STEER_NONE, {{TURN_TO_MINUS, 216, 304, 0}}},
    {1415, PLAY_SPECIAL, STEER_NONE, {}},
    {1416, PLAY_SPECIAL, STEER_NONE, {}},
    {1417, PLAY_SPECIAL, STEER_NONE, {}},
    {1418, PLAY_SPECIAL, STEER_NONE, {}},
};
constexpr PlayEntry kSceneRows[] = {
    {4, PLAY_TURNS, 0, {}},
    {6, PLAY_TURNS, 0, {}},
    {8, PLAY_TURNS, 0, {}},
    {10, PLAY_TURNS, STEER_NONE, {{TURN_TO, 526, 646, 0}}},
    {13, PLAY_TURNS, STEER_NONE, {{TURN_BY, 4, 56, 180}, {TURN_TO_MINUS, 160, 204, 0}}},
    {41, PLAY_TURNS, STEER_NONE, {{TURN_BY, 38, 74, -90}, {TURN_BY, 120, 160, 45}, {TURN_TO_MINUS, 176, 208, 0}}},
    {64, PLAY_TURNS, 0, {{TURN_BY, 80, 160, 180}, {TURN_TO, 322, 390, 0}}},
    {83, PLAY_TURNS, 0, {}},
    {93, PLAY_TURNS, 0, {}},
    {95, PLAY_TURNS, 0, {}},
    {96, PLAY_TURNS, 0, {}},
};

// Scene motions that get no playback step.
bool sceneMotionIdle(uint32_t n) {
    static constexpr uint16_t kSingles[] = {38, 39, 85, 86, 239, 241, 318, 349, 352, 353, 504, 528};
    for (uint16_t s : kSingles)
        if (n == s) return true;
    if ((n >= 255 && n <= 284) || (n >= 390 && n <= 398)) return true;
    return n >= 585 && n <= 774 && n != 669 && n != 680 && n != 699 && n != 701;
}

template <size_t N>
const PlayEntry* findRow(const PlayEntry (&rows)[N], uint32_t key) {
    for (const PlayEntry& r : rows)
        if (r.key == key) return &r;
    return nullptr;
}

constexpr PlayEntry kPlain = {0, PLAY_PLAIN, STEER_NONE, {}};

const PlayEntry* bankEntry(uint32_t id) {
    if (id < 749 || id > 1425) return nullptr;
    for (uint16_t t : kFortyFrameTurns)
        if (t == id) return &kFortyFrameTurn;
    if (const PlayEntry* r = findRow(kBankRows, id)) return r;
    for (uint16_t m : kPlainMotions)
        if (m == id) return &kPlain;
    return nullptr;
}

const PlayEntry* sceneEntry(uint32_t number) {
    if (number > SCENE_MOTION_LAST || sceneMotionIdle(number)) return nullptr;
    const PlayEntry* r = findRow(kSceneRows, number);
    return r ? r : &kPlain;
}

struct TravelRow {
    uint16_t number;
    uint16_t travel;
};
constexpr TravelRow kSceneTravel[] = {{0, 6656}, {17, 7680}, {28, 6656}, {30, 6656}, {367, 8448}};

int32_t truncI32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return int32_t(v);
}

int signOf(const PersonRecord* p) { return p->motion && p->motion->mirror ? -1 : 1; }
int frameOf(const MotionCtrl* c) { return c->frame > 0.0f ? int(c->frame) : 0; }

// The movement pair (direction byte, speed byte) at frame f & ~1, clamped to the table.
void movePair(const MotionCtrl* c, int f, uint8_t* d, uint8_t* s) {
    *d = *s = 0;
    const int id = c->motionId;
    if (!sysMotionBankPtr || id < 0 || id >= MOTION_DATA_IDS) return;
    const auto* t = static_cast<const uint8_t*>(sysMotionGetData(id));
    const int frames = id < MOTION_HEADER_IDS ? sysMotionBankPtr->frameCount[id] : 0;
    if (!t || frames <= 0) return;
    const int entries = (frames + 1) / 2;
    int e = (f & ~1) / 2;
    if (e >= entries) e = entries - 1;
    *d = t[2 * e];
    *s = t[2 * e + 1];
}

uint32_t bankTravel(uint32_t id) {
    const MotionHeader* h = sysMotionGetHeader(int(id));
    return h ? h->speedWord : 0;
}

float slotLead(uint8_t slot) {
    const uint8_t k = slot == STEER_VARIANT ? CelebrationState.work.activeSlot : slot;
    return CelebrationState.work.slotLead[k % CELEB_SLOTS];
}

// The bank motions whose turns follow the person's turn rate in fixed windows.
struct RateWindow {
    uint16_t id;
    int8_t dir;  // +1 add, -1 subtract
    uint16_t start, end;
};
constexpr RateWindow kRateWindows[] = {
    {1075, 1, 28, 96},   {1075, -1, 108, 184}, {1077, 1, 8, 60},    {1078, -1, 0, 40},  {1078, 1, 144, 216},
    {1079, 1, 4, 80},    {1079, -1, 136, 180}, {1137, 1, 116, 192}, {1416, 1, 12, 56},  {1417, 1, 16, 68},
    {1417, -1, 92, 146}, {1418, 1, 28, 72},    {1418, -1, 96, 152},
};

void specialRule(PersonRecord* p, int f) {
    MotionCtrl* c = p->motion;
    const int sign = signOf(p);
    const uint32_t id = c->motionId;
    if (id == 1061 || id == 1070) {
        const MotionHeader* h = sysMotionGetHeader(int(id));
        if (h && sysMotionIsAtFrame(c, 2.0f * h->sectionStart)) c->speed = scrBaseFrameStep() * 2.0f / 3.0f;
        if (h && sysMotionIsAtFrame(c, 2.0f * h->sectionEnd)) c->speed = scrBaseFrameStep();
        return;
    }
    if (id == 1109) {
        if (!p->waitCount && sysMotionIsAtFrame(c, 32.0f)) c->frame = 68.0f;
        return;
    }
    if (id == 1415) {
        if (f >= 28 && c->frame < 64.0f) p->facing = uint16_t(p->facing + sign * p->turnRate);
        return;
    }
    for (const RateWindow& w : kRateWindows)
        if (w.id == id && f >= w.start && f < w.end) p->facing = uint16_t(p->facing + w.dir * sign * p->turnRate);
}

void playStep(PersonRecord* p, const PlayEntry* e, uint32_t travel) {
    MotionCtrl* c = p->motion;
    const int f = frameOf(c);
    uint8_t d, s;
    movePair(c, f, &d, &s);
    if (!e || e->kind == PLAY_NONE) return;
    if (e->kind == PLAY_SPECIAL) specialRule(p, f);
    for (const TurnItem& t : e->items) {
        if (t.kind == TURN_NONE) continue;
        const int32_t inc = t.kind == TURN_BY ? scrTurnByInWindow(p, t.start, t.end, t.degrees)
                                              : scrTurnToTargetInWindow(p, t.start, t.end);
        p->facing = uint16_t(t.kind == TURN_TO_MINUS ? p->facing - inc : p->facing + inc);
    }
    if (e->steerSlot != STEER_NONE && scrSteerUntilFrame(p, s, int(slotLead(e->steerSlot)))) return;
    // k = base step / motion speed; a stopped motion has no speed to move by.
    const float k = c->speed > 0.0f ? scrBaseFrameStep() / c->speed : 0.0f;
    p->motionSpeed = k > 0.0f ? truncI32(double(travel) / double(k)) : 0;
    const int sign = signOf(p);
    p->moveDir = uint16_t(p->facing + sign * int32_t(d) * 255);
    p->runSpeed = int32_t(int64_t(p->motionSpeed) * s / 255);  // speed x byte passes 32 bits
}

}  // namespace

uint32_t scrSceneMotionTravel(uint32_t number) {
    for (const TravelRow& r : kSceneTravel)
        if (r.number == number) return r.travel;
    return 0;
}

void scrBankMotionStep(PersonRecord* p) {
    if (!p || !p->motion) return;
    const uint32_t id = p->motion->motionId;
    playStep(p, bankEntry(id), bankTravel(id));
}

void scrAliasMotionStep(PersonRecord* p) {
    if (!p || !p->motion) return;
    const int32_t n = scrSceneMotionOfAlias(p->motion->motionId);
    if (n < 0 || n > SCENE_MOTION_LAST) return;
    playStep(p, sceneEntry(uint32_t(n)), scrSceneMotionTravel(uint32_t(n)));
}

void scrMotionAdvance(SceneContext* c) {
    PersonRecord* p = c ? c->person : nullptr;
    if (!p || !p->motion) return;
    if (p->motion->motionId >= kAliasFirst) scrAliasMotionStep(p);
    else scrBankMotionStep(p);
}

int32_t scrTurnToTargetInWindow(const PersonRecord* p, int start, int end) {
    const int f = frameOf(p->motion);
    if (f < start || f >= end) return 0;
    const double diff = double(mtAngleDiff(p->facing, p->wantDir));
    return signOf(p) * truncI32(diff * double(p->motion->speed) / double(end - f));
}

int32_t scrTurnByInWindow(const PersonRecord* p, int start, int end, int degrees) {
    const int f = frameOf(p->motion);
    if (f < start || f >= end) return 0;
    const int span = end - start > 0 ? end - start : 1;
    const float inc = float(signOf(p) * degrees) * kUnitsPerDegree * p->motion->speed / float(span);
    return truncI32(double(inc));
}

int scrSteerUntilFrame(PersonRecord* p, uint8_t speedByte, int referenceFrame) {
    if (referenceFrame <= frameOf(p->motion)) return 0;
    p->moveDir = SceneActors[scrScenePersonIndex(p->index)].targetFacing;
    p->runSpeed = int32_t(int64_t(p->motionSpeed) * speedByte / 255);
    return 1;
}

uint32_t scrMotionTravelUntil(SceneContext* c, int motionId, int frame) {
    if (frame <= 0 || !c || !c->person->motion || !sysMotionBankPtr) return 0;
    MotionCtrl probe = *c->person->motion;
    probe.motionId = MotionId(motionId);
    const float speed = probe.speed > 0.0f ? probe.speed : 0.0f;
    uint32_t sum = 0;
    // A motion at speed 0 would never reach the frame.
    for (int step = 0; step < SCR_PREDICT_MAX_STEPS; step++) {
        const float at = float(step) * speed;
        if (at >= float(frame) || (step > 0 && speed == 0.0f)) break;
        uint8_t d, s;
        movePair(&probe, int(at), &d, &s);
        sum += s;
    }
    return sum;
}

int scrMotionAimFrame(SceneContext* c) {
    struct Aim {
        uint16_t number, frame;
    };
    static constexpr Aim kAims[] = {
        {13, 160},  {27, 92},   {28, 180},  {29, 24},   {40, 54},   {41, 176},  {46, 178},  {64, 320},
        {72, 156},  {73, 344},  {74, 196},  {76, 184},  {77, 156},  {84, 278},  {87, 410},  {137, 176},
        {138, 158}, {163, 56},  {165, 164}, {236, 414}, {240, 204}, {242, 290}, {248, 212}, {313, 254},
        {354, 196}, {362, 220}, {388, 62},  {403, 398}, {404, 212}, {416, 338},
    };
    const MotionCtrl* m = c && c->person ? c->person->motion : nullptr;
    if (!m || m->motionId < kAliasFirst) return 0;
    const int32_t n = scrSceneMotionOfAlias(m->motionId);
    for (const Aim& a : kAims)
        if (int32_t(a.number) == n) return int(float(a.frame) - (m->speed < 1.0f ? m->speed : 1.0f));
    return 0;
}

void scrPredictMotionEnd(SceneContext* c, float* x, float* z, uint16_t* facing, int stopFrame) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    const PersonRecord savedPerson = *p;
    if (!m) {
        *x = p->pos[0], *z = p->pos[2], *facing = p->facing;
        return;
    }
    const MotionCtrl savedMotion = *m;
    if (!sysMotionEnded(m)) {
        for (int step = 0; step < SCR_PREDICT_MAX_STEPS; step++) {
            if (stopFrame > 0 && sysMotionIsAtFrame(m, float(stopFrame))) break;
            scrMotionAdvance(c);
            mtPersonApplyVelocity(p);
            sysMotionStep(m);
            if (sysMotionEnded(m)) break;
        }
    }
    *x = p->pos[0];
    *z = p->pos[2];
    *facing = p->facing;
    *p = savedPerson;
    *m = savedMotion;
}

void scrSetMotionRate(int kind) {
    static constexpr uint8_t kRates[4] = {60, 50, 30, 15};
    const uint8_t rate = kind >= 1 && kind <= 3 ? kRates[kind] : 60;
    mtRateByte = rate;
    mtFramesPerSecond = rate;
    if (sysMotionBankPtr) sysMotionBankPtr->baseFrameStep = 60.0f / float(rate);
    // Speed units per pitch unit and step: 256 at 60 steps a second.
    mtFrameRateFactor = float(rate) / 60.0f * 256.0f;
    ballDragDivisor = 4551266.0f;
    ballSpinLiftDivisor = 1400000.0f;
    ballFrictionBase = 160.0f;
}

void scrSetVideoRate(int mode) { scrSetMotionRate(mode == 1 ? 1 : 0); }
