// The other players of a foul cut-scene: everyone walks off to his place
// (or up to the referee at a penalty award), and by kind one to three
// players walk into the picture.
#include "match/scenes/programs/foul/foulparts.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/basic/geometry.h"
#include "match/core/behaviours.h"
#include "match/core/motionctl.h"
#include "match/core/squad.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/programs.h"
#include "match/scenes/programs/foul/foul_common.h"
#include "match/scenes/programs/foul/foul_victim.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/setpiece/behavioursetters.h"
#include "match/teamai/injury.h"
#include "runtime/object.h"

using namespace foul;

namespace {

constexpr MotionId kWalk = 1166, kJogIn = 692, kJog = 1036, kRun = 1033, kCycle = 908;

SceneContext* ctxOf(const PersonRecord* p) { return scrGetContext(p->index); }
PersonRecord* personAt(int i) { return &mtPersons[scrScenePersonIndex(uint32_t(i))]; }
uint8_t quadrant() { return uint8_t(FoulSceneState.quadrant & 1); }
void setMirror(PersonRecord* p, int m) {
    if (p->motion) p->motion->mirror = uint8_t(m ? 1 : 0);
}

// A player brought into the picture.
void join(PersonRecord* p, int mirror = 0) {
    // The pose is rebuilt before the motion is made active and the object shown, so he appears in
    // the new pose.
    scrRebuildPose(ctxOf(p));
    if (p->motion) {
        p->motion->active = 1;
        if (EngineObject* o = mtMotionCtrlObject(p->motion)) objSetVisible(o, 1);
    }
    scrTouchBlock(p) = 255;
    setMirror(p, mirror);
}
void startAt(PersonRecord* p, int id, float frame) {
    if (p->motion) sysMotionStartAtFrame(p->motion, id, frame);
}
// Also moves a player out of whatever action state he was in, so an offender used as an extra is
// run as a bystander from here on.
void toStep(PersonRecord* p, uint16_t step) {
    p->actionState = ACT_72_FOUL_BYSTANDER;
    p->actionStep = step;
}
// Placed at (a, b, t) from `from` (anchored: from the referee's anchor
// point, the end of his walk), then walked in over k frames.
void placeFrom(PersonRecord* p, const PersonRecord* from, float a, float b, float t, float k, bool anchored = false) {
    if (anchored) {
        // The anchor is his target point; place from a stand-in there.
        PersonRecord at = *from;
        at.pos[0] = from->targetX;
        at.pos[2] = from->targetZ;
        SceneContext tmp{&at, ctxOf(from)->actor};
        scrPlaceRelative(ctxOf(p), &tmp, a, b, t, 0);
    } else {
        scrPlaceRelative(ctxOf(p), ctxOf(from), a, b, t, 0);
    }
    // The lead-in distance comes from his current runSpeed and motion speed, so both should be set
    // before this call. At runSpeed 1664, a frame rate factor of 256 and motion speed 1, a k of 88
    // puts him 88 * 6.5 = 572 units back.
    if (k > 0.0f) walkInLead(p, k);
}

// The referee's card motion by its scene motion number, as an index of
// the start-frame tables: 107, 110, 111, 112; -1 for any other.
int cardIndex() {
    switch (sceneOf(referee())) {
    case 107: return 0;
    case 110: return 1;
    case 111: return 2;
    case 112: return 3;
    default: return -1;
    }
}

// Both arrays are indexed by cardIndex: the frame at which the player's own motion starts, and the
// number of frames he walks before reaching his place. Together they time his arrival to the card
// motion being played.
struct CardWalk {
    int16_t frame[4];  // by card motion; -1 none
    int16_t lead[4];
};
// Starts the walk for the referee's card motion; a motion not in the table
// starts nothing and moves nobody.
bool cardWalk(PersonRecord* p, int motion, const CardWalk& w, const PersonRecord* from, float a, float b, float t) {
    // The test of k comes first because it would otherwise index the table with -1.
    const int k = cardIndex();
    if (k < 0 || w.frame[k] < 0) return false;
    // The motion is started before placing, as the lead is worked out from the speed of the motion
    // he is in.
    startAt(p, motion, float(w.frame[k]));
    placeFrom(p, from, a, b, t, float(w.lead[k]), true);
    return true;
}

// The list entry 255 means nobody. A mate further than 3328 units away is treated as none; squares
// are compared, so no root is taken.
PersonRecord* nearestMate(const PersonRecord* o) {
    const uint8_t n = o->nearest[o->side & 1][0];
    if (n == 255) return nullptr;
    PersonRecord* m = personAt(n);
    return distSq(m, o) <= 3328u * 3328u ? m : nullptr;
}
PersonRecord* freeOf(const PersonRecord* from, int side) { return personAt(scrPickFreePerson(ctxOf(from), side)); }

}  // namespace

void scrFoulJoinKind1() {
    PersonRecord* o = offender();
    PersonRecord* m = nearestMate(o);
    // The permission is asked only when there is a mate, because mode 0 may use up a random draw.
    if (!m || !scrFoulJoinAllowed(0)) return;
    join(m);
    m->runSpeed = 1664;
    static constexpr CardWalk kWalk1{{14, -1, 36, 60}, {88, 0, 134, 110}};
    cardWalk(m, kWalk, kWalk1, referee(), 4.083f, 4.488f, -123.0f);
    toStep(m, 5);
    FoulSceneState.joinBits |= 0x200;
}

static void opponentBesideVictim(PersonRecord* o) {
    PersonRecord* v = victim();
    // This is the list for the side opposite the offender's, normally the victim's own, so the
    // victim himself can head it and the second entry is then taken.
    const uint8_t* list = v->nearest[(o->side & 1) ^ 1];
    uint8_t n = list[0];
    if (n != 255 && personAt(n) == v) n = list[1];
    if (n == 255) return;
    PersonRecord* q = personAt(n);
    if (distSq(q, v) > 3328u * 3328u) return;
    join(q);
    const uint32_t toRef = dirTo(v, referee());
    q->facing = uint16_t(toRef);
    q->moveDir = q->facing;
    // A quarter turn (16384 of 65536) from the line to the referee puts him 384 units beside the
    // victim.
    const uint32_t side = (toRef + 16384u) & 0xffff;
    q->pos[0] = v->pos[0] + float(mtCosMul(side, 384));
    q->pos[2] = v->pos[2] + float(mtNegSinMul(side, 384));
    // If that spot is clear of the offender by 320 units, he turns to the referee, is set back
    // another 384 units along that line and starts his scene motion.
    if (distSq(q, o) >= 320u * 320u) {
        const uint32_t face = dirTo(q, referee());
        q->facing = uint16_t(face);
        q->moveDir = q->facing;
        q->pos[0] -= float(mtCosMul(face, 384));
        q->pos[2] -= float(mtNegSinMul(face, 384));
        startScene(q, 414);
        toStep(q, 5);
    } else if (q->motion) {
        // Too close to the offender: this undoes the visible part of join, so he is hidden again
        // and keeps his old step.
        q->motion->active = 0;
        if (EngineObject* obj = mtMotionCtrlObject(q->motion)) objSetVisible(obj, 0);
    }
}

void scrFoulJoinKind2() {
    PersonRecord* o = offender();
    PersonRecord* m = nearestMate(o);
    if (m) {
        // Three equal cases: 0 walks one mate in, 1 jogs him in, 2 jogs him in together with a
        // second player. Bit 0x200 records a walk, 0x400 a jog.
        const int32_t d = mtRandom(3);
        const int mode = d == 0 ? 1 : 2;
        // A refusal ends the whole function, so the opponent beside the victim is left out too.
        // With no mate in reach no permission is asked and the opponent is still tried.
        if (!scrFoulJoinAllowed(mode)) return;
        PersonRecord* r = referee();
        join(m);
        if (d == 0) {
            m->runSpeed = 1664;
            static constexpr CardWalk w{{14, 56, 36, 60}, {88, 158, 134, 110}};
            cardWalk(m, kWalk, w, r, 4.612f, -3.979f, -41.0f);
            FoulSceneState.joinBits |= 0x200;
        } else if (d == 1) {
            m->runSpeed = 4352;
            ctxOf(m)->actor->reaction = 1453;
            static constexpr CardWalk w{{14, 56, 36, 60}, {112, 182, 158, 134}};
            cardWalk(m, kJogIn, w, r, 5.638f, 7.992f, -150.0f);
            FoulSceneState.joinBits |= 0x400;
        } else {
            m->runSpeed = 4352;
            ctxOf(m)->actor->reaction = 1452;
            static constexpr CardWalk w{{36, 34, 54, 14}, {112, 182, 158, 134}};
            cardWalk(m, kJogIn, w, r, 5.83f, 7.568f, -133.0f);
            FoulSceneState.joinBits |= 0x400;
            PersonRecord* second = freeOf(o, o->side);
            join(second);
            second->runSpeed = 4352;
            ctxOf(second)->actor->reaction = 1453;
            static constexpr CardWalk w2{{14, 56, 36, 60}, {112, 182, 158, 134}};
            cardWalk(second, kJogIn, w2, r, 9.328f, 7.606f, -130.0f);
            toStep(second, 5);
        }
        toStep(m, 5);
    }
    opponentBesideVictim(o);
}

void scrFoulJoinKind3() {
    PersonRecord* o = offender();
    const FoulSceneStateRecord& s = FoulSceneState;
    PersonRecord* r = referee();
    PersonRecord* v = victim();
    if (s.foulClass == 3 || s.foulClass == 4) {
        // True in two opposite corners of the pitch, each the other turned by half a circle. There
        // the first person of the offender's eleven comes (offender 15 gives person 12); elsewhere
        // a free team-mate does.
        const bool goalSide = (o->pos[0] < 0.0f && o->pos[2] < -1280.0f) || (o->pos[0] > 0.0f && o->pos[2] > 1280.0f);
        PersonRecord* h = goalSide ? personAt(o->index <= 11 ? 1 : 12) : freeOf(o, o->side);
        join(h);
        h->runSpeed = 4352;
        ctxOf(h)->actor->reaction = 1444;
        startAt(h, kJog, 28.0f);
        placeFrom(h, o, 3.162f, -9.567f, -30.0f, 148.0f);
        toStep(h, 9);
        // The victim and a mate of his take part only if he is already in motion 1173.
        if (motionOf(v) != 1173) return;
        join(v);
        ctxOf(v)->actor->reaction = 1442;
        toStep(v, 9);
        PersonRecord* mate = freeOf(v, v->side);
        join(mate);
        ctxOf(mate)->actor->reaction = 1443;
        mate->runSpeed = 4352;
        const float shift = float(mtRandom(2));
        // The victim's progress picks the section he resumes in. Early on he restarts at frame 138
        // and a waitCount of 255 repeats the loop without end; later he goes on from frame 308
        // with three repeats.
        if (frameOf(v) <= 136) {
            startAt(v, 1173, 138.0f);
            v->waitCount = 255;
            placeFrom(v, o, 1.909f + shift, 4.255f, 100.0f, 0.0f);
            mate->waitCount = 255;
            startAt(mate, kRun, 46.0f);
            placeFrom(mate, v, -0.395f, -14.571f, 12.0f, 150.0f);
        } else {
            startAt(v, 1173, 0.0f);
            if (v->motion) v->motion->frame = 308.0f;
            v->waitCount = 3;
            placeFrom(v, o, 1.909f + shift, 4.255f, -82.0f, 0.0f);
            mate->waitCount = 0;
            // Fits the mate's run cycle to the victim's three repeats: 3 * 30 = 90, 90 % 24 = 18,
            // so he starts at frame 2 * (24 - 18) = 12 and gets a lead of 2 * (90 + 20) = 220
            // frames. waitCount must be set before this.
            const int k = (v->waitCount * 30) % 24;
            startAt(mate, kRun, float(2 * (24 - k)));
            placeFrom(mate, v, 1.22f, 12.337f, 192.0f, float(2 * (v->waitCount * 30 + 20)));
        }
        toStep(mate, 9);
        return;
    }
    // The offender himself comes up to the referee unless he is in scene motion 300 or his motion
    // is inactive; then a free team-mate takes the part.
    PersonRecord* p1 = (sceneOf(o) == 300 || !(o->motion && o->motion->active)) ? freeOf(o, o->side) : o;
    join(p1, r->motion ? r->motion->mirror : 0);
    ctxOf(p1)->actor->reaction = 1437;
    p1->runSpeed = 4352;
    startAt(p1, kJogIn, 16.0f);
    placeFrom(p1, r, 8.193f, 8.0f, -90.0f, 44.0f);
    toStep(p1, 9);
    PersonRecord* p2 = freeOf(o, o->side);
    join(p2);
    ctxOf(p2)->actor->reaction = 1438;
    startAt(p2, kJogIn, 10.0f);
    placeFrom(p2, r, -8.162f, 9.54f, 90.0f, 72.0f);
    toStep(p2, 9);
    PersonRecord* p3 = personAt(o->index <= 11 ? 1 : 12);
    join(p3);
    ctxOf(p3)->actor->reaction = 1439;
    startAt(p3, kJogIn, 6.0f);
    placeFrom(p3, r, -7.065f, 14.528f, 125.0f, 156.0f);
    toStep(p3, 9);
}

void scrFoulJoinKind4() {
    PersonRecord* o = offender();
    PersonRecord* v = victim();
    PersonRecord* m = freeOf(v, v->side);
    join(m, quadrant());
    startScene(m, 160);
    // A lead of 0 puts him straight on his place, already in the scene motion.
    placeFrom(m, o, 6.573f, 7.664f, -127.0f, 0.0f);
    toStep(m, 7);
}

void scrFoulJoinKind5() {
    PersonRecord* o = offender();
    PersonRecord* v = victim();
    // chooseClass3 draws this bit. Without it one mate is in place from the start and a second
    // runs in over 304 frames; with it a single mate stands there.
    if (!(FoulSceneState.joinBits & 0x8000)) {
        PersonRecord* a = freeOf(v, v->side);
        join(a, quadrant());
        startScene(a, 158);
        ctxOf(a)->actor->reaction = 0;
        placeFrom(a, o, -2.455f, 18.028f, -176.0f, 0.0f);
        toStep(a, 7);
        PersonRecord* b = freeOf(v, v->side);
        join(b, quadrant());
        startAt(b, kRun, 8.0f);
        // The scene number is resolved to a motion id now and kept for the end of his run.
        ctxOf(b)->actor->reaction = uint16_t(scrAliasOfSceneMotion(159));
        b->runSpeed = 4864;
        placeFrom(b, o, -3.844f, 4.423f, 23.0f, 304.0f);
        toStep(b, 7);
        return;
    }
    PersonRecord* a = freeOf(v, v->side);
    join(a, quadrant());
    startScene(a, 161);
    placeFrom(a, o, -6.385f, -3.442f, 30.0f, 0.0f);
    toStep(a, 7);
}

void scrFoulJoinKind8() {
    PersonRecord* o = offender();
    if (FoulSceneState.foulClass == 1) return;
    const bool red = FoulSceneState.joinBits & 0x80;
    for (int n = 0; n < 2; n++) {
        // Each of the two players is drawn separately from either side, so both may come from the
        // same team.
        const int side = mtRandom(2) == 1 ? (o->side & 1) ^ 1 : (o->side & 1);
        PersonRecord* p = freeOf(o, side);
        join(p, red ? 0 : quadrant());
        p->runSpeed = 4352;
        SceneActor* a = ctxOf(p)->actor;
        if (red) {
            a->reaction = n == 0 ? 1437 : 1438;
            startAt(p, kJogIn, n == 0 ? 12.0f : 10.0f);
            if (n == 0) placeFrom(p, o, 10.673f, 6.618f, -98.0f, 36.0f);
            else placeFrom(p, o, 2.968f, 9.96f, 160.0f, 36.0f);
        } else {
            a->reaction = n == 0 ? 1437 : 1436;
            startAt(p, kJogIn, n == 0 ? 0.0f : 26.0f);
            if (n == 0) placeFrom(p, o, 5.431f, -3.992f, -43.0f, 48.0f);
            else placeFrom(p, o, 4.481f, 7.97f, -145.0f, 52.0f);
        }
        toStep(p, 8);
    }
}


int scrFoulJoinAllowed(int mode) {
    const PersonRecord* o = offender();
    // Offenders too near the edge of the pitch get no company; the limits are taken on both axes
    // about the centre.
    if (std::fabs(o->pos[0]) >= 11417.0f || std::fabs(o->pos[2]) >= 6681.0f) return 0;
    if (taiIncidentA.active || (FoulSceneState.joinBits & 0x4) || (FoulSceneState.flags & 0x40)) return 0;
    const PersonRecord* r = referee();
    switch (mode) {
    case 1: return 1;
    // Left of the centre the offender's wanted direction must lie less than an eighth of a turn,
    // on the positive side, from the referee's facing.
    case 2: return o->pos[0] >= 0.0f || turnBelow(r->facing, o->wantDir, 8192);
    default: {
        const int m = motionOf(o);
        // Draws 31 to 99 pass, 69 in a hundred.
        if (m == 1061 || m == 1070 || m == 1080 || m == 1443 || m == 1444) return mtRandom(100) > 30;
        // A quarter-turn window that starts 22386 before the referee's facing: at a facing of
        // 30000 it runs from 7614 up to, but not including, 23998.
        return turnBelow((uint32_t(r->facing) - 22386u) & 0xffff, o->wantDir, 16384);
    }
    }
}

void scrFoulSetupOthers() {
    const FoulSceneStateRecord& s = FoulSceneState;
    const bool penaltyWalk = s.kind == 3 && s.foulClass == 1;
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = &mtPersons[i];
        const SquadParamRecord* sq = mtPersonSquad(p);
        // The offender and the fouled player keep their own states, and players without a usable
        // squad record are left untouched.
        if (p->actionState == ACT_50_FOUL_OFFENDER || p->actionState == ACT_70_FOULED_PLAYER || !(sq && sq->usable)) continue;
        if (EngineObject* obj = p->motion ? mtMotionCtrlObject(p->motion) : nullptr) {
            objCallMethod(obj, 0);
            objSetLodFixed(obj, 1);
        }
        SceneContext* c = ctxOf(p);
        if (penaltyWalk) {
            p->facing = uint16_t(dirTo(p, referee()));
            p->wantDir = p->facing;
            // Random start frames keep the players from stepping in unison.
            startAt(p, kCycle, float(mtRandom(60)));
            aiSetBehaviour(i, BEH_55_SCENE_HELD);
            toStep(p, 12);
        } else {
            // The place must be picked first, because the facing below is read from targetX and
            // targetZ.
            scrFoulPickPlace(c);
            p->facing = uint16_t(dirTo(p, p->targetX, p->targetZ));
            p->wantDir = p->facing;
            scrActorMoveReset(c, 1);
            aiSetBehaviour(i, BEH_55_SCENE_HELD);
            toStep(p, 10);
        }
    }
    plRefreshPersonGeometry(offender()->index, 1);
    plRefreshPersonGeometry(victim()->index, 1);
    // The joins run after the loop because they overwrite the step it gave the chosen players.
    // Kinds without a case add nobody.
    switch (s.kind) {
    case 1: scrFoulJoinKind1(); break;
    case 2: scrFoulJoinKind2(); break;
    case 3: scrFoulJoinKind3(); break;
    case 4: scrFoulJoinKind4(); break;
    case 5: scrFoulJoinKind5(); break;
    case 8: scrFoulJoinKind8(); break;
    default: break;
    }
}
