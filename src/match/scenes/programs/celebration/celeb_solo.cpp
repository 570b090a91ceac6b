/*
 * Plays the celebrations the scorer does alone at the meeting point, chosen by CelebrationId. A
 * set-off step fixes gait and move flags and hands over to an approach step, which moves him on
 * until distance, loaded motions and stride position all fit. The motion then plays in a later
 * step, which may loop it, pass to a second celebration or end the scene. An approach that gets
 * too close before its motion could start is given up. The set-off steps are 88, 91, 94 and 98,
 * and the approach follows at the next number.
 */
#include "match/scenes/programs/celebration/celeb_solo.h"

#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/celebration/celeb_finish.h"
#include "match/scenes/programs/celebration/celeb_group.h"
#include "match/scenes/programs/celebration/celeb_kit.h"
#include "match/scenes/programs/celebration/celeb_shared.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/goalscene.h"

using namespace celeb;

namespace {

constexpr uint16_t kGesture = 1346;

// clang-format off
constexpr SoloMotion kFoot[] = {
    {13, 1346, 5000, 0, MIRROR_KEEP, 3, false}, {14, 1230, 0, 0, MIRROR_F, 4, false},
    {15, 1231, 0, 0, MIRROR_F, 4, false},       {20, 1354, 9166, 0, MIRROR_KEEP, 2, false},
    {27, 1365, 3333, 0, MIRROR_A, 4, false},    {32, 1436, 2000, 0, MIRROR_H, 3, false},
    {33, 1437, 4583, 0, MIRROR_KEEP, 2, false}, {34, 1438, 1000, 0, MIRROR_H, 3, false},
    {35, 1434, 4500, 0, MIRROR_KEEP, 3, false}, {37, 1436, 5555, 0, MIRROR_F, 4, false},
    {39, 1437, 9444, 0, MIRROR_NOT_H, 4, false}, {54, 1437, 7000, 0, MIRROR_F, 3, false},
    {56, 1435, 4000, 0, MIRROR_F, 3, false},    {72, 1434, 6666, 0, MIRROR_KEEP, 2, false},
    {85, 1438, 4500, 0, MIRROR_KEEP, 3, false}, {86, 1436, 3500, 0, MIRROR_F, 3, false},
    {87, 1437, 8000, 0, MIRROR_KEEP, 3, false}, {91, 1437, 5000, 0, MIRROR_KEEP, 3, false},
    {92, 1435, 8000, 0, MIRROR_KEEP, 3, false}, {94, 1436, 2500, 0, MIRROR_KEEP, 3, false},
    {96, 1437, 0, 0, MIRROR_KEEP, 3, false},    {98, 1436, 8000, 0, MIRROR_ZERO, 3, false},
    {102, 1434, 6000, 0, MIRROR_KEEP, 3, false},
};
// Rows hold id, motion, stride position, distance, mirror rule, gait and whether repeats are
// drawn. Id 16 starts motion 1436 at position 4000 once he is within 2304 of the target. A
// distance must not go below 1280, because the near step subtracts that amount without a sign; the
// smallest here is 1792.
constexpr SoloMotion kNear[] = {
    {16, 1436, 4000, 2304, MIRROR_KEEP, 3, false}, {17, 1434, 7000, 3328, MIRROR_KEEP, 3, false},
    {18, 1435, 5000, 3840, MIRROR_KEEP, 3, false}, {19, 1436, 6000, 3840, MIRROR_KEEP, 3, false},
    {21, 1437, 4500, 2048, MIRROR_KEEP, 3, false}, {23, 1436, 8500, 2304, MIRROR_H, 3, false},
    {71, 1436, 8500, 2304, MIRROR_H, 3, false},    {24, 1314, 9000, 4096, MIRROR_NOT_H, 3, false},
    {25, 1315, 9500, 4096, MIRROR_NOT_H, 3, false}, {26, 1288, 5000, 4096, MIRROR_A, 3, false},
    {28, 1438, 4000, 2304, MIRROR_F, 3, false},    {29, 1434, 3888, 2304, MIRROR_H, 4, false},
    {36, 1435, 3000, 3328, MIRROR_H, 3, false},    {38, 1434, 1111, 2304, MIRROR_H, 4, false},
    {40, 1438, 7222, 2304, MIRROR_NOT_H, 4, false}, {43, 1437, 7500, 2304, MIRROR_H, 3, true},
    {44, 1438, 6111, 2304, MIRROR_KEEP, 4, false}, {45, 1435, 9444, 2304, MIRROR_KEEP, 4, false},
    {46, 1436, 365, 2304, MIRROR_KEEP, 4, false},  {48, 1434, 2000, 4096, MIRROR_KEEP, 4, false},
    {49, 1435, 4500, 2304, MIRROR_NOT_H, 3, false}, {55, 1434, 4500, 2304, MIRROR_H, 3, false},
    {57, 1436, 4000, 2304, MIRROR_H, 3, false},    {58, 1438, 8000, 2304, MIRROR_F, 3, false},
    {59, 1437, 4000, 2304, MIRROR_KEEP, 3, false}, {60, 1436, 3888, 3584, MIRROR_F, 4, false},
    {63, 1435, 3888, 2304, MIRROR_H, 4, false},    {64, 1434, 8000, 4096, MIRROR_KEEP, 3, false},
    {65, 1435, 555, 2304, MIRROR_F, 4, false},     {66, 1434, 4500, 2304, MIRROR_F, 3, false},
    {70, 1435, 0, 4352, MIRROR_KEEP, 3, false},    {73, 1438, 0, 2304, MIRROR_H, 3, false},
    {74, 1434, 4500, 2304, MIRROR_H, 3, true},     {75, 1435, 4000, 2304, MIRROR_H, 3, false},
    {80, 1437, 5000, 2304, MIRROR_KEEP, 3, false}, {81, 1438, 4000, 2304, MIRROR_H, 3, false},
    {83, 1438, 4000, 2304, MIRROR_H, 3, false},    {82, 1436, 7000, 1792, MIRROR_F, 3, false},
    {84, 1434, 4500, 1792, MIRROR_H, 3, false},    {88, 1434, 6000, 2304, MIRROR_H, 3, false},
    {89, 1435, 7000, 2304, MIRROR_KEEP, 3, false}, {90, 1435, 7000, 2304, MIRROR_KEEP, 3, false},
    {93, 1434, 4000, 2304, MIRROR_A, 3, false},    {95, 1436, 7000, 2304, MIRROR_KEEP, 3, false},
    {97, 1438, 1000, 2304, MIRROR_KEEP, 3, false}, {99, 1435, 6000, 2304, MIRROR_H, 3, false},
    {100, 1437, 8333, 2304, MIRROR_H, 4, false},   {103, 1437, 0, 3328, MIRROR_F, 3, false},
    {104, 1438, 9000, 4096, MIRROR_F, 3, false},
};
// clang-format on

uint8_t id() { return CelebrationState.CelebrationId; }
uint64_t d2(const PersonRecord* p) { return dist2ToTarget(p); }
void moveToTarget(SceneContext* c) { scrActorMoveTo(c, c->person->targetX, c->person->targetZ); }

// The motion starts once the running motion is at its play position; a
// mirror other than the wanted one meets that position half a stride on.
bool startAtPos(SceneContext* c, uint16_t motion, int pos, uint8_t mirror, int next) {
    PersonRecord* p = c->person;
    if (mirrorOf(p) != mirror) pos = (pos + 5000) % 10000;
    // False means the stride does not fit yet, and nothing has been changed; the caller simply
    // tries again on its next call.
    if (!atPos(p, pos)) return false;
    scrSetSceneSubKind(2);
    play(p, motion, 0.0f, 0);
    setMirror(p, mirror);
    p->actionStep = uint16_t(next);
    return true;
}

// Squares of 1024, 3584 and 2560, to be compared with d2 directly.
uint64_t repeatDistance2(uint8_t i) {
    if (i == 85 || i == 86) return 1048576u;
    if (i == 87 || i == 92 || i == 96 || i == 98) return 12845056u;
    return 6553600u;
}

void giveUp(SceneContext* c) { scrCelebFinishRun(c); }

}  // namespace

const SoloMotion* scrSoloMotion(int startStep, uint8_t i) {
    if (startStep == 88) {
        for (const SoloMotion& m : kFoot)
            if (m.id == i) return &m;
    } else if (startStep == 91) {
        for (const SoloMotion& m : kNear)
            if (m.id == i) return &m;
    }
    // Another start step, or an id missing from the table, gives null, so callers have to test the
    // row.
    return nullptr;
}

uint8_t scrCelebMirrorValue(const SceneContext* c, CelebMirrorRule r) {
    switch (r) {
    case MIRROR_H: return uint8_t(scrIsHomeOnNegativeSide(c));
    case MIRROR_NOT_H: return uint8_t(!scrIsHomeOnNegativeSide(c));
    case MIRROR_F: return uint8_t(scrSquadPositionWord(c->person) & 1u);
    case MIRROR_A: return uint8_t(scrPersonFlag21(c));
    case MIRROR_ZERO: return 0;
    // Keeping the present mirror also means startAtPos does not shift the stride position.
    default: return mirrorOf(c->person);
    }
}

void scrCelebSoloSetOffStep(SceneContext* c) {
    PersonRecord* p = c->person;
    const int step = p->actionStep;
    p->targetX = CelebrationState.meetX;
    p->targetZ = CelebrationState.meetZ;
    const SoloMotion* row = scrSoloMotion(step, id());
    int gait = 3;
    // An id without a row still sets off, at gait 3; the approach step is the one that gives up on
    // it.
    if (step == 88 || step == 91) gait = row ? row->gait : 3;
    else if (step == 98) gait = id() == 30 ? 4 : 2;
    scrActorMoveReset(c, gait);
    scrActorMoveSetFlag(c, 4, 1);
    // Beyond 4096 flag 5 is set as well; the near step clears it again as he closes in.
    if (step == 91 && d2(p) > 16777216u) scrActorMoveSetFlag(c, 5, 1);
    if (step == 94) scrActorMoveSetFlag(c, 5, 1);
    if (step == 98) {
        scrActorMoveSetFlag(c, 0, 1);
        scrActorMoveSetFlag(c, 5, id() == 30 ? 1 : 0);
    }
    moveToTarget(c);
    p->actionStep = uint16_t(step + 1);
}

void scrCelebSoloFootStep(SceneContext* c) {
    moveToTarget(c);
    // Within 2048 there is no room left for the motion, so the run is finished without it.
    if (d2(c->person) < 4194304u) {
        giveUp(c);
        return;
    }
    const SoloMotion* row = scrSoloMotion(88, id());
    if (!row) {
        giveUp(c);
        return;
    }
    if (scrSceneMotionsReady() && c->actor->moveResult == SCR_MOVE_CRUISING)
        startAtPos(c, row->motion, row->pos, scrCelebMirrorValue(c, row->mirror), 90);
}

void scrCelebSoloPlayStep(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    if (ended(p)) {
        chainNext(p);
        if (id() == 94) {
            // The changed id keeps this branch from being taken twice: when the follow-on motion
            // ends, the scene finishes.
            CelebrationState.CelebrationId = 13;  // the follow-on motion plays out here
            return;
        }
        scrCelebrationFinish(c);
        return;
    }
    // Loops while he faces within 22.5 degrees of the target and is still far enough off. Id 87
    // repeats beyond 3584, id 85 already beyond 1024.
    if (atFrame(p, float(loopEnd(p))) && adiff(p->facing, dirToTarget(p)) < 4096 && d2(p) > repeatDistance2(id()))
        play(p, motionOf(p), float(loopStart(p)), 0);
}

void scrCelebSoloNearStep(SceneContext* c) {
    PersonRecord* p = c->person;
    const SoloMotion* row = scrSoloMotion(91, id());
    p->waitCount = 0;
    // Drawn again on each call until the motion starts, so the last draw counts: 0 to 2 extra
    // loops, used by the motion step.
    if (row && row->drawRepeats) p->waitCount = uint16_t(mtRandom(3));
    moveToTarget(c);
    if (!row) {
        giveUp(c);
        return;
    }
    const uint64_t D = row->distance, g = d2(p);
    // With a distance of 2304 he gives up inside 1024, drops the end turn inside 3584 and may
    // start the motion inside 2304.
    if (g < (D - 1280) * (D - 1280)) {
        giveUp(c);
        return;
    }
    if ((c->actor->moveFlags & SCR_MOVE_END_TURN) && g < (D + 1280) * (D + 1280)) {
        // Returns after clearing the flag, so the start is tried on a later call at the earliest.
        scrActorMoveSetFlag(c, 5, 0);
        return;
    }
    if (scrSceneMotionsReady() && c->actor->moveResult == SCR_MOVE_CRUISING && g < D * D)
        startAtPos(c, row->motion, row->pos, scrCelebMirrorValue(c, row->mirror), 93);
}

void scrCelebSoloMotionStep(SceneContext* c) {
    PersonRecord* p = c->person;
    const int step = p->actionStep;
    // Read before the motion advances, because chainNext replaces the motion and the ending below
    // still needs the old one's aim frame.
    const int aim = scrMotionAimFrame(c);
    scrMotionAdvance(c);
    if (ended(p)) {
        chainNext(p);
        if (step == 93 && id() == 48) {
            CelebrationState.CelebrationId = 49;  // the second motion of the celebration
            scrActorSetGait(c, 3);
            // Goes back to the near approach, which now finds the row of id 49 and starts its
            // motion from there.
            p->actionStep = 92;
            return;
        }
        if (step == 93 && id() == 70) {
            scrActorMoveReset(c, 3);
            scrActorMoveSetFlag(c, 5, 1);
            // The gesture is set as the end motion of the move, and id 41 selects its entry in the
            // gesture step.
            c->actor->moveEndMotion = kGesture;
            CelebrationState.CelebrationId = 41;
            p->actionStep = 96;
            return;
        }
        // A near motion without an aim frame ends the celebration. Otherwise the motion chained in
        // above decides: a solo run motion lets him run on, anything else winds down.
        if (step == 93 && aim == 0) scrCelebrationFinish(c);
        else if (step == 100 && (id() == 30 || id() == 50)) scrCelebrationWindDown(c);
        else if (scrIsSoloRunMotion(motionOf(p))) scrCelebrationRunOn(c);
        else scrCelebrationWindDown(c);
        return;
    }
    // While loops remain, the loop end takes precedence over the aim frame.
    if (p->waitCount > 0 && atFrame(p, float(loopEnd(p)))) {
        p->waitCount--;
        play(p, motionOf(p), float(loopStart(p)), 0);
    } else if (aim != 0 && atFrame(p, float(aim))) {
        // At the aim frame the target becomes home, and wantDir has to be taken after that change.
        targetHome(c);
        p->wantDir = dirToTarget(p);
    }
}

void scrCelebSoloGestureRunStep(SceneContext* c) {
    PersonRecord* p = c->person;
    const CelebMirrorRule rule = id() == 42 ? MIRROR_A : id() == 47 ? MIRROR_H : MIRROR_KEEP;
    const uint8_t r = scrCelebMirrorValue(c, rule);
    // Set on each call before the move, so that he approaches with the mirror the gesture will
    // need.
    scrActorMoveSetFacingVariant(c, r);
    moveToTarget(c);
    const uint64_t g = d2(p);
    // The gesture can start between 2560 and 3584 from the target. Nearer he gives up, and inside
    // 5632 the end turn is dropped first.
    if (g < 6553600u) {
        giveUp(c);
        return;
    }
    if (g < 31719424u && (c->actor->moveFlags & SCR_MOVE_END_TURN)) {
        scrActorMoveSetFlag(c, 5, 0);
        return;
    }
    if (!(scrSceneMotionsReady() && g < 12845056u && c->actor->moveResult == SCR_MOVE_CRUISING)) return;
    // A matching mirror starts at half a stride; the other one lies half a stride on, where 10000
    // wraps to 0.
    const int pos = mirrorOf(p) == r ? 5000 : 0;
    if (!atPos(p, pos)) return;
    scrSetSceneSubKind(2);
    play(p, kGesture, 0.0f, 0);
    setMirror(p, r);
    p->actionStep = 96;
}

void scrCelebSoloGestureStep(SceneContext* c) {
    PersonRecord* p = c->person;
    int f;
    uint16_t m;
    CelebMirrorRule rule;
    // For each id, f is the gesture frame at which the motion m takes over. Ids other than these
    // three give up.
    switch (id()) {
    case 41: f = 74, m = 1434, rule = MIRROR_KEEP; break;
    case 42: f = 54, m = 1436, rule = MIRROR_A; break;
    case 47: f = 76, m = 1437, rule = MIRROR_H; break;
    default: giveUp(c); return;
    }
    if (motionOf(p) != kGesture || ended(p)) {
        giveUp(c);
        return;
    }
    scrMotionAdvance(c);
    const uint64_t g = d2(p);
    // Closer than 1280 nothing more is started; the gesture plays to its end and the test above
    // then gives up.
    if (g <= 1638400u) return;
    const int s = loopStart(p), e = loopEnd(p);
    if (atFrame(p, float(e))) play(p, kGesture, float(s), 0);  // loops while he runs
    if (!(scrSceneMotionsReady() && g < 5308416u)) return;
    const uint8_t r = scrCelebMirrorValue(c, rule);
    // With the other mirror the takeover moves on by half a loop. For a loop from 0 to 80, frame
    // 74 becomes (40 + 74) % 80 = 34. The test of e prevents a remainder by 0.
    if (mirrorOf(p) != r && e != 0) f = ((e - s) / 2 + f) % e + s;
    if (!atFrame(p, float(f))) return;
    scrSetSceneSubKind(2);
    play(p, m, 0.0f, 0);
    setMirror(p, r);
    p->actionStep = 97;
}

void scrCelebSoloWalkStep(SceneContext* c) {
    PersonRecord* p = c->person;
    // The motion started here is played by the shared motion step, which would loop it for any
    // count left over.
    p->waitCount = 0;
    const uint16_t m = id() == 30 ? 1435 : 1215;
    moveToTarget(c);
    // Gives up if he is within 1280 and the motions are still not loaded.
    if (!scrSceneMotionsReady() && d2(p) < 1638400u) {
        giveUp(c);
        return;
    }
    // Unlike the running approaches, this one waits for a full stop, so no stride position has to
    // be met.
    if (c->actor->moveResult != SCR_MOVE_STOPPED) return;
    scrSetSceneSubKind(2);
    play(p, m, 0.0f, 0);
    p->actionStep = 100;
}
