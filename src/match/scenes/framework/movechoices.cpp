/*
 * Picks and plays the motions that interrupt a gait: a variety motion near the start of a move and
 * a turn towards the target at its end. A choice waits in the actor's moveEndMotion until the
 * stride reaches the position listed for it; the person's motion is then restarted with it and
 * scrMoveArrival plays it out. The end routine is a step machine kept in movePhaseTimer, which
 * uses a stop motion where one fits and otherwise slows, settles and turns. wantDir must be set
 * before the turn class or the mirror is worked out, as both read it.
 */
#include "match/scenes/framework/movechoices.h"
#include "match/actions/basic/geometry.h"
#include "match/core/reads.h"

#include <cmath>
#include <initializer_list>

#include "match/actions/common/joints.h"
#include "match/control/motion/speed.h"
#include "match/core/angles.h"
#include "match/core/framepoint.h"
#include "match/core/lookpass.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/playback.h"
#include "runtime/motion.h"

namespace {

// Angles are 16-bit, 65536 to the full turn, so 30 degrees is 65536 / 12, cut to a whole number.
constexpr uint32_t kDeg30 = 5461;    // 5461.33
constexpr uint32_t kDeg50 = 9102;    // 9102.22
constexpr uint32_t kDeg110 = 20024;  // 20024.89
// Kept squared so that it compares with dist2 without a root: 3072 * 3072 = 9437184.
constexpr float kFarSq = 9437184.0f; // 3072 units
constexpr float kPi = 3.14159265f;

bool inList(uint32_t id, std::initializer_list<uint16_t> l) {
    for (uint16_t v : l)
        if (v == id) return true;
    return false;
}
uint32_t dirTo(const PersonRecord* p, float x, float z) { return mtAngleTo(p->pos[0], p->pos[2], x, z) & 0xFFFFu; }
float dist2(const PersonRecord* p, float x, float z) { return mtDistSqF(x, z, p->pos[0], p->pos[2]); }
// The point `ahead` units along the movement direction (16384 points to -z).
void pointAhead(const PersonRecord* p, float ahead, float* x, float* z) {
    // Angles grow from +x towards -z, hence the minus on the sine: moveDir 0 adds `ahead` to x,
    // 32768 takes it away.
    const float r = float(p->moveDir) * 2.0f * kPi / 65536.0f;
    *x = p->pos[0] + ahead * std::cos(r);
    *z = p->pos[2] - ahead * std::sin(r);
}
int otherSide(const PersonRecord* p) { return (p->side ^ 1) & 1; }
// 1 when wantDir lies at a lesser angle than facing, counted across the wrap: facing 1000 and
// wantDir 60000 give 6536, so 1, while facing 10000 and wantDir 20000 give 55536, so 0. Equal
// directions give 1.
uint8_t mirrorToward(const PersonRecord* p) { return ((p->facing - p->wantDir) & 0xFFFFu) <= 32768u ? 1 : 0; }

// A motion and the gait position, in ten-thousandths of a cycle, at which it may take over from
// the stride.
struct Pos {
    uint16_t motion, pos;
};
// The motions of kVariety and of the two mates pools have their rows here. One added to a pool
// without a row would get kNever, and scrMoveStartMayWait would drop it on the step it is drawn.
constexpr Pos kStartPos[] = {
    {1016, 5588}, {1042, 9411}, {1230, 0},    {1231, 0},    {1235, 9500}, {1236, 4500}, {1275, 0},
    {1293, 9000}, {1294, 3500}, {1302, 8333}, {1313, 9000}, {1314, 9000}, {1316, 9000}, {1315, 9500},
    {1333, 0},    {1336, 4166}, {1337, 4166}, {1346, 5000}, {1348, 4000}, {1350, 4166}, {1351, 2000},
    {1354, 9166}, {1355, 4000}, {1357, 4000}, {1358, 3000}, {1359, 8333}, {1360, 0},    {1362, 5000},
    {1389, 1000}, {1390, 7000}, {1391, 6000}, {1405, 7500}, {1406, 7500}, {1407, 1250}, {1412, 1250},
    {1421, 8750}, {1422, 3750}, {1423, 3750},
};
constexpr int kNever = 65535;

// A list of motions; MOTION_NONE may stand as an entry (a draw of no motion).
struct Pool {
    // Draws use the first `count` entries, so the count has to match the list.
    uint8_t count;
    uint16_t motion[11];
};
// Variety pools by kind 1..4 and gait 1, 2, 3, 4, 6.
constexpr Pool kVariety[4][5] = {
    {{2, {1042, 1275}},
     {4, {1354, 1350, 1337, 1336}},
     {10, {1293, 1294, 1313, 1355, 1360, 1235, 1236, 1314, 1315, 1362}},
     {4, {1294, 1313, 1230, 1231}},
     {8, {1423, 1422, 1333, 1406, 1407, 1412, 1421, 1405}}},
    {{2, {1016, 1275}}, {4, {1337, 1336, 1358, 1359}}, {5, {1235, 1236, 1357, 1358, 1348}}, {2, {1230, 1231}}, {0, {}}},
    {{2, {1042, 1275}},
     {3, {1350, 1337, 1336}},
     {11, {1293, 1294, 1313, 1351, 1355, 1360, 1235, 1236, 1348, 1314, 1315}},
     {4, {1294, 1313, 1230, 1231}},
     {0, {}}},
    {{2, {1016, 1275}},
     {5, {1302, 1337, 1336, 1358, 1359}},
     {5, {1235, 1236, 1357, 1358, 1348}},
     {2, {1230, 1231}},
     {0, {}}},
};
constexpr Pool kMatesWide = {3, {1390, 1389, 1316}};
// With a single entry, refusing the last motion would use up the draws and still return it, so
// this pool is drawn without a refusal.
constexpr Pool kMatesAhead = {1, {1391}};

int varietyGaitColumn(int gait) {
    switch (gait) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 6: return 4;
    // Gait 5 has no column and ends here too, which scrVarietyChoose turns into no variety motion.
    default: return -1;
    }
}

// Turn pools: rows by kind, gait range and turn class.
struct TurnRow {
    // 0x02 is kind 1, 0x04 kind 2 and 0x18 kinds 3 and 4 together.
    uint8_t kindMask;  // bit k for kind k
    uint8_t gaitLo, gaitHi;
    uint8_t classMask;  // bit c for class c
    Pool pool;
};
constexpr uint16_t N = MOTION_NONE;
// scrTurnPool takes the first row that fits, and a combination without a row means no turn motion:
// kinds 3 and 4 have none for class 1, nor for gaits 1 and 6.
constexpr TurnRow kTurnRows[] = {
    {0x02, 2, 2, 0x3, {1, {1233}}},
    {0x02, 2, 2, 0x4, {5, {1353, 1352, 1240, 1243, 1338}}},
    {0x02, 3, 5, 0x3, {2, {1224, 1233}}},
    {0x02, 3, 5, 0x4, {4, {1222, 1232, 1255, 1242}}},
    {0x02, 6, 6, 0x3, {3, {1224, 1225, 1356}}},
    {0x02, 6, 6, 0x4, {3, {1222, 1223, 1388}}},
    {0x04, 1, 1, 0x3, {1, {1026}}},
    {0x04, 1, 1, 0x4, {3, {1027, 1246, 1247}}},
    {0x04, 2, 2, 0x1, {5, {1238, 1297, 1298, 1299, 1300}}},
    {0x04, 2, 2, 0x2, {1, {1023}}},
    {0x04, 2, 2, 0x4, {3, {1024, 1243, 1274}}},
    {0x04, 3, 5, 0x1, {5, {1237, 1297, 1298, 1299, 1300}}},
    {0x04, 3, 5, 0x2, {4, {1233, 1224, 1239, 1285}}},
    {0x04, 3, 5, 0x4, {2, {1232, 1255}}},
    {0x04, 6, 6, 0x3, {2, {1224, 1225}}},
    {0x04, 6, 6, 0x4, {2, {1222, 1223}}},
    {0x18, 2, 5, 0x1, {5, {1297, 1298, 1299, 1300, N}}},
    {0x18, 2, 2, 0x4, {3, {1274, 1240, 1243}}},
    {0x18, 3, 5, 0x4, {1, {1243}}},
};

// Draws from the pool; `refuse` asks again (capped).
template <typename Refuse>
uint16_t drawPool(const Pool& pool, Refuse refuse) {
    if (pool.count == 0) return 0;
    uint16_t m = pool.motion[mtRandom(pool.count)];
    // The first draw counts towards the cap, leaving 63 repeats, after which even a refused motion
    // is returned. MOTION_NONE ends the drawing without being put to `refuse`.
    for (int n = 1; n < SCR_POOL_DRAW_LIMIT && m != MOTION_NONE && refuse(m); n++) m = pool.motion[mtRandom(pool.count)];
    return m;
}
uint16_t pick(std::initializer_list<uint16_t> l) {
    return l.begin()[mtRandom(int32_t(l.size()))];
}

}  // namespace

int scrVarietyStartPos(const SceneContext* c) {
    for (const Pos& p : kStartPos)
        if (p.motion == c->actor->moveEndMotion) return p.pos;
    return kNever;
}

// What decides the mirror depends on the chosen motion: the person's foot, the side on which the
// pitch centre lies, the side of the nearest mate, or else the actor's own facing variant.
uint8_t scrVarietyMirror(const SceneContext* c) {
    const PersonRecord* p = c->person;
    const uint16_t m = c->actor->moveEndMotion;
    if (inList(m, {1042, 1230, 1231, 1235, 1302, 1337, 1350, 1355, 1421, 1422})) {
        const SquadParamRecord* s = mtPersonSquad(p);
        return uint8_t(s ? mtAbilityBits(s->ability, ABIL_A0_FLAG) : 0u);  // the foot bit
    }
    // The comparison runs opposite to the mate test below: facing 0 with the centre at 16384 gives
    // 49152, so 1.
    if (inList(m, {1293, 1294, 1313, 1314, 1315, 1406}))
        return ((p->facing - dirTo(p, 0.0f, 0.0f)) & 0xFFFFu) > 32768u ? 1 : 0;
    if (inList(m, {1316, 1389, 1390, 1391, 1405, 1412})) {
        const int mate = scrScenePersonIndex(p->nearest[mtSideOf(p)][0]);
        return ((p->facing - p->angleTo[mate]) & 0xFFFFu) <= 32768u ? 1 : 0;
    }
    return c->actor->facingVariant;
}

// Kinds 1 and 3 refuse the last variety motion, kinds 2 and 4 one that scrNearMatesPlay reports.
// For kind 1 in gait 1, with 1042 played last, the draw therefore repeats until it meets 1275,
// short of the cap.
uint16_t scrVarietyChoose(SceneContext* c) {
    const PersonRecord* p = c->person;
    const SceneActor* a = c->actor;
    const uint16_t last = a->lastVarietyMotion;
    // True means refuse, so the name describes the motions that get through.
    auto notLast = [last](uint16_t m) { return m == last; };
    if (a->moveFlags & SCR_MOVE_END_MATES) {
        if (a->gait < 4) return 0;
        const int mate = scrScenePersonIndex(p->nearest[mtSideOf(p)][0]);
        if (mtAngleDiff(p->angleTo[mate], p->moveDir) > kDeg110) return drawPool(kMatesWide, notLast);
        return drawPool(kMatesAhead, [](uint16_t) { return false; });
    }
    const int kind = a->work111;
    const int col = varietyGaitColumn(a->gait);
    if (kind < 1 || kind > 4 || col < 0) return 0;
    const Pool& pool = kVariety[kind - 1][col];
    if (kind == 1 || kind == 3) return drawPool(pool, notLast);
    return drawPool(pool, [c, &pool](uint16_t m) { return scrNearMatesPlay(c, m, pool.count - 1) != 0; });
}

// Takes at least two calls: the first draws a motion and returns 0, a later one swaps it in when
// the stride reaches the start position. moveEndMotion stays set after that, which is how
// scrActorMoveTo knows to let scrMoveArrival play it out.
int scrMoveStartCheck(SceneContext* c, float x, float z) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    if (a->moveEndMotion == 0) {
        a->moveEndMotion = scrVarietyChoose(c);
        return 0;
    }
    if (!p->motion) return 0;
    const uint8_t mirror = scrVarietyMirror(c);
    int pos = scrVarietyStartPos(c);
    if (pos == kNever) return 0;  // half a cycle on would make "never" a real position
    // The listed position holds for a stride mirrored like the new motion. With the other mirror
    // the same footing comes half a cycle away: 9000 becomes 4000.
    if (p->motion->mirror != mirror) pos = (pos + 5000) % 10000;
    if (!sysMotionIsAtPos(p->motion, pos)) return 0;
    if (!(dist2(p, x, z) > kFarSq || (a->moveFlags & SCR_MOVE_END_MATES))) return 0;
    if (mtAngleDiff(dirTo(p, x, z), p->facing) > kDeg30) return 0;
    // Set together with the new motion; any earlier, and the stride still playing would flip.
    p->motion->mirror = mirror;
    sysMotionStart(p->motion, a->moveEndMotion, 0);
    return 1;
}

int scrMoveStartMayWait(SceneContext* c, float x, float z) {
    const PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    // Phase 1 neither steers nor paces the person, so only a stride already
    // under way can bring the start position round; anything else would hold
    // him at the start for good.
    const bool due = scrVarietyStartPos(c) != kNever && p->motion &&
                     scrGaitOfMotion(p->motion->motionId) != SCENE_GAIT_NONE &&
                     (dist2(p, x, z) > kFarSq || (a->moveFlags & SCR_MOVE_END_MATES)) &&
                     mtAngleDiff(dirTo(p, x, z), p->facing) <= kDeg30;
    // A dropped choice must not linger, since scrMoveArrival takes a nonzero moveEndMotion as
    // something to play out.
    if (!due) a->moveEndMotion = 0;
    return due ? 1 : 0;
}

int scrMoveMayLoop(const SceneContext* c, float x, float z) {
    const PersonRecord* p = c->person;
    const SceneActor* a = c->actor;
    if (!(a->moveFlags & SCR_MOVE_END_MATES)) return 0;
    if (!(dist2(p, x, z) > kFarSq)) return 0;
    if (mtAngleDiff(dirTo(p, x, z), p->facing) > kDeg30) return 0;
    float ax, az;
    // Another round is refused if the point 2048 units on lies outside 13465 in x or 8729 in z.
    pointAhead(p, 2048.0f, &ax, &az);
    if (std::fabs(ax) > 13465.0f || std::fabs(az) > 8729.0f) return 0;
    if (a->gaitNext != SCENE_GAIT_NONE) return 0;
    return scrFindPersonInDirection(c, p->moveDir, 1024, otherSide(p)) == 0 ? 1 : 0;
}

int scrPersonJointsRaised(int person) {
    for (int joint : {12, 13}) {
        BodyPoint[1] = 0.0f;  // a person without a posed model stands
        actBoneWorldPos(person, joint);
        // One low joint settles it, and exactly 128 still counts as low.
        if (!(BodyPoint[1] > 128.0f)) return 0;
    }
    return 1;
}

// Plays one step and returns 1 once the person is back in his gait motion or had nothing to play.
// It serves the variety motion as well as the follow-on that scrMoveTurnEnd leaves in
// moveEndMotion.
int scrMoveArrival(SceneContext* c, float x, float z) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    MotionCtrl* m = p->motion;
    if (!m) return 1;
    const uint32_t id = m->motionId;
    // An end routine that found the person already facing his target leaves
    // him in his stride: nothing to play out. Playing a whole gait cycle
    // here would carry a walker past his stop distance between two tests.
    if (a->moveEndMotion == 0 && scrGaitOfMotion(id) != SCENE_GAIT_NONE) return 1;
    const MotionHeader* h = m->header;
    // Section bounds are doubled to get frames. Without a header both are 0, and the test of e
    // below then switches the loop handling off.
    const int s = h ? 2 * h->sectionStart : 0, e = h ? 2 * h->sectionEnd : 0;
    bool done = false;
    uint32_t loopFlag = SCR_MOVE_END_TURN;
    // For these the run speed is drawn towards the gait's own speed, except in gait 3, where the
    // motion advances as usual. They also skip the loop handling.
    if (inList(id, {1293, 1294, 1313, 1314, 1315, 1358})) {
        if (a->gait == 3) scrMotionAdvance(c);
        else plApproachRunSpeed(p->index, scrGaitSpeed(a->gait), 32);
        done = sysMotionEnded(m) != 0;
        loopFlag = 0;
    } else {
        if (inList(id, {1316, 1389, 1390, 1391, 1302})) mtPersonSetAttention(p->index, 0);
        if (inList(id, {1316, 1389, 1390, 1391})) loopFlag = SCR_MOVE_END_MATES;
        scrMotionAdvance(c);
        done = sysMotionEnded(m) != 0;
    }
    // Without the flag the frame jumps from s to e, leaving the section out; with it, reaching e
    // goes back to s while scrMoveMayLoop agrees. If the flag is cleared inside the section, the
    // motion plays on past e.
    if (!done && loopFlag && e != 0) {
        // The loop section is skipped, or played again while the way stays clear.
        if (sysMotionIsAtFrame(m, float(s)) && !(a->moveFlags & loopFlag)) m->frame = float(e);
        else if (sysMotionIsAtFrame(m, float(e)) && (a->moveFlags & loopFlag) && scrMoveMayLoop(c, x, z)) m->frame = float(s);
    }
    // The heading is held while both joints are up, so a person in the air keeps his direction.
    // Otherwise he turns gradually towards the target and moves where he faces.
    if (!scrPersonJointsRaised(p->index)) {
        p->facing = uint16_t(mtAngleApproachScaled(dirTo(p, x, z), p->facing, 176));
        p->moveDir = p->facing;
    }
    if (!done) return 0;
    // Copied before the clear, so that scrVarietyChoose can refuse it next time.
    a->lastVarietyMotion = a->moveEndMotion;
    a->moveEndMotion = 0;
    a->gaitTimer = 0;
    // The stride resumes at the position named by the finished motion's header, not at the start
    // of its cycle.
    sysMotionStartAtPos(m, a->gaitMotion, h ? h->followPos : 0);
    return 1;
}

int scrTurnClass(const SceneContext* c) {
    const uint32_t d = mtAngleDiff(c->person->facing, c->person->wantDir);
    // A turn of 90 degrees is 16384 and gives 1; 120 degrees is 21845 and gives 2.
    return d <= kDeg50 ? 0 : d <= kDeg110 ? 1 : 2;
}

// The playing motion decides. Only 901, 595, 596 and 1208 lead into a stop turn; with another id
// the end routine goes on to its slow-down path.
uint16_t scrStopMotionFor(const SceneContext* c, int turnClass) {
    const PersonRecord* p = c->person;
    const bool wide = turnClass >= 2;
    const bool b = mirrorToward(p) != 0;
    const bool fast = p->runSpeed > 1664;
    switch (mtMotionIdOf(p)) {
    case 901: return wide ? 1286 : 1287;
    case 595: return wide ? 1227 : 1229;
    case 596: return wide ? (b ? 1226 : 1308) : (b ? 1228 : 1309);
    case 1208: return wide ? (fast ? 1210 : 1209) : (fast ? 1212 : 1211);
    default: return MOTION_NONE;
    }
}

// The gait picks the row although the person is at gait 2 speed when scrMoveTurnStart asks. 1258,
// 1259, 1347 and 1361 are kept for x within 12185 of the centre, and scrTurnMotionFacing aims them
// differently.
uint16_t scrTurnWalkKind1(int turnClass, const SceneContext* c) {
    const PersonRecord* p = c->person;
    const SceneActor* a = c->actor;
    const bool wide = turnClass >= 2;
    const bool near = std::fabs(p->pos[0]) < 12185.0f;
    switch (a->gait) {
    case 2: return wide ? 1249 : near ? 1361 : pick({1225, 1250});
    case 3: return wide ? 1223 : near ? pick({1258, 1259, 1347}) : 1225;
    case 4:
    case 5: return wide ? 1223 : 1225;
    case 6: {
        const bool routine = (a->moveFlags & SCR_MOVE_END_TURN) && a->work111 == 1;
        // 1414, 1410, 1413 and 1409 have a follow-on that scrMoveTurnEnd puts into moveEndMotion,
        // so here they are drawn only for a kind 1 end turn.
        if (wide) return routine ? pick({1414, 1404, 1410}) : 1404;
        return routine ? pick({1413, 1403, 1409}) : 1403;
    }
    default: return MOTION_NONE;
    }
}

uint16_t scrTurnWalkKind2(int turnClass, const SceneContext* c) {
    const bool wide = turnClass >= 2;
    switch (c->actor->gait) {
    case 2: return wide ? 1249 : pick({1250, 1248});
    case 3: return wide ? pick({1291, 1292}) : pick({1251, 1289});
    case 4:
    case 5:
    case 6: return wide ? 1223 : 1225;
    default: return MOTION_NONE;
    }
}

uint16_t scrTurnPool(SceneContext* c, int kind, int turnClass) {
    // The range check also keeps the shifts by kind and class within the masks.
    if (kind < 1 || kind > 4 || turnClass < 0 || turnClass > 2) return MOTION_NONE;
    const int g = c->actor->gait;
    for (const TurnRow& r : kTurnRows) {
        if (!(r.kindMask & (1u << kind)) || g < r.gaitLo || g > r.gaitHi || !(r.classMask & (1u << turnClass))) continue;
        const Pool& pool = r.pool;
        return drawPool(pool, [c, &pool](uint16_t m) { return scrNearMatesPlay(c, m, pool.count - 1) != 0; });
    }
    return MOTION_NONE;
}

uint16_t scrTurnMotionFacing(const SceneContext* c, uint16_t motion, float x, float z) {
    const PersonRecord* p = c->person;
    // These four are aimed from a point 1280 units further on. Moving along +x from the origin
    // with the target at (1280, -1280), that gives 16384 instead of the direct 8192.
    if (!inList(motion, {1258, 1259, 1347, 1361})) return p->wantDir;
    float ax, az;
    pointAhead(p, 1280.0f, &ax, &az);
    return uint16_t(mtAngleTo(ax, az, x, z));
}

// Needs wantDir to hold the direction to the target already; step 0 of scrMoveEndRoutine sees to
// that.
int scrMoveStopStart(SceneContext* c, float x, float z) {
    PersonRecord* p = c->person;
    const uint16_t m = scrStopMotionFor(c, scrTurnClass(c));
    if (m == MOTION_NONE || !p->motion) return 0;
    p->wantDir = scrTurnMotionFacing(c, m, x, z);
    p->motion->mirror = mirrorToward(p);
    sysMotionStart(p->motion, m, 0);
    sysMotionBlendFromPose(p->motion, 10);
    return 1;
}

int scrMoveTurnStart(SceneContext* c, float x, float z) {
    PersonRecord* p = c->person;
    // Measured again, as the person has moved on since step 0 of the end routine.
    p->wantDir = uint16_t(dirTo(p, x, z));
    const int cls = scrTurnClass(c);
    const int kind = c->actor->work111;
    const bool walking = scrGaitSpeedBand(c, 2) == 1;
    uint16_t m = MOTION_NONE;
    if (kind == 1 || kind == 2) {
        if (walking) m = kind == 1 ? scrTurnWalkKind1(cls, c) : scrTurnWalkKind2(cls, c);
        if (m == MOTION_NONE) m = scrTurnPool(c, kind, cls);
    } else if (kind == 3 || kind == 4) {
        m = scrTurnPool(c, kind, cls);
    }
    if (m == MOTION_NONE || !p->motion) return 0;
    // The class came from the direct line to the target. The mirror below has to follow this final
    // direction, so it is worked out afterwards.
    p->wantDir = scrTurnMotionFacing(c, m, x, z);
    p->motion->mirror = mirrorToward(p);
    // Whole steps of 512: speed 600 starts at frame 1 and 1664 at frame 3, while a higher speed
    // starts at frame 0.
    const float frame = p->runSpeed <= 1664 ? float(p->runSpeed / 512) : 0.0f;
    sysMotionStartAtFrame(p->motion, m, frame);
    sysMotionBlendFromPose(p->motion, 10);
    return 1;
}

void scrMoveTurnEnd(SceneContext* c) {
    MotionCtrl* m = c->person->motion;
    if (!m) return;
    // followId belongs to the motion that has just ended, so it is read before the chaining call
    // moves on to the next one.
    if (inList(m->motionId, {1023, 1024, 1026, 1027, 1238, 1409, 1410, 1413, 1414}) && m->header)
        c->actor->moveEndMotion = m->header->followId;
    sysMotionChainNext(m);
}

void scrMoveSlowDown(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    a->moveResult = SCR_MOVE_CRUISING;  // the gait change applies at once
    // Saved because scrActorSetGait clears gaitNext; written back after that call, it lets
    // scrMoveSettleStep return to this gait.
    const uint8_t g = a->gait;
    const int band = scrGaitSpeedBand(c, 2);
    const int gait = band == 1 || band == 2 ? 2 : 0;
    if (gait == 0 && (mtMotionIdOf(p) == 0 || mtMotionIdOf(p) == MOTION_STAND)) p->runSpeed = 0;
    scrActorSetGait(c, gait);
    a->gaitNext = g;
    a->moveResult = SCR_MOVE_STARTING;
}

// Returns 1 when the speed fits the current gait, after handing back a waiting gait.
// scrMoveTurnStart then picks by the restored gait while the person still goes at the settled
// speed.
int scrMoveSettleStep(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    if (scrGaitSpeedBand(c, a->gait) == 1) {
        if (a->gaitNext != SCENE_GAIT_NONE) {
            a->moveResult = SCR_MOVE_CRUISING;
            scrActorSetGait(c, a->gaitNext);
            a->moveResult = SCR_MOVE_STARTING;
        }
        return 1;
    }
    float x, z;
    pointAhead(p, 1280.0f, &x, &z);
    // A point past the limit is pulled to 512 units inside it, so x -14000 becomes -12953.
    if (std::fabs(x) > 13465.0f) x = x < 0.0f ? -12953.0f : 12953.0f;
    if (std::fabs(z) > 8729.0f) z = z < 0.0f ? -8217.0f : 8217.0f;
    scrMoveCruiseStep(c, x, z);
    if (p->motion && p->motion->motionId == 1117 && sysMotionGetPos(p->motion) < 6029)
        sysMotionStartAtPos(p->motion, 1117, 6029);
    return 0;
}

// The step number survives between calls: 0 aims, 1 tries a stop turn, 2 to 6 are the slow-down
// path, 7 plays the turn and 8 reports done. Steps that finish at once run on in the same call; a
// return of 0 leaves the rest for the next one.
int scrMoveEndRoutine(SceneContext* c, float x, float z) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    uint8_t& step = a->movePhaseTimer;
    for (int guard = 0; guard < 10; guard++) {
        switch (step) {
        case 0:
            p->wantDir = uint16_t(dirTo(p, x, z));
            step = 1;
            break;
        case 1:
            if (scrMoveStopStart(c, x, z)) {
                step = 7;
                return 0;
            }
            step = 2;
            break;
        case 2:
            if (!scrMoveStartRoutine(c)) return 0;
            step = 3;
            break;
        case 3:
            // 4096 is 22.5 degrees; below that the person keeps his stride and no turn is played.
            if (mtAngleDiff(p->facing, p->wantDir) < 4096) {
                step = 8;
                return 0;
            }
            step = 4;
            break;
        case 4:
            scrMoveSlowDown(c);
            step = 5;
            break;
        case 5:
            if (!scrMoveSettleStep(c)) return 0;
            step = 6;
            break;
        case 6:
            step = scrMoveTurnStart(c, x, z) ? 7 : 8;
            if (step == 8) return 0;
            break;
        case 7:
            scrMotionAdvance(c);
            if (p->motion && !sysMotionEnded(p->motion)) return 0;
            scrMoveTurnEnd(c);
            // The turn changed the facing, and without this the person would slide on in his old
            // direction.
            p->moveDir = p->facing;
            step = 8;
            return 0;
        default:
            // With the flag cleared, phase 1 of the driver passes without drawing a variety
            // motion. subStep 0 makes the next cruise step pick its gait motion afresh.
            a->moveFlags &= ~SCR_MOVE_START_CHECK;
            p->subStep = 0;
            return 1;
        }
    }
    return 0;
}
