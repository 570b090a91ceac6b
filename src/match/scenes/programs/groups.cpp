/*
 * Runs the routines in which two or three players meet during the period-end reactions and play
 * matching motions around the first of them, P1. A routine lives in a numbered slot that holds its
 * participants, kind, mirror and state; a participant keeps the slot number in work84 and his
 * place in stepArg1, and his action step in the 0x50 or 0x60 group drives him. Roaming players
 * pick a partner and walk up to him, while a start on a team's behalf puts the followers near P1
 * at once. P1's motion gives the contact points, which are stored in the slot, and a follower
 * starts towards his when P1 reaches the follower's lead frame. A slot is free again once its
 * participants have cleared their entries.
 */
#include "match/scenes/programs/groups.h"
#include "match/actions/basic/geometry.h"
#include "match/core/reads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/camera/camera.h"
#include "match/camera/scenecam.h"
#include "match/core/angles.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/scenes/programs/periodendreactions.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/resslot.h"
#include "ui/camshot.h"

// clang-format off
const PeriodEndRoutineEntry PeriodEndRoutine[PE_ROUTINE_KINDS] = {
    {0, {2, 1, 0}, {1446, 1447, 0}, {908, 908, 0}, {{-1.209f, 4.344f}, {0, 0}}, {0, 0}, {0, 0}, {96, 0}, {2, 0, 0}, {{800, 4000}, {0, 0}}},
    {0, {2, 1, 0}, {1448, 1449, 0}, {908, 908, 0}, {{-3.359f, 3.759f}, {0, 0}}, {8192, 0}, {0, 0}, {40, 0}, {2, 0, 0}, {{800, 4000}, {0, 0}}},
    {0, {1, 1, 0}, {1450, 1451, 0}, {908, 908, 0}, {{-2.056f, 6.0f}, {0, 0}}, {24576, 0}, {0, 0}, {56, 0}, {1, 1, 0}, {{800, 4000}, {0, 0}}},
    {0, {2, 1, 0}, {1440, 1441, 0}, {908, 908, 0}, {{-1.501f, 4.253f}, {0, 0}}, {2730, 0}, {0, 0}, {36, 0}, {255, 255, 0}, {{500, 4000}, {0, 0}}},
    {0, {1, 1, 0}, {1442, 1443, 0}, {908, 908, 0}, {{-1.727f, 5.0f}, {0, 0}}, {24576, 0}, {0, 0}, {64, 0}, {1, 1, 0}, {{1000, 4000}, {0, 0}}},
    {0, {1, 2, 0}, {1444, 1445, 0}, {908, 908, 0}, {{-1.754f, -5.191f}, {0, 0}}, {0, 0}, {0, 0}, {90, 0}, {255, 255, 0}, {{600, 4000}, {0, 0}}},
    {1, {2, 2, 0}, {1438, 1439, 0}, {908, 908, 0}, {{-0.216f, 5.292f}, {0, 0}}, {32768, 0}, {0, 0}, {44, 0}, {255, 255, 0}, {{1200, 3200}, {0, 0}}},
    {0, {1, 1, 0}, {1438, 1439, 0}, {908, 908, 0}, {{-0.171f, 5.0f}, {0, 0}}, {32768, 0}, {0, 0}, {62, 0}, {255, 255, 0}, {{1000, 3000}, {0, 0}}},
    {0, {1, 1, 0}, {1444, 1445, 0}, {1098, 1033, 0}, {{-0.3f, 6.33f}, {0, 0}}, {32768, 0}, {0, 0}, {76, 0}, {255, 255, 0}, {{1000, 3000}, {0, 0}}},
    {0, {2, 2, 0}, {1266, 1267, 0}, {1033, 1033, 0}, {{1.2719f, -2.3653f}, {0, 0}}, {0, 0}, {0, 0}, {18, 0}, {255, 255, 0}, {{400, 3000}, {0, 0}}},
    {0, {1, 2, 0}, {1434, 1435, 0}, {908, 908, 0}, {{-1.992f, -5.374f}, {0, 0}}, {0, 0}, {0, 0}, {50, 0}, {0, 2, 0}, {{600, 2700}, {0, 0}}},
    {0, {1, 2, 0}, {1436, 1437, 0}, {908, 908, 0}, {{-3.625f, 0.713f}, {0, 0}}, {5461, 0}, {0, 0}, {40, 0}, {0, 2, 0}, {{300, 2700}, {0, 0}}},
    {0, {1, 2, 0}, {1438, 1439, 0}, {908, 1033, 0}, {{-2.822f, -1.331f}, {0, 0}}, {2730, 0}, {0, 0}, {28, 0}, {0, 2, 0}, {{300, 2700}, {0, 0}}},
    {0, {1, 1, 0}, {1441, 1440, 0}, {908, 908, 0}, {{-4.783f, -7.162f}, {0, 0}}, {8192, 0}, {0, 0}, {148, 0}, {255, 255, 0}, {{1000, 3000}, {0, 0}}},
    {0, {1, 1, 0}, {1447, 1446, 0}, {908, 908, 0}, {{0.117f, 18.401f}, {0, 0}}, {32768, 0}, {0, 0}, {170, 0}, {255, 255, 0}, {{1000, 3000}, {0, 0}}},
    {2, {1, 2, 0}, {1440, 1441, 1442}, {908, 1033, 908}, {{3.286f, 7.638f}, {-6.702f, 10.732f}}, {40597, 26396}, {0, 0}, {60, 206}, {255, 255, 255}, {{1000, 2500}, {2000, 3100}}},
    {3, {0, 0, 4}, {1443, 1444, 1445}, {908, 908, 908}, {{0.055f, 12.117f}, {-1.388f, 0.447f}}, {32768, 1820}, {8, 230}, {152, 44}, {255, 255, 255}, {{1000, 2200}, {2300, 4400}}},
    {3, {1, 1, 1}, {1443, 1444, 1445}, {1033, 908, 908}, {{-2.957f, 16.93f}, {7.756f, 9.769f}}, {32768, 38229}, {0, 240}, {160, 120}, {255, 255, 255}, {{1000, 2200}, {2300, 4400}}},
    {2, {1, 1, 1}, {1440, 1441, 1442}, {908, 908, 908}, {{-0.0633f, 8.633f}, {-12.121f, 11.803f}}, {32768, 22755}, {0, 0}, {62, 220}, {255, 255, 255}, {{1000, 2200}, {2300, 4400}}},
};
// clang-format on

namespace {

constexpr int kPlayers = 22;
// The low digit counts the steps inside a group, so 0x53 is a pair's step 3 and 0x63 a trio's; the
// literals in the two run functions rest on these bases.
constexpr uint16_t kPair = 0x50, kTrio = 0x60;
constexpr float kEdgeX = 10905.0f, kEdgeZ = 6169.0f;
constexpr float kMetre = 256.0f;  // the places are in metres

// The approach sides, settled once from the table's 255s.
uint8_t gSides[PE_ROUTINE_KINDS][3];
bool gSidesCopied;

// The table is constant, so the settled sides live in this copy. The guard matters: copying a
// second time would bring the 255s back and undo what scrRoutineChooseSides has settled.
void copySides() {
    if (gSidesCopied) return;
    for (int k = 0; k < PE_ROUTINE_KINDS; k++)
        for (int i = 0; i < 3; i++) gSides[k][i] = PeriodEndRoutine[k].side[i];
    gSidesCopied = true;
}

bool validKind(int kind) { return kind >= 0 && kind < PE_ROUTINE_KINDS; }
// Slot numbers start at 1, and 0 in work84 means no routine. A number out of range gives a null
// pointer, so a value read from work84 has to be tested before use.
PeriodEndRoutineSlot* slotOf(int n) { return n >= 1 && n <= PERIOD_END_ROUTINE_SLOTS ? &PeriodEndWork.slot[n - 1] : nullptr; }
SceneContext* ctxOf(int person) { return scrGetContext(uint32_t(person)); }
PersonRecord& personOf(int person) { return *ctxOf(person)->person; }
bool inRoutine(int person) { return ctxOf(person)->actor->work84 != 0; }
bool active(int person) {
    const PersonRecord& p = personOf(person);
    return p.motion && p.motion->active;
}
// One bit per person; the & 31 keeps the shift inside the width of the word.
bool filmed(int person) { return (ovlShotPersonMask() >> (person & 31)) & 1u; }
uint8_t mirrorOf(const PersonRecord& p) { return p.motion ? p.motion->mirror : 0; }
uint32_t fps() { return scrFramesPerSecond(); }

float distSqP(const PersonRecord& a, const PersonRecord& b) { return mtDistSqF(a.pos[0], a.pos[2], b.pos[0], b.pos[2]); }


// The kinds played with a partner from the other team: they are started with partnerSide 2, and
// only when the other team's reaction list holds the kind as well.
bool partnerKind(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 8; }
// The kinds played within one team. The upper bound separates the two callers: 14 stops before the
// trios for roaming players, 18 lets the trios in for a start on a team's behalf.
bool ownKind(int kind, int last) { return kind == 0 || kind == 1 || kind == 2 || kind == 6 || (kind >= 9 && kind <= last); }

// Follower k's place in P1's frame with the slot's mirror.
void followerPlace(const PeriodEndRoutineSlot& s, int k, float out[2]) {
    const PersonRecord& p1 = personOf(s.part[0]);
    // The table rows count followers from 0, hence k - 1, and k must be 1 or 2. Places are in
    // metres: kind 0's 4.344 becomes about 1112 units.
    const PeriodEndRoutineEntry& e = PeriodEndRoutine[s.kind];
    scrOffsetPoint(p1.pos[0], p1.pos[2], p1.facing, s.mirror, e.place[k - 1][0], e.place[k - 1][1], kMetre, out);
}

int32_t sOf(const PeriodEndRoutineSlot& s) { return s.mirror ? -1 : 1; }

// Moves him onto his place in one jump and copies the mirror to his motion. P1's position and
// facing and the slot's kind and mirror must be settled before the call, because everything here
// is derived from them.
void placeFollower(SceneContext* c, const PeriodEndRoutineSlot& s, int k) {
    PersonRecord* p = c->person;
    const PersonRecord& p1 = personOf(s.part[0]);
    float q[2];
    followerPlace(s, k, q);
    p->pos[0] = q[0];
    p->pos[2] = q[1];
    const uint16_t off = PeriodEndRoutine[s.kind].facingOff[k - 1];
    // Angles are 16-bit with 65536 to the full turn, so the casts wrap. Mirrored, an offset of
    // 8192 (45 degrees) becomes 57344, the same turn the other way.
    p->facing = uint16_t(p1.facing + (s.mirror ? uint16_t(-off) : off));
    c->actor->targetFacing = p->facing;
    if (p->motion) p->motion->mirror = s.mirror;
}

// Where the participant walks this step, by his approach side.
void approachTarget(SceneContext* c, const PeriodEndRoutineSlot& s, int place) {
    PersonRecord* p = c->person;
    const PeriodEndRoutineEntry& e = PeriodEndRoutine[s.kind];
    const uint8_t side = gSides[s.kind][place];
    if (side == 0) {
        scrPeriodEndHeading(c);
        return;
    }
    const PersonRecord& p1 = personOf(s.part[0]);
    const PersonRecord& p2 = personOf(s.part[1]);
    const int32_t sg = sOf(s);
    const uint16_t f = e.facingOff[0];
    if (side == 1) {
        if (place == 0) {
            const float d = std::sqrt(distSqP(*p, p2));
            // For an offset of 32768 without mirror the subtraction is a full turn, so a is simply
            // the direction from P1 to P2 and the target lies as far beyond P2 as he still is from
            // him. P1 therefore walks straight at P2. Offset 24576 turns that direction by 8192.
            const uint16_t a = uint16_t(mtAngleTo(p1.pos[0], p1.pos[2], p2.pos[0], p2.pos[2]) - uint16_t(sg * int32_t(f) + 32768));
            // The point at his distance from P2, at angle a seen from P2.
            p->targetX = p2.pos[0] + float(mtCosMul(a, int32_t(d)));
            p->targetZ = p2.pos[2] + float(mtNegSinMul(a, int32_t(d)));
        } else {
            float q[2];
            followerPlace(s, place, q);
            // The target lies past the place, on the side away from P1, by the distance still to
            // go. He swings out first and then closes in along the line towards P1; as d shrinks
            // to 0 the target meets the place itself.
            const float d = std::sqrt(mtDistSqF(p->pos[0], p->pos[2], q[0], q[1]));
            const uint16_t a = uint16_t(mtAngleTo(p1.pos[0], p1.pos[2], q[0], q[1]));
            p->targetX = q[0] + float(mtCosMul(a, int32_t(d)));
            p->targetZ = q[1] + float(mtNegSinMul(a, int32_t(d)));
        }
        return;
    }
    // Side 2: straight to the place, led by the other participant's walk.
    float q[2];
    uint16_t face;
    const PersonRecord* other;
    if (place == 0) {
        // The follower's offset solved backwards: the facing P1 would need for P2 to be standing
        // correctly already. The negated place in the next call then gives the spot where P1
        // belongs as seen from P2.
        face = uint16_t(p2.facing - uint16_t(sg * int32_t(f)));
        scrOffsetPoint(p2.pos[0], p2.pos[2], face, s.mirror, -e.place[0][0], -e.place[0][1], kMetre, q);
        other = &p2;
    } else {
        followerPlace(s, place, q);
        face = uint16_t(p1.facing + uint16_t(sg * int32_t(e.facingOff[place - 1])));
        other = &p1;
    }
    const float d = std::sqrt(mtDistSqF(p->pos[0], p->pos[2], q[0], q[1]));
    // The target is drawn back along the final facing by 0.55 of the remaining distance, 550 units
    // at 1000, so that he lines up behind the place before reaching it. The setback disappears as
    // he arrives.
    q[0] -= float(mtCosMul(face, int32_t(0.55f * d)));
    q[1] -= float(mtNegSinMul(face, int32_t(0.55f * d)));
    // Only while both still walk does the place itself move. The lead is 0.55 of what the other
    // covers in the time he needs: with equal speeds and 1000 units to go that is about 550, which
    // cancels the setback when the other walks along the same facing. The + 1 prevents a division
    // by zero for a standing person.
    if (s.state == 0) {
        const float factor = mtFrameRateFactor;
        const float frames = d * factor / float(p->runSpeed + 1);
        const float covered = factor > 0.0f ? float(other->runSpeed) / factor * frames : 0.0f;
        q[0] += float(mtCosMul(other->facing, int32_t(0.55f * covered)));
        q[1] += float(mtNegSinMul(other->facing, int32_t(0.55f * covered)));
    }
    p->targetX = q[0];
    p->targetZ = q[1];
}

// Releases the person but not the slot: the caller must also clear his entry in part, or the slot
// never counts as free.
void leaveRoutine(SceneContext* c) {
    c->person->touchMode = 3;
    c->actor->stepArg1 = 0;
    c->actor->work84 = 0;
    mtPersonSetAttention(c->person->index, 0);
}

// The approach number of the table row decides how he goes on: 908 leads to gait 1 and step 20,
// 1033 to gait 2 and step 48, both with a three-second count in work88. 1098 starts reaction 40
// and applies to place 0 only, where the table has its single use of it.
void afterRoutine(SceneContext* c, uint16_t approach, int place) {
    PersonRecord* p = c->person;
    if (approach == 908) {
        scrActorMoveReset(c, 1);
        if (place) p->runSpeed = scrGaitSpeed(1);
        c->actor->work88 = 3 * fps();
        p->actionStep = 20;
    } else if (approach == 1033) {
        scrActorMoveReset(c, 2);
        if (place) p->runSpeed = scrGaitSpeed(2);
        c->actor->work88 = 3 * fps();
        p->actionStep = 48;
    } else if (approach == 1098 && place == 0) {
        c->actor->reaction = 40;
        scrPeriodEndStartAction(c, 1);
    }
}

// Used after a start on a team's behalf, where persons have been moved by a jump: the blend is
// closed and the object refreshed, so the new pose is taken up directly.
void refreshPose(int person) {
    PersonRecord& p = personOf(person);
    mtPersonSetAttention(person, 0);
    if (p.motion) {
        sysMotionBlendDone(p.motion);
        if (p.motion->object) objRequestRefresh(p.motion->object);
    }
}

// A person drawn as base + 1 + random(10), up to 40 draws; 0 when none fits.
template <class Fits>
int drawPerson(int base, Fits fits) {
    // With draws of 0 to 9, base 1 covers persons 2 to 11 and base 12 covers 13 to 22, so 1 and 12
    // are never drawn. A result of 0 means that 40 draws found nobody, not that nobody fits.
    for (int n = 0; n < 40; n++) {
        const int i = base + 1 + mtRandom(10);
        if (i >= 1 && i <= kPlayers && fits(i)) return i;
    }
    return 0;
}

}  // namespace

// Settles the 255 entries of one kind; entries already settled are left alone, so repeated calls
// cost little and change nothing.
void scrRoutineChooseSides(int kind) {
    copySides();
    if (!validKind(kind)) return;
    const PeriodEndRoutineEntry& e = PeriodEndRoutine[kind];
    for (int i = 0; i < 3; i++) {
        if (gSides[kind][i] != 255) continue;
        // The first two participants are judged by the first follower's row and the third by the
        // second follower's, so in a pair both get the same side.
        const int k = i < 2 ? 0 : 1;
        const uint16_t off = e.facingOff[k];
        // An offset of more than a quarter turn either way means the two face each other, which
        // gives side 1. Otherwise the sign of the place decides: kind 5 at -5.191 gets side 0,
        // kind 3 at 4.253 gets side 2.
        if (off >= 16385 && off <= 49151) gSides[kind][i] = 1;
        else gSides[kind][i] = e.place[k][1] <= 0.0f ? 0 : 2;
    }
}

// Arguments out of range give 0, which reads as the roaming side. A side not yet settled still
// comes back as 255, so scrRoutineChooseSides must have run for the kind.
uint8_t scrRoutineSide(int kind, int place) {
    copySides();
    return validKind(kind) && place >= 0 && place < 3 ? gSides[kind][place] : 0;
}

uint16_t scrRoutineMotion(int slot, int place) {
    const PeriodEndRoutineSlot* s = slotOf(slot);
    if (!s || !validKind(s->kind) || place < 0 || place > 2) return 0;
    const int kind = s->kind;
    int m = PeriodEndRoutine[kind].motion[place];
    // A set bit in variantMask swaps the motions of a few kinds for another set by a fixed shift:
    // kind 3 goes from 1440 and 1441 to 1443 and 1444, kind 8 from 1444 and 1445 to 1439 and 1440.
    // For other kinds the bit has no effect here.
    if ((PeriodEndWork.variantMask >> kind) & 1u) {
        if (kind == 3 || kind == 4) m += 3;
        else if (kind == 8 || kind == 14) m -= 5;
        else if (kind == 18) m += 6;
    }
    return uint16_t(m);
}

int scrRoutineFreeSlot() {
    for (int n = 0; n < PERIOD_END_ROUTINE_SLOTS; n++) {
        const PeriodEndRoutineSlot& s = PeriodEndWork.slot[n];
        // Participants differ from one another, so three equal entries mean all are 0. A slot left
        // by only one of a pair is still taken, and part[2] has to be 0 in a pair for this to
        // work.
        if (s.part[0] == s.part[1] && s.part[1] == s.part[2]) return n + 1;
    }
    return 0;
}

int scrRoutineInOtherList(const SceneContext* c, int list, int kind) {
    const int other = (c->person->team & 1) ^ 1;
    return scrPeriodEndListHas(list, PeriodEndWork.reaction[other], kind);
}

// Answers 0 when somebody already in a routine stands within 2048 units, or 8 metres; 4194304 is
// 2048 squared. Persons without a routine do not count, however near they are.
int scrRoutineAreaClear(const SceneContext* c) {
    const PersonRecord* p = c->person;
    for (int side = 0; side < 2; side++) {
        for (int i = 0; i < 11; i++) {
            const uint8_t n = p->nearest[side][i];
            // 255 ends the list, while another number out of range is merely skipped.
            if (n == 255) break;
            if (n >= SCENE_PERSONS) continue;
            const PersonRecord& o = mtPersons[n];
            const int64_t dx = int64_t(o.pos[0]) - int64_t(p->pos[0]), dz = int64_t(o.pos[2]) - int64_t(p->pos[2]);
            if (dx * dx + dz * dz < 4194304 && SceneActors[n].work84 != 0) return 0;
        }
    }
    return 1;
}

// Decides whether two walking players can reach the routine's layout from where they are and which
// way they face, first as the table has it and then mirrored. The sides must be settled and the
// slot still free, because its mirror is written here.
int scrPeriodEndPartnerTest(SceneContext* ac, SceneContext* cc, int kind, int slot) {
    PeriodEndRoutineSlot* s = slotOf(slot);
    if (!s || !validKind(kind)) return 0;
    const PeriodEndRoutineEntry& e = PeriodEndRoutine[kind];
    const PersonRecord& a = *ac->person;
    const PersonRecord& c = *cc->person;
    const float nearD = e.band[0][0], farD = e.band[0][1];
    const float sp = float(std::max(a.runSpeed, 1664) + std::max(c.runSpeed, 1664));
    // Each speed counts as at least 1664, so the sum is never below 3328 and the limit never below
    // the band's far end; faster pairs get a longer reach.
    const float limit = nearD + (farD - nearD) * sp / 3328.0f;
    const float d2 = distSqP(a, c);
    if (d2 < nearD * nearD || d2 > limit * limit) return 0;
    float q[2];
    scrPersonOffsetPoint(ac, e.place[0][0], e.place[0][1], q);
    // The angle width grows with the distance between the place and the candidate, measured as the
    // sum of both axes. With near 800 and a sum of 1800 it is 1280 + 2461, about 3741 or 20
    // degrees. Well under the near distance it turns negative, and then no angle passes.
    const float w = 1280.0f + 2.4615f * (std::fabs(q[0] - c.pos[0]) + std::fabs(q[1] - c.pos[2]) - nearD);
    const int32_t wi = int32_t(w);
    const uint8_t side0 = scrRoutineSide(kind, 0), side1 = scrRoutineSide(kind, 1);
    // The expected angle and its tolerance for one participant: own side
    // s0, the other's s1, base the angle of a met approach.
    auto expect = [wi](uint8_t s0, uint8_t s1, uint16_t base, int32_t* tol) -> uint16_t {
        int32_t angle = base;
        if (s0 == 0) {
            if (s1 == 1) {
                // The window is shifted to lie between the met angle and straight ahead instead of
                // around the met angle. With base 8192 and width 4096 the tolerance is 2048 and
                // the centre 6144, so 4096 to 8192 passes. Angles above 32768 are shifted the
                // other way, towards the full turn.
                if (angle <= 32768) {
                    *tol = mtMinInt(angle, wi) / 2;
                    angle -= *tol;
                } else if (65536 - angle < wi) {
                    *tol = (65536 - angle) / 2;
                    angle += *tol;
                } else {
                    *tol = wi / 2;
                    angle += wi / 2;
                }
            } else {
                *tol = mtMinInt(wi, 8192);
            }
        } else if (s0 == 1) {
            // Only when both come to meet does the table's angle count; against any other side he
            // should look along the line. The tolerance is three times the width, and at its cap
            // of 32768 every direction passes.
            angle = s1 == 1 ? base : 0;
            *tol = mtMinInt(3 * wi, 32768);
        } else {
            angle = 0;
            *tol = mtMinInt(wi, 16384);
        }
        return uint16_t(angle);
    };
    const uint16_t f = e.facingOff[0];
    int32_t tolA = 0, tolC = 0;
    // For an offset of 32768 both expected angles are 0: A must face from the place towards C, and
    // C back towards the place. For an offset of 0 both are 32768 before the side adjusts them.
    const uint16_t angA = expect(side0, side1, uint16_t(f + 32768), &tolA);
    const uint16_t angC = expect(side1, side0, uint16_t(32768 - f), &tolC);
    // The direction is taken from the place and not from A himself. The candidate's error uses the
    // reverse direction, hence the added half turn.
    const uint16_t g = uint16_t(mtAngleTo(q[0], q[1], c.pos[0], c.pos[2]));
    const uint16_t errA = uint16_t(g - a.facing), errC = uint16_t(g + 32768 - c.facing);
    auto within = [](uint16_t err, uint16_t ang, int32_t tol) { return int32_t(mtAngleDiff(err, ang) & 0xffff) <= tol; };
    if (within(errA, angA, tolA) && within(errC, angC, tolC)) {
        s->mirror = 0;
        return 1;
    }
    // The mirrored attempt negates only the expected angles; distance, point and tolerances are
    // kept. The mirror stays in the slot for the caller, which claims the slot only on a result of
    // 1.
    s->mirror = 1;
    return within(errA, uint16_t(-angA), tolA) && within(errC, uint16_t(-angC), tolC) ? 1 : 0;
}

// Serves pairs only, as shapes above 1 are turned away. On success the slot is claimed for both in
// one go, so a third player can no longer take either of them.
int scrPeriodEndFindPartner(SceneContext* c, int partnerSide, int kind) {
    if (!validKind(kind) || PeriodEndRoutine[kind].shape > 1 || c->actor->work84 != 0) return 0;
    const int n = scrRoutineFreeSlot();
    if (n == 0) return 0;
    scrRoutineChooseSides(kind);
    PersonRecord* p = c->person;
    const PeriodEndRoutineEntry& e = PeriodEndRoutine[kind];
    const int own = p->side & 1;
    int lists[2], count = 0;
    if (partnerSide == 1) lists[count++] = own;
    else if (partnerSide == 2) lists[count++] = own ^ 1;
    else {
        lists[count++] = own;
        lists[count++] = own ^ 1;
    }
    for (int l = 0; l < count; l++) {
        // Only the first entry of each list is looked at: if that player does not suit, the search
        // goes on to the other list or ends.
        const uint8_t cand = p->nearest[lists[l]][0];
        // Persons are 0..22; 255 ends the list.
        if (cand >= SCENE_PERSONS || cand == p->index) continue;
        SceneContext* cc = ctxOf(cand);
        const PersonRecord& q = *cc->person;
        if (distSqP(*p, q) > e.band[0][1] * e.band[0][1]) continue;
        if (!active(cand) || inRoutine(cand) || q.actionState != p->actionState) continue;
        // These are the steps from which scrPeriodEndTryRoutine is called. The partner's own step
        // is not changed below; he enters the pair group when his next attempt finds work84 set.
        if (q.actionStep != 21 && q.actionStep != 50) continue;
        const EngineObject* oa = p->motion ? p->motion->object : nullptr;
        const EngineObject* oc = q.motion ? q.motion->object : nullptr;
        const int ha = oa ? oa->params[OBJP_HEIGHT] : 0, hc = oc ? oc->params[OBJP_HEIGHT] : 0;
        // Too great a difference in height rules the partner out, since the two motions have to
        // meet. A person without an object counts as 0.
        if (std::abs(ha - hc) > 20) continue;
        if (!scrPeriodEndPartnerTest(c, cc, kind, n)) continue;
        PeriodEndRoutineSlot& s = *slotOf(n);
        c->actor->stepArg1 = 0;
        c->actor->work84 = uint8_t(n);
        p->actionStep = kPair;
        cc->actor->stepArg1 = 1;
        cc->actor->work84 = uint8_t(n);
        s.part[0] = p->index;
        s.part[1] = cand;
        s.part[2] = 0;
        s.kind = uint8_t(kind);
        // State 0 means both are still walking. It becomes 1 when one of them is in position, 2
        // when P1's motion runs, and 255 when the approach has been given up.
        s.state = 0;
        return 1;
    }
    return 0;
}

// Starts a routine without an approach. All participants are drawn before anything is moved or
// claimed, so a return of 0 leaves the persons and the slot as they were.
int scrPeriodEndRoutineStart(SceneContext* c, int partnerSide, int kind) {
    if (!validKind(kind)) return 0;
    const int n = scrRoutineFreeSlot();
    if (n == 0) return 0;
    scrRoutineChooseSides(kind);
    const PeriodEndRoutineEntry& e = PeriodEndRoutine[kind];
    const int me = c->person->index;
    int base = 1;
    if (partnerSide == 1) base = me < 12 ? 1 : 12;
    else if (partnerSide == 2) base = me < 12 ? 12 : 1;
    int p1 = me;
    // Persons 1 and 12 only stand for their team here, and P1 is drawn from the ten who follow
    // them. Any other caller becomes P1 himself, without these checks.
    if (me == 1 || me == 12) {
        p1 = drawPerson(me, [](int i) {
            const PersonRecord& q = personOf(i);
            return active(i) && !inRoutine(i) && !filmed(i) && std::fabs(q.pos[0]) < kEdgeX &&
                   std::fabs(q.pos[2]) < kEdgeZ && scrRoutineAreaClear(ctxOf(i));
        });
        if (!p1) return 0;
    }
    const uint8_t state1 = personOf(p1).actionState;
    // Persons in the current shot are passed over, because the followers are about to be moved by
    // a jump. The shared action state matters since only actionStep is set further down.
    const int p2 = drawPerson(base, [&](int i) {
        return i != p1 && active(i) && !inRoutine(i) && personOf(i).actionState == state1 && !filmed(i);
    });
    if (!p2) return 0;
    const bool trio = e.shape >= 2;
    int p3 = 0;
    if (trio) {
        p3 = drawPerson(base, [&](int i) {
            return i != p1 && i != p2 && active(i) && !inRoutine(i) && personOf(i).actionState == state1 && !filmed(i);
        });
        if (!p3) return 0;
    }
    // Room around P1.
    PersonRecord& a = personOf(p1);
    // Bystanders within 2048 units are pushed straight away from P1 by another 2048: one at 500
    // ends up at 2500. The chosen partners may be pushed too, but they are placed relative to P1
    // afterwards.
    for (int side = 0; side < 2; side++) {
        for (int i = 0; i < 11; i++) {
            const uint8_t o = a.nearest[side][i];
            if (o == 255) break;
            if (o >= SCENE_PERSONS || o == p1 || inRoutine(o)) continue;
            PersonRecord& q = mtPersons[o];
            if (distSqP(a, q) >= 2048.0f * 2048.0f) continue;
            const uint16_t dir = uint16_t(mtAngleTo(a.pos[0], a.pos[2], q.pos[0], q.pos[2]));
            q.pos[0] += float(mtCosMul(dir, 2048));
            q.pos[2] += float(mtNegSinMul(dir, 2048));
        }
    }
    const int r = mtRandom(3);
    // A kind with shots of its own draws one of three consecutive numbers, so kind 3 asks for 22,
    // 23 or 24. The others ask for a shot of P2 with -1 for the rest.
    switch (kind) {
    case 3: ovlShotRequest(p1, p1, 22 + r); break;
    case 4: ovlShotRequest(p1, p1, 25 + r); break;
    case 5: ovlShotRequest(p1, p1, 10 + r); break;
    case 7: ovlShotRequest(p2, p1, 4 + r); break;
    case 8: ovlShotRequest(p2, p1, 1 + r); break;
    case 13:
    case 15: ovlShotRequest(p1, p1, 7 + r); break;
    case 14: ovlShotRequest(p1, p1, 19 + r); break;
    case 16: ovlShotRequest(p2, p1, 10 + r); break;
    case 17: ovlShotRequest(p1, p1, 13 + r); break;
    case 18: ovlShotRequest(p1, p1, 16 + r); break;
    default: ovlShotRequest(p2, -1, -1); break;
    }
    PeriodEndRoutineSlot& s = *slotOf(n);
    s.part[0] = uint8_t(p1);
    s.part[1] = uint8_t(p2);
    s.part[2] = uint8_t(trio ? p3 : 0);
    s.kind = uint8_t(kind);
    // State 1 tells P1 that the partner is in position, so a pair's P1 starts his motion on his
    // first run at step 0x51.
    s.state = 1;
    s.mirror = mirrorOf(a);
    const int parts[3] = {p1, p2, p3};
    if (trio) {
        for (int k = 0; k < 3; k++) {
            SceneContext* pc = ctxOf(parts[k]);
            pc->actor->work84 = uint8_t(n);
            pc->actor->stepArg1 = uint8_t(k);
            pc->person->actionStep = kTrio;
        }
        // Shown already under way: run forward to a random 5 to 25 % of P1's
        // motion (capped: a motion of speed 0 never gets there).
        const int q = mtRandom(2000);
        // Each round keeps the order of a frame: motions stepped, routines run, velocities
        // applied, camera updated. The 500 added to the draw makes the least advance 500, or 5 %,
        // and the step test keeps P1's previous motion from ending the loop.
        for (int step = 0; step < PE_FORWARD_RUN_MAX; step++) {
            if (a.motion && sysMotionGetPos(a.motion) > q + 500 && a.actionStep >= 0x62) break;
            for (int k = 0; k < 3; k++)
                if (PersonRecord& pk = personOf(parts[k]); pk.motion) sysMotionStep(pk.motion);
            // P1 comes first, so his contact points are in the slot before a follower reads them.
            for (int k = 0; k < 3; k++) scrPeriodEndTrioRun(ctxOf(parts[k]));
            for (int k = 0; k < 3; k++) mtPersonApplyVelocity(&personOf(parts[k]));
            camUpdate();
            if (s.part[0] == 0) break;  // P1's routine is over already
        }
        mtPersonFxRequest();
        for (int k = 0; k < 3; k++) refreshPose(parts[k]);
        return 1;
    }
    SceneContext* c1 = ctxOf(p1);
    SceneContext* c2 = ctxOf(p2);
    c1->actor->work84 = uint8_t(n);
    c1->actor->stepArg1 = 0;
    c1->person->actionStep = 0x51;
    c2->actor->work84 = uint8_t(n);
    c2->actor->stepArg1 = 1;
    c2->person->actionStep = 0x53;
    // The slot has to be filled by now, as the place is worked out from its kind, mirror and P1.
    // Then P1 runs before P2: his run sets state 2 and stores the contact point that P2 waits for.
    placeFollower(c2, s, 1);
    scrPeriodEndPairRun(c1);
    scrPeriodEndPairRun(c2);
    mtPersonFxRequest();
    refreshPose(p1);
    refreshPose(p2);
    return 1;
}

// Plays a kind only if its bit in routineMask is set and it has not been used yet. It is marked as
// used only after a real start, so a failed draw leaves it available.
void scrPeriodEndKeeperRoutine(SceneContext* c) {
    if (!scrRoutineFreeSlot() || !resIsLoaded(5)) return;
    PeriodEndExclusions ex{};
    for (int k = 0; k < PE_ROUTINE_KINDS; k++)
        if (!((PeriodEndWork.routineMask >> k) & 1u) || ((PeriodEndWork.usedKinds >> k) & 1u)) ex.add(k);
    const int kind = scrPeriodEndPick(c, 7, ex);
    int started = 0;
    if (ownKind(kind, 18)) started = scrPeriodEndRoutineStart(c, 1, kind);
    else if (partnerKind(kind) && scrRoutineInOtherList(c, 7, kind)) started = scrPeriodEndRoutineStart(c, 2, kind);
    if (started == 1) PeriodEndWork.usedKinds |= 1u << kind;
}

void scrPeriodEndRoutineManager() {
    PeriodEndWorkRecord& w = PeriodEndWork;
    const uint32_t f = fps();
    // Nothing happens in the first four seconds, and the waiting count stands still while no slot
    // is free.
    if (w.frame < 4 * f || !scrRoutineFreeSlot()) return;
    const uint16_t before = w.managerFrames;
    w.managerFrames = uint16_t(before + 1);
    // At 60 frames a second the bound is 96, so 97 counted frames must lie behind. If no shot is
    // allowed the count is kept and the next frame tries again; otherwise it restarts, whether or
    // not a routine comes of it.
    if (float(before) <= 1.6f * float(f) || !ovlShotAllowed()) return;
    w.managerFrames = 0;
    int keeper;
    // With a side in focus, the one of persons 1 and 12 who belongs to that team speaks for it;
    // without one the draw is about even.
    if (w.focusSide == 0 || w.focusSide == 1) keeper = (mtPersons[1].team & 1) == w.focusSide ? 1 : 12;
    else keeper = mtRandom(1000) < 501 ? 12 : 1;
    scrPeriodEndKeeperRoutine(ctxOf(keeper));
}

void scrPeriodEndTryRoutine(SceneContext* c) {
    PersonRecord* p = c->person;
    // Another player has already claimed him as a partner: he joins the pair steps instead of
    // looking for someone himself.
    if (c->actor->work84 != 0) {
        p->actionStep = kPair;
        return;
    }
    if (!scrRoutineFreeSlot()) return;
    if (std::abs(int32_t(p->pos[0])) > 10905 || std::abs(int32_t(p->pos[2])) > 6169) return;
    if (!scrRoutineAreaClear(c) || !resIsLoaded(5)) return;
    PeriodEndExclusions ex{};
    for (int k = 0; k < PE_ROUTINE_KINDS; k++)
        if (!((PeriodEndWork.routineMask >> k) & 1u)) ex.add(k);
    const int kind = scrPeriodEndPick(c, 6, ex);
    if (ownKind(kind, 14)) scrPeriodEndFindPartner(c, 1, kind);
    else if (partnerKind(kind) && scrRoutineInOtherList(c, 6, kind)) scrPeriodEndFindPartner(c, 2, kind);
}

// Both partners run through here, told apart by place. 0x50 sets the gait; P1 then takes 0x51 to
// approach and 0x52 for his motion, P2 takes 0x53 and 0x54, and 0x55 is the way out for both when
// the approach fails. The two communicate through the slot's state alone until P1's motion runs.
void scrPeriodEndPairRun(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    PeriodEndRoutineSlot* sp = slotOf(a->work84);
    // Without a usable slot there is no partner and no table row, so he drops back to step 16.
    if (!sp || !validKind(sp->kind)) {
        leaveRoutine(c);
        scrActorMoveReset(c, 1);
        p->actionStep = 16;
        return;
    }
    PeriodEndRoutineSlot& s = *sp;
    const PeriodEndRoutineEntry& e = PeriodEndRoutine[s.kind];
    const int place = a->stepArg1 > 1 ? 1 : a->stepArg1;
    const int kind = s.kind;
    const int32_t sg = sOf(s);
    const uint16_t f = e.facingOff[0];
    auto gaitTo = [c](int g) {
        // A reset on every frame would keep restarting the walk, so it is done only when the gait
        // changes.
        if (c->actor->gait != g) scrActorMoveReset(c, g);
    };
    switch (p->actionStep) {
    case 0x50: {
        int g = e.gait[place];
        if (scrRoutineSide(kind, place) == 2 && g == 1 && s.part[1] < SCENE_PERSONS &&
            distSqP(*p, personOf(s.part[1])) > 72.0f * 72.0f)
            g = 2;
        scrActorMoveReset(c, g);
        p->actionStep = place == 0 ? 0x51 : 0x53;
        return;
    }
    case 0x51: {
        approachTarget(c, s, 0);
        scrActorMoveTo(c, p->targetX, p->targetZ);
        const float d2 = mtDistSqF(p->pos[0], p->pos[2], p->targetX, p->targetZ);
        const PersonRecord& p2 = personOf(s.part[1]);
        bool start = false;
        // P1 decides himself when he is the one coming up to the place: within 128 units of the
        // target and no more than 45 degrees (8192) off the wanted facing he starts. If the angle
        // is worse, state 255 also sends P2 away.
        if (scrRoutineSide(kind, 0) == 2 && s.state == 0 && d2 < 16384.0f) {
            const uint16_t want = uint16_t(p2.facing - uint16_t(sg * int32_t(f)));
            if (int32_t(mtAngleDiff(p->facing, want) & 0xffff) <= 8192) {
                s.state = 1;
                start = true;
            } else {
                s.state = 255;
                p->actionStep = 0x55;
                return;
            }
        } else if (s.state == 255) {
            p->actionStep = 0x55;
            return;
        } else if (s.state == 1) {
            start = true;
        } else if (scrRoutineSide(kind, 0) == 2) {
            gaitTo(d2 > 65536.0f ? e.gait[1] + 1 : e.gait[0]);
        }
        if (!start) return;
        // P2 waits for this state before he watches P1's motion for the lead frame.
        s.state = 2;
        if (p->motion) {
            sysMotionStart(p->motion, scrRoutineMotion(a->work84, 0), 0);
            p->motion->mirror = s.mirror;
        }
        a->targetFacing = p->facing;
        p->touchMode = 255;
        CelebrationState.work.joinMax = 1;
        // The sampled contact point lands in a work area that all routines share, so it is copied
        // into the slot at once; another routine may overwrite the shared values before P2 starts.
        scrSampleMotionPath(c);
        s.contactX[0] = CelebrationState.work.slotPointX[0];
        s.contactZ[0] = CelebrationState.work.slotPointZ[0];
        if (p->motion) sysMotionBlendFromPose(p->motion, 12);
        p->actionStep = 0x52;
        return;
    }
    case 0x52: {
        scrMotionAdvance(c);
        // In shape 1 P1 stays where he is on the ground: the velocity is applied and x and z are
        // put back. The contact point instead follows the root of the motion and is renewed on
        // every frame for P2.
        if (e.shape == 1) {
            const float x = p->pos[0], z = p->pos[2];
            mtPersonApplyVelocity(p);
            p->pos[0] = x;
            p->pos[2] = z;
            float pt[3] = {0, 0, 0};
            if (p->motion)
                scrMotionRootPoint(c, p->motion->motionId, int(p->motion->frame), p->facing, s.mirror, 1, pt);
            s.contactX[0] = pt[0];
            s.contactZ[0] = pt[2];
        }
        if (!p->motion || !sysMotionEnded(p->motion)) return;
        p->touchMode = 3;
        a->stepArg1 = 0;
        a->work84 = 0;
        // Clears only P1's entry. P2 may still be in his motion, and the slot stays taken until he
        // leaves too.
        s.part[0] = 0;
        sysMotionChainNext(p->motion);
        mtPersonSetAttention(p->index, 0);
        afterRoutine(c, e.approach[0], 0);
        return;
    }
    case 0x53: {
        approachTarget(c, s, 1);
        scrActorMoveTo(c, p->targetX, p->targetZ);
        const float d2 = mtDistSqF(p->pos[0], p->pos[2], p->targetX, p->targetZ);
        const PersonRecord& p1 = personOf(s.part[0]);
        // P2 coming to meet or from behind settles the outcome at 128 units: state 1 lets P1
        // start, 255 ends it for both. With side 0 this check is skipped and P1 decides.
        if (scrRoutineSide(kind, 1) != 0 && s.state == 0) {
            if (d2 < 16384.0f) {
                const uint16_t want = uint16_t(p1.facing + uint16_t(sg * int32_t(f)));
                if (int32_t(mtAngleDiff(p->facing, want) & 0xffff) <= 8192) {
                    s.state = 1;
                } else {
                    s.state = 255;
                    p->actionStep = 0x55;
                }
                return;
            }
            // Checked from 1280 units, or 5 metres, inwards.
            if (d2 < 1638400.0f && distSqP(*p, p1) < d2) {
                // P1 is nearer than his place: he gives up.
                s.state = 255;
                p->actionStep = 0x55;
                return;
            }
        }
        if (s.state == 255) {
            p->actionStep = 0x55;
            return;
        }
        // The start hangs on P1's motion reaching the lead frame, 96 for kind 0, so that the two
        // motions meet. Except on side 0, the facing is then set exactly, which removes the up to
        // 45 degrees allowed during the approach.
        if (s.state >= 2 && s.state != 255 && p1.motion && sysMotionIsAtFrame(p1.motion, float(e.lead[0]))) {
            if (scrRoutineSide(kind, 1) != 0) p->facing = uint16_t(p1.facing + uint16_t(sg * int32_t(f)));
            a->targetFacing = p->facing;
            p->touchMode = 255;
            if (p->motion) {
                sysMotionStart(p->motion, scrRoutineMotion(a->work84, 1), 0);
                p->motion->mirror = s.mirror;
            }
            SetPieceKicker = uint8_t(s.part[0]);
            uint32_t arrive = e.arrival[0];
            // An arrival of 0, as in all the pair rows, means twice the event frame of his own
            // motion: an event at 30 gives 60.
            if (arrive == 0 && p->motion && p->motion->header) arrive = 2u * p->motion->header->eventFrame;
            a->work88 = arrive;
            CelebrationState.work.joinMax = 1;
            // The slot's contact point goes back into the shared work area just before the call
            // that steers towards it.
            CelebrationState.work.slotPointX[0] = s.contactX[0];
            CelebrationState.work.slotPointZ[0] = s.contactZ[0];
            CelebrationState.work.slotTime[0] = float(arrive);
            scrStartMotionToward(c, p->facing, 0, int(arrive), 0);
            if (p->motion) sysMotionBlendFromPose(p->motion, 12);
            p->actionStep = 0x54;
            return;
        }
        // Farther than 144 units away he goes one gait above P1's to catch up, then falls back to
        // his own: in kind 3 from gait 3 to gait 1.
        if (s.state == 0 && scrRoutineSide(kind, 1) == 2) gaitTo(d2 <= 20736.0f ? e.gait[1] : e.gait[0] + 1);
        return;
    }
    case 0x54: {
        // Written again on each frame, since another routine may have used the shared entry in
        // between.
        CelebrationState.work.slotTime[0] = float(a->work88);
        scrMotionAdvance(c);
        // After the arrival frame a shape 1 partner is steered to the contact point that P1
        // renews, so he stays with it while it moves.
        if (e.shape == 1 && p->motion && p->motion->frame >= float(a->work88)) {
            CelebrationState.work.slotPointX[0] = s.contactX[0];
            CelebrationState.work.slotPointZ[0] = s.contactZ[0];
            scrSetSpeedToward(c, p->facing, int(p->motion->frame), 0, 0.0f, 1);
        }
        if (!p->motion || !sysMotionEnded(p->motion)) return;
        p->touchMode = 3;
        a->stepArg1 = 0;
        a->work84 = 0;
        s.part[1] = 0;
        sysMotionChainNext(p->motion);
        mtPersonSetAttention(p->index, 0);
        afterRoutine(c, e.approach[1], 1);
        return;
    }
    case 0x55: {
        // leaveRoutine sets stepArg1 to 0, so his entry is found by his person number and not by
        // his place.
        const uint8_t me = p->index;
        leaveRoutine(c);
        if (s.part[0] == me) s.part[0] = 0;
        else s.part[1] = 0;
        // The gait is brought into 1 to 2, but the next step goes by the gait he arrived with: 0
        // and 1 continue at 20, faster ones at 48, with one second in work88.
        const int g = a->gait;
        if (g == 0) scrActorSetGait(c, 1);
        else if (g > 2) scrActorSetGait(c, 2);
        a->work88 = fps();
        p->actionStep = (g == 0 || g == 1) ? 20 : 48;
        return;
    }
    default: return;
    }
}

// Trios have no approach by choice of partner: 0x60 places them, 0x61 starts a motion, 0x62 plays
// it, and 0x63 lets a follower run in until P1 reaches his lead frame.
void scrPeriodEndTrioRun(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    PeriodEndRoutineSlot* sp = slotOf(a->work84);
    if (!sp || !validKind(sp->kind)) {
        leaveRoutine(c);
        p->actionStep = 16;
        return;
    }
    PeriodEndRoutineSlot& s = *sp;
    const PeriodEndRoutineEntry& e = PeriodEndRoutine[s.kind];
    const int place = a->stepArg1 > 2 ? 2 : a->stepArg1;
    const int k = place;  // follower index 1 or 2
    PersonRecord& p1 = personOf(s.part[0]);
    switch (p->actionStep) {
    case 0x60:
        if (place == 0) {
            p->actionStep = 0x61;
        } else {
            placeFollower(c, s, k);
            if (e.lead[k - 1] != 0) {
                float q[2];
                followerPlace(s, k, q);
                p->targetX = q[0];
                p->targetZ = q[1];
                scrActorMoveReset(c, e.gait[k]);
                p->runSpeed = scrGaitSpeed(e.gait[k]);
                const float speed = p->motion && p->motion->speed > 0.0f ? p->motion->speed : 1.0f;
                // A follower who joins later is set back along his facing by the way he will run
                // until then. A lead of 60 at motion speed 2 is 30 steps, and the setback is his
                // distance per step times 30, so he reaches his place as his motion is due.
                const float steps = float(e.lead[k - 1]) / speed;
                const float factor = mtFrameRateFactor;
                const float back = factor > 0.0f ? float(p->runSpeed) / factor * steps : 0.0f;
                p->pos[0] -= float(mtCosMul(p->facing, int32_t(back)));
                p->pos[2] -= float(mtNegSinMul(p->facing, int32_t(back)));
                scrActorMoveTo(c, q[0], q[1]);
                p->actionStep = 0x63;
                return;
            }
            p->actionStep = 0x61;
        }
        // Whoever has nothing to wait for starts his motion in the same call, which gets P1's
        // contact points into the slot without losing a frame.
        [[fallthrough]];
    case 0x61: {
        if (p->motion) {
            sysMotionStart(p->motion, scrRoutineMotion(a->work84, place), 0);
            p->motion->mirror = s.mirror;
        }
        p->touchMode = 255;
        CelebrationState.work.joinMax = 2;
        // P1 samples one contact point for each follower; follower k uses entry k - 1 in the slot,
        // the shared work area and the table alike.
        if (place == 0) {
            scrSampleMotionPath(c);
            for (int i = 0; i < 2; i++) {
                s.contactX[i] = CelebrationState.work.slotPointX[i];
                s.contactZ[i] = CelebrationState.work.slotPointZ[i];
            }
        } else {
            a->work88 = e.arrival[k - 1];
            CelebrationState.work.slotPointX[k - 1] = s.contactX[k - 1];
            CelebrationState.work.slotPointZ[k - 1] = s.contactZ[k - 1];
            CelebrationState.work.slotTime[k - 1] = float(a->work88);
            scrStartMotionToward(c, p->facing, 0, int(a->work88), k - 1);
        }
        p->actionStep = 0x62;
        return;
    }
    case 0x62:
        if (place) CelebrationState.work.slotTime[k - 1] = float(a->work88);
        scrMotionAdvance(c);
        if (!p->motion || !sysMotionEnded(p->motion)) return;
        // The three end independently, and the slot is free when the last has cleared his entry.
        // All go back to step 16, whatever approach number the row holds.
        s.part[place] = 0;
        p->touchMode = 3;
        a->stepArg1 = 0;
        a->work84 = 0;
        sysMotionChainNext(p->motion);
        sysMotionBlendFromPose(p->motion, 8);
        p->actionStep = 16;
        return;
    case 0x63: {
        scrActorMoveTo(c, p->targetX, p->targetZ);
        // P1 steps after persons of lower index: one motion step earlier.
        float lead = float(e.lead[k - 1]);
        // With a lead of 60 and P1's motion at speed 2, a follower with a lower number than P1
        // tests for frame 58, and one with a higher number for 60.
        if (p->index < p1.index && p1.motion) lead -= p1.motion->speed;
        if (p1.motion && sysMotionIsAtFrame(p1.motion, lead)) p->actionStep = 0x61;
        return;
    }
    default: return;
    }
}
