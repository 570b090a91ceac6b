// Pair celebrations: the scorer runs on, the first team-mate comes
// alongside, and when he stands in a slot at the scorer's cue both start a
// matching two-person motion (celebrations 2 and 6, and the after-
// celebration's hand-shake); and the slot tests the group routines share.
#include <cstdlib>

#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/celebration/celebset_kit.h"
#include "match/scenes/programs/celebration/celebset_shared.h"
#include "match/scenes/programs/celebration/celebrate.h"

using namespace celeb2;

namespace {

constexpr uint16_t kPlainPair = 749;  // the stand-in of a scene kind without a pair
// Both are step numbers for setStep. A partner goes to 132 once his motion is over; the slot tests
// send a team-mate they turn away to 129.
constexpr int kWalkHome = 132, kLeave = 129;

// Slot status bits (one byte per slot, kept by the interpreter).
constexpr uint8_t kBandFar = 1, kBandNear = 2, kBandIn = 4, kSideA = 16, kSideB = 32, kFacing = 64, kTooClose = 128;

// Scene kinds 2 to 5 stand for slots 0 to 3, because the partner steps store activeSlot + 2 in
// sceneKind. Slot 2, for example, gives kind 4, so the scorer plays 1260 and the partner answers
// with 1261, steered by slot 2's offset and lead.
struct PairKind {
    uint16_t scorerMotion, partnerMotion;
    int slot;  // of the partner's facing offset and lead; -1 none
};
PairKind pairOf(uint8_t kind) {
    switch (kind) {
    case 2: return {1262, 1263, 0};
    case 3: return {1264, 1265, 1};
    case 4: return {1260, 1261, 2};
    case 5: return {1266, 1267, 3};
    default: return {kPlainPair, kPlainPair, -1};
    }
}

uint16_t offsetOf(int slot) { return slot >= 0 ? fw().slotTurn[slot] : 0; }
float leadOf(int slot) { return slot >= 0 ? fw().slotLead[slot] : 0.0f; }

// The partner faces as the scorer turned by the slot's offset (the other
// way when the scorer is mirrored) and copies his mirror.
uint16_t partnerFacing(const PersonRecord* s, uint16_t offset) {
    // A full turn is 65536 units, so the cast wraps the sum: facing 60000 with offset 10000 gives
    // 70000, which becomes 4464. A mirrored scorer at 1000 with offset 4000 gives 62536.
    return uint16_t(mirrorOf(s) ? s->facing - offset : s->facing + offset);
}

void startPartnerMotion(SceneContext* c, uint16_t motion, uint16_t facing, float lead, int sample) {
    PersonRecord* p = c->person;
    setMirror(p, mirrorOf(scorer()->person));
    p->facing = facing;
    startMotion(p, motion, 0.0f, 10);
    scrStartMotionToward(c, facing, 0, int(lead), sample);
}

// Reads the motion the person has now, so call it after followOn; earlier it would return the gait
// of the motion just ended. A motion without a gait counts as gait 1.
int gaitOfNewMotion(const PersonRecord* p) {
    const int g = scrGaitOfMotion(uint32_t(motionOf(p)));
    return g == SCENE_GAIT_NONE ? 1 : g;
}

// The partner's motion has ended: home at the gait of the follow-on motion.
void walkHomeAfterMotion(SceneContext* c) {
    targetHome(c);
    scrActorMoveReset(c, gaitOfNewMotion(c->person));
    flag(c, 5, 1);
}

bool bit(uint8_t flags, int i) { return (flags >> i) & 1u; }

// Codes 33 and 83: who goes where.
void pairEntry(SceneContext* c, bool second) {
    // The scorer goes to his run and the team-mate of rank 1 to the partner's run. Any other
    // team-mate is sent to step 131. `second` selects celebration 6, which uses steps 84 and 86
    // instead of 34 and 36 and sets its own run speeds.
    PersonRecord* p = c->person;
    if (isScorer(c)) {
        if (!second) scrSetSceneSubKind(0);
        scrActorMoveReset(c, 2);
        flag(c, 4, 1);
        flag(c, 5, 1);
        if (second) p->runSpeed = 3328;
        setStep(p, second ? 84 : 34);
    } else if (c->actor->stepArg1 == 1) {
        // Step 37 reads this back when the pair motion ends, so it has to be stored before the
        // partner can get there.
        scrCelebResumeStep(p) = kWalkHome;
        if (second) {
            scrActorMoveReset(c, 4);
            p->runSpeed = 6400;
        }
        setStep(p, second ? 86 : 36);
    } else {
        if (!second) scrSetSceneSubKind(4);
        setStep(p, 131);
    }
}

// Codes 34 and 84: the scorer runs until his partner is ready.
void pairScorerRun(SceneContext* c, bool second) {
    PersonRecord* p = c->person;
    if (!arriveAndBegin(c)) return;
    // The slot test worked out this mirror when the partner took his slot. It is applied before
    // the motion starts, and the partner later copies it from the scorer.
    setMirror(p, fw().scorerMirror);
    if (second) p->facing = p->moveDir;
    // Celebration 6 has one fixed pair, 1266 answered by 1267. Celebration 2 depends on sceneKind,
    // which the partner sets on taking a slot if it was still 1.
    startMotion(p, second ? 1266 : pairOf(cs().sceneKind).scorerMotion, 0.0f, 8);
    if (!second) touchBlock(p) = kTouchBlocked;
    scrSampleMotionPath(c);
    setStep(p, second ? 85 : 35);
}

// Codes 35 and 85: the scorer's pair motion plays out into the chain.
void pairScorerMotion(SceneContext* c, bool second) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    scrMotionRelease(c);
    if (!mtMotionOver(p)) return;
    // From here on everything runs once, in the frame the motion ends. followOn has to come before
    // the gait is looked up, since both branches below take the gait from the follow-on motion.
    scrSetSceneSubKind(3);
    scrRoutineEnd(c);
    scrCelebrationChain(c);
    followOn(p);
    if (second) {
        scrActorSetGait(c, gaitOfNewMotion(p));
        return;
    }
    if (scrGaitOfMotion(uint32_t(motionOf(p))) == 1) scrActorSetGait(c, 1);
    blendFromPose(p, 8);
}

// Codes 36 and 86: the partner comes alongside, then answers the scorer.
void pairPartnerRun(SceneContext* c, bool second) {
    PersonRecord* p = c->person;
    runToTarget(c);
    // groupPhase carries the agreement between the two: 0 while no slot is taken, 1 once the
    // partner stands in one, 2 as the cue to answer, 3 once he has answered. If the slot test
    // sends him away to step 129, the phase is still 0, so the return below leaves that step in
    // place.
    if (scrCelebSlotReady(c) && fw().groupPhase == 0) {
        // A kind other than 1 was chosen beforehand and is kept in celebration 2. Otherwise the
        // slot decides: slot 1 gives kind 3, hence motions 1264 and 1265.
        if (second) cs().sceneKind = 5;
        else if (cs().sceneKind == 1) cs().sceneKind = uint8_t(fw().activeSlot + 2);
        fw().groupPhase = 1;
    }
    if (fw().groupPhase != 2) return;
    // Moving on to 3 makes the answer happen once. The lock taken next is matched by
    // scrRoutineRelease in steps 37 and 87.
    fw().groupPhase = 3;
    scrRoutineLock(c);
    const PersonRecord* s = scorer()->person;
    // In celebration 6 the partner takes the scorer's facing without an offset and uses the lead
    // of slot 0. In celebration 2 both values come from the slot of the chosen kind.
    if (second) {
        p->facing = s->facing;
        p->moveDir = p->facing;
        touchBlock(p) = kTouchBlocked;
        startPartnerMotion(c, 1267, p->facing, fw().slotLead[0], 0);
    } else {
        const PairKind k = pairOf(cs().sceneKind);
        startPartnerMotion(c, k.partnerMotion, partnerFacing(s, offsetOf(k.slot)), leadOf(k.slot), 0);
    }
    setStep(p, second ? 87 : 37);
}

}  // namespace

// --- Slot tests ---

int scrCelebSlotReady(SceneContext* c) {
    // Looks for a slot this team-mate can take now, and on success records it in activeSlot and
    // celebFlags together with the scorer's mirror. Nothing is tried unless the phase is 0, the
    // scorer's stepArg0 is 0, his moveResult is 3 or 4, and there are slots.
    const SceneContext* sc = scorer();
    SceneWorkRecord& w = fw();
    if (w.groupPhase != 0 || sc->actor->stepArg0 || (sc->actor->moveResult != 3 && sc->actor->moveResult != 4) ||
        w.slotCount == 0)
        return 0;
    const uint8_t* status = scrCelebSlotStatusBytes(c);
    const int count = w.slotCount < CELEB_SLOTS ? w.slotCount : CELEB_SLOTS;
    int taken = -1;
    uint8_t s = 0;
    // The lowest fitting slot wins. The loop stops as soon as one is taken, so `s` still holds
    // that slot's status for the tests after it. A set bit in celebFlags takes a slot out of the
    // search.
    for (int i = 0; i < count && taken < 0; i++) {
        if (bit(cs().celebFlags, i)) continue;
        s = status[i];
        if (!(s & (kSideA | kSideB)) || !(s & (kBandNear | kBandIn))) continue;
        uint32_t cue = w.slotCue[i];
        // A cue from 1 to 9999 is a position in the scorer's running cycle of 10000, and a partner
        // outside the inner band must wait for it. Side B uses the opposite half of the cycle: cue
        // 7000 becomes 12000 % 10000 = 2000. In the inner band, or with a cue outside that range,
        // facing alone decides.
        if (cue > 0 && cue < 10000 && !(s & kBandIn)) {
            if (s & kSideB) cue = (cue + 5000) % 10000;
            if (atPos(sc->person, int(cue)) && (s & kFacing)) taken = i;
        } else if (s & kFacing) {
            taken = i;
        }
    }
    if (taken < 0) return 0;
    // The slot is marked before the tests below, so it stays marked even when this team-mate is
    // turned away.
    cs().celebFlags = uint8_t(cs().celebFlags | (1u << taken));
    if ((s & kTooClose) || scrCelebAbortTest(c)) {
        dropJoinCount();
        setStep(c->person, kLeave);
        return 0;
    }
    // On side B the pair is played the other way round, so the scorer's current mirror is flipped:
    // 0 becomes 1 and 1 becomes 0.
    w.scorerMirror = uint8_t(mirrorOf(sc->person) ^ ((s & kSideB) ? 1 : 0));
    w.activeSlot = uint8_t(taken);
    return 1;
}

// A looser test that ignores the cue and the scorer's moveResult and accepts side A alone. It is
// stricter in one way: the first unmarked slot with him on side A and in band settles the matter,
// so bad facing there sends him away without a look at later slots. It leaves celebFlags
// unchanged.
int scrCelebSlotReadyAny(SceneContext* c) {
    const SceneContext* sc = scorer();
    SceneWorkRecord& w = fw();
    if (w.groupPhase != 0 || sc->actor->stepArg0 || w.slotCount == 0) return 0;
    const uint8_t* status = scrCelebSlotStatusBytes(c);
    const int count = w.slotCount < CELEB_SLOTS ? w.slotCount : CELEB_SLOTS;
    for (int i = 0; i < count; i++) {
        if (bit(cs().celebFlags, i)) continue;
        const uint8_t s = status[i];
        if (!(s & kSideA) || !(s & (kBandNear | kBandIn))) continue;
        if ((s & kTooClose) || !(s & kFacing) || scrCelebAbortTest(c)) {
            dropJoinCount();
            setStep(c->person, kLeave);
            return 0;
        }
        w.activeSlot = uint8_t(i);
        w.scorerMirror = mirrorOf(sc->person);
        return 1;
    }
    return 0;
}

int scrCelebPlaceReady(SceneContext* c) {
    const int rank = c->actor->stepArg1;
    // The status bytes hold one slot per formation place: a rank past them
    // has no place to stand in.
    if (rank < 1 || rank > CELEB_SLOTS) return 0;
    const uint8_t s = scrCelebSlotStatusBytes(c)[rank - 1];
    // The abort test runs only while he is outside all bands and not too close. Phase 255 is the
    // released state of the group routines, so an abort here lets the performers finish without
    // him.
    if (!(s & (kBandFar | kBandNear | kBandIn))) {
        if (s & kTooClose) return 0;
        if (scrCelebAbortTest(c)) {
            fw().groupPhase = 255;
            return 0;
        }
    }
    return (s & kSideA) && (s & (kBandNear | kBandIn)) ? 1 : 0;
}

uint8_t scrCelebScorerZoneClass(const SceneContext*) {
    const uint8_t z = scorer()->actor->work84;
    uint8_t k;
    switch (z) {
    case 0: case 4: case 6: case 7: case 32: case 36: case 38: case 39: case 48: case 52: case 54: case 55: k = 0; break;
    case 56: case 60: case 62: case 63: k = 2; break;
    case 120: case 124: case 126: case 127: k = 1; break;
    default: return 255;
    }
    // The low part of the zone adds a flag to the class: 16 for the values ending in binary 110, 8
    // for those ending in 111. Zone 62 gives 2 | 16 = 18, and zone 127 gives 1 | 8 = 9.
    switch (z) {
    case 6: case 38: case 54: case 62: case 126: k |= 16; break;
    case 7: case 39: case 55: case 63: case 127: k |= 8; break;
    default: break;
    }
    return k;
}

int scrCelebAbortTest(SceneContext* c) {
    const uint8_t id = cs().CelebrationId;
    if (id == 1 || id == 3) {
        const uint8_t zone = scrCelebScorerZoneClass(c);
        if (zone & (8 | 16)) {
            const PersonRecord* s = scorer()->person;
            // True once the team-mate's |x| exceeds 12697. The angle on the next line, 14563.56 of
            // 65536, is about 80 degrees.
            if (13465.0f - std::fabs(c->person->pos[0]) < 768.0f) return 1;
            if (float(angleDiff(s->moveDir, s->refDir)) < 14563.56f) return 1;
        }
    }
    return scrCelebScorerPathBlocked(c);
}

// Looks for anyone standing between the team-mate and the scorer. `inLine` accepts a person in
// nearly the same direction as the scorer and closer than work88.
int scrCelebScorerPathBlocked(SceneContext* c) {
    const SceneContext* sc = scorer();
    const PersonRecord* p = c->person;
    const PersonRecord* s = sc->person;
    const uint32_t d = c->actor->work88;
    const uint16_t h = dirToPerson(p, s);
    auto active = [](const PersonRecord* q) { return q->motion && q->motion->active; };
    auto inLine = [&](const PersonRecord* q) {
        return mtAngleDiffAbs(dirToPerson(p, q), h) < 17 && toPerson(p, q) < float(d);
    };
    // Both lists end at 255. Breaking off on distance relies on their running from the nearest
    // person outward; in another order blockers could be missed.
    for (uint8_t n : s->nearest[p->side & 1]) {
        if (n == 255) break;
        const SceneContext* o = scrGetContext(n);
        const PersonRecord* q = o->person;
        if (o == c || o == sc || !active(q)) continue;
        // Team-mates who hold a rank of their own in the celebration do not count as obstacles.
        if (o->actor->stepArg1 != 0 && o->actor->stepArg1 != 255) continue;
        if (toPerson(s, q) > float(d + 256)) break;
        if (inLine(q)) return 1;
    }
    const uint8_t id = cs().CelebrationId;
    // How far around the scorer the other side is checked depends on the celebration: 768 for 10,
    // 1024 for 4, 5, 8 and 9, and 2048 for the rest.
    const float limit = id == 4 || id == 5 || id == 8 || id == 9 ? 1024.0f : id == 10 ? 768.0f : 2048.0f;
    for (uint8_t n : s->nearest[(p->side & 1) ^ 1]) {
        if (n == 255) break;
        const SceneContext* o = scrGetContext(n);
        const PersonRecord* q = o->person;
        if (!active(q)) continue;
        if (toPerson(s, q) > limit) return 0;
        if (o->actor->work100 > 28672 || inLine(q)) return 1;
    }
    return 0;
}

int scrCelebRunsWide() {
    return std::fabs(scorer()->person->pos[2]) <= 8473.0f && fw().activeSlot < 3 ? 1 : 0;
}

// The slot test is reached only when the scorer's moveResult is 4, his gait is not 1 and he does
// not run wide. Otherwise the answer is 0, and a team-mate who has come close is released from the
// queue instead.
int scrCelebPartnerTest(SceneContext* c) {
    const SceneActor* sa = scorer()->actor;
    if (sa->moveResult == 4 && sa->gait != 1) {
        if (!scrCelebRunsWide()) return scrCelebSlotReady(c);
        if (c->actor->work88 < 1536) scrCelebReleaseJoined(c);
        return 0;
    }
    if (c->actor->work88 < 512) scrCelebReleaseJoined(c);
    return 0;
}

// --- Celebration 2 ---
void scrCelebStep33(SceneContext* c) { pairEntry(c, false); }
void scrCelebStep34(SceneContext* c) { pairScorerRun(c, false); }
void scrCelebStep35(SceneContext* c) { pairScorerMotion(c, false); }
void scrCelebStep36(SceneContext* c) { pairPartnerRun(c, false); }

void scrCelebStep37(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    scrMotionRelease(c);
    if (!mtMotionOver(p)) return;
    setStep(p, scrCelebResumeStep(p));
    scrRoutineRelease(c);
    followOn(p);
    // The step just set is checked because it came from the resume value. The walk home is
    // prepared after followOn, whose motion supplies the gait.
    if (p->actionStep == kWalkHome) walkHomeAfterMotion(c);
}

// --- Celebration 6 ---
void scrCelebStep83(SceneContext* c) { pairEntry(c, true); }
void scrCelebStep84(SceneContext* c) { pairScorerRun(c, true); }
void scrCelebStep85(SceneContext* c) { pairScorerMotion(c, true); }
void scrCelebStep86(SceneContext* c) { pairPartnerRun(c, true); }

void scrCelebStep87(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    scrMotionRelease(c);
    if (!mtMotionOver(p)) return;
    scrRoutineRelease(c);
    followOn(p);
    walkHomeAfterMotion(c);
    scrCelebSceneWait(p) = 0;
    setStep(p, kWalkHome);
}

// --- The after-celebration ---
void scrCelebStep199(SceneContext* c) {
    PersonRecord* p = c->person;
    if (!arriveAndBegin(c)) return;
    uint16_t motion;
    int next;
    // Kinds 2 to 4 continue in celebration 2's scorer step. For kind 5 both motion and next step
    // were left by the partner in step 200, as 1266 and 85.
    switch (cs().sceneKind) {
    case 2: motion = 1262; next = 35; break;
    case 3: motion = 1264; next = 35; break;
    case 4: motion = 1260; next = 35; break;
    case 5: motion = c->actor->reaction; next = scrCelebResumeStep(p); break;
    default: motion = kPlainPair; next = kWalkHome; break;
    }
    setMirror(p, fw().scorerMirror);
    p->facing = p->moveDir;
    startMotion(p, motion, 0.0f, 10);
    scrSampleMotionPath(c);
    setStep(p, next);
}

void scrCelebStep200(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    SceneContext* sc = scorer();
    // Bit 2 takes slot 2 out of the search.
    if (a->work100 < 24576) cs().celebFlags |= 4;
    if (a->work104 < 32) {
        // At the scorer's own gait he would not close the distance, so he goes one gait up until
        // he is under 32 frames from his place.
        if (a->gait != 3) scrActorSetGait(c, 3);
    } else if (sc->actor->gait == a->gait) {
        scrActorGaitUp(c);
    }
    runToTarget(c);
    if (fw().groupPhase == 0 && scrCelebPartnerTest(c)) {
        const uint8_t status3 = scrCelebSlotStatusBytes(c)[3];
        if (fw().activeSlot == 3 && !(status3 & kBandIn)) {
            // 247 has every bit set but bit 3. Slot 3 was taken before he reached its inner band,
            // so its mark is cleared and the others are closed: later frames can take slot 3
            // alone. The phase stays 0 meanwhile.
            cs().celebFlags = 247;
            if (status3 & kSideB) scrActorMoveSetFacingVariant(sc, fw().scorerMirror);
            return;
        }
        if (fw().activeSlot == 3) {
            cs().sceneKind = 5;
            sc->actor->reaction = 1266;
            scrCelebResumeStep(sc->person) = 85;
        } else if (cs().sceneKind == 1) {
            cs().sceneKind = uint8_t(fw().activeSlot + 2);
        }
        fw().groupPhase = 1;
        // 240 marks this team-mate as the one who took the slot. The answer below requires it and
        // clears it again.
        a->stepArg2 = 240;
    }
    if (scrGetSceneSubKind() != 2 || fw().groupPhase != 2 || a->stepArg2 != 240) return;
    fw().groupPhase = 3;
    a->stepArg2 = 0;
    scrRoutineLock(c);
    const PersonRecord* s = sc->person;
    uint16_t motion = kPlainPair;
    int slot = -1, next = 37;
    // The answer follows the motion the scorer really plays, not sceneKind, so the two halves
    // match.
    switch (motionOf(s)) {
    case 1260: motion = 1261; slot = 2; break;
    case 1262: motion = 1263; slot = 0; break;
    case 1264: motion = 1265; slot = 1; break;
    case 1266: motion = 1267; slot = 3; next = 87; break;
    default: break;  // the scorer's stand-in pair: answer with it, nothing to steer by
    }
    scrCelebResumeStep(p) = kWalkHome;
    // Bit 3 is set after the draw so that slot 3 stays closed to later tests whatever the draw
    // leaves in celebFlags.
    if (next == 87) {
        scrCelebDrawFlags();
        cs().celebFlags |= 8;
    }
    startPartnerMotion(c, motion, partnerFacing(s, offsetOf(slot)), leadOf(slot), 0);
    setStep(p, next);
}
