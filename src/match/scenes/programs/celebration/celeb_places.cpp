/*
 * Turns formation slots into walking targets for team-mates. A slot's offset is placed around the
 * anchor, the formation centre or the scorer, the nearest free one ahead of the person is picked,
 * and the target is then pushed on by a lead that grows with the distance. scrFormationPlaceA and
 * scrFormationPlaceB choose a slot and may drop the person from the formation;
 * scrFormationOwnPlace uses the slot his rank already gives him. Slot offsets, angles and the
 * taken bits all come from the shared CelebrationState.
 */
#include "match/scenes/programs/celebration/celeb_places.h"

#include "match/scenes/framework/paths.h"
#include "match/scenes/programs/celebration/celeb_group.h"
#include "match/scenes/programs/celebration/celeb_kit.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/teamai/teamai.h"

using namespace celeb;

namespace {

constexpr uint8_t kGroupScene = 6;

// The mean of two directions: halfway along the shorter turn from a to b.
uint16_t meanDir(uint16_t a, uint16_t b) { return uint16_t(a + int16_t(uint16_t(b - a)) / 2); }

struct Pick {
    int slot;
    float pt[2];
};

// Of the candidate points, the nearest whose direction lies within a
// quarter turn of the person's facing; none: the scorer's position, slot 0.
template <typename PointFn>
Pick nearestAhead(const SceneContext* c, int count, PointFn point) {
    const PersonRecord* p = c->person;
    const PersonRecord* s = scorer()->person;
    // The fallback also carries slot 0, and the callers use that index for the status byte and
    // slot angle as for a real pick.
    Pick best{0, {s->pos[0], s->pos[2]}};
    uint32_t bestD = UINT32_MAX;
    bool found = false;
    const int n = count < CELEB_SLOTS ? count : CELEB_SLOTS;
    for (int i = 0; i < n; i++) {
        // A set bit takes the slot out of the choice for everyone; scrFormationPlaceB sets these.
        if (CelebrationState.celebFlags & (1u << i)) continue;
        float pt[2];
        point(i, pt);
        if (adiff(dirTo(p->pos[0], p->pos[2], pt[0], pt[1]), p->facing) > 16384) continue;
        const uint32_t d = udist(p->pos[0], p->pos[2], pt[0], pt[1]);
        // Distances are whole units and the test is strict, so on a tie the lower slot wins.
        if (!found || d < bestD) {
            found = true;
            bestD = d;
            best = {i, {pt[0], pt[1]}};
        }
    }
    return best;
}

// Adds to the target already stored, so the bare slot point must be written first; repeated calls
// add up.
void addLead(PersonRecord* p, uint16_t dir, float d, int32_t v) {
    const uint32_t len = scrSlotLead(d, v);
    p->targetX += float(mtCosMul(dir, int32_t(len)));
    p->targetZ += float(mtNegSinMul(dir, int32_t(len)));
}

// A mirrored scorer negates the slot's turn, then half a turn is added. With centre angle 0 and
// turn 8192 the result is 40960, or 24576 mirrored.
uint16_t slotTurnDir(int i) {
    const CelebrationStateRecord& cs = CelebrationState;
    const uint16_t t = cs.work.scorerMirror ? uint16_t(-cs.work.slotTurn[i]) : cs.work.slotTurn[i];
    return uint16_t(cs.centreAngle + t + 32768);
}

}  // namespace

void scrSlotPointFromPerson(const SceneContext* c, float x, float z, float scale, float out[2]) {
    const PersonRecord* p = c->person;
    scrOffsetPoint(p->pos[0], p->pos[2], p->facing, mirrorOf(p), x, z, scale, out);
}

void scrSlotPointFromAnchor(const SceneContext* c, const SceneContext* mirrorSource, float x, float z, float scale,
                            float out[2]) {
    (void)c;
    const CelebrationStateRecord& cs = CelebrationState;
    scrOffsetPoint(cs.anchorX, cs.anchorZ, cs.anchorAngle, mirrorOf(mirrorSource->person), x, z, scale, out);
}

// Both the distance and the frame count drop their fractions: 1010.9 becomes 1010 * 0.02 = 20.2,
// so 20 frames are converted to steps. A frame-rate factor of 0 or less gives no lead, which also
// avoids the division.
uint32_t scrSlotLead(float d, int32_t v) {
    const int n = taiFramesToSteps(int(float(int64_t(d)) * 0.02f));
    const float frf = mtFrameRateFactor;
    if (frf <= 0.0f) return 0;
    return uint32_t(int64_t(float(n) * float(v) / frf));
}

// The sub-kind sets the reference pose: 1 the anchor, 2 the formation centre, others the scorer as
// he stands now. The same split later decides the direction of the lead.
void scrFormationPlaceA(SceneContext* c, int count) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    const PersonRecord* s = sc->person;
    CelebrationStateRecord& cs = CelebrationState;
    const SceneWorkRecord& w = cs.work;
    const uint8_t sub = cs.sceneSubKind;
    const Pick k = nearestAhead(c, count, [&](int i, float out[2]) {
        if (sub == 1) {
            scrSlotPointFromAnchor(c, sc, w.slotX[i], w.slotZ[i], 70.0f, out);
        } else if (sub == 2) {
            scrOffsetPoint(cs.centreX, cs.centreZ, cs.centreAngle, w.scorerMirror, w.slotX[i], w.slotZ[i], 70.0f, out);
        } else {
            scrSlotPointFromPerson(sc, w.slotX[i], w.slotZ[i], 90.0f, out);
        }
    });
    // He gives the place up before any target is written. The count is tested first so that it
    // cannot drop below zero.
    if ((scrCelebSlotStatusBytes(c)[k.slot] & 0x80) && w.groupPhase == 0 && sc->actor->stepArg2) {
        if (cs.work.joinCount) cs.work.joinCount--;
        c->actor->stepArg1 = CELEB_RANK_EXCLUDED;
        p->actionStep = 129;
        return;
    }
    p->targetX = k.pt[0];
    p->targetZ = k.pt[1];
    // Taken before any lead is added, so both leads are based on the bare slot point and not on
    // one already shifted.
    const float d = fdist(p->pos[0], p->pos[2], k.pt[0], k.pt[1]);
    if (sub == 1) {
        const uint16_t sa = mirrorOf(s) ? uint16_t(-w.slotAngle[k.slot]) : w.slotAngle[k.slot];
        addLead(p, uint16_t(cs.anchorAngle + 32768), d, 3328);
        addLead(p, uint16_t(cs.anchorAngle + sa), d, 6400);
    } else if (cs.sceneKind == kGroupScene) {
        // Halfway between the scorer's back and the person's bearing from him: facing 0 and
        // bearing 16384 give 24576.
        const uint16_t dir = sub == 2 ? slotTurnDir(k.slot) : meanDir(uint16_t(s->facing + 32768), dirTo(s, p));
        addLead(p, dir, d, 3328);
    } else {
        addLead(p, dirTo(s->pos[0], s->pos[2], k.pt[0], k.pt[1]), d, s->runSpeed);
        addLead(p, s->moveDir, d, p->runSpeed);
    }
}

void scrFormationPlaceB(SceneContext* c, int count) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    const PersonRecord* s = sc->person;
    CelebrationStateRecord& cs = CelebrationState;
    const SceneWorkRecord& w = cs.work;
    int sign = mirrorOf(s) ? -1 : 1;
    // The sign flips when the person stands on the other half of the circle around the scorer's
    // facing.
    if (uint16_t(s->facing - dirTo(s, p)) >= 32769) sign = -sign;
    const Pick k = nearestAhead(c, count, [&](int i, float out[2]) {
        // Brings all slots to one side of the scorer, whatever sign they are stored with: offsets
        // 2 and -2 both become -2 for sign 1, and both 2 for sign -1.
        const float x = float(sign) * w.slotX[i] >= 0.0f ? -w.slotX[i] : w.slotX[i];
        scrSlotPointFromPerson(sc, x, w.slotZ[i], 80.0f, out);
    });
    if ((scrCelebSlotStatusBytes(c)[k.slot] & 0x80) && w.groupPhase == 0) {
        scrCelebReleaseJoined(c);
        // Marks the slot as taken, so nearestAhead passes over it for the next person.
        cs.celebFlags = uint8_t(cs.celebFlags | (1u << k.slot));
        return;
    }
    p->targetX = k.pt[0];
    p->targetZ = k.pt[1];
    const float d = fdist(p->pos[0], p->pos[2], k.pt[0], k.pt[1]);
    addLead(p, s->moveDir, d, 4864);
    addLead(p, dirTo(s->pos[0], s->pos[2], k.pt[0], k.pt[1]), d, 6400);
}

void scrFormationOwnPlace(SceneContext* c) {
    const uint8_t r = rank(c);
    // Rank 1 owns slot 0. A rank outside the slots, such as the scorer's 0, leaves the target
    // untouched.
    if (r < 1 || r > CELEB_SLOTS) return;
    const int i = r - 1;
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    const PersonRecord* s = sc->person;
    const CelebrationStateRecord& cs = CelebrationState;
    const SceneWorkRecord& w = cs.work;
    float pt[2];
    uint16_t dir;
    if (cs.sceneSubKind == 2) {
        scrOffsetPoint(cs.centreX, cs.centreZ, cs.centreAngle, w.scorerMirror, w.slotX[i], w.slotZ[i], 100.0f, pt);
        dir = slotTurnDir(i);
    } else {
        scrSlotPointFromPerson(sc, w.slotX[i], w.slotZ[i], 90.0f, pt);
        dir = meanDir(uint16_t(s->facing + 32768), dirTo(s, p));
    }
    p->targetX = pt[0];
    p->targetZ = pt[1];
    addLead(p, dir, fdist(p->pos[0], p->pos[2], pt[0], pt[1]), 3328);
}
