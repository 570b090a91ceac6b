// The presentation's referee, the ball in his hands and the three extra
// actors beside him, and the resets that hand every person back to the
// match in a clean state.
#include "matchui/presentation/persons.h"

#include <cmath>

#include "match/core/ball.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framework/extras.h"
#include "matchui/presentation/flow.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/object.h"

namespace {

// The resets put this detail table back for the match; mmPresReshow gives the persons kCloseLod
// instead. Both are passed with a count of 5, so the two arrays must keep that length.
constexpr float kMatchLod[5] = {0.056f, 0.6f, 2.0f, 2.4f, 4.0f};
constexpr float kCloseLod[5] = {0.056f, 0.235f, 1.0f, 1.333f, 1.98f};
constexpr int kReferee = 0;
constexpr float kParkedY = -50000.0f;  // below the pitch, out of every shot

// The diagonal line the ceremony's people stand on, and the 576 units each
// spot lies back along it.
constexpr float kDiagSin = 0.86400f, kDiagCos = -0.50348f;
// Multiplied by the line's direction this shifts a spot by about -497.7 in x and +290.0 in z, so
// the referee's base (-8512, 5824) becomes roughly (-9009.7, 6114.0).
constexpr float kDiagBack = -576.0f;

// The referee's hand, one entry per pair of frames of his motion: a hold at
// waist height that bobs with the step. Model units.
struct HandPoints {
    // Sized for the longest table. The shorter ones leave zero rows at the end, so a reader has to
    // carry the entry count along with the table, as mmPresHandPoint does.
    int16_t p[142][3];
};
// Builds a table at compile time; count may not exceed the 142 rows. The height rises from 218 by
// bob and falls back over 16 entries, which is 32 frames, while the forward offset grows by up to
// 8. With bob 10 and fwd 36, entry 4 is (52, 223, 40) and entry 8 is (52, 228, 44).
constexpr HandPoints handTable(int count, int bob, int fwd) {
    HandPoints t{};
    for (int i = 0; i < count; i++) {
        const int phase = i % 16;
        const int tri = phase < 8 ? phase : 16 - phase;  // 0..8..0 over a stride
        t.p[i][0] = int16_t(52);
        t.p[i][1] = int16_t(218 + (tri * bob) / 8);
        t.p[i][2] = int16_t(fwd + tri);
    }
    return t;
}
constexpr int kHandA = 40, kHandB = 133, kHandC = 142;
constexpr HandPoints kHandTableA = handTable(kHandA, 6, 30);   // the ceremony walk (0x100A6)
constexpr HandPoints kHandTableB = handTable(kHandB, 10, 36);  // the walk-out's 1447 (0x100AD)
constexpr HandPoints kHandTableC = handTable(kHandC, 8, 34);   // the walk-out's other motions

// Decoration kinds 10 to 29 move the ceremony's referee and actors to other x positions.
bool decorIsFlagKind(uint32_t kind) { return kind >= 10 && kind <= 29; }

void hideObjectOf(PersonRecord& p) {
    if (!p.motion) return;
    p.motion->active = 0;
    if (EngineObject* o = p.motion->object) objSetVisible(o, 0);
}

void startOnce(int person, int motion, float frame) {
    mmPresStartMotion(person, motion, frame, 0);
}

// Spot k of the diagonal placement from its base.
void diagonalSpot(float bx, float bz, float* x, float* z) {
    *x = bx + kDiagSin * kDiagBack;
    *z = bz + kDiagCos * kDiagBack;
}

// Puts actor i on the pitch, facing and moving the same way. It does nothing when the actor does
// not exist.
void placeActor(int i, float x, float z, uint16_t facing, int motion, float frame, float step) {
    ExtraSceneActor* a = scrExtraActor(i);
    if (!a) return;
    a->active = 1;
    scrExtraActorSetMotion(a, uint16_t(motion), frame);
    a->frameStep = step;
    a->facing = facing;
    a->moveDirection = facing;
    a->x = x;
    a->z = z;
    if (EngineObject* o = a->object) {
        // mmPresOfficialsOff leaves the object at kParkedY, so the height has to come back to the
        // ground before it is shown.
        o->position[1] = 0.0f;
        objSetVisible(o, 1);
    }
}

}  // namespace

// Resets persons 1-11 for which 1, 12-22 for which 2, and all 22 for other values. Value 4 also
// starts the idle shift at a random frame so that they do not move in step. The referee, person 0,
// is not touched.
void mmPresResetMotions(int which) {
    int first = 1, last = 22;
    if (which == 1) last = 11;
    if (which == 2) first = 12;
    for (int i = first; i <= last; i++) {
        PersonRecord& p = mtPersons[i];
        PresPersonWork& w = mmPresPersons[i];
        // A motion left in the queue would be picked up by mmPresTransition in a later phase, and
        // a leftover hold would keep the loop rules off the new motion.
        w.queued = 0;
        w.holdWord = 0;
        w.spareWord = 0;
        p.runSpeed = 0;
        if (p.motion) {
            if (which == 4)
                sysMotionStart(p.motion, PRES_M_IDLE_SHIFT, uint8_t(sysRandom(40)));
            else
                sysMotionStart(p.motion, PRES_M_STAND, 0);
        }
        w.blendGuard = 0;
    }
}

// Hands persons 1-22 back: first hidden with the match's detail settings, then their motions
// reset, and the motion controls initialised again at the very end, after the resets that still
// use them.
void mmPresPersonsReset() {
    for (int i = 1; i < PRES_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        hideObjectOf(p);
        if (EngineObject* o = p.motion ? p.motion->object : nullptr) {
            o->culled = 0;
            o->cullExempt = 0;
            objSetLodFixed(o, 0);
            objSetLodTable(o, kMatchLod, 5);
        }
        mtPersonSetAttention(i, 0);
    }
    // Here the referee just loses his active flag; his motion, detail table and the ball are put
    // back by mmPresOfficialsOff.
    if (mtPersons[kReferee].motion) mtPersons[kReferee].motion->active = 0;
    mmPresResetMotions(3);
    // These per-person arrays have no entry for the referee: person n uses index n - 1.
    for (int i = 0; i < 22; i++) {
        MatchFlow.perPersonA[i] = MatchFlow.perPersonB[i] = 0;
        MatchFlow.perPersonC[i] = MatchFlow.perPersonD[i] = 0;
    }
    mtPersonFxRequest();
    objRequestRefreshAll();
    for (int i = 1; i < PRES_PERSONS; i++)
        if (MotionCtrl* c = mtPersons[i].motion) sysMotionInit(c, c->object);
}

// Covers every entry of mtPersons, the referee included, unlike the resets that start at person 1.
void mmPresEndBlendsAll() {
    for (PersonRecord& p : mtPersons)
        if (p.motion) sysMotionBlendDone(p.motion);
    objRequestRefreshAll();
    mtPersonFxRequest();
}

// Shows the persons of phases 4 to 6 again without losing their place: each motion restarts at its
// own current frame and the speed is set again from it. A side without a range has -1, which ends
// its loop at once.
void mmPresReshow(int phase, int p0) {
    if (phase >= 4 && phase <= 6) {
        int ranges[2][2];
        mmPresSideRanges(p0, ranges);
        for (const auto& r : ranges)
            for (int k = r[0]; k >= 0 && k <= r[1]; k++) {
                PersonRecord* p = mmPresListPerson(k);
                if (!p || !p->motion) continue;
                MotionCtrl* c = p->motion;
                if (EngineObject* o = c->object) {
                    objSetLodFixed(o, 0);
                    objSetLodTable(o, kCloseLod, 5);
                    objSetVisible(o, 1);
                }
                mtPersonSetAttention(p->index, 0);
                c->active = 1;
                sysMotionStartAtFrame(c, c->motionId, c->frame);
                mmPresMotionSpeedSet(p->index);
            }
    }
    // Has to follow the loop, which makes everyone in the ranges visible whether or not his squad
    // entry is usable.
    mmPresHideUnusable();
}

void mmPresStartOfficials(int phase, int p1) {
    switch (phase) {
    case 1: mmPresRefereeWalkOut(p1); break;
    case 4: mmPresRefereeCeremony(p1); break;
    case 5:
        // Phase 5 gives the referee no position: his active flag is cleared and motion 1436 is
        // started.
        if (MotionCtrl* c = mtPersons[kReferee].motion) {
            c->active = 0;
            sysMotionStart(c, 1436, 0);
        }
        break;
    case 7: mmPresRefereeLineUp(); break;
    case 12: mmPresRefereeCentre(); break;
    default: break;
    }
}

// Phases 14 and 16 are cleaned up here although mmPresStartOfficials has no case for them.
void mmPresEndOfficials(int phase) {
    switch (phase) {
    case 1: case 4: case 7: case 12: case 14: case 16: mmPresOfficialsOff(); break;
    default: break;
    }
}

void mmPresBallStep(int phase) {
    if (phase == 1) mmPresBallWalkOut();
    if (phase == 4) mmPresBallCeremony();
}

// Bit 0x4 of p1 takes precedence over 0x8 for the referee's place, and with neither he is hidden.
// The assistant depends on 0x8 and the extra-actors flag.
void mmPresRefereeWalkOut(int p1) {
    PersonRecord& r = mtPersons[kReferee];
    const bool shown = (p1 & 0x4) || (p1 & 0x8);
    if (p1 & 0x4) {
        r.pos[0] = 25.0f - float(sysRandom(50));
        r.pos[2] = 631.4f;
    } else if (p1 & 0x8) {
        // The middle of the spread is x 118.3, and the random part moves him up to about 12 units
        // to either side; the assistant is spread the same way around -125.9.
        r.pos[0] = (1.833f - 0.65f) * 100.0f + 12.0f - float(sysRandom(24));
        r.pos[2] = 531.4f;
    }
    r.facing = r.moveDir = 0x3FFC;
    mtPersonSetAttention(kReferee, 0);
    if (!shown) {
        mmPresHidePerson(kReferee);
        return;
    }
    mmPresShowPerson(kReferee);
    static const uint16_t kMotions[] = {1446, 1447};
    static const uint8_t kWeights[] = {50, 50};
    startOnce(kReferee, mmPresWeightedPick(kMotions, kWeights, 2), 0.0f);
    if ((p1 & 0x8) && (MatchFlow.flags & FLOW_EXTRA_ACTORS)) {
        // The assistant walks beside him.
        const float step = sysMotionBaseStep() * float(mmPresHalfRate()) * 0.5f;
        placeActor(1, (-1.909f + 0.65f) * 100.0f + 12.0f - float(sysRandom(24)), 531.4f, 0x3FFC, 1445, 16.0f, step);
        if (ExtraSceneActor* a = scrExtraActor(1)) a->moveDirection = r.facing;
    }
}

// Places the referee and, on request, the three actors, either in a row at z 8441 or on the
// diagonal, depending on FLOW_LIGHT_A. Bit 0 of p1 shows the referee and the ball, bit 1 asks for
// the actors.
void mmPresRefereeCeremony(int p1) {
    PersonRecord& r = mtPersons[kReferee];
    const bool file = (MatchFlow.flags & FLOW_LIGHT_A) != 0;
    const bool flags = decorIsFlagKind(mmPresLoader.decor[0]);
    if (file) {
        r.facing = 0x4000;
        r.pos[0] = flags ? 240.0f : 128.0f;
        r.pos[2] = 8441.0f;
    } else {
        r.facing = 0x1580;
        diagonalSpot(-8512.0f, 5824.0f, &r.pos[0], &r.pos[2]);
    }
    r.moveDir = r.facing;
    r.pos[1] = 0.0f;
    if (p1 & 0x1) {
        mmPresShowPerson(kReferee);
        ballSetActive(1);
    } else {
        mmPresHidePerson(kReferee);
    }
    const int m = mmPresHalfRate();
    // Starts him somewhere in the first quarter of the motion. With a length of 240 the quarter is
    // 60, and a draw of 637 gives frame 37. A length below 4 gives a quarter of 0, which must not
    // reach the modulo.
    const int quarter = sysMotionLength(1450) / 4;
    const uint32_t pick = sysRandom(1000);
    startOnce(kReferee, 1450, quarter > 0 ? float(int(pick) % quarter) : 0.0f);
    // The step rules leave 1450 alone with the group file, so he keeps this pace.
    r.runSpeed = 0x5E0 * m;
    if (!(MatchFlow.flags & FLOW_EXTRA_ACTORS) || !(p1 & 0x2)) return;
    static const float kFileX[2][3] = {{-384.0f, -128.0f, 384.0f}, {-512.0f, -256.0f, 512.0f}};
    static const float kDiagBase[3][2] = {{-8960.0f, 5432.0f}, {-8768.0f, 5600.0f}, {-8320.0f, 5992.0f}};
    const float step = sysMotionBaseStep() * float(m);
    for (int i = 0; i < PRES_ACTORS; i++) {
        float x = 0.0f, z = 0.0f;
        if (file) {
            // With a flag decoration each actor stands 128 units further out, for example -512
            // instead of -384.
            x = kFileX[flags ? 1 : 0][i];
            z = 8441.0f;
        } else {
            diagonalSpot(kDiagBase[i][0], kDiagBase[i][1], &x, &z);
        }
        placeActor(i, x, z, r.facing, PRES_M_SCENE, 0.0f, step);
    }
}

// The motion follows the scene file in slot 5; with a file other than these two he keeps the
// motion he had.
void mmPresRefereeLineUp() {
    PersonRecord& r = mtPersons[kReferee];
    r.pos[0] = 0.0f;
    r.pos[2] = 4364.5f;
    r.facing = r.moveDir = 0xC000;
    mmPresShowPerson(kReferee);
    const uint32_t file = mmPresSceneFile();
    if (file == 0x100A1) startOnce(kReferee, 1446, 0.0f);
    if (file == 0x100A9) startOnce(kReferee, 1438, 0.0f);
}

void mmPresRefereeCentre() {
    PersonRecord& r = mtPersons[kReferee];
    r.pos[0] = 0.0f;
    r.pos[2] = -3421.67f;
    r.facing = r.moveDir = 0xC000;
    mmPresShowPerson(kReferee);
    // The remainder 0 to 2 picks 1434, 1435 or 1436; a draw of 500 gives 1436.
    mmPresStartMotion(kReferee, 1434 + int(sysRandom(1000) % 3), 0.0f, 0);
}

// Undoes the officials' set-ups: referee hidden and standing, ball off, and the actors parked if
// the flow uses them.
void mmPresOfficialsOff() {
    PersonRecord& r = mtPersons[kReferee];
    mmPresHidePerson(kReferee);
    if (MotionCtrl* c = r.motion) {
        sysMotionStart(c, PRES_M_STAND, 0);
        if (c->object && c->object->type == 2) sysMotionInit(c, c->object);
        if (c->object) objSetLodTable(c->object, kMatchLod, 5);
    }
    ballSetActive(0);
    if (!(MatchFlow.flags & FLOW_EXTRA_ACTORS)) return;
    for (int i = 0; i < PRES_ACTORS; i++) {
        ExtraSceneActor* a = scrExtraActor(i);
        if (!a) continue;
        scrExtraActorSetMotion(a, PRES_M_STAND, 0.0f);
        if (a->object) a->object->position[1] = kParkedY;
        // Steps the actor once with the standing motion and the parked height already set, before
        // he is made inactive.
        mmPresExtraActorStep(i);
        a->active = 0;
        if (a->object) {
            objSetVisible(a->object, 0);
            objSetLodTable(a->object, kMatchLod, 5);
        }
    }
}

void mmPresBallWalkOut() {
    const MotionCtrl* c = mtPersons[kReferee].motion;
    if (!c || !c->active) return;
    if (c->motionId == 1445) {
        ballSetActive(0);  // both hands busy: no ball in this motion
        return;
    }
    mmPresBallAtHand(kReferee);
}

void mmPresBallCeremony() {
    const MotionCtrl* c = mtPersons[kReferee].motion;
    if (c && c->active) mmPresBallAtHand(kReferee);
}

// Finds the table from both the scene file and the motion, then blends between two entries. Frame
// 7.5 rounds down to the even frame 6, giving entry 3 and a weight of 0.75 towards entry 4. On 0,
// out is left unwritten.
int mmPresHandPoint(int motion, float frame, int mirror, float out[3]) {
    const HandPoints* t = nullptr;
    int count = 0;
    const uint32_t file = mmPresSceneFile();
    if (motion >= PRES_M_SCENE && file == 0x100A6) {
        t = &kHandTableA;
        count = kHandA;
    } else if (motion >= PRES_M_SCENE && file == 0x100AD) {
        t = motion == 1447 ? &kHandTableB : &kHandTableC;
        count = motion == 1447 ? kHandB : kHandC;
    }
    if (!t) return 0;
    int f = frame > 0.0f ? int(frame) : 0;
    f &= ~1;
    int e = f / 2;
    // Frames past the table hold its last entry, and since there is no next entry to blend with,
    // the point stays fixed there.
    if (e >= count) e = count - 1;
    const float u = (frame - float(f)) / 2.0f;
    for (int k = 0; k < 3; k++) {
        const float a = t->p[e][k];
        out[k] = e + 1 < count && u > 0.0f ? a + (float(t->p[e + 1][k]) - a) * u : a;
    }
    if (mirror) out[0] = -out[0];
    return 1;
}

// Turns the hand point by the person's facing and adds it to his position. At the default scale of
// 0.125, k is 0.2 and the final factor 5 cancels it: facing 0 with a point (52, 218, 30) puts the
// ball 30 along x, 218 up and -52 along z from him.
void mmPresBallAtHand(int person) {
    const PersonRecord& r = *mtPerson(uint32_t(person));
    const MotionCtrl* c = r.motion;
    float pt[3];
    // Without a table the ball stays where it was.
    if (!c || !mmPresHandPoint(c->motionId, c->frame, c->mirror, pt)) return;
    const float modelScale = c->object && c->object->heightScale > 0.0f ? c->object->heightScale : 0.125f;
    const float k = modelScale * 8.0f * 0.2f;
    // The cast wraps the sum to a full circle of 65536, so a facing of 0xC000 becomes angle 0.
    const double a = double(uint16_t(r.facing + 0x4000)) * (2.0 * 3.14159265358979 / 65536.0);
    const float ca = float(std::cos(a)), sa = float(std::sin(a));
    const float lx = pt[0] * k, ly = pt[1] * k, lz = pt[2] * k;
    const float wx = r.pos[0] * 0.2f + lx * ca + lz * sa;
    const float wy = r.pos[1] * 0.2f + ly;
    const float wz = r.pos[2] * 0.2f - lx * sa + lz * ca;
    mtBall->pos[0] = wx * 5.0f;
    mtBall->pos[1] = wy * 5.0f;
    mtBall->pos[2] = wz * 5.0f;
}
