/*
 * Steers the celebrating runner away from the pitch edges and from people in his way. A route step
 * rates eight directions, 45 degrees apart, in the shared ThreatMap, picks an ordered list of
 * directions by zone, team side and half, and turns moveDir toward the first one that is open
 * enough. The target is then set a short stride along the resulting direction. The map must be
 * scanned before a list is searched, since the search reads whatever the last scan left. The first
 * target is kept as the meeting point, which later steps return to and measure the heading
 * against.
 */
#include "match/scenes/programs/celebration/celeb_route.h"

#include <cmath>
#include <initializer_list>

#include "match/control/queries/escape.h"
#include "match/control/queries/siderun.h"
#include "match/scenes/programs/celebration/celeb_kit.h"
#include "match/scenes/programs/celebration/celebrate.h"

using namespace celeb;

namespace {

constexpr uint8_t kBlocked = 16;  // an edge: no threshold accepts it
constexpr uint16_t kNone = 65535;

// threshold is the highest crowding accepted at the first try, count how many list entries that
// try looks at, and stride how far ahead the target is set.
struct RouteKind {
    uint8_t threshold, count;
    int32_t stride;
};
RouteKind routeKind(int kind) {
    switch (kind) {
    case 2: return {2, 8, 256};
    case 6: return {2, 8, 1024};
    default: return {1, 5, 256};
    }
}

// Lists by side (clear/set) and the sign of z (>= 0, < 0).
struct ZoneLists {
    // The values are row numbers in EscapeLists.
    uint8_t clearPos, clearNeg, setPos, setNeg;
};
constexpr ZoneLists kOpen = {7, 6, 7, 6}, kGoalEnd = {1, 1, 0, 0}, kWideNear = {4, 5, 2, 3},
                    kWideFar = {3, 2, 5, 4}, kBoxEdge = {5, 4, 3, 2}, kDeep = {2, 3, 4, 5};

bool in(uint8_t z, std::initializer_list<uint8_t> l) {
    for (uint8_t v : l)
        if (v == z) return true;
    return false;
}

// The same zone may use different lists by kind: 55 gives kBoxEdge for kind 6 but kWideNear for
// the others. Null means the zone has no list.
const ZoneLists* zoneLists(int kind, uint8_t zone) {
    if (kind == 6) {
        if (in(zone, {0, 36, 62})) return &kWideNear;
        if (in(zone, {4, 6, 7})) return &kGoalEnd;
        if (in(zone, {32, 52, 60, 120, 124, 126, 127})) return &kOpen;
        if (in(zone, {38, 39, 54, 55, 63})) return &kBoxEdge;
        if (in(zone, {48, 56})) return &kDeep;
        return nullptr;
    }
    if (kind == 2) {
        if (in(zone, {0, 4, 6, 32, 36, 38, 39, 48, 52, 54, 56, 60, 62, 63, 120, 124, 126, 127})) return &kOpen;
        if (zone == 7) return &kGoalEnd;
        if (zone == 55) return &kWideNear;
        return nullptr;
    }
    if (in(zone, {0, 4, 6, 32, 36, 38, 39, 48, 52, 54, 56, 60, 62, 63})) return &kOpen;
    if (in(zone, {7, 120, 124, 126})) return &kGoalEnd;
    if (zone == 55) return &kWideNear;
    if (zone == 127) return &kWideFar;
    return nullptr;
}

void atLeast(int k, uint8_t v) {
    if (ThreatMap[k] < v) ThreatMap[k] = v;
}
void atLeast1(std::initializer_list<int> ks) {
    for (int k : ks) atLeast(k, 1);
}
// Overwrites the crowding count. The goalward addition at the end of the scan can only raise it
// further, so a blocked sector stays blocked.
void block(std::initializer_list<int> ks) {
    for (int k : ks) ThreatMap[k] = kBlocked;
}
// A sector already at or above the cap is left as it is, so this never lowers a rating.
void addUpTo(int k, uint8_t cap) {
    if (ThreatMap[k] < cap) ThreatMap[k]++;
}

}  // namespace

uint8_t scrCelebPlaceClass(const SceneContext* c) {
    const uint8_t z = c->actor->work84;
    if (in(z, {0, 4, 6, 7, 32, 36, 38, 39})) return 0;
    if (in(z, {48, 52, 54, 55})) return std::fabs(c->person->pos[2]) > 3368.0f ? 4 : 0;
    if (in(z, {56, 60, 62, 63})) return 2;
    if (in(z, {120, 124, 126, 127})) return 1;
    return 255;
}

// Gives a row from 0 to 7, or 8 for a zone without a list. Kind 1 in zone 0 with the side bit
// clear and z = -5 gives row 6; z = 0 counts as the positive half.
int scrRouteListFor(int kind, const SceneContext* c) {
    const ZoneLists* l = zoneLists(kind, c->actor->work84);
    if (!l) return 8;
    const bool set = c->person->side & 1, neg = c->person->pos[2] < 0.0f;
    return set ? (neg ? l->setNeg : l->setPos) : (neg ? l->clearNeg : l->clearPos);
}

void scrCelebrationRouteStart(SceneContext* c) {
    // Only rank 0 may set the meeting point, which is shared by the whole scene.
    if (rank(c) != 0) return;
    scrCelebrationRouteStep(c);
    CelebrationState.meetX = c->person->targetX;
    CelebrationState.meetZ = c->person->targetZ;
}

void scrCelebrationRouteSteer(SceneContext* c) {
    if (!isScorer(c)) return;
    PersonRecord* p = c->person;
    // Result 0 aims again at the meeting point, 1 goes straight on along wantDir, and the others
    // work out a fresh route step.
    switch (c->actor->moveResult) {
    case 0:
        p->targetX = CelebrationState.meetX;
        p->targetZ = CelebrationState.meetZ;
        break;
    case 1: targetAlong(p, p->pos[0], p->pos[2], p->wantDir, 1024); break;
    case 3:
    case 4:
        scrCelebrationRouteStep(c);
        if (scrCelebPlaceClass(c) == 1 && !(CelebrationState.sceneKind == 6 && scrSceneMotionsReady()) &&
            p->actionStep != 2)
            p->actionStep = 1;  // a corner zone: run on
        break;
    default: scrCelebrationRouteStep(c); break;
    }
}

void scrCelebrationRouteStep(SceneContext* c) {
    SceneActor* a = c->actor;
    PersonRecord* p = c->person;
    // 0 means no kind has been chosen yet. Once set it is kept, so a later change of celebration
    // or scene kind does not alter the route.
    if (a->work85 == 0) {
        const uint8_t id = CelebrationState.CelebrationId;
        a->work85 = (id == 1 || id == 3) ? 6 : CelebrationState.sceneKind == 6 ? 2 : 1;
    }
    const RouteKind k = routeKind(a->work85);
    // Saved first because scrRouteTurnStep overwrites moveDir.
    const uint16_t before = p->moveDir;
    scrRouteScan(c);
    const int list = scrRouteListFor(a->work85, c);
    // Zones without a list of their own: the list ends at once.
    static const uint8_t kNoList[9] = {255, 255, 255, 255, 255, 255, 255, 255, 255};
    const uint8_t* l = list < 8 ? EscapeLists[list] : kNoList;
    uint16_t d = scrRouteTurnStep(k.threshold, l, k.count, c);
    // Kind 2 eases the target's direction from the old heading; moveDir itself keeps the value the
    // turn step wrote.
    if (a->work85 == 2) d = uint16_t(mtAngleApproach(d, before, 208));
    targetAlong(p, p->pos[0], p->pos[2], d, k.stride);
}

void scrRouteScan(SceneContext* c) {
    PersonRecord* p = c->person;
    const SceneContext* sc = scorer();
    const CelebrationStateRecord& cs = CelebrationState;
    const uint32_t h = adiff256(p->moveDir, dirTo(p->pos[0], p->pos[2], cs.meetX, cs.meetZ));
    // Rounds h / 16 to the nearest whole: 40 gives 3, 100 gives 6. The further the heading is off
    // the meeting point, the longer the look-ahead.
    const uint32_t q = (h % 16 >= 8 ? h + 16 : h) / 16;
    const int32_t f = q <= 3 ? 5 : q <= 5 ? 6 : 7;
    // Look-ahead as a multiple of the velocity: speed 6400 gives 3, and with f = 7 the total is
    // 10.
    const int32_t L = p->runSpeed / 2048 + f;
    // The route's own crowding of the buffer: no person's map any more.
    plThreatMapForget();
    for (uint8_t& o : ThreatMap) o = 0;
    const float lf = float(L);
    // Distances are measured from the point halfway through the look-ahead, directions from its
    // end.
    const float px = p->pos[0] + lf * 0.5f * p->vel[0], pz = p->pos[2] + lf * 0.5f * p->vel[1];
    const float ax = p->pos[0] + lf * p->vel[0], az = p->pos[2] + lf * p->vel[1];
    for (int side = 0; side < 2; side++) {
        for (int e = 0; e < 2; e++) {
            const uint8_t n = p->nearest[side][e];
            if (n == 255) continue;  // fewer persons than places: nothing there
            const SceneContext* qc = scrGetContext(n);
            const PersonRecord* qp = qc->person;
            if (qc == sc || qc == c) continue;
            // Persons with a rank of their own are not treated as obstacles, unless the runner
            // himself has rank 255.
            if (qc->actor->stepArg1 != 0 && c->actor->stepArg1 != 255) continue;
            if (!qp->motion || !qp->motion->active) continue;
            if (qc->actor->work100 < 10240) continue;
            const float qx = qp->pos[0] + lf * qp->vel[0], qz = qp->pos[2] + lf * qp->vel[1];
            const int64_t dx = int64_t(px - qx), dz = int64_t(pz - qz);
            const int64_t D = dx * dx + dz * dz;
            // Beyond 4096 units a person has no effect.
            if (D >= 16777216) continue;
            const uint16_t ang = dirTo(ax, az, qx, qz);
            for (int k = 0; k < 8; k++) {
                const uint32_t ek = adiff256(ang, uint32_t(k) * 8192u);
                // The distance bands are nested, so a very near person passes through all three
                // blocks and their effects build up.
                if (D < 512 * 512) {
                    if (D < 65536) {
                        if (ek < 32) atLeast(k, 3);
                    } else if (ek < 24) {
                        addUpTo(k, 3);
                    }
                }
                // At distance 1000 and almost in line (ek 10), an empty sector rises to 1, then 2,
                // then 3. At 2000 only the last band applies, and it gives 1 or 2.
                if (D < 1536 * 1536 && ek < 40) {
                    if (ek < 29) addUpTo(k, 2);
                    atLeast(k, 1);
                    if (ek < 24) atLeast(k, 2);
                    if (ek < 16) atLeast(k, 3);
                }
                if (D < 2560 * 2560) {
                    if (ek < 24 && ThreatMap[k] == 0) ThreatMap[k] = 1;
                    if (ek < 32 && adiff256(p->moveDir, uint32_t(k) * 8192u) > 40) addUpTo(k, 2);
                }
            }
        }
    }
    const float x = p->pos[0], z = p->pos[2];
    // Sector 0 points to positive x and sector 2 to negative z. Near an edge the sectors facing it
    // are first rated 1, and further out they are blocked.
    if (x > 11289.0f) atLeast1({0, 1, 7});
    if (x < -11289.0f) atLeast1({3, 4, 5});
    if (z < -6681.0f) atLeast1({1, 2, 3});
    if (z > 6681.0f) atLeast1({5, 6, 7});
    const float iz = std::fabs(std::trunc(z));
    // The way straight out stays unblocked in the central strip: at x = 12000, z = 900 blocks
    // sector 0 but z = 500 does not.
    if (x > 11929.0f && iz > 811.0f) block({0});
    if (x < -11929.0f && iz > 811.0f) block({4});
    if (x > 12441.0f) block({1, 7});
    if (x < -12441.0f) block({3, 5});
    // Past the end line the directions along it are closed as well, leaving those that lead back
    // in.
    if (x > 13465.0f || x < -13465.0f) block({2, 6});
    if (z < -7193.0f) block({2});
    if (z < -7705.0f) block({1, 3});
    if (z > 7193.0f) block({6});
    if (z > 7705.0f) block({5, 7});
    if (plSideRunFlag[p->side & 1]) {
        static constexpr int kOwnGoalward[2][3] = {{0, 1, 7}, {3, 4, 5}};
        // Two extra levels turn a free sector into 2, which a threshold of 1 refuses and a
        // threshold of 2 still accepts.
        for (int k : kOwnGoalward[p->side & 1]) ThreatMap[k] = uint8_t(ThreatMap[k] + 2);
    }
}

// List order is preference: the first sector within the threshold wins, not the least crowded. On
// success the threshold is replaced by the highest rating met on the way: with threshold 1 and
// ratings 3 then 0, the second sector is returned and the threshold becomes 3. On failure it is
// unchanged.
uint16_t scrRouteFindOpen(const uint8_t* list, int count, uint8_t* threshold) {
    uint8_t m = 0;
    for (int i = 0; i < count && i < 9; i++) {
        const uint8_t s = list[i];
        if (s == 255) return kNone;
        if (s > 7) continue;  // not a sector
        if (ThreatMap[s] > m) m = ThreatMap[s];
        if (ThreatMap[s] <= *threshold) {
            *threshold = m;
            return uint16_t(s * 8192);
        }
    }
    return kNone;
}

uint16_t scrRouteTurnStep(uint8_t threshold, const uint8_t* list, int count, SceneContext* c) {
    PersonRecord* p = c->person;
    uint8_t t = threshold;
    uint16_t d = scrRouteFindOpen(list, count, &t);
    if (d == kNone) {
        // The second try goes through the whole list and accepts crowded sectors up to 8, but not
        // a blocked one at 16. If that fails too, the runner keeps to the way he faces.
        uint8_t edge = 8;
        d = scrRouteFindOpen(list, 8, &edge);
        if (d == kNone) {
            p->moveDir = p->facing;
            return p->moveDir;
        }
    }
    const uint16_t cur = p->moveDir;
    // When the sector he is moving in is rated 4 or more, he takes the new direction at once with
    // no gradual turn.
    if (ThreatMap[(cur / 8192) & 7] >= 4) {
        p->moveDir = d;
        return d;
    }
    uint32_t r;
    const uint32_t frame = CelebrationState.celebFrame;
    // Turning is quick when a sector rated 3 was met or the change is 45 degrees or more.
    // Otherwise the rates alternate by frame: up to rating 1 they average (288 + 64 + 64) / 3,
    // about 139, and at rating 2 they average 176. Higher ratings turn him at once.
    if (t == 3 || adiff(cur, d) >= 8192) r = 288;
    else if (t <= 1) r = frame % 3 == 0 ? 288 : 64;
    else if (t == 2) r = frame & 1 ? 64 : 288;
    else {
        p->moveDir = d;
        return d;
    }
    p->moveDir = uint16_t(mtAngleApproachScaled(d, cur, r));
    return p->moveDir;
}
