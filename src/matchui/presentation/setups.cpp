// The presentation's set-ups: when a phase begins the persons who take part
// are shown, placed, turned and started on their first motion. This file
// holds the dispatch, the routines every set-up shares and the set-ups of
// the walk-out, taking positions and the three group scenes.
#include "matchui/presentation/persons.h"
#include "matchui/presentation/sequence.h"

#include <cmath>

#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "matchui/presentation/flow.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/object.h"

namespace {

constexpr float kCentreLineZ = 4364.5f;  // the line the sides stand along before the kick-off

// Falls back to 0.125 when the person has no motion control, no object or no positive scale. The
// walk-out multiplies scales by 8, so the fallback counts as size 1 there.
float modelScale(const PersonRecord* p) {
    const EngineObject* o = p->motion ? p->motion->object : nullptr;
    return o && o->heightScale > 0.0f ? o->heightScale : 0.125f;
}

int frameCount(int motion) { return sysMotionLength(motion); }

// A random frame in the first half of the motion, so that persons on the same motion are out of
// step. For a length of 81 frames half is 40 and the start is 0 to 39; a length of 0 or 1 gives 0.
float randomStart(int motion) {
    const int half = frameCount(motion) / 2;
    const uint32_t r = sysRandom(1000);
    return half > 0 ? float(int(r) % half) : 0.0f;
}

int decorKind() { return int(mmPresLoader.decor[0]); }

// Walk-out lists.
constexpr uint16_t kP1[] = {1438, 1439, 1442, 1443, 1444, 1445, 1434, 1435, 1436, 1437, 1440, 1441};
// Matched to kP1 by index and adding up to 100, as the other weight lists here do. Motions 1436
// and 1437 have 19 each, so the two together make up 38 rolls in 100.
constexpr uint8_t kP1W[] = {10, 10, 7, 7, 6, 6, 4, 4, 19, 19, 4, 4};
// The list kP1 without 1436 and 1437, the two motions kept for pairs of the same size.
constexpr uint16_t kP2[] = {1438, 1439, 1442, 1443, 1444, 1445, 1434, 1435, 1440, 1441};
constexpr uint8_t kP2W[] = {12, 12, 8, 8, 8, 8, 11, 11, 11, 11};
// Holds none of the matched pair motions 1434 to 1437, 1440 and 1441, so a pair from a single side
// keeps its placed positions.
constexpr uint16_t kP3[] = {1438, 1439, 1442, 1443, 1445};
constexpr uint8_t kP3W[] = {22, 22, 19, 18, 19};
// Motions that need no partner: used for persons walking alone and for the second of a pair whose
// first has no matched motion.
constexpr uint16_t kS[] = {1438, 1439, 1442, 1443, 1444, 1445};
constexpr uint8_t kSW[] = {20, 20, 15, 15, 15, 15};
// Column positions across the walk-out, one per side, scaled by 100 or 160 when used. Side 0 thus
// walks near x -191 or -305.
constexpr float kColumnBoth[2] = {-1.909f, 1.833f};
constexpr float kColumnOne[2] = {-0.8f, 0.8f};
// Row distances along z in hundreds of units: 256 between rows, and 307 before the last one.
constexpr float kRowDepth[11] = {8.874f, 11.434f, 13.994f, 16.554f, 19.114f, 21.674f,
                                 24.234f, 26.794f, 29.354f, 31.914f, 34.986f};

// Positions idle list of class 0-1.
constexpr uint16_t kIdle01[] = {1434, 1435, 1437, 1439};
// With kIdle01 the rolls 0 to 4 give 1434, 5 to 9 give 1435, 10 to 54 give 1437 and the rest 1439.
constexpr uint8_t kIdle01W[] = {5, 5, 45, 45};

// Touchline start offsets by slot (x, z) of taking positions.
constexpr int16_t kTouchlineOffset[11][2] = {{-512, -32}, {-2048, -256}, {2048, 128}, {-2560, 384},
                                             {1536, -96}, {1024, 64},     {-768, -512}, {1920, -896},
                                             {-1408, 256}, {-1024, 768},  {256, -128}};

// A default formation (x, z bytes 0..100 per slot) until the side's own
// formation records are read here: keeper, back four, midfield four, two up.
constexpr uint8_t kFormation[11][2] = {{2, 50},  {20, 15}, {18, 38}, {18, 62}, {20, 85}, {35, 15},
                                       {33, 40}, {33, 60}, {35, 85}, {46, 40}, {46, 60}};

// The count has to be the length of both arrays; nothing here checks it.
int pick(const uint16_t* v, const uint8_t* w, int n) { return mmPresWeightedPick(v, w, n); }

}  // namespace

uint16_t mmPresWeightedPick(const uint16_t* values, const uint8_t* weights, int count) {
    // A list ends at its first motion 0; a miss takes the first entry.
    int n = 0;
    while (values && n < count && values[n]) n++;
    // The count passed on is the shortened one, so weights beyond the end mark play no part. An
    // empty or null list gives motion 0.
    return n ? values[mmPresWeightedPick(weights, n)] : 0;
}

// Makes a person take part: attention cleared, motion control active, object visible with a fixed
// level of detail and exempt from culling. Without a motion control nothing is changed. The active
// flag is also what mmPresHideUnusable counts by.
void mmPresShowPerson(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    if (EngineObject* o = c->object) {
        objCallMethod(o, 0);
        objSetLodFixed(o, 1);
    }
    mtPersonSetAttention(person, 0);
    c->active = 1;
    if (EngineObject* o = c->object) {
        objSetVisible(o, 1);
        o->cullExempt = 1;
    }
}

// Clears the active flag as well as the visibility, so that the person drops out of the count in
// mmPresHideUnusable. The fixed level of detail and the culling exemption stay as mmPresShowPerson
// set them.
void mmPresHidePerson(int person) {
    MotionCtrl* c = mtPerson(uint32_t(person))->motion;
    if (!c) return;
    c->active = 0;
    if (c->object) objSetVisible(c->object, 0);
}

// Starts a motion at a given frame and sets the mirror flag and the speed for it. It also clears
// the person's holdWord, so a caller that wants a hold must set it after this call, as setupGroup
// does for phase 5.
void mmPresStartMotion(int person, int motion, float frame, int mirror) {
    MotionCtrl* c = mtPerson(uint32_t(person))->motion;
    if (!c) return;
    sysMotionStartAtFrame(c, motion, frame);
    c->mirror = uint8_t(mirror ? 1 : 0);
    mmPresMotionSpeedSet(person);
    mmPresPersons[person % PRES_PERSONS].holdWord = 0;
}

// The direction from the person to a point as a 16-bit angle, 65536 to the full turn. A point
// straight along +x gives 0, along -z 0x4000, along -x 0x8000 and along +z 0xC000. When the point
// is where the person stands there is no direction, and the present facing is returned.
uint16_t mmPresAngleTo(const PersonRecord* p, float x, float z) {
    const double dx = double(x) - p->pos[0], dz = double(z) - p->pos[2];
    if (dx == 0.0 && dz == 0.0) return p->facing;
    // Directions run x += cos, z -= sin.
    double a = std::atan2(-dz, dx) * (65536.0 / (2.0 * 3.14159265358979));
    // Brought above zero before the conversion, because converting a negative floating value to an
    // unsigned integer is undefined in C++. The mask below then turns a result rounded up to 65536
    // into 0.
    if (a < 0) a += 65536.0;
    return uint16_t(uint32_t(a) & 0xFFFF);
}

// Writes the person's target and stops any run in progress. With otherSide 0, states 0 and 1 give
// two spots near the centre and advance the state; from state 2 on the formation place is used.
// With otherSide set it is the formation place at once. mmPresSetupTakePositions passes state 2,
// so both sides get their formation places there.
void mmPresSetFormationTarget(int person, uint8_t* state, int otherSide, int slot) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Mirrors both axes for side 1, so one table serves both halves.
    const float g = p->side & 1 ? -1.0f : 1.0f;
    const bool keeper = person == 1 || person == 12;
    // A slot outside 0 to 10 takes entry 0 instead of reading past the table.
    const int s = slot >= 0 && slot < 11 ? slot : 0;
    // Table values are percentages measured from the centre at 50. Slot 1 holds 20 and 15, which
    // gives x -30 * 184.82 = -5544.6 and z -35 * 174.58 = -6110.3 for side 0, and the same with
    // positive signs for side 1.
    const float fx = (float(kFormation[s][0]) - 50.0f) * 184.82f * g;
    const float fz = (float(kFormation[s][1]) - 50.0f) * 174.58f * g;
    if (!otherSide) {
        if (*state == 0) {
            p->targetX = -70.22f * g;
            p->targetZ = 64.0f * g;
            (*state)++;
        } else if (*state == 1) {
            p->targetX = 0.0f;
            p->targetZ = -311.75f * g;
            (*state)++;
        } else if (keeper) {
            // Persons 1 and 12 get this fixed place in front of their goal line instead of the
            // table's entry.
            p->targetX = -13209.0f * g;
            p->targetZ = 0.0f;
        } else {
            p->targetX = fx;
            p->targetZ = fz;
        }
    } else {
        if (keeper) {
            p->targetX = -13209.0f * g;
            p->targetZ = 0.0f;
        } else {
            p->targetX = fx;
            p->targetZ = fz;
        }
        if (*state == 0) *state = 1;
    }
    p->runSpeed = 0;
    p->vel[0] = p->vel[1] = 0.0f;
}

// Turns the phase's bits into list positions, both ends included: 0 to 10 for side 0 and 11 to 21
// for side 1. Bits 0 and 1 choose the sides, 0x8 the first three places and 0x10 the next four.
// For p0 0x0B the ranges are 0 to 2 and 11 to 13; for 0x12 side 0 has none and side 1 has 14 to
// 17.
void mmPresSideRanges(int p0, int ranges[2][2]) {
    for (int side = 0; side < 2; side++) {
        const int base = side * 11;
        // A side not taking part keeps -1 at both ends, which no list position can lie between.
        ranges[side][0] = ranges[side][1] = -1;
        if (!(p0 & (1 << side))) continue;
        const bool b3 = p0 & 0x8, b4 = p0 & 0x10;
        if (b3 && b4) {
            ranges[side][0] = base, ranges[side][1] = base + 6;
        } else if (b3) {
            ranges[side][0] = base, ranges[side][1] = base + 2;
        } else if (b4) {
            ranges[side][0] = base + 3, ranges[side][1] = base + 6;
        } else {
            ranges[side][0] = base, ranges[side][1] = base + 10;
        }
    }
}

// Runs after each set-up, since most of them show persons without looking at the squad record. It
// hides those with no usable record and counts the active ones left, persons 1 to 11 in the first
// byte and 12 to 22 in the second. Person 0 is neither hidden nor counted.
void mmPresHideUnusable() {
    MatchFlow.setupBytes[0] = MatchFlow.setupBytes[1] = 0;
    for (int i = 1; i < PRES_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        const SquadParamRecord* sq = mtPersonSquad(&p);
        if (!sq || !sq->usable) {
            mmPresHidePerson(i);
            continue;
        }
        const bool shown = p.motion && p.motion->active;
        if (shown) MatchFlow.setupBytes[i < 12 ? 0 : 1]++;
    }
}

// Calls the set-up of the phase. Phases without one, such as 3 and 12, still record their number
// and have the persons checked and counted, so the counts are fresh at each phase start.
void mmPresSetupPhase(int phase, int p0, int p2) {
    switch (phase) {
    case 1: mmPresSetupWalkOut(p0); break;
    case 2: case 11: mmPresSetupTakePositions(p0, 0); break;
    case 4: mmPresSetupGroupA(p0, p2); break;
    case 5: mmPresSetupGroupB(p0, p2); break;
    case 6: mmPresSetupGroupC(p0, p2); break;
    case 7: mmPresSetupLineUp(p0); break;
    case 8: mmPresSetupRow(p0, p2); break;
    case 9: mmPresSetupPhoto(p0); break;
    case 10: mmPresSetupCircle(p0); break;
    case 13: mmPresSetupSingle(p2); break;
    case 14: mmPresSetupMarks(p2); break;
    case 15: mmPresSetupKickOffA(p0, p2); break;
    case 16: mmPresSetupKickOffB(p0, p2); break;
    default: break;
    }
    mmPresScene.usedPhase = uint8_t(phase);
    mmPresHideUnusable();
}

// Works in two passes: the first shows and places the walkers in columns, the second gives them
// motions pair by pair and may move the second of a pair to fit its partner. The motions come last
// because a matched pair is placed from the position the first person got.
void mmPresSetupWalkOut(int p0) {
    const bool both = (p0 & 3) == 3;
    const int kind = decorKind();
    // Walkers per side: five when both sides come out, seven for decoration kind 3 or when one
    // side walks alone.
    const int n = both ? (kind == 3 ? 7 : 5) : 7;
    const int firstSide = (p0 & 1) ? 0 : 1;
    // Shown list positions.
    bool shown[22] = {};
    for (int k = 0; k < 22; k++) {
        const int side = k / 11, pos = k % 11;
        if (both) shown[k] = pos < n;
        else shown[k] = side == firstSide && pos < 7;
    }
    for (int k = 0; k < 22; k++) {
        PersonRecord* p = mmPresListPerson(k);
        if (!p) continue;
        const int side = k / 11;
        const bool walking = both || side == firstSide;
        if (!shown[k] || !walking) {
            mmPresHidePerson(p->index);
            continue;
        }
        mmPresShowPerson(p->index);
        const int row = k % 11;
        // With both sides each has its own column. A side alone uses two, with rows 2 and 5 of its
        // seven in the second.
        const int col = both ? side : (row == 2 || row == 5 || row == 9 ? 1 : 0);
        const float* X = both ? kColumnBoth : kColumnOne;
        float x = kind == 3 ? X[col] * 160.0f + float(30 - int(sysRandom(60))) : X[col] * 100.0f + float(20 - int(sysRandom(40)));
        // Widens the row distance from 256 to 356 units when five a side walk: row 4 lies at (4 +
        // 19.114) * 100, about 2311, before the random shift.
        const float e = both && n == 5 ? float(row) : 0.0f;
        float z = (e + kRowDepth[row]) * 100.0f + float(20 - int(sysRandom(40)));
        if (!both) {
            x += float(30 - int(sysRandom(60)));
            z += float(30 - int(sysRandom(60)));
        }
        p->pos[0] = x;
        p->pos[2] = z;
        // Just short of a quarter turn, so the walkers head towards falling z, by the angle rule
        // of mmPresAngleTo.
        p->facing = p->moveDir = 0x3FFC;
        if (p->motion) p->motion->mirror = 0;
    }
    // Pairs: the j-th list person walks with the (j + m)-th.
    const int m = both ? 11 : 6;
    const int first = both ? 0 : firstSide * 11;
    const int pairs = both ? 11 : 6;
    // No list holds motion 0, so the first rolls are free of any exclusion.
    int prevFirst = 0, prevSecond = 0;
    for (int j = first; j < first + pairs; j++) {
        const int partnerPos = j + m;
        PersonRecord* a = mmPresListPerson(j);
        PersonRecord* b = partnerPos < 22 ? mmPresListPerson(partnerPos) : nullptr;
        const bool aShown = a && shown[j];
        const bool bShown = b && partnerPos < 22 && shown[partnerPos];
        if (!aShown && !bShown) continue;
        int m1, m2;
        if (aShown && bShown) {
            // The lists with 1436 and 1437 are open just to two persons of nearly equal scale.
            const bool sameSize = std::fabs(modelScale(a) - modelScale(b)) < 0.01f;
            // Rolled again until it differs from the motion of the pair in front. The lists hold
            // several weighted motions, so the loop finds another one.
            do {
                if (both && sameSize && decorKind() != 3) m1 = pick(kP1, kP1W, 12);
                else if (both) m1 = pick(kP2, kP2W, 10);
                else m1 = pick(kP3, kP3W, 5);
            } while (m1 == prevFirst);
            // Two values at most are ruled out of the six in kS, so this loop too can end.
            do m2 = pick(kS, kSW, 6);
            while (m2 == prevSecond || m2 == m1);
        } else {
            do m1 = pick(kS, kSW, 6);
            while (m1 == prevFirst);
            do m2 = pick(kS, kSW, 6);
            while (m2 == prevSecond || m2 == m1);
        }
        // Kept before the switch below swaps in the partner's motion, so the next pair is compared
        // with the rolled second motion and not with the swapped one.
        prevFirst = m1;
        prevSecond = m2;
        if (!(aShown && bShown)) {
            PersonRecord* alone = aShown ? a : b;
            mmPresStartMotion(alone->index, aShown ? m1 : m2, randomStart(aShown ? m1 : m2), 0);
            continue;
        }
        int mirrorA = 0, mirrorB = 0;
        // A negative fb means no start frame chosen yet; it is filled in after the pair cases have
        // had their turn.
        float fa = randomStart(m1), fb = -1.0f;
        // The pair's mean scale, with 0.125 counting as 1. The distance between the two in motions
        // 1436 and 1437 grows with it: 276 units at 0.125, 345 at 0.15625.
        const float h = (modelScale(a) + modelScale(b)) / 2.0f * 8.0f;
        // Decoration kind 3 keeps the wider columns, so its pairs are not moved together, except
        // for 1436 and 1437, which set this again.
        bool place = decorKind() != 3;
        float px = a->pos[0], pz = a->pos[2];
        switch (m1) {
        // Each matched motion forces its counterpart on the second person and a fixed offset from
        // the first. When the first person has the other half of the pair, the z offset changes
        // sign and both are mirrored.
        case 1434: m2 = 1435; px += 256; pz += 40; break;
        case 1435: m2 = 1434; px += 256; pz -= 40; mirrorA = mirrorB = 1; break;
        case 1436: m2 = 1437; px += h * 276; pz += h * 36; place = true; break;
        case 1437: m2 = 1436; px += h * 276; pz -= h * 36; mirrorA = mirrorB = 1; place = true; break;
        case 1440: m2 = 1441; px += 304; pz += 60; break;
        case 1441: m2 = 1440; px += 304; pz -= 60; mirrorA = mirrorB = 1; break;
        default: place = false; break;
        }
        if (m1 >= 1434 && m1 <= 1441 && place) {
            b->pos[0] = px;
            b->pos[2] = pz;
        }
        if (m1 == 1436 || m1 == 1437) {
            // The pair's step-in: the later of the two starts 30 frames on.
            const float f0 = a->motion ? std::trunc(a->motion->speed / sysMotionBaseStep()) : 1.0f;
            // It is whoever plays 1437 that starts 30 frames further on, on either side of the
            // pair. Both starts come from one base frame, so the two stay in step.
            fa = m1 == 1437 ? f0 + 30.0f : f0;
            fb = m1 == 1436 ? f0 + 30.0f : f0;
        } else if (m1 == 1440 || m1 == 1441) {
            // The same scheme for 1440 and 1441: one shared random base, with 1441 starting 80
            // frames later in its motion.
            const float f0 = randomStart(m1);
            fa = m1 == 1441 ? f0 + 80.0f : f0;
            fb = m1 == 1440 ? f0 + 80.0f : f0;
        }
        if (fb < 0.0f) fb = randomStart(m2);
        if (m1 == 1444) mirrorA = 1;
        if (m2 == 1444) mirrorB = 0;
        mmPresStartMotion(a->index, m1, fa, mirrorA);
        mmPresStartMotion(b->index, m2, fb, mirrorB);
    }
}

// Gives each person of the chosen sides a target, a start place and a motion by the distance
// between them. Mode 0 starts from the touchline, mode 1 stands on the target already, and modes 2
// and 3 start from where the person is, mode 3 with a run whatever the distance.
void mmPresSetupTakePositions(int p0, int force) {
    int mode[2] = {0, 0};
    if (MatchFlow.flags & FLOW_EVENT16_AS_18) mode[0] = 1, mode[1] = 2;
    const int slot = MatchFlow.scriptUsed;
    // Later tests override earlier ones, so the order counts: script 4, then script 5, and last
    // force or scripts 1 and 8, which put both sides in mode 1.
    if (slot == 4) mode[0] = 0, mode[1] = 1;
    if (slot == 5) {
        mode[0] = mode[1] = 1;
        if (!(MatchFlow.flags & FLOW_SKIPPED) && mmPresScene.featured == 0) mode[0] = mode[1] = 3;
    }
    if (force == 1 || slot == 1 || slot == 8) mode[0] = mode[1] = 1;
    const int kicking = 0;
    for (int person = 22; person >= 1; person--) {
        const int side = person < 12 ? 0 : 1;
        if (!(p0 & (1 << side))) continue;
        PersonRecord* p = &mtPersons[person];
        uint8_t& st = MatchFlow.perPersonA[person - 1];
        uint8_t formState = 2;
        // Has to come before the placing below, which reads the target for the position, the
        // facing and the distance.
        mmPresSetFormationTarget(person, &formState, side != kicking, (person - 1) % 11);
        const SquadParamRecord* sq = mtPersonSquad(p);
        if (!sq || !sq->usable) {
            mmPresHidePerson(person);
            continue;
        }
        mmPresShowPerson(person);
        // Side 1 reads the table backwards: person 12 takes slot 10 and person 22 slot 0.
        const int slotInSide = side ? 10 - (person - 12) : person - 1;
        const int md = mode[side];
        int mirror = 0;
        if (md == 0) {
            // Person 1 starts at x -4096 - 512 = -4608 and z 8704 - 32 = 8672.
            p->pos[0] = (side ? 4096.0f : -4096.0f) + kTouchlineOffset[slotInSide][0];
            p->pos[2] = 8704.0f + kTouchlineOffset[slotInSide][1];
            p->facing = mmPresAngleTo(p, p->targetX, p->targetZ);
            mirror = side;
        } else if (md == 1) {
            p->pos[0] = p->targetX;
            p->pos[2] = p->targetZ;
            p->facing = mmPresAngleTo(p, 0.0f, 0.0f);
        } else {
            p->facing = mmPresAngleTo(p, p->targetX, p->targetZ);
            // Mirrored when x and z lie on opposite sides of the centre, with 0 counted as not
            // positive.
            mirror = (p->pos[0] > 0 && p->pos[2] <= 0) || (p->pos[0] <= 0 && p->pos[2] > 0);
        }
        p->moveDir = p->facing;
        const double dx = double(p->targetX) - p->pos[0], dz = double(p->targetZ) - p->pos[2];
        // Left squared, so the limits below are squares too: 128 units for standing, 4096 for
        // walking and 8192 for the faster run class.
        const double d = dx * dx + dz * dz;
        uint8_t& cls = MatchFlow.perPersonB[person - 1];
        uint16_t& delay = MatchFlow.perPersonC[person - 1];
        if (md == 3) {
            st = 3, cls = 3, delay = uint16_t(sysRandom(32));
            // The one random value is both the stored delay and the frame the run starts on, so
            // the runners are out of step.
            mmPresStartMotion(person, PRES_M_RUN, float(delay), mirror);
        } else if (d < 16384.0) {
            st = 6, cls = 0;
            if (md == 1)
                mmPresStartMotion(person, pick(kIdle01, kIdle01W, 4), float(16 + sysRandom(40)), mirror);
            else
                mmPresStartMotion(person, PRES_M_STAND_WAIT, 0.0f, mirror);
        } else if (d < 16777216.0) {
            st = 0, cls = 1, delay = uint16_t(16 + sysRandom(35));
            mmPresStartMotion(person, PRES_M_WALK, 0.0f, mirror);
        } else {
            st = 3, cls = d >= 67108864.0 ? 3 : 2, delay = uint16_t(sysRandom(32));
            mmPresStartMotion(person, PRES_M_RUN, float(delay), mirror);
        }
        mmPresPersons[person].targetFacing = p->facing;
    }
}

namespace {

struct FilePlacement {
    // The spacing along z, the distance from the middle line in x, the z of the first person and
    // the width of the random spread in x.
    float step, offset, z0, spread;
};

// Places one person of a group. With FLOW_LIGHT_A the group stands in files along z; otherwise it
// stands in a slanting line behind a fixed point. The files build on mmPresScene.zAcc, so the
// caller must clear it first and go through the list in order.
void placeGroup(int phase, int p0, int p1, int k, int listPos, int side, PersonRecord* p) {
    const bool both = (p0 & 3) == 3;
    if (MatchFlow.flags & FLOW_LIGHT_A) {
        FilePlacement f{};
        if (phase == 4) {
            f.step = both ? 368.0f : side == 0 ? 640.0f : ((p0 & 0xC) ? 768.0f : 320.0f);
            f.z0 = 8729.0f + (!both && side == 1 ? 256.0f : 0.0f) - ((p1 & 1) ? 0.0f : 512.0f);
            f.offset = (decorKind() >= 10 && decorKind() <= 29) ? 208.0f : 144.0f;
            f.spread = 24.0f;
        } else if (phase == 5) {
            f = {1024.0f, 272.0f, 6681.0f, 64.0f};
        } else {
            f = {2176.0f, 0.0f, 7065.0f, 16.0f};
        }
        p->facing = 0x4000;
        // The sum is used before it grows, so the first person of a side stands exactly at z0 and
        // each later one a step plus 0 to 47 units further.
        p->pos[2] = mmPresScene.zAcc[side] + f.z0;
        mmPresScene.zAcc[side] += float(sysRandom(48)) + f.step;
        // For two files with spread 24 and offset 144, r is 0 to 23: side 0 stands at x -132 to
        // -155 and side 1 at 132 to 155.
        const float r = float(sysRandom(uint16_t(f.spread)));
        if (!both)
            p->pos[0] = side == 0 ? r - f.spread / 2 : f.offset;
        else
            p->pos[0] = side == 0 ? f.spread / 2 - (r + f.offset) : r + f.offset - f.spread / 2;
    } else {
        // Together these are the direction of facing 0x1580 under the rule x += cos, z -= sin. The
        // two belong together: a change of the facing needs new values here.
        constexpr float kSin = 0.86400f, kCos = -0.50348f;
        float spacing, offset, x0, z0;
        if (phase == 6) {
            spacing = 2176.0f, offset = 4608.0f, x0 = -8640.0f, z0 = 5712.0f;
        } else {
            spacing = !(p0 & 2) ? 704.0f : (p0 & 0xC) ? 832.0f : 720.0f;
            offset = (p1 & 1) ? 1280.0f : 768.0f;
            x0 = side == 0 ? -8768.0f : -8512.0f;
            z0 = side == 0 ? 5600.0f : 5824.0f;
        }
        // Negative, so the line runs backwards from its front and each person faces the one ahead.
        // The first with offset 768 stands about 664 units lower in x and 387 higher in z than the
        // base point.
        const float d = -(float(k) * spacing + offset);
        const float r = float(sysRandom(96));
        p->facing = 0x1580;
        p->pos[0] = kSin * d + x0 - r;
        p->pos[2] = kCos * d + r + z0;
    }
    (void)listPos;
    p->moveDir = p->facing;
}

// The common set-up of phases 4, 5 and 6: it hides the persons outside the ranges, places the
// others and gives them a target for later and a motion for now. Side and position come from the
// list order, while the motion and hold entries are indexed by the person's own number.
void setupGroup(int phase, int p0, int p2) {
    int ranges[2][2];
    mmPresSideRanges(p0, ranges);
    const int p1 = MatchFlow.params[1];
    // placeGroup adds to these sums, so what an earlier group left would push this one out of
    // place.
    mmPresScene.zAcc[0] = mmPresScene.zAcc[1] = 0.0f;
    const bool both = (p0 & 3) == 3;
    for (int lp = 0; lp < 22; lp++) {
        PersonRecord* p = mmPresListPerson(lp);
        if (!p) continue;
        const int side = lp / 11;
        const int k = lp % 11;
        const bool inRange = lp >= ranges[side][0] && lp <= ranges[side][1] && ranges[side][0] >= 0;
        if (!inRange) {
            mmPresHidePerson(p->index);
            continue;
        }
        mmPresShowPerson(p->index);
        const int mirror = int(sysRandom(2));
        // The range's start is taken off, so a group from places 3 to 6 is placed as 0 to 3 and
        // begins at the front of the line.
        placeGroup(phase, p0, p1, k - (ranges[side][0] % 11), lp, side, p);
        int motion;
        float frame = float(sysRandom(20));
        // Moves the odd places of each side on by 10 frames, so neighbours do not step together:
        // list position 1 on side 0, 12 on side 1.
        if (((lp & 1) != side) && phase != 6) frame += 10.0f;
        if (phase == 4) {
            p->targetZ = kCentreLineZ;
            // Uses the lowest three bits of the list position, so the distances repeat after
            // eight: position 3 gives 944, and 8 gives 512 again.
            const float t = float((lp & 7) * 144 + 512);
            p->targetX = side == 0 ? (both ? -t : 0.0f) : (both ? t : 512.0f);
            const int r = int(sysRandom(1000) % 10);
            // When the low two bits of p2 are 1 the whole group gets 1434. Otherwise five of the
            // ten values of r give 1436 and the other five 1437.
            motion = (p2 & 3) == 1 ? 1434 : (r <= 3 || r == 8) ? 1436 : 1437;
        } else {
            if (phase == 5) {
                p->targetX = side == 0 ? -(float(k) * 192 + 512) : float(k) * 192 + 512;
                p->targetZ = 2182.25f;
                // Side 0 in script 5 gets a wider spread of targets, and is turned towards them at
                // once in place of the facing from placeGroup.
                if (MatchFlow.scriptUsed == 5 && !(MatchFlow.flags & FLOW_LIGHT_A) && side == 0) {
                    p->targetX = -(float(k) * 1280 + 512);
                    p->targetZ = float(k) * 512;
                    p->facing = p->moveDir = mmPresAngleTo(p, p->targetX, p->targetZ);
                }
            } else {
                p->targetX = side == 0 ? -float(k + 1) * 512 : float(k) * 144 + 512;
                p->targetZ = kCentreLineZ;
            }
            // 1436, 1437 and 1459 stand here twice and 1438 once, so 1438 comes up half as often.
            // Script 5 replaces that single entry by 1436.
            static const uint16_t kBy7[7] = {1436, 1437, 1438, 1459, 1436, 1437, 1459};
            const int r = int(sysRandom(1000) % 7);
            motion = kBy7[r];
            if (r == 2 && MatchFlow.scriptUsed == 5) motion = 1436;
            if (phase == 6) {
                // In phase 6 the first person of the range has a motion of his own, and the second
                // starts 60 frames in instead of at a random frame.
                if (lp == ranges[side][0]) motion = 1446;
                if (lp == ranges[side][0] + 1) frame = 60.0f;
            }
        }
        // Taken after the targets are final; the person keeps his present facing for the moment.
        mmPresPersons[p->index].targetFacing = mmPresAngleTo(p, p->targetX, p->targetZ);
        mmPresStartMotion(p->index, motion, frame, mirror);
        // Must follow mmPresStartMotion, which clears the word.
        if (phase == 5) mmPresPersons[p->index].holdWord = 1;
    }
}

}  // namespace

void mmPresSetupGroupA(int p0, int p2) { setupGroup(4, p0, p2); }
void mmPresSetupGroupB(int p0, int p2) { setupGroup(5, p0, p2); }
// As in phase 5, p2 has no effect here; it is read for phase 4 alone.
void mmPresSetupGroupC(int p0, int p2) { setupGroup(6, p0, p2); }
