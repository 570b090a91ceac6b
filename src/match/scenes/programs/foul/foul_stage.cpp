// The principals of a foul cut-scene: the offender, the victim and the
// referee placed and started for the chosen kind.
#include "match/scenes/programs/foul/foulparts.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <initializer_list>

#include "match/core/lookpass.h"
#include "match/core/motionctl.h"
#include "match/core/squad.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/programs.h"
#include "match/scenes/programs/foul/foul_common.h"
#include "match/scenes/programs/foul/foul_offender.h"
#include "match/scenes/programs/foul/foul_victim.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "runtime/motionfile.h"
#include "runtime/object.h"

using namespace foul;

namespace {

constexpr MotionId kWalk = 1166, kJog = 1036, kRun = 1033, kStandAlt = 1161;

SceneContext* ctxOf(const PersonRecord* p) { return scrGetContext(p->index); }
// Two motions count as standing. scrFoulOffenderSetup1 tests the referee with this to decide
// whether it draws a walk-up at all, and scrFoulRefereeSetupCard to pick his scene motion.
bool standing(const PersonRecord* p) { return motionOf(p) == MOTION_STAND || motionOf(p) == kStandAlt; }
// Only the low bit counts, and the setups use it as a mirror flag, so actors who both take it are
// mirrored alike in one staging.
uint8_t quadrant() { return uint8_t(FoulSceneState.quadrant & 1); }
// True for foul class 3 when the count already stands at two or more, so the card in question has
// to be booked before staging. A person without a squad record gives false.
bool secondYellow(const PersonRecord* o) {
    const SquadParamRecord* sq = mtPersonSquad(o);
    return FoulSceneState.foulClass == 3 && sq && sq->yellowCards >= 2;
}
// Does nothing for a person without a motion, as does startAt, so the setups call both without a
// check of their own. Any nonzero m is stored as 1.
void setMirror(PersonRecord* p, int m) {
    if (p->motion) p->motion->mirror = uint8_t(m ? 1 : 0);
}
void startAt(PersonRecord* p, int id, float frame) {
    if (p->motion) sysMotionStartAtFrame(p->motion, id, frame);
}
void resetModel(PersonRecord* p) {
    EngineObject* o = p->motion ? mtMotionCtrlObject(p->motion) : nullptr;
    if (!o) return;
    objCallMethod(o, 0);
    objSetLodFixed(o, 1);
}

// Toward the referee when farther from the centre than he is in both
// |x| and |z|, else toward the centre spot; judged at `at`.
uint32_t refereeOrCentre(const PersonRecord* at) {
    // Both axes must be farther out, and equal counts as not farther. With `at` at (6000, 3000), a
    // referee at (5000, 2000) is faced, but one at (5000, 3500) is not, and the centre spot is
    // used instead.
    const PersonRecord* r = referee();
    const bool farther = std::fabs(at->pos[0]) > std::fabs(r->pos[0]) && std::fabs(at->pos[2]) > std::fabs(r->pos[2]);
    return farther ? dirTo(at, r) : dirTo(at, 0.0f, 0.0f);
}
// Angles are 16-bit with 65536 to the full turn, so the cast wraps. moveDir is kept equal to
// facing because anchorBack measures along moveDir; changing only one of them would send the walk
// off to the side.
void face(PersonRecord* p, uint32_t dir) {
    p->facing = uint16_t(dir);
    p->moveDir = p->facing;
}

// Placed at (a, b, t) from another; then walks in over k frames.
void placeFrom(PersonRecord* p, const PersonRecord* from, float a, float b, float t, float k = 0.0f) {
    // The place is worked out from the other actor's context, so his position and facing must be
    // settled before this call. That is why callers turn the referee or the offender with face()
    // first. With k left at 0 there is no lead-in.
    scrPlaceRelative(ctxOf(p), ctxOf(from), a, b, t, 0);
    if (k > 0.0f) walkInLead(p, k);
}
// The anchor point k frames back along his walk.
void anchorBack(PersonRecord* p, float k) {
    // Only the target is written here; toAnchor makes the actual move later. Call it after the
    // motion is started and the facing set, since both the length and the direction come from
    // them. The cosine is scaled by 4096 and divided again so that the fraction of d survives.
    // With moveDir 0 and d 300, the anchor lies 300 lower in x at the same z.
    const float d = distanceOf(p, k);
    p->targetX = p->pos[0] - float(mtCosMul(p->moveDir, 4096)) / 4096.0f * d;
    p->targetZ = p->pos[2] - float(mtNegSinMul(p->moveDir, 4096)) / 4096.0f * d;
}
void toAnchor(PersonRecord* p) {
    p->pos[0] = p->targetX;
    p->pos[2] = p->targetZ;
}
// The role step runs at once, inside staging, so the role and the action state have to be written
// before it. wantDir and waitCount should also be set by then, as the setups do.
void offenderRole(PersonRecord* o, uint8_t role) {
    SceneContext* c = ctxOf(o);
    c->actor->role = role;
    o->actionState = ACT_50_FOUL_OFFENDER;
    scrOffenderRoleStep(c);
}
uint32_t alias(uint32_t n) { return scrAliasOfSceneMotion(n); }

// The walk-up to the referee for the card: reaction 192 or 201.
float walkUp(PersonRecord* o, uint32_t reaction, float frame, uint16_t step, bool setsJoin) {
    SceneContext* c = ctxOf(o);
    // This mark tells scrFoulRefereeSetupCard, which runs next, how to answer: joinBits 0x4 puts
    // the referee on step 9 with scene motion 127, flags 0x40 puts him on step 5 with a walk or
    // jog of his own. The offender's setup must therefore come first.
    if (setsJoin) FoulSceneState.joinBits |= 0x4;
    else FoulSceneState.flags |= 0x40;
    c->actor->role = 255;
    o->runSpeed = 1664;
    o->moveDir = o->facing;
    o->wantDir = uint16_t(scrFoulLeaveDirection(c) & 0xffff);
    // Mirrored when the turn from wantDir up to facing is at most half a circle. Facing 20000 with
    // wantDir 10000 leaves 10000 and mirrors; the reverse leaves 55536 and does not.
    setMirror(o, ((o->facing - o->wantDir) & 0xffff) <= 32768);
    // Stored as the alias, so later comparisons must put their number through alias() as well, as
    // the test for 196 does.
    c->actor->reaction = uint16_t(alias(reaction));
    startAt(o, kWalk, frame);
    mtSetActionState(o, ACT_50_FOUL_OFFENDER, step);
    // The result is a share of the gap between the two men, added to the 384 in
    // scrFoulStageActors. The joined walk-up has a fixed 1408, for 1792 in all, as the referee
    // adds 0. Otherwise it is 384 plus the ground covered in 64 frames, and the referee adds his
    // own walk on top.
    return setsJoin ? 1408.0f : 384.0f + distanceOf(o, 64.0f);
}

}  // namespace

// Returns the extra distance the referee must stand off for the chosen role. A standing referee
// skips the draw of five and goes straight to the plain turn choice at the end.
float scrFoulOffenderSetup1() {
    PersonRecord* o = offender();
    SceneContext* c = ctxOf(o);
    face(o, refereeOrCentre(o));
    o->waitCount = 0;
    bool small = false;
    if (!standing(referee())) {
        const int32_t d = mtRandom(5);
        // Only draws 0 and 1 look at the leave direction before choosing. The walk-ups work it out
        // for themselves, and role 49 does not need it here.
        if (d <= 1) o->wantDir = uint16_t(scrFoulLeaveDirection(c) & 0xffff);
        const bool within = turnBelow(o->facing, o->wantDir, 16384);
        switch (d) {
        case 0:
            if (!within) {
                static constexpr uint8_t kRoles[3] = {19, 50, 4};
                offenderRole(o, kRoles[mtRandom(3)]);
                return 0.0f;
            }
            // Leaves the switch with wantDir already set, so it is not worked out a second time
            // below.
            small = true;
            break;
        case 1:
            if (within) {
                static constexpr uint8_t kRoles[3] = {12, 7, 13};
                offenderRole(o, kRoles[mtRandom(3)]);
                return 0.0f;
            } else {
                static constexpr uint8_t kRoles[5] = {12, 7, 13, 30, 31};
                const uint8_t role = kRoles[mtRandom(5)];
                offenderRole(o, role);
                // Role 30 is the one choice in this list that needs more room: 443 on top of the
                // base 384.
                return role == 30 ? 443.0f : 0.0f;
            }
        case 2: offenderRole(o, 49); return 332.0f;
        case 3: return walkUp(o, mtRandom(2) == 0 ? 192 : 201, 30.0f, 9, true);
        default: {
            const bool first = mtRandom(2) == 0;
            return walkUp(o, first ? 201 : 192, first ? 0.0f : 42.0f, 5, false);
        }
        }
    }
    if (!small) o->wantDir = uint16_t(scrFoulLeaveDirection(c) & 0xffff);
    if (!turnBelow(o->facing, o->wantDir, 16384)) {
        static constexpr uint8_t kRoles[3] = {19, 50, 4};
        offenderRole(o, kRoles[mtRandom(3)]);
    } else {
        offenderRole(o, mtRandom(2) == 0 ? 19 : 50);
    }
    return 0.0f;
}

float scrFoulOffenderSetup2() {
    PersonRecord* o = offender();
    SceneContext* c = ctxOf(o);
    face(o, refereeOrCentre(o));
    o->wantDir = uint16_t(scrFoulLeaveDirection(c) & 0xffff);
    // The second random number is drawn only when the turn test passes. Of the 100 values, 0 to 60
    // count as keen, so about three in five of those cases.
    const bool keen = turnBelow(o->wantDir, o->facing, 16384) && mtRandom(100) < 61;
    // A second yellow has its own roles and no walk-up, so neither joinBits 0x4 nor flags 0x40 is
    // set here. The referee's setup then reaches its own second-yellow case.
    if (secondYellow(o)) {
        if (keen) {
            if (mtRandom(2) == 0) {
                offenderRole(o, 29);
                return 0.0f;
            }
            offenderRole(o, 33);
            return 464.0f;
        }
        static constexpr uint8_t kRoles[3] = {28, 31, 32};
        offenderRole(o, kRoles[mtRandom(3)]);
        return 0.0f;
    }
    const int32_t d = mtRandom(5);
    if (keen) {
        switch (d) {
        case 0: offenderRole(o, 29); return 0.0f;
        case 1: offenderRole(o, 33); return 464.0f;
        case 2: {
            PersonRecord* r = referee();
            // Here the offender is placed from the referee, not the other way round. The referee
            // is therefore turned to him before placeFrom, and reaction 196 later keeps
            // placeRefereeForCard from moving the referee and spoiling the arrangement.
            FoulSceneState.joinBits |= 0x4;
            startAt(o, kWalk, 60.0f);
            scrTouchBlock(o) = 255;
            setMirror(o, quadrant());
            o->runSpeed = 1664;
            face(r, dirTo(r, o));
            placeFrom(o, r, -0.374f, 7.056f, 180.0f, 4.0f);
            moveBack(o, 898.0f);
            c->actor->reaction = uint16_t(alias(196));
            mtSetActionState(o, ACT_50_FOUL_OFFENDER, 9);
            scrPlaceBall(c, -0.309f, 0.297f, 4.059f);
            FoulSceneState.flags |= FOUL_BALL_STILL;
            return 0.0f;
        }
        case 3: return walkUp(o, 201, 30.0f, 9, true);
        default: return walkUp(o, 201, 0.0f, 5, false);
        }
    }
    switch (d) {
    case 0: offenderRole(o, 28); return 0.0f;
    case 1: offenderRole(o, 31); return 0.0f;
    case 2: offenderRole(o, 32); return 0.0f;
    case 3: return walkUp(o, 192, 30.0f, 9, true);
    default: return walkUp(o, 192, 42.0f, 5, false);
    }
}

void scrFoulOffenderSetup3() {
    PersonRecord* o = offender();
    SceneContext* c = ctxOf(o);
    if (FoulSceneState.foulClass == 3 || FoulSceneState.foulClass == 4) {
        // Faces him roughly along z, with a random spread. On the negative x side the facing falls
        // between 15925 and 20020, on the other side between 48685 and 52780. scrFoulRefereeSetup3
        // then places the referee from this facing.
        face(o, uint32_t((o->pos[0] < 0.0f ? 20020 : 52780) - mtRandom(4096)) & 0xffff);
        setMirror(o, 0);
        startScene(o, 300);
        c->actor->role = 255;
        mtSetActionState(o, ACT_50_FOUL_OFFENDER, 12);
        return;
    }
    o->wantDir = uint16_t(scrFoulLeaveDirection(c) & 0xffff);
    const int32_t d = mtRandom(3);
    // The wait is written only for roles 7 and 13, as 0, 1 or 2. It comes before offenderRole
    // because the role step runs inside that call.
    if (d > 0) o->waitCount = uint16_t(mtRandom(3));
    offenderRole(o, d == 0 ? 12 : d == 1 ? 7 : 13);
}

void scrFoulOffenderSetup4() {
    PersonRecord* o = offender();
    PersonRecord* v = victim();
    startScene(o, 162);
    scrTouchBlock(o) = 255;
    setMirror(o, quadrant());
    face(o, refereeOrCentre(v));
    // He stands 432 behind the victim's position along his own facing, which puts the victim
    // straight ahead of him. The facing must be set first.
    o->pos[0] = v->pos[0] - float(mtCosMul(o->facing, 432));
    o->pos[2] = v->pos[2] - float(mtNegSinMul(o->facing, 432));
    ctxOf(o)->actor->role = 255;
    const bool pose5 = VictimReaction == 5;
    // The victim's turn is relative to the offender and flips with the offender's mirror: 24576 is
    // 135 degrees, 20480 is 112.5. Unmirrored with reaction 5 and the offender facing 10000, the
    // victim gets 10000 - 24576, which wraps to 50960.
    if (mtMotionMirrored(o)) {
        setMirror(v, pose5);
        v->facing = uint16_t(o->facing + (pose5 ? 24576 : 20480));
    } else {
        setMirror(v, !pose5);
        v->facing = uint16_t(o->facing - (pose5 ? 24576 : 20480));
    }
    mtSetActionState(o, ACT_50_FOUL_OFFENDER, 7);
}

void scrFoulOffenderSetup5() {
    PersonRecord* o = offender();
    PersonRecord* v = victim();
    scrTouchBlock(o) = 255;
    setMirror(o, quadrant());
    face(o, refereeOrCentre(v));
    // Bit 0x8000 picks the motion and the matching distance together, 154 with 752 or 157 with
    // 1120. scrFoulRefereeSetup5 reads the same bit, so the two setups must keep agreeing on it.
    const bool standingVictim = FoulSceneState.joinBits & 0x8000;
    startScene(o, standingVictim ? 154 : 157);
    const int32_t back = standingVictim ? 752 : 1120;
    o->pos[0] = v->pos[0] - float(mtCosMul(o->facing, back));
    o->pos[2] = v->pos[2] - float(mtNegSinMul(o->facing, back));
    // The victim is turned a quarter circle from the offender, to the side that fits the mirror.
    // With bit 0x8000 the side is fixed, whatever the offender's mirror.
    if (standingVictim || mtMotionMirrored(o)) {
        v->facing = uint16_t(o->facing + 16384);
        setMirror(v, 1);
    } else {
        v->facing = uint16_t(o->facing - 16384);
        setMirror(v, 0);
    }
    ctxOf(o)->actor->role = 255;
    mtSetActionState(o, ACT_50_FOUL_OFFENDER, 7);
}

void scrFoulOffenderSetup6() {
    PersonRecord* o = offender();
    SceneContext* c = ctxOf(o);
    PersonRecord* r = referee();
    const uint16_t bits = FoulSceneState.joinBits;
    scrTouchBlock(o) = 255;
    setMirror(o, quadrant());
    c->actor->role = 255;
    o->runSpeed = 1664;
    // The first bit that matches wins. For 0x800 and the last case the offender keeps his place
    // and gets an anchor behind him; for 0x1000 and 0x2000 he is placed from the referee instead.
    // scrFoulRefereeSetup6 splits its cases the same way.
    if (bits & 0x800) {
        c->actor->reaction = 67;
        startAt(o, kWalk, 60.0f);
        face(o, refereeOrCentre(o));
        // He stays at his meeting place for now. scrFoulRefereeSetup6 first places the referee
        // from here and only then moves the offender back to this anchor.
        anchorBack(o, 64.0f);
        mtSetActionState(o, ACT_50_FOUL_OFFENDER, 6);
    } else if (bits & 0x1000) {
        startAt(o, kWalk, 52.0f);
        face(r, dirTo(r, o));
        placeFrom(o, r, -0.251f, 3.952f, 180.0f, 148.0f);
        mtSetActionState(o, ACT_50_FOUL_OFFENDER, 9);
    } else if (bits & 0x2000) {
        startAt(o, kWalk, 60.0f);
        face(r, dirTo(r, o));
        placeFrom(o, r, -0.301f, 4.786f, 180.0f, 4.0f);
        moveBack(o, 898.0f);
        mtSetActionState(o, ACT_50_FOUL_OFFENDER, 9);
        scrPlaceBall(c, -0.309f, 0.297f, 4.059f);
        FoulSceneState.flags |= FOUL_BALL_STILL;
    } else {
        c->actor->reaction = 68;
        startAt(o, kWalk, 0.0f);
        face(o, refereeOrCentre(o));
        anchorBack(o, 64.0f);
        mtSetActionState(o, ACT_50_FOUL_OFFENDER, 6);
    }
}

void scrFoulOffenderSetup7() {
    PersonRecord* o = offender();
    PersonRecord* v = victim();
    const uint16_t bits = FoulSceneState.joinBits;
    // The victim takes the offender's action state too, so both run step 10 of the same program.
    // Bit 0x40 forces the mirror off for both.
    for (PersonRecord* p : {o, v}) {
        scrTouchBlock(p) = 255;
        mtSetActionState(p, ACT_50_FOUL_OFFENDER, 10);
        setMirror(p, (bits & 0x40) ? 0 : quadrant());
    }
    ctxOf(o)->actor->role = 255;
    // The victim is the fixed point in these cases: his scene starts where he lies, and the
    // offender is placed from him. Where the offender walks, his motion is started before
    // placeFrom, which then leads him in over the given frames.
    if (bits & 0x8) {
        startScene(v, 55);
        startScene(o, 56);
        placeFrom(o, v, 0.954f, -6.135f, 0.0f);
    } else if (bits & 0x10) {
        startScene(v, 61);
        startAt(o, kWalk, 2.0f);
        o->runSpeed = 1664;
        placeFrom(o, v, 5.41f, -2.238f, -90.0f, 100.0f);
    } else if (bits & 0x20) {
        startScene(v, 57);
        startAt(o, kWalk, 44.0f);
        placeFrom(o, v, -4.07f, 3.423f, 142.0f, 56.0f);
    } else if (bits & 0x40) {
        startScene(v, 59);
        startAt(o, kWalk, 48.0f);
        placeFrom(o, v, -2.66f, -9.2f, 25.0f, 80.0f);
    }
}

void scrFoulOffenderSetup8() {
    PersonRecord* o = offender();
    PersonRecord* v = victim();
    const uint16_t bits = FoulSceneState.joinBits;
    mtSetActionState(o, ACT_50_FOUL_OFFENDER, 11);
    mtSetActionState(v, ACT_50_FOUL_OFFENDER, 11);
    ctxOf(o)->actor->role = 255;
    // Here the offender is the fixed point and the victim is placed from him, so the offender's
    // facing is settled first. The class 1 test comes before the bits, in the same order as in
    // scrFoulRefereeSetup8.
    if (FoulSceneState.foulClass == 1) {
        startScene(o, 221);
        face(o, dirTo(o, v));
        setMirror(o, quadrant());
        startAt(v, kWalk, 8.0f);
        v->runSpeed = 1664;
        placeFrom(v, o, -0.11f, 5.499f, 180.0f, 20.0f);
    } else if (bits & 0x80) {
        startScene(o, 52);
        face(o, 27300);
        setMirror(o, 0);
        startScene(v, 47);
        placeFrom(v, o, -0.11f, 5.763f, -180.0f);
    } else if (bits & 0x100) {
        startScene(o, 50);
        setMirror(o, quadrant());
        // The mirror is set before this because the facing depends on it. At 182 units a degree,
        // 27664 is 152 degrees and 5096 is 28, the same angle reflected about the z axis.
        face(o, mtMotionMirrored(o) ? 27664 : 5096);
        startScene(v, 48);
        placeFrom(v, o, -0.09f, 7.199f, -180.0f);
    }
}

void scrFoulOffenderSetup9() {
    PersonRecord* o = offender();
    SceneContext* c = ctxOf(o);
    face(o, refereeOrCentre(o));
    c->actor->role = 255;
    c->actor->reaction = 69;
    o->runSpeed = 1664;
    // The mirror follows both side and facing, and the sides are opposites: at facing 10000 an odd
    // side is mirrored and an even one is not.
    setMirror(o, (o->side & 1) ? o->facing <= 32768 : o->facing > 32768);
    startAt(o, kWalk, 34.0f);
    anchorBack(o, 64.0f);
    mtSetActionState(o, ACT_50_FOUL_OFFENDER, 6);
}

namespace {
void refereeRun(PersonRecord* r, int id, float frame, int32_t speed) {
    startAt(r, id, frame);
    r->runSpeed = speed;
}
}  // namespace

// Runs after the offender's setup and answers the marks that left in joinBits and flags. Returns
// the referee's share of the gap between them. The tests are ordered: class 1 first, then the
// joined walk-up, then the separate one, then the staged fall.
float scrFoulRefereeSetupCard() {
    PersonRecord* r = referee();
    PersonRecord* o = offender();
    SceneContext* c = ctxOf(r);
    const FoulSceneStateRecord& s = FoulSceneState;
    r->actionState = ACT_225_REFEREE_AT_FOUL;
    // For class 1 he heads for the centre spot instead of the offender, with a target 2048 ahead
    // and step 4.
    if (s.foulClass == 1) {
        startAt(r, kWalk, 0.0f);
        face(r, dirTo(r, 0.0f, 0.0f));
        c->actor->role = 0;
        aheadTarget(r, r->facing, 2048);
        scrActorMoveReset(c, 1);
        r->actionStep = 4;
        return 0.0f;
    }
    if (s.joinBits & 0x4) {
        face(r, dirTo(r, o));
        setMirror(r, quadrant());
        startScene(r, 127);
        r->actionStep = 9;
        return 0.0f;
    }
    if (s.flags & 0x40) {
        r->actionStep = 5;
        // Squares are compared, so no root is needed. Beyond 1510 he jogs and adds 1510 plus 64
        // frames of ground; at 1510 or nearer he walks and adds 404 plus his 64 frames.
        if (distSq(r, o) > 1510u * 1510u) {
            c->actor->reaction = 111;
            setMirror(r, 0);
            r->waitCount = 1;
            refereeRun(r, kJog, 34.0f, 4864);
            return 1510.0f + distanceOf(r, 64.0f);
        }
        c->actor->reaction = 112;
        refereeRun(r, kWalk, 64.0f, 1664);
        return 404.0f + distanceOf(r, 64.0f);
    }
    // Placed from the victim here, which is why placeRefereeForFall leaves him alone when this bit
    // is set.
    if (s.joinBits & 0x40) {
        refereeRun(r, kWalk, 10.0f, 1664);
        placeFrom(r, victim(), 6.659f, -5.764f, -70.0f, 120.0f);
        r->actionStep = 0;
        return 0.0f;
    }
    setMirror(r, 0);
    r->actionStep = 0;
    // The second yellow is tested before the stance and the distance, so its 1861 applies even to
    // a standing referee. The remaining cases add 0, 404 or 1510.
    if (secondYellow(o)) {
        startScene(r, 110);
        return 1861.0f;
    }
    if (standing(r)) {
        startScene(r, 107);
        return 0.0f;
    }
    if (distSq(r, o) <= 1510u * 1510u) {
        startScene(r, 112);
        return 404.0f;
    }
    startScene(r, 111);
    return 1510.0f;
}

float scrFoulRefereeSetup3() {
    PersonRecord* r = referee();
    PersonRecord* o = offender();
    r->actionState = ACT_225_REFEREE_AT_FOUL;
    r->actionStep = 7;
    // Classes 3 and 4 are placed from the offender here and stay there. The other classes return
    // 1024, which makes 1408 with the base 384, and placeRefereeForPenalty uses it as his run-up.
    if (FoulSceneState.foulClass == 3 || FoulSceneState.foulClass == 4) {
        setMirror(r, 0);
        refereeRun(r, kJog, 14.0f, 4352);
        placeFrom(r, o, -18.967f, 5.762f, 110.0f, 40.0f);
        return 0.0f;
    }
    startScene(r, 122);
    return 1024.0f;
}

void scrFoulRefereeSetup4() {
    PersonRecord* r = referee();
    PersonRecord* o = offender();
    setMirror(r, quadrant());
    refereeRun(r, kWalk, 42.0f, 1664);
    const bool m = mtMotionMirrored(r);
    // 9100 is 50 degrees at 182 units a degree, turned to the side the mirror asks for. The mirror
    // has to be set before it is read.
    r->facing = uint16_t(o->facing + (m ? 9100 : -9100));
    r->moveDir = r->facing;
    // The anchor offset in plain units, turned by the offender's facing in
    // whole degrees of 182.
    const float ox = m ? -440.2f : 480.2f, oz = m ? -124.3f : -134.3f;
    // The angle is counted from facing 49152, where the offset applies unturned. With facing 0, u
    // is 16384 and theta 90, so an unmirrored referee's anchor is 134.3 lower in x and 480.2 lower
    // in z than the offender.
    const uint32_t u = (uint32_t(o->facing) - 49152u) & 0xffff;
    int32_t theta = int32_t(u / 182);
    if (o->facing > 16384 && o->facing < 49152) theta = -theta;
    const double rad = double(theta) * 3.14159265358979323846 / 180.0;
    r->targetX = o->pos[0] + float(ox * std::cos(rad) + oz * std::sin(rad));
    r->targetZ = o->pos[2] + float(-ox * std::sin(rad) + oz * std::cos(rad));
    toAnchor(r);
    walkInLead(r, 60.0f);
    r->actionState = ACT_225_REFEREE_AT_FOUL;
    r->actionStep = 8;
}

void scrFoulRefereeSetup5() {
    PersonRecord* r = referee();
    PersonRecord* o = offender();
    SceneContext* c = ctxOf(r);
    if (!(FoulSceneState.joinBits & 0x8000)) {
        // Takes over the offender's mirror, so scrFoulOffenderSetup5 has to have run.
        setMirror(r, mtMotionMirrored(o));
        c->actor->reaction = 113;
        refereeRun(r, kRun, 0.0f, 4864);
        placeFrom(r, o, -10.894f, 8.876f, 96.0f, 4.0f);
    } else {
        startScene(r, 112);
        setMirror(r, 0);
        if (quadrant()) placeFrom(r, o, 1.255f, 9.55f, -165.0f);
        else placeFrom(r, o, -1.255f, 9.55f, 165.0f);
        // Having been placed, he is drawn back along his own facing, farther for reaction 5. The
        // two placements above are mirror images of each other, chosen by the quadrant bit.
        const int32_t back = VictimReaction == 5 ? 512 : 384;
        r->pos[0] -= float(mtCosMul(r->facing, back));
        r->pos[2] -= float(mtNegSinMul(r->facing, back));
    }
    r->actionState = ACT_225_REFEREE_AT_FOUL;
    r->actionStep = 8;
}

void scrFoulRefereeSetup6() {
    PersonRecord* r = referee();
    PersonRecord* o = offender();
    SceneContext* c = ctxOf(r);
    const uint16_t bits = FoulSceneState.joinBits;
    setMirror(r, quadrant());
    r->actionState = ACT_225_REFEREE_AT_FOUL;
    if (bits & 0x800) {
        c->actor->reaction = 105;
        refereeRun(r, kWalk, 0.0f, 1664);
        placeFrom(r, o, -0.111f, 8.082f, 180.0f, 64.0f);
        // The order matters: the referee is placed from the offender's meeting place, and only
        // then does the offender step back to the anchor that scrFoulOffenderSetup6 left in his
        // target. Swapped, the referee would be placed from the wrong point.
        toAnchor(o);
        r->actionStep = 6;
    } else if (bits & 0x3000) {
        face(r, dirTo(r, o));
        startScene(r, 127);
        r->actionStep = 9;
    } else {
        c->actor->reaction = 106;
        startAt(r, kWalk, 34.0f);
        placeFrom(r, o, 0.013f, 7.47f, 180.0f, 64.0f);
        toAnchor(o);
        r->actionStep = 6;
    }
}

void scrFoulRefereeSetup8() {
    PersonRecord* r = referee();
    PersonRecord* o = offender();
    const uint16_t bits = FoulSceneState.joinBits;
    if (FoulSceneState.foulClass == 1) {
        scrTouchBlock(r) = 255;
        setMirror(r, quadrant());
        refereeRun(r, kJog, 32.0f, 4352);
        placeFrom(r, o, 6.392f, -0.832f, -56.0f, 24.0f);
    } else if (bits & 0x80) {
        setMirror(r, 0);
        refereeRun(r, kWalk, 28.0f, 1664);
        placeFrom(r, o, -3.29f, 2.188f, 90.0f, 60.0f);
    } else if (bits & 0x100) {
        setMirror(r, quadrant());
        startAt(r, kWalk, 58.0f);
        placeFrom(r, o, 6.173f, 3.681f, -90.0f, 140.0f);
    } else {
        return;
    }
    r->actionState = ACT_225_REFEREE_AT_FOUL;
    r->actionStep = 11;
}

void scrFoulRefereeSetup9() {
    PersonRecord* r = referee();
    PersonRecord* o = offender();
    SceneContext* c = ctxOf(r);
    setMirror(r, mtMotionMirrored(o));
    c->actor->reaction = 125;
    r->waitCount = 1;
    refereeRun(r, kJog, 26.0f, 4864);
    placeFrom(r, o, -1.669f, 20.487f, 175.0f, 64.0f);
    // As in scrFoulRefereeSetup6, the offender goes back to his anchor only once the referee has
    // been placed from him.
    toAnchor(o);
    r->actionState = ACT_225_REFEREE_AT_FOUL;
    r->actionStep = 6;
}

namespace {

void clampScenePerson(PersonRecord* p) {
    if (p->pos[0] > 12569.0f) p->pos[0] = 12569.0f;
    if (p->pos[0] < -12569.0f) p->pos[0] = -12569.0f;
    if (p->pos[2] > 7449.0f) p->pos[2] = 7449.0f;
    if (p->pos[2] < -7449.0f) p->pos[2] = -7449.0f;
}

void placeRefereeForCard(PersonRecord* r, PersonRecord* o, float d) {
    // With reaction 196 the offender was placed from the referee, so the referee must stay where
    // he is.
    if ((FoulSceneState.joinBits & 0x4) && ctxOf(o)->actor->reaction == alias(196)) return;
    // He stands d ahead of the offender and looks back at him. For role 49 with a near referee, d
    // is 384 + 332 + 404 = 1120. The fraction of d is dropped.
    r->pos[0] = o->pos[0] + float(mtCosMul(o->facing, int32_t(d)));
    r->pos[2] = o->pos[2] + float(mtNegSinMul(o->facing, int32_t(d)));
    face(r, dirTo(r, o));
}

bool placeRefereeForPenalty(PersonRecord* r, const PersonRecord* o, float d) {
    if (FoulSceneState.foulClass != 1 && FoulSceneState.foulClass != 2) return false;
    // The spread keeps his stopping point from being the same at every penalty: up to 255 in from
    // 10649 in x, and 2048 to 2303 out from the middle in z.
    const float r1 = float(mtRandom(256)), r2 = float(mtRandom(256));
    float x, z;
    bool mirror = false;
    if (o->pos[0] > 0.0f && o->pos[2] < 0.0f) {
        x = 10649.0f - r1;
        z = -(2048.0f + r2);
    } else if (o->pos[0] > 0.0f && o->pos[2] > 0.0f) {
        x = 10649.0f - r1;
        z = 2048.0f + r2;
        mirror = true;
    } else if (o->pos[0] < 0.0f && o->pos[2] > 0.0f) {
        x = r1 - 10649.0f;
        z = 2048.0f + r2;
    } else {
        x = r1 - 10649.0f;
        z = -(2048.0f + r2);
        mirror = true;
    }
    const bool positive = x > 0.0f;
    // He starts d short of the stopping point on the midfield side and faces the goal end, so that
    // the run brings him there. With r1 100 and d 1408, x is 10549 and he starts at 9141.
    r->pos[0] = positive ? x - d : x + d;
    r->pos[2] = z;
    face(r, positive ? 0 : 32768);
    setMirror(r, mirror);
    return true;
}

bool placeRefereeForFall(PersonRecord* r, PersonRecord* o, PersonRecord* v, float d) {
    if (FoulSceneState.foulClass == 1 || (FoulSceneState.joinBits & 0x40)) return false;
    // Whoever is nearer the centre becomes the anchor, the victim on a tie. The referee then
    // stands on the centre side of him, facing back.
    const bool offenderAnchor = distSq(o, 0.0f, 0.0f) < distSq(v, 0.0f, 0.0f);
    const PersonRecord* a = offenderAnchor ? o : v;
    const uint32_t toCentre = dirTo(a, 0.0f, 0.0f);
    r->pos[0] = a->pos[0] + float(mtCosMul(toCentre, int32_t(d)));
    r->pos[2] = a->pos[2] + float(mtNegSinMul(toCentre, int32_t(d)));
    face(r, dirTo(r, a));
    if (offenderAnchor && turnAtMost(r->facing, o->facing, 6144)) {
        // Brings him 384 nearer to the offender. If d was 384 + 404 = 788, that leaves 404 between
        // them.
        r->pos[0] += float(mtCosMul(r->facing, 384));
        r->pos[2] += float(mtNegSinMul(r->facing, 384));
    }
    return true;
}

// Where the referee will stop: his motion played to its end (capped, for a
// motion that never advances), then started again where he stands.
void refereeMeetingPoint(PersonRecord* r, PersonRecord* o, PersonRecord* v) {
    SceneContext* c = ctxOf(r);
    float ex, ez;
    uint16_t f;
    scrPredictMotionEnd(c, &ex, &ez, &f, 0);
    if (r->motion) sysMotionStartAtFrame(r->motion, r->motion->motionId, 0.0f);
    r->targetX = ex;
    r->targetZ = ez;
    float mx = o->pos[0], mz = o->pos[2];
    const int32_t sm = sceneOf(o);
    // In these two scenes the meeting is taken to happen 464 ahead of the offender's present
    // place, so the midpoint is measured from there.
    if ((FoulSceneState.kind == 1 && sm == 192) || (FoulSceneState.kind == 2 && sm == 201)) {
        mx += float(mtCosMul(o->facing, 464));
        mz += float(mtNegSinMul(o->facing, 464));
    }
    mx = (mx + ex) / 2.0f;
    mz = (mz + ez) / 2.0f;
    const float dx = v->pos[0] - mx, dz = v->pos[2] - mz;
    const float dist = std::sqrt(dx * dx + dz * dz);
    // A victim at least 1280 from the meeting point is not in the way and keeps his place.
    if (!(dist < 1280.0f)) return;
    const uint32_t toVictim = dirTo(o, v), toReferee = dirTo(o, r);
    if (!turnBelow(toReferee, toVictim, 12288)) {
        // Away from the meeting point by half the missing distance.
        const float push = (1280.0f - dist) / 2.0f;
        // Half the gap only brings him closer to 1280, not up to it: from 880 the push is 200 and
        // he ends at 1080.
        const uint32_t away = mtAngleTo(mx, mz, v->pos[0], v->pos[2]) & 0xffff;
        v->pos[0] += float(mtCosMul(away, 4096)) / 4096.0f * push;
        v->pos[2] += float(mtNegSinMul(away, 4096)) / 4096.0f * push;
        return;
    }
    const bool victimLeft = turnAtMost(toReferee, toVictim, 32768);
    // Turns 67.5 degrees off the line to the referee, to the side victimLeft names, with a random
    // spread. Adding 65536 - 12288 is the same as subtracting 12288 once masked: from 8192 the two
    // directions are 20480 and 61440 before the spread.
    const uint32_t dir = (toReferee + (victimLeft ? 12288u : 65536u - 12288u) + uint32_t(mtRandomSpread(4096))) & 0xffff;
    v->pos[0] = mx + float(mtCosMul(dir, 640));
    v->pos[2] = mz + float(mtNegSinMul(dir, 640));
}

void penaltyMeetingPoint(PersonRecord* r, PersonRecord* o, PersonRecord* v) {
    // The meeting point is halfway between the referee's start and the spot at x 10649 or -10649
    // on the middle line, at the offender's end. It therefore relies on placeRefereeForPenalty
    // having moved the referee.
    const float spotX = o->pos[0] > 0.0f ? 10649.0f : -10649.0f;
    const float mx = (r->pos[0] + spotX) / 2.0f, mz = r->pos[2] / 2.0f;
    const float dx = o->pos[0] - mx, dz = o->pos[2] - mz;
    const float dist = std::sqrt(dx * dx + dz * dz);
    if (dist < 1792.0f) {
        const float push = (1792.0f - dist) / 2.0f;
        const uint32_t away = mtAngleTo(mx, mz, o->pos[0], o->pos[2]) & 0xffff;
        o->pos[0] += float(mtCosMul(away, 4096)) / 4096.0f * push;
        o->pos[2] += float(mtNegSinMul(away, 4096)) / 4096.0f * push;
    }
    const float vx = v->pos[0] - mx, vz = v->pos[2] - mz;
    // Tested against the same meeting point, with squares. A victim within 2560 is not pushed
    // outward but put at a fixed place level with the spot.
    if (vx * vx + vz * vz < 2560.0f * 2560.0f) {
        v->pos[0] = spotX;
        v->pos[2] = -1280.0f;
    }
}

}  // namespace

void scrFoulStageActors() {
    FoulSceneStateRecord& s = FoulSceneState;
    PersonRecord* r = referee();
    PersonRecord* o = offender();
    PersonRecord* v = victim();
    if (r->motion) {
        r->motion->active = 1;
        if (EngineObject* obj = mtMotionCtrlObject(r->motion)) objSetVisible(obj, 1);
    }
    setMirror(r, 0);
    r->pos[1] = 0.0f;
    resetModel(r);
    // The clamp comes before the setups because they measure from this person: in kinds 4, 5 and 7
    // the offender is placed from the victim. Places worked out later are not clamped again.
    switch (s.kind) {
    case 1: case 2: case 6: case 8: case 9: clampScenePerson(o); break;
    case 4: case 5: case 7: clampScenePerson(v); break;
    default: break;
    }
    // The base gap, to which the setups add their shares. Only kinds 1, 2, 3 and 7 use d
    // afterwards; the others place the referee within their own setups. In each kind the offender
    // goes first, as the referee's setup reads his marks, mirror or position.
    float d = 384.0f;
    switch (s.kind) {
    case 1: d += scrFoulOffenderSetup1(); d += scrFoulRefereeSetupCard(); break;
    case 2: d += scrFoulOffenderSetup2(); d += scrFoulRefereeSetupCard(); break;
    case 3: scrFoulOffenderSetup3(); d += scrFoulRefereeSetup3(); break;
    case 4: scrFoulOffenderSetup4(); scrFoulRefereeSetup4(); break;
    case 5: scrFoulOffenderSetup5(); scrFoulRefereeSetup5(); break;
    case 6: scrFoulOffenderSetup6(); scrFoulRefereeSetup6(); break;
    case 7: scrFoulOffenderSetup7(); d += scrFoulRefereeSetupCard(); break;
    case 8: scrFoulOffenderSetup8(); scrFoulRefereeSetup8(); break;
    case 9: scrFoulOffenderSetup9(); scrFoulRefereeSetup9(); break;
    default: break;
    }
    for (PersonRecord* p : {o, r}) {
        scrRebuildPose(ctxOf(p));
        if (s.kind != 7) mtPersonSetAttention(p->index, 0);
    }
    bool placed = false;
    if (s.kind == 1 || s.kind == 2) {
        // False for reaction 196, where placeRefereeForCard leaves the referee alone, so that the
        // wantDir and mirror step below skips him too.
        placed = !((s.joinBits & 0x4) && ctxOf(o)->actor->reaction == alias(196));
        placeRefereeForCard(r, o, d);
    } else if (s.kind == 3) {
        placed = placeRefereeForPenalty(r, o, d);
    } else if (s.kind == 7) {
        placed = placeRefereeForFall(r, o, v, d);
    }
    r->moveDir = r->facing;
    if (placed && (s.kind == 1 || s.kind == 2 || s.kind == 7)) {
        uint32_t want = dirTo(r, 0.0f, 0.0f);
        // When the centre passes this turn test, he is given a turn of 112.5 degrees from his
        // facing instead. The cast wraps it: facing 50000 gives 70480, stored as 4944.
        if (turnBelow(r->facing, want, 16385)) want = uint32_t(r->facing) + 20480u;
        r->wantDir = uint16_t(want);
        setMirror(r, 0);
    }
    if (s.kind == 1 || s.kind == 2) {
        // Comes last because it predicts the referee's walk from his final place and facing, and
        // may move the victim out of the way.
        refereeMeetingPoint(r, o, v);
    } else if (s.kind == 3 && (s.foulClass == 1 || s.foulClass == 2)) {
        penaltyMeetingPoint(r, o, v);
    } else if (s.kind == 6 && distSq(v, o) < 512u * 512u) {
        // The victim is put 512 from the offender on the side away from the referee, which clears
        // the ground between the two.
        const uint32_t away = (dirTo(o, r) + 32768u) & 0xffff;
        v->pos[0] = o->pos[0] + float(mtCosMul(away, 512));
        v->pos[2] = o->pos[2] + float(mtNegSinMul(away, 512));
    }
    resetModel(o);
}
