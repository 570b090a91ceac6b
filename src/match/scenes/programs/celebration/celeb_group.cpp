/*
 * Runs celebrations 7 to 10, in which the scorer performs a routine and queued team-mates step in
 * one after another. The scorer goes from entry to approach and starts his motion on a cue; the
 * mates go from entry to a chooser, take a place, wait for their turn, play their motion and are
 * released. They meet through the shared work record: joinList is the queue, activeSlot the number
 * of places taken, and groupPhase the progress, where 255 means the routine is closed. A queued
 * mate's stepArg1 has to stay his joinList index plus one.
 */
#include "match/scenes/programs/celebration/celeb_group.h"

#include <cmath>

#include "match/core/lookpass.h"
#include "match/scenes/camera/modes.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/celebration/celeb_finish.h"
#include "match/scenes/programs/celebration/celeb_kit.h"
#include "match/scenes/programs/celebration/celeb_route.h"
#include "match/scenes/programs/celebration/celeb_shared.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/goalscene.h"

using namespace celeb;

namespace {

constexpr uint16_t kScorerRoutine = 1434;

void moveToTarget(SceneContext* c) { scrActorMoveTo(c, c->person->targetX, c->person->targetZ); }
uint8_t id() { return CelebrationState.CelebrationId; }
SceneWorkRecord& work() { return CelebrationState.work; }

// The step to which scrCelebReleaseRecount sends a mate back; other celebrations give 129, the
// step of a released mate.
int chooserOf(uint8_t celebration) {
    switch (celebration) {
    case 7: return 45;
    case 8: return 82;
    case 9: return 55;
    case 10: return 65;
    default: return 129;
    }
}

// The place step of place n (1..3) in the celebration; 0 when it has none.
int placeStep(uint8_t celebration, int n) {
    // Celebration 7 has only two places: the zero makes takeNextPlace release a mate who asks for
    // a third.
    static constexpr uint8_t k7[3] = {41, 43, 0}, k9[3] = {49, 51, 53}, k10[3] = {59, 61, 63}, k8[3] = {76, 78, 80};
    if (n < 1 || n > 3) return 0;
    switch (celebration) {
    case 7: return k7[n - 1];
    case 9: return k9[n - 1];
    case 10: return k10[n - 1];
    case 8: return k8[n - 1];
    default: return 0;
    }
}

int joinIndexOf(const SceneContext* c) {
    const SceneWorkRecord& w = work();
    // Index 0 marks an empty entry and never matches; -1 means he is not queued.
    for (int j = 0; j < CELEB_SLOTS; j++)
        if (w.joinList[j] == c->person->index && w.joinList[j] != 0) return j;
    return -1;
}

uint8_t myStatus(SceneContext* c) {
    const int r = rank(c);
    return r >= 1 && r <= CELEB_SLOTS ? scrCelebSlotStatusBytes(c)[r - 1] : 0;
}

// Gives the mate the next place by swapping list entries, so that the holders stay at the front of
// joinList. With one place taken and himself at index 3, he moves to index 1 and the mate there to
// index 3; their stepArg1 become 2 and 4, the count becomes 2, and in celebration 9 his step is
// 51. The displaced mate keeps his step. A mate who is not queued, or for whom no place is left,
// is released.
void takeNextPlace(SceneContext* c) {
    SceneWorkRecord& w = work();
    uint8_t& taken = scrGroupPlacesTaken();
    const int own = joinIndexOf(c);
    if (own < 0 || taken >= CELEB_SLOTS) {
        scrCelebReleaseJoined(c);
        return;
    }
    const int place = taken + 1;
    const int step = placeStep(id(), place);
    if (step == 0) {
        scrCelebReleaseJoined(c);
        return;
    }
    const uint8_t other = w.joinList[taken];
    w.joinList[taken] = c->person->index;
    w.joinList[own] = other;
    c->actor->stepArg1 = uint8_t(taken + 1);
    if (other != 0 && own != taken) scrGetContext(other)->actor->stepArg1 = uint8_t(own + 1);
    taken++;
    c->person->actionStep = uint16_t(step);
}

// One place of a routine: what must hold before its holder starts, what a start that comes too
// early costs, and what the start sets. The phases form a chain: in celebration 9 the scorer sets
// 1, step 49 needs 1 and sets 2, step 51 needs 2 and sets 3, step 53 needs 3 and sets 4.
struct PlaceRow {
    uint8_t step;
    // The start waits until the scorer's waitCount is not zero.
    bool needsR;
    int8_t phase;  // groupPhase needed, -1 any
    bool failOnZeroOnly;  // the start fails only at phase 0 (else below the phase)
    uint32_t failRecount;  // 0: leave and recount not used
    bool failTurnAway, failClosesPhase;
    uint8_t newPhase;
    uint16_t alias;
    uint8_t blend;
    bool moveDirFacing;
    // Step 59 clears the scorer's count, so step 61, which needs it, has to wait until it is
    // raised again.
    uint8_t clearsR;  // 0 nobody, 1 himself, 2 the scorer
    uint8_t finish;
};
// clang-format off
constexpr PlaceRow kPlaces[] = {
    {41, true, -1, false, 0, false, false, 2, 1435, 10, true, 0, 42},
    {43, true, 2, false, 3072, true, false, 3, 1436, 10, true, 0, 44},
    {49, true, 1, true, 2560, false, false, 2, 1435, 8, true, 1, 50},
    {51, false, 2, false, 2560, false, false, 3, 1436, 8, true, 1, 52},
    {53, false, 3, false, 2560, false, false, 4, 1437, 8, true, 1, 54},
    {59, true, 1, true, 3072, false, true, 2, 1436, 8, true, 2, 60},
    {61, true, 2, false, 3072, false, true, 3, 1437, 8, false, 2, 62},
    {63, true, 3, false, 3072, false, false, 4, 1438, 8, true, 2, 64},
    {76, true, 1, true, 2560, false, false, 2, 1435, 8, true, 2, 77},
    {78, false, 2, false, 2560, false, false, 3, 1436, 8, true, 1, 79},
    {80, false, 3, false, 2560, false, false, 4, 1437, 8, true, 1, 81},
};
// clang-format on

const PlaceRow* placeRow(int step) {
    for (const PlaceRow& r : kPlaces)
        if (r.step == step) return &r;
    return nullptr;
}

}  // namespace

int scrGroupPlaceMotion(uint8_t celebration, int place) {
    // An absent place gives step 0, which no row has, so the lookup ends in null.
    const PlaceRow* row = placeRow(placeStep(celebration, place));
    return row ? row->alias : 0;
}

namespace {

// Starts the holder's part: sets the phase, locks him, lines him up and plays his motion;
// row.finish then hands him to scrCelebGroupFinishStep. Facing, motion and mirror must be set
// before the slot points, which are computed from them.
void startPlace(SceneContext* c, const PlaceRow& row) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    PersonRecord* s = sc->person;
    SceneWorkRecord& w = work();
    w.groupPhase = row.newPhase;
    if (row.step == 41 || row.step == 43) scrRoutineLock(c);
    else scrRoutineLockJoiner(c);
    // Celebration 10 lines up on the angle kept from the scorer's start, the others on his present
    // facing.
    p->facing = (row.step == 59 || row.step == 61 || row.step == 63) ? CelebrationState.anchorAngle : s->facing;
    const uint8_t mirror = mirrorOf(s);
    play(p, row.alias, 0.0f, row.blend);
    setMirror(p, mirror);
    if (row.moveDirFacing) p->moveDir = p->facing;
    if (row.clearsR == 1) p->waitCount = 0;
    else if (row.clearsR == 2) s->waitCount = 0;
    // Rank counts from one and the lead table from zero; a mate without a rank uses entry 0.
    const int k = rank(c) >= 1 ? rank(c) - 1 : 0;
    if (row.step == 59) {
        scrRoutineSlotFromMotion(c, 0, int(w.slotLead[0]) + 208, 212, 1);
        scrRoutineSlotFromMotion(c, 1, 296, 212, 1);
    } else if (row.step == 63) {
        scrRoutineSlotFromMotion(c, 2, 436, 404, 1);
    }
    scrStartMotionToward(c, p->facing, 0, int(w.slotLead[k < CELEB_SLOTS ? k : 0]), k);
    p->actionStep = row.finish;
}

}  // namespace

uint8_t& scrGroupPlacesTaken() { return CelebrationState.work.activeSlot; }

void scrCelebFinishRun(SceneContext* c) {
    scrSetPersonMark(1, 1);
    scrCelebrationFinish(c);
}

// Start of a routine for the player who begins it: locks him, drops what is left of his move and
// fixes anchor and centre where he stands. startPlace reads the anchor angle and
// scrCelebrationMayJoinGroup the centre angle, so both must be set before the mates act on them.
void scrRoutineBegin(SceneContext* c) {
    PersonRecord* p = c->person;
    CelebrationStateRecord& cs = CelebrationState;
    c->actor->stepArg0 = 1;
    p->touchMode = 255;
    cs.nextCelebrationId = 0;
    c->actor->moveEndMotion = 0;
    c->actor->gaitTimer = 0;
    c->actor->moveFlags = 0;
    cs.anchorX = cs.centreX = p->pos[0];
    cs.anchorZ = cs.centreZ = p->pos[2];
    cs.anchorAngle = cs.centreAngle = p->facing;
}

// scrRoutineRelease undoes all three settings.
void scrRoutineLock(SceneContext* c) {
    c->actor->stepArg0 = 1;
    c->person->touchMode = 255;
    mtPersonSetAttention(c->person->index, 0);
}

void scrRoutineLockJoiner(SceneContext* c) {
    scrRoutineLock(c);
    c->actor->moveEndMotion = 0;
    c->actor->gaitTimer = 0;
}

// Takes the mate out of the queue, closes the gap and sends him to step 129. With A on step 49, B
// on 51 and C on 55, releasing A leaves B first with 49 and C second with 51. The number of places
// taken is not touched here; callers adjust it where they need to. For a mate who is not listed
// only the last four assignments apply.
void scrCelebReleaseJoined(SceneContext* c) {
    SceneWorkRecord& w = work();
    const int i = joinIndexOf(c);
    if (i >= 0) {
        const uint32_t limit = w.joinMax < uint32_t(CELEB_SLOTS) ? w.joinMax : uint32_t(CELEB_SLOTS);
        uint16_t carry = c->person->actionStep;
        // The j == i test gives one pass even when his entry lies at or past the limit, so it is
        // still overwritten.
        for (int j = i; j < int(limit) || j == i; j++) {
            const uint8_t next = j + 1 < CELEB_SLOTS ? w.joinList[j + 1] : 0;
            w.joinList[j] = next;
            if (next != 0) {
                // Codes stay with the places: the one moving up takes the code
                // of the place he moves into and hands his own on.
                SceneContext* m = scrGetContext(next);
                const uint16_t own = m->person->actionStep;
                m->person->actionStep = carry;
                m->actor->stepArg1 = uint8_t(j + 1);
                carry = own;
            }
            if (j + 1 >= CELEB_SLOTS) break;
        }
        if (w.joinCount) w.joinCount--;
    }
    c->actor->stepArg1 = CELEB_RANK_EXCLUDED;
    c->actor->stepArg2 = 0;
    c->person->touchMode = 0;
    c->person->actionStep = 129;
}

// Matches the upper distance at which the chooser of the same celebration hands out places.
int scrRoutineRejoinDistance() { return (id() == 8 || id() == 9) ? 2560 : 3072; }

// Releases the mate, then rebuilds the count of places from the distances of those left: nearer
// than the limit counts as holding a place, farther goes back to the chooser. With a limit of 2560
// and mates at 2000 and 2700, the count is 1 and the second chooses again. The walk stops at the
// first empty entry, so the gap must be closed first.
void scrCelebReleaseRecount(SceneContext* c, uint32_t distance) {
    scrCelebReleaseJoined(c);
    SceneWorkRecord& w = work();
    uint8_t& taken = scrGroupPlacesTaken();
    taken = 0;
    const uint32_t limit = w.joinMax < uint32_t(CELEB_SLOTS) ? w.joinMax : uint32_t(CELEB_SLOTS);
    for (uint32_t j = 0; j < limit && w.joinList[j] != 0; j++) {
        SceneContext* m = scrGetContext(w.joinList[j]);
        if (m->actor->work88 >= distance) m->person->actionStep = uint16_t(chooserOf(id()));
        else taken++;
    }
}

// Plays a turn away from the scorer and goes on at step 130. It has to come after
// scrCelebReleaseJoined, whose step 129 it replaces.
void scrRoutineTurnAway(SceneContext* c) {
    PersonRecord* p = c->person;
    c->actor->stepArg0 = 1;
    p->touchMode = 0;
    const uint16_t a = dirTo(p, scorer()->person);
    // A full turn is 65536, so a difference above 32768 puts the scorer on the falling side.
    // Facing 0 with the scorer at 49152 turns towards 1024, away from him.
    if (uint16_t(a - p->facing) > 32768) {
        p->facing = uint16_t(mtAngleApproachScaled(uint16_t(p->facing + 1024), p->facing, 8192));
        setMirror(p, 0);
    } else {
        p->facing = uint16_t(mtAngleApproachScaled(uint16_t(p->facing - 1024), p->facing, 8192));
        setMirror(p, 1);
    }
    p->moveDir = p->facing;
    play(p, 1323, 0.0f, 10);
    p->actionStep = 130;
}

void scrRoutineRelease(SceneContext* c) {
    c->actor->stepArg0 = c->actor->stepArg2 = 0;
    c->actor->stepArg1 = CELEB_RANK_EXCLUDED;
    c->person->touchMode = 0;
    mtPersonSetAttention(c->person->index, 2);
    mtPersonAttendTo(c->person->index, scorer()->person->index);
}

// Computes where a motion puts one slot point and stores it in the work record. With predict the
// person is moved for the moment to the pose predicted for the given frames; otherwise only the
// frame of his motion is changed. Both ways restore what they borrowed, so the caller finds him as
// he was. A slot outside the table is ignored.
void scrRoutineSlotFromMotion(SceneContext* c, int slot, int frame, int leadFrame, int predict) {
    if (slot < 0 || slot >= CELEB_SLOTS) return;
    PersonRecord* p = c->person;
    SceneWorkRecord& w = work();
    float pt[3];
    if (predict) {
        const float sx = p->pos[0], sz = p->pos[2];
        const uint16_t sf = p->facing;
        float at[2];
        uint16_t f;
        scrMotionPointAtFrame(c, at, &f, leadFrame, frame);
        p->pos[0] = at[0];
        p->pos[2] = at[1];
        p->facing = f;
        scrMotionRootPoint(c, motionOf(p), 2 * slot, f, mirrorOf(p), 1, pt);
        p->pos[0] = sx;
        p->pos[2] = sz;
        p->facing = sf;
    } else {
        const float saved = p->motion ? p->motion->frame : 0.0f;
        if (p->motion) p->motion->frame = float(frame);
        scrMotionRootPoint(c, motionOf(p), 2 * slot, p->facing, mirrorOf(p), 1, pt);
        if (p->motion) p->motion->frame = saved;
    }
    w.slotPointX[slot] = pt[0];
    w.slotPointY[slot] = pt[1];
    w.slotPointZ[slot] = pt[2];
}

// First step for everyone. The scorer gets his gait and mirror and goes on to the approach at step
// + 1. A mate moves to his target until the move ends, then goes to the chooser; one with rank 0
// leaves for step 131.
void scrCelebGroupEntryStep(SceneContext* c) {
    PersonRecord* p = c->person;
    const int step = p->actionStep;
    CelebrationStateRecord& cs = CelebrationState;
    if (isScorer(c)) {
        scrSetSceneSubKind(0);
        scrActorMoveReset(c, step == 38 ? 3 : 5);
        scrActorMoveSetFlag(c, 4, 1);
        const uint8_t m = cs.meetX * cs.meetZ >= 0.0f ? 1 : 0;
        cs.work.scorerMirror = m;
        scrActorMoveSetFacingVariant(c, m);
        // A hold of one for scrCelebGroupApproachStep; step 38 leads to the approach of
        // celebration 7, which does not read it.
        if (step != 38) scrCelebSceneWait(p) = 1;
        p->actionStep = uint16_t(step + 1);
        return;
    }
    if (rank(c) == 0) {
        p->actionStep = 131;
        return;
    }
    if (c->actor->moveResult != SCR_MOVE_MOVING) {
        bool nearIt;
        // Measured against the first slot's time: with slotTime[0] at 180, values up to 60 count
        // as near and give gait 3 instead of 4.
        if (step == 56) nearIt = float(c->actor->work104) <= cs.work.slotTime[0] / 3.0f;
        else nearIt = c->actor->work104 < 65;
        scrActorMoveReset(c, nearIt ? 3 : 4);
        p->actionStep = uint16_t(step == 38 ? 45 : step == 46 ? 55 : step == 56 ? 65 : 82);
        return;
    }
    moveToTarget(c);
}

// Moves the scorer to his target and starts his motion once place class, move state and cue agree;
// until then the anchor follows him. If the motions are not ready or the path is blocked at the
// cue, he finishes instead, and phase 255 makes the waiting mates leave.
void scrCelebGroupApproachStep(SceneContext* c) {
    PersonRecord* p = c->person;
    const int step = p->actionStep;
    CelebrationStateRecord& cs = CelebrationState;
    const uint8_t k = scrCelebPlaceClass(c);
    moveToTarget(c);
    cs.anchorX = p->pos[0];
    cs.anchorZ = p->pos[2];
    cs.anchorAngle = p->facing;
    if (k != 1 && k != 2) return;
    if (step == 57) {
        const uint8_t r = c->actor->moveResult;
        if (r != SCR_MOVE_ADJUSTING && r != SCR_MOVE_CRUISING) {
            if (c->actor->moveFlags & SCR_MOVE_END_TURN) scrActorMoveSetFlag(c, 5, 0);
            return;
        }
    }
    if (!atPos(p, cs.work.slotCue[0])) return;
    if (!(scrSceneMotionsReady() && !scrCelebPathBlocked(c))) {
        scrCelebFinishRun(c);
        cs.work.groupPhase = 255;
        return;
    }
    uint8_t& hold = scrCelebSceneWait(p);
    // Class 1 starts at once. Class 2 uses up the hold first, which with the 1 set at the entry
    // costs one more pass at the cue.
    if (k == 2 && hold > 0) {
        hold--;
        return;
    }
    scrRoutineBegin(c);
    // Phase 1 and sub kind 2 together open the first place: choosers and holders wait for the sub
    // kind, rows 49, 59 and 76 for the phase.
    cs.work.groupPhase = 1;
    scrSetSceneSubKind(2);
    play(p, kScorerRoutine, 0.0f, step == 74 ? 0 : 8);
    if (step == 74) p->moveDir = p->facing;
    else p->facing = p->moveDir;
    if (step != 74) p->waitCount = 0;
    const uint8_t m = p->pos[0] * p->pos[2] >= 0.0f ? 1 : 0;
    setMirror(p, m);
    cs.work.scorerMirror = m;
    if (step == 47 || step == 74) scrSampleMotionPath(c);
    p->actionStep = uint16_t(step + 1);
}

// Approach of celebration 7, where the scorer runs on until the first holder sets groupPhase to 1
// in scrCelebGroupPlaceStep, or until his place class is 1. With mates queued, a close opponent or
// a facing too far from the first mate's delays the start further.
void scrCelebGroupApproach7Step(SceneContext* c) {
    PersonRecord* p = c->person;
    CelebrationStateRecord& cs = CelebrationState;
    SceneWorkRecord& w = cs.work;
    const uint8_t k = scrCelebPlaceClass(c);
    moveToTarget(c);
    cs.anchorX = p->pos[0];
    cs.anchorZ = p->pos[2];
    cs.anchorAngle = p->facing;
    if (k & 3) {
        scrActorMoveSetFlag(c, 6, 0);
    } else if (w.joinCount != 0) {
        // From 48 to 96 the flag stays as it is, so small changes in the value do not switch it to
        // and fro.
        const uint32_t f = scrGetContext(w.joinList[0])->actor->work104;
        if (f < 48) scrActorMoveSetFlag(c, 6, 0);
        else if (f >= 97) scrActorMoveSetFlag(c, 6, 1);
    }
    const bool offPitch = std::fabs(p->pos[2]) > 7705.0f;
    if (w.groupPhase != 1 && k != 1) {
        if (w.groupPhase == 255 || offPitch) scrCelebFinishRun(c);
        return;
    }
    if (!scrSceneMotionsReady() || offPitch) {
        scrCelebFinishRun(c);
        return;
    }
    if (w.joinCount != 0) {
        const uint8_t o = p->nearest[(p->side & 1) ^ 1][0];
        if (o != 255 && scrGetContext(o)->actor->work88 < 1024) return;  // an opponent in the way
        if (!(scrCelebScorerZoneClass(c) & 8)) {
            const PersonRecord* m1 = scrGetContext(w.joinList[0])->person;
            // 3640.889 is 20 degrees. He is turned a little each frame, and the return keeps the
            // motion from starting until he is within that angle.
            if (adiff(p->facing, m1->facing) > 3640.889f) {
                p->facing = uint16_t(mtAngleApproachScaled(m1->facing, p->facing, 512));
                p->moveDir = p->facing;
                return;
            }
        }
    }
    if (!atPos(p, w.slotCue[0])) return;
    scrRoutineBegin(c);
    w.groupPhase = 1;
    scrSetSceneSubKind(2);
    play(p, kScorerRoutine, 0.0f, 8);
    p->wantDir = dirHome(c);
    // The side on which home lies picks the mirror: facing 0 with home at 49152 gives 1.
    const uint8_t m = uint16_t(p->wantDir - p->facing) > 32768 ? 1 : 0;
    setMirror(p, m);
    w.scorerMirror = m;
    p->moveDir = p->facing;
    p->waitCount = 0;
    scrSampleMotionPath(c);
    p->actionStep = 40;
}

// Hands out places by distance to the scorer: a mate too near is released, one inside the ring
// takes the next place, one farther out keeps moving.
void scrCelebGroupChooserStep(SceneContext* c) {
    PersonRecord* p = c->person;
    const int step = p->actionStep;
    SceneWorkRecord& w = work();
    moveToTarget(c);
    const uint32_t d = c->actor->work88;
    if (step == 45) {
        // No wait for sub kind 2 here, because the scorer of celebration 7 may himself be waiting
        // for the first holder.
        if (d >= 2048 && d < 3072) takeNextPlace(c);
        else if (d >= 3072) {
            if (w.groupPhase == 255) scrCelebReleaseJoined(c);
        } else {
            scrCelebReleaseJoined(c);
        }
        return;
    }
    if (CelebrationState.sceneSubKind != 2) {
        if (w.groupPhase == 255) scrCelebReleaseJoined(c);
        return;
    }
    const uint32_t lo = step == 65 ? 2048 : 1536, hi = step == 65 ? 3072 : 2560;
    if (d < lo) {
        scrCelebReleaseJoined(c);
        return;
    }
    if (d >= hi) return;
    if (step == 65) {
        // Only the chooser nearest the scorer takes the place; the later of equals.
        const SceneContext* best = nullptr;
        uint32_t bestD = 0;
        for (int j = 0; j < w.joinCount && j < CELEB_SLOTS; j++) {
            const SceneContext* m = scrGetContext(w.joinList[j]);
            if (m->person->actionStep != 65) continue;
            if (!best || m->actor->work88 <= bestD) {
                best = m;
                bestD = m->actor->work88;
            }
        }
        if (best != c) return;
    }
    takeNextPlace(c);
}

// Takes the holder of a place from his run to his start. Each frame looks first for reasons to
// leave, which are bit 0x80 of his status or phase 255, and then waits for the scorer, his own
// place and the phase in his row.
void scrCelebGroupPlaceStep(SceneContext* c) {
    PersonRecord* p = c->person;
    const int step = p->actionStep;
    const PlaceRow* row = placeRow(step);
    SceneWorkRecord& w = work();
    moveToTarget(c);
    if (!row) return;
    const bool negative = (myStatus(c) & 0x80) != 0;
    // The status of his own place, watched until he starts.
    if (step == 41 || step == 43) {
        if (negative || w.groupPhase == 255) {
            // Losing the first holder closes celebration 7; losing the second only recounts the
            // rest.
            if (step == 41) {
                w.groupPhase = 255;
                scrCelebReleaseJoined(c);
            } else {
                scrCelebReleaseRecount(c, 3072);
            }
            scrRoutineTurnAway(c);
            return;
        }
    } else if (negative) {
        scrCelebReleaseRecount(c, id() == 10 ? 3072 : 2560);
        if (step == 59 || step == 61) w.groupPhase = 255;
        return;
    } else if (w.groupPhase == 255) {
        if (step == 59 || step == 61 || step == 63 || step == 76 || step == 78) {
            uint8_t& taken = scrGroupPlacesTaken();
            // The guard keeps the count from wrapping below zero.
            if (taken) taken--;
        }
        scrCelebReleaseJoined(c);
        return;
    }
    if (step == 41 && w.groupPhase == 0) {
        // This is the signal for which the scorer of celebration 7 waits. If the motions are still
        // not ready after scene frame 1024, the routine is given up.
        if (scrSceneMotionsReady() && c->actor->work104 < 35) {
            w.groupPhase = 1;
        } else if (!scrSceneMotionsReady() && GoalSceneFrame > 1024) {
            scrCelebReleaseJoined(c);
            w.groupPhase = 255;
            return;
        }
    }
    if (CelebrationState.sceneSubKind != 2 || !scrCelebPlaceReady(c)) return;
    if (row->needsR && scorer()->person->waitCount == 0) return;
    const int32_t phase = int32_t(w.groupPhase);
    if (row->phase < 0 || phase == row->phase) {
        startPlace(c, *row);
        return;
    }
    // Row 51 needs phase 2: at phase 1 the place before it has not started and he loses his own,
    // at 3 he merely waits. Row 49 fails at phase 0 only.
    const bool fails = row->failOnZeroOnly ? phase == 0 : phase < row->phase;
    if (!fails || row->failRecount == 0) return;
    scrCelebReleaseRecount(c, row->failRecount);
    if (row->failClosesPhase) w.groupPhase = 255;
    if (row->failTurnAway) scrRoutineTurnAway(c);
}

void scrCelebGroupFinishStep(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (!ended(p)) return;
    scrRoutineRelease(c);
    chainNext(p);
    targetHome(c);
    // Read after chainNext, so the gait fits the motion he has by then; a motion without a gait
    // gives 1.
    const int g = scrGaitOfMotion(motionOf(p));
    scrActorMoveReset(c, g == SCENE_GAIT_NONE ? 1 : g);
    scrActorMoveSetFlag(c, 5, 1);
    scrCelebSceneWait(p) = 0;
    p->actionStep = 132;
}
