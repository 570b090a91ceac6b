/*
 * Decides how team-mates run to the celebrating scorer, when they enter his formation and where
 * they go afterwards. scrCelebrationJoinSetup drives the run: scrCelebrationJoinChoice sets the
 * target and returns a step code, and the setup then either adds the mate to joinList or changes
 * his code and gait. Codes 7 to 9 are the run in, and 12 is the close stage from which he may
 * join. A full turn is 65536, and distTo holds squared distances, so its limits are squares too.
 */
#include "match/scenes/programs/celebration/celeb_join.h"

#include <cmath>
#include <cstdlib>

#include "match/scenes/framework/movedriver.h"
#include "match/scenes/programs/celebration/celeb_kit.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/goalscene.h"
#include "match/core/squad.h"

using namespace celeb;

namespace {

constexpr uint8_t kGroupScene = 6;
constexpr int32_t kWalkSpeed = 1664;

bool isJoinRun(int code) { return code == 7 || code == 8 || code == 9; }

int gaitOfApproach(int code) {
    switch (code) {
    case 7: return 4;
    case 8: return 3;
    case 9: return 2;
    case 10: return 1;
    // Code 12 ends up here; -1 tells the setup to leave the gait alone.
    default: return -1;
    }
}

// The place of the person in the scorer's own side's nearest list; 11 absent.
int placeInScorerList(const PersonRecord* s, const PersonRecord* p) {
    const uint8_t* list = s->nearest[s->side & 1];
    for (int k = 0; k < 11; k++) {
        if (list[k] == 255) break;
        if (list[k] == p->index) return k;
    }
    return 11;
}

// Spreads the runners over the codes by their place in the list. With joinMax 3, place 4 gives 7,
// places 5 and 6 give 8 and place 7 gives 9. An absent mate counts as place 11, which gives 8.
int listRule(const PersonRecord* s, const PersonRecord* p) {
    const int k = placeInScorerList(s, p);
    if (uint32_t(k) > CelebrationState.work.joinMax + 1) return k % 3 == 1 ? 9 : 8;
    return k % 3 == 1 ? 7 : 8;
}

bool formationFull() {
    const SceneWorkRecord& w = CelebrationState.work;
    // A joinMax of 0 does not count as full here, although scrCelebJoinBound then lets nobody in.
    return w.joinMax != 0 && w.joinCount >= scrCelebJoinBound();
}

// Clamps a target into the pitch by scaling each coordinate back to the bound.
void clampTarget(PersonRecord* p, float limX, float boundX, float limZ, float boundZ) {
    // A limit beyond the bound leaves some slack: with 13465 and 13209, x = 13400 stays and x =
    // 13500 becomes 13209.
    const float ax = std::fabs(std::trunc(p->targetX)), az = std::fabs(std::trunc(p->targetZ));
    if (ax > limX) p->targetX *= boundX / ax;
    if (az > limZ) p->targetZ *= boundZ / az;
}

}  // namespace

uint32_t scrCelebJoinBound() {
    const uint32_t m = CelebrationState.work.joinMax;
    return m < uint32_t(CELEB_SLOTS) ? m : uint32_t(CELEB_SLOTS);
}

// Adds the mate at the end of the list, his rank being the new count. Duplicates are not tested,
// so his rank must be 0 beforehand, which both MayJoin functions check.
int scrCelebrationJoin(SceneContext* c) {
    SceneWorkRecord& w = CelebrationState.work;
    // The list has eight places whatever the celebration's count asks.
    if (w.joinCount >= CELEB_SLOTS) return 0;
    PersonRecord* p = c->person;
    w.joinList[w.joinCount] = p->index;
    w.joinCount++;
    c->actor->stepArg1 = w.joinCount;
    p->actionStep = scrCelebResumeStep(p);
    c->actor->work92 = 0;
    c->actor->work94 = c->actor->work95 = 0;
    c->actor->work96 = 0;
    return 1;
}

void scrCelebrationJoinSetup(SceneContext* c) {
    PersonRecord* p = c->person;
    const int code = scrCelebrationJoinChoice(c);
    if (CelebrationState.sceneKind == kGroupScene && scrCelebrationMayJoinGroup(c)) {
        scrCelebrationJoin(c);
        return;
    }
    if (p->actionStep != 12) {
        if (p->actionStep == code) return;
        p->actionStep = uint16_t(code);
        const int g = gaitOfApproach(code);
        if (g >= 0) scrActorSetGait(c, g);
        return;
    }
    // Mates of a group scene can enter only through the test above.
    if (CelebrationState.sceneKind != kGroupScene && scrCelebrationMayJoin(c) && scrCelebrationJoin(c)) return;
    scrCelebrationJoinTarget(c);
    if (c->actor->gait == 1) scrActorSetGait(c, 2);
}

int scrCelebrationJoinChoice(SceneContext* c) {
    PersonRecord* p = c->person;
    const PersonRecord* s = scorer()->person;
    const uint8_t i = uint8_t(p->index % MT_PERSONS);
    const uint16_t a = s->angleTo[i];
    const uint32_t d2 = s->distTo[i];
    const uint16_t da = adiff(s->facing, a);
    scrCelebrationJoinTarget(c);
    const int cur = p->actionStep;
    if (d2 > 14745600u) {  // beyond 3840
        if (d2 > 58982400u || da > 24576) return 7;  // beyond 7680 or behind him
        // Keeping the code he already runs with stops the gait from changing from frame to frame.
        if (isJoinRun(cur)) return cur;
        return listRule(s, p);
    }
    if (scrCelebrationNearTrigger(c)) {
        const int32_t r1 = mtRandom(3), r2 = mtRandom(3);
        // The border is drawn anew at each call: draws of 1 and 0 give 2944 * 2560, a distance of
        // about 2745.
        if (int64_t(d2) < int64_t(r1 * 384 + 2560) * int64_t(r2 * 384 + 2560)) {
            SceneActor* ac = c->actor;
            ac->moveFlags = 0;
            ac->moveEndMotion = 0;
            ac->gaitTimer = 0;
            ac->moveWork12 = 0;
            return 12;
        }
    }
    if (isJoinRun(cur)) return cur;
    // At least 45 degrees off his target and 67.5 off the scorer's front: the list place decides
    // his code.
    if (adiff(p->facing, dirToTarget(p)) >= 8192 && da >= 12288) return listRule(s, p);
    return 9;
}

// Picks the target by what the scorer is doing: 512 from him before he celebrates, a point beside
// or ahead on his path at sub kind 0 or above 3, and a spot close to him during sub kinds 1 to 3.
void scrCelebrationJoinTarget(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneContext* sc = scorer();
    const PersonRecord* s = sc->person;
    const uint8_t i = uint8_t(p->index % MT_PERSONS);
    uint16_t a = s->angleTo[i];
    const uint32_t d2 = s->distTo[i];
    const float px = s->pos[0], pz = s->pos[2];
    const CelebrationStateRecord& cs = CelebrationState;
    const SceneWorkRecord& w = cs.work;
    if (s->actionState != ACT_51_CELEBRATION) {
        targetAlong(p, px, pz, a, 512);
    } else if (cs.sceneSubKind == 0 || cs.sceneSubKind > 3) {
        // 5461.33 is 30 degrees. A mate at moveDir + 2000 aims for a point 768 out at moveDir +
        // 12288.
        if (adiff(a, dirToTarget(s)) < 5461.33f) {
            // Just ahead of the scorer's path: beside it, not in it.
            const uint16_t turn = uint16_t(a - s->moveDir) < 32769 ? 12288 : uint16_t(-12288);
            targetAlong(p, px, pz, uint16_t(s->moveDir + turn), 768);
        } else {
            // Meet him where he will be: the frames to cover the gap at one's
            // own pace plus a walk, the scorer's travel in those frames. A
            // person running backward can make the pace zero or less: no lead.
            const int64_t gap = int64_t(std::sqrt(float(d2)));
            const int64_t pace = int64_t(p->runSpeed) + kWalkSpeed;
            const float frf = mtFrameRateFactor;
            // With a gap of 3000, a pace of 2336 + 1664 and a frame rate factor of 60, n is 45; a
            // scorer at speed 2000 then gets a lead of 1500.
            int64_t n = 0;
            if (pace > 0) n = int64_t(float(gap) * frf / float(pace));
            int32_t lead = 0;
            // The step through int64_t keeps a negative product defined, so a scorer moving
            // backward gives a negative lead.
            if (frf > 0.0f) lead = int32_t(uint32_t(int64_t(float(n) * float(s->runSpeed) / frf)));
            targetAlong(p, px, pz, s->moveDir, lead);
        }
        if (formationFull()) scrCelebrationSideStep(c);
    } else {
        int32_t dist = 256;
        if (formationFull()) {
            dist = 768;
            for (int j = 0; j < w.joinCount && j < CELEB_SLOTS; j++) {
                SceneContext* o = scrGetContext(w.joinList[j]);
                if (o->actor->work88 < c->actor->work88) continue;
                const uint16_t d = dirTo(s->pos[0], s->pos[2], o->person->targetX, o->person->targetZ);
                if (adiff(d, a) >= 4096) continue;
                // Moves him clear of a member whose target lies in nearly the same direction, on
                // the side where he already is: d = 10000 and a = 11000 give 15120. Only the first
                // clash is resolved.
                a = uint16_t(a - d) > 32768 ? uint16_t(d - 5120) : uint16_t(d + 5120);
                break;
            }
        }
        targetAlong(p, px, pz, a, dist);
    }
    clampTarget(p, 13209.0f, 13209.0f, 8473.0f, 8473.0f);
}

// Redirects a mate within 3072 of the scorer to a point at that distance from him, at an angle off
// his facing. It reads the target already set to learn which side he is bound for, so the target
// must be set first.
void scrCelebrationSideStep(SceneContext* c) {
    PersonRecord* p = c->person;
    const PersonRecord* s = scorer()->person;
    const uint8_t i = uint8_t(p->index % MT_PERSONS);
    if (s->distTo[i] > 9437184u) return;  // beyond 3072
    const uint16_t a = s->angleTo[i];
    const uint16_t b = adiff(s->facing, a);
    const bool cSide = uint16_t(a - s->facing) < 32769;
    bool side = uint16_t(dirTo(s->pos[0], s->pos[2], p->targetX, p->targetZ) - s->facing) < 32769;
    int32_t turn;
    // In front of the scorer. With facing 0, the mate at 4096 and his target towards 60000, the
    // sides differ and he is sent straight ahead along the facing.
    if (b < 12288) {
        turn = side == cSide ? 8192 : 0;
    } else if (b >= 20480) {
        // A mate behind the scorer who is heading more than 90 degrees off the scorer's facing
        // keeps his target.
        if (adiff(s->facing, dirToTarget(p)) > 16384) return;
        turn = side == cSide ? 8192 : 16384;
    } else {
        turn = 8192;
        side = cSide;
    }
    if (!side) turn = -turn;
    targetAlong(p, s->pos[0], s->pos[2], uint16_t(s->facing + turn), 3072);
}

int scrCelebrationNearTrigger(SceneContext* c) {
    const SceneActor* a = c->actor;
    if (!(a->moveResult == 3 || a->moveResult == 4) || c->person->runSpeed < 1665) return 0;
    const CelebrationStateRecord& cs = CelebrationState;
    if (cs.sceneSubKind >= 1 && cs.sceneSubKind <= 3) return 1;
    const SceneContext* sc = scorer();
    const uint8_t r = sc->actor->moveResult;
    if (r == 0 || r == 5 || sc->person->actionState != ACT_51_CELEBRATION || sc->person->actionStep == 0) return 0;
    return (cs.work.joinCount < cs.work.joinMax || !(sc->actor->moveFlags & SCR_MOVE_END_TURN)) ? 1 : 0;
}

int scrCelebrationMayJoin(SceneContext* c) {
    const CelebrationStateRecord& cs = CelebrationState;
    const PersonRecord* p = c->person;
    if (cs.work.groupPhase == 255 || cs.work.joinCount >= scrCelebJoinBound() || cs.joinClosed || rank(c) != 0 ||
        scrCelebrationBuildMismatch(c))
        return 0;
    if (c->actor->work88 < 3072 && (c->actor->gait == 1 || p->runSpeed < 2662)) return 0;
    const PersonRecord* s = scorer()->person;
    // Lets the mates in one at a time: the first in the scorer's list who is at step 12 without a
    // rank may join, and those after him wait.
    for (uint8_t n : s->nearest[p->side & 1]) {
        if (n == 255) break;
        const SceneContext* o = scrGetContext(n);
        if (o->person->actionStep != 12 || o->actor->stepArg1 != 0) continue;
        return o == c ? 1 : 0;
    }
    return 1;
}

// Fills a group routine from behind: the candidate is the first unranked mate in the list at least
// 135 degrees off the heading. An unranked mate met before him in the list is refused.
int scrCelebrationMayJoinGroup(SceneContext* c) {
    const CelebrationStateRecord& cs = CelebrationState;
    const SceneWorkRecord& w = cs.work;
    const uint8_t r = c->actor->moveResult;
    if (w.joinCount >= scrCelebJoinBound() || w.groupPhase == 255 || !(r == 3 || r == 4) || rank(c) != 0) return 0;
    const PersonRecord* s = scorer()->person;
    const uint16_t h = cs.sceneSubKind == 2 ? cs.centreAngle : dirTo(s->pos[0], s->pos[2], cs.meetX, cs.meetZ);
    const SceneContext* cand = nullptr;
    for (uint8_t n : s->nearest[c->person->side & 1]) {
        if (n == 255) break;
        const SceneContext* e = scrGetContext(n);
        if (e->actor->stepArg1 != 0) continue;
        if (adiff(h, dirTo(s, e->person)) >= 24576) {
            cand = e;
            break;
        }
        if (e == c) return 0;
    }
    if (!cand) return 1;
    if (cand != c) return 0;
    // He must still be outside his slot: a radius of 1500 gives 2012 squared, or 4048144.
    const uint64_t r2 = uint64_t(w.slotRadius[w.joinCount]) + 512;
    return uint64_t(s->distTo[c->person->index % MT_PERSONS]) >= r2 * r2 ? 1 : 0;
}

int scrBuildDifference(const PersonRecord* a, const PersonRecord* b) {
    return std::abs(int(mtBodySizeAbility(mtPersonSquad(a)) - mtBodySizeAbility(mtPersonSquad(b))));
}

int scrCelebrationBuildMismatch(SceneContext* c) {
    const uint8_t id = CelebrationState.CelebrationId;
    if (id > 2) return 0;
    // A difference of 15 still passes, 16 does not.
    return scrBuildDifference(c->person, scorer()->person) > 15 ? 1 : 0;
}

void scrCelebrationWalkBackSetup(SceneContext* c) {
    PersonRecord* p = c->person;
    targetHome(c);
    if (std::fabs(std::trunc(p->pos[0])) > 13209.0f || std::fabs(std::trunc(p->pos[2])) > 8473.0f) return;
    const PersonRecord* s = scorer()->person;
    const uint32_t d2 = p->distTo[s->index % MT_PERSONS];
    // Team-mates step round the scorer; the scorer sent home himself would
    // chase a point beside himself that moves along with him.
    const float homeX = p->targetX, homeZ = p->targetZ;
    // Within 1536 he steps round in any case, up to 2560 only if the scorer is within 90 degrees
    // of his facing.
    if (s != p && (d2 < 2359296u || (d2 < 6553600u && adiff(p->facing, p->angleTo[s->index % MT_PERSONS]) < 16384)))
        scrCelebrationSideStep(c);
    const float stepX = p->targetX, stepZ = p->targetZ;
    clampTarget(p, 13465.0f, 13209.0f, 8729.0f, 8473.0f);
    // A step round drawn back onto the line stays within reach of the scorer,
    // so it would hold him beside him every frame until he stops there, far
    // from his place: he walks for his place instead.
    if ((stepX != homeX || stepZ != homeZ) && (p->targetX != stepX || p->targetZ != stepZ)) {
        p->targetX = homeX;
        p->targetZ = homeZ;
        clampTarget(p, 13465.0f, 13209.0f, 8729.0f, 8473.0f);
    }
}

void scrCelebrationReturnSetup(SceneContext* c) {
    PersonRecord* p = c->person;
    // These limits lie 768 inside the target bounds. Unless he is at gait 1, a player beyond them,
    // say at x = 13000, heads infield first.
    if (c->actor->gait == 1 || (std::fabs(p->pos[0]) < 12441.0f && std::fabs(p->pos[2]) < 7705.0f)) {
        targetHome(c);
        return;
    }
    p->targetX = 0.0f;  // the centre spot
    p->targetZ = 0.0f;
}
