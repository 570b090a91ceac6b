// The choice of a reaction for a player in action state 71: where he looks
// and walks, and which role he plays by the situation, how the ball went
// out, the score, the minute and his distances.
#include <cmath>
#include "match/core/actionstates.h"
#include "match/core/reads.h"
#include <cstdlib>
#include <initializer_list>

#include "match/actions/fall/downcalls.h"
#include "match/actions/common/shared.h"
#include "match/ai/markpos.h"
#include "match/ai/positioning.h"
#include "match/camera/camview.h"
#include "match/camera/records/records.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/programs/waitreaction.h"
#include "match/setpiece/cornerpos.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/restartplaces.h"
#include "match/teamai/halves.h"
#include "match/teamai/movetargets.h"
#include "match/teamai/personstate.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"

namespace {

int sit() { return mtGetSeqState(SEQ_1_SITUATION); }
int culprit() { return scrScenePersonIndex(OutCulprit); }
int kicker() { return scrScenePersonIndex(SetPieceKicker); }
// Returns 0 when the person has no motion, so the id tests below need no null check of their own;
// scrIsIdleForReaction counts that 0 as idle.
uint16_t motionOf(const PersonRecord* p) { return p->motion ? p->motion->motionId : 0; }
bool inSet(int v, std::initializer_list<int> l) {
    for (int x : l)
        if (v == x) return true;
    return false;
}
int draw(int n) { return mtRandom(n); }
// A list draw: values 0, 1, 2 ... take the entries in order, the last any
// remaining value.
int pick(std::initializer_list<int> roles) {
    const int n = int(roles.size());
    const int r = draw(n);
    return *(roles.begin() + (r < n ? r : n - 1));
}
// Angles are 16-bit with 65536 to a full turn, so 16384 is 90 degrees and 4096 is 22.5. The mask
// leaves an unsigned value that can be compared directly with such limits.
uint32_t angleDiff(uint16_t a, uint16_t b) { return mtAngleDiff(a, b) & 0xffff; }
uint16_t dirTo(const PersonRecord* p, float x, float z) { return uint16_t(mtAngleTo(p->pos[0], p->pos[2], x, z)); }
int64_t distSqP(const PersonRecord* a, const PersonRecord* b) { return mtDistSqWhole(a->pos[0], a->pos[2], b->pos[0], b->pos[2]); }

int team(const PersonRecord* p) { return p->team & 1; }
int goalsFor(const PersonRecord* p) { return recGetTeamScore(team(p), 0); }
int goalsAgainst(const PersonRecord* p) { return recGetTeamScore(team(p) ^ 1, 0); }
// The score is looked up by the team bit, while the choosers compare players by the side field. A
// level score is neither ahead nor behind, so "!ahead" below covers both a draw and a deficit.
bool ahead(const PersonRecord* p) { return goalsFor(p) > goalsAgainst(p); }
bool behind(const PersonRecord* p) { return goalsFor(p) < goalsAgainst(p); }
bool attackingHalf(const PersonRecord* p) { return taiInAttackingHalf(p->index) != 0; }
bool cameraShot() { return camGetFlags() != 0; }
bool facingTest(SceneContext* c, int role) { return scrRoleAvailable(c, role) != 0; }
// Another player in state 71 already plays the role.
bool taken(const SceneContext* c, int role) {
    // The counter covers players 1 to 22, this one included, so his own entry is subtracted. If he
    // alone plays role 51 the count is 1 - 1 = 0 and the role is still free to him; with a second
    // player it is 1 and taken.
    return scrCountRoleInState71(role, 0) - (c->person->actionState == ACT_71_REACTION && c->actor->role == role ? 1 : 0) > 0;
}

// Writes the role and its waiting count only. With no wait given the old count is cleared to 0.
// The action state, the step and wantDir stay as they are, so a chooser that needs them changed
// sets them itself.
void setRole(SceneContext* c, int role, int wait = 0) {
    c->actor->role = uint8_t(role);
    c->person->waitCount = uint16_t(wait);
}

// Switches to motion 701 at the position the current motion has reached, so the new one does not
// begin from its start. Motions 704 and 17 are left running.
void jogStart(PersonRecord* p) {
    MotionCtrl* m = p->motion;
    if (!m || m->motionId == 704 || m->motionId == 17) return;
    sysMotionStartAtPos(m, 701, sysMotionGetPos(m));
}

// Blends into a motion at twice its header's sectionStart instead of at its beginning; without a
// header the start is 0.
void startFromLoop(PersonRecord* p, uint16_t id, int blend) {
    if (!p->motion) return;
    const MotionHeader* h = sysMotionGetHeader(id);
    sysMotionBlendTo(p->motion, id, h ? 2.0f * h->sectionStart : 0.0f, blend);
}

// The returned pointer is to one static pair that every call overwrites. A caller may hold it
// across another call only because both calls read the same predicted ball entry.
const float* ballNext() {
    static float v[2];
    v[0] = mtBall->predX[1];
    v[1] = mtBall->predZ[1];
    return v;
}

// The target has x = 0 and the player's own z, so the direction runs straight along the x axis
// towards the halfway line, wherever he stands across the pitch.
uint16_t halfwayDir(const PersonRecord* p) { return dirTo(p, 0.0f, p->pos[2]); }

bool scrIsIdleForReaction(const PersonRecord* p) {
    if (mtRestartKind == 8 || mtRestartKind == 15 || mtBall->touchKind == 9) return false;
    return inSet(motionOf(p), {0, 274, 276, 285, 302, MOTION_STAND, 749, 897, 899, 1161});
}

// Both conditions are needed: a height of exactly 0, and body part 12 with a y not below the limit
// scaled from -160. When it fails, the rules that depend on it choose nothing and the caller moves
// on to its next chooser.
bool postureCheck(const PersonRecord* p) {
    if (p->pos[1] != 0.0f) return false;
    float j[3] = {0, 0, 0};
    taiGetBodyPartPoint(p->index, 12, j);
    return j[1] >= float(actScaleByAbility36(p->index, -160));
}

// Sorts by how far he is turned from the halfway direction. With that direction at 32768, facing
// 30000 differs by 2768 and gives role 42; facing 20000 differs by 12768 and gives role 43 with
// wantDir set. From 16384 (90 degrees) on nothing is chosen.
int halfwayRule(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t h = halfwayDir(p);
    const uint32_t d = angleDiff(p->facing, h);
    if (d < 4096) {
        setRole(c, 42);
        return 1;
    }
    if (d >= 16384) return 0;
    p->wantDir = h;
    setRole(c, 43);
    return 1;
}

int turnRule(SceneContext* c) {
    PersonRecord* p = c->person;
    p->wantDir = halfwayDir(p);
    const int side = p->motion ? (p->motion->mirror ? 1 : 0) : 0;
    // The cast wraps the difference to 16 bits, which tells on which side of wantDir he faces.
    // With wantDir 32768, facing 40000 gives 7232 and turn 1; facing 30000 gives -2768, wrapped to
    // 62768, and turn 0. Role 73 is taken when this matches the mirror flag of his motion, 64
    // otherwise.
    const int turn = uint16_t(p->facing - p->wantDir) <= 32768 ? 1 : 0;
    setRole(c, side == turn ? 73 : 64);
    return 1;
}

// Always chooses a role. Touch kind 9 goes first; then kind 11 or the culprit himself, but only up
// to one minute after RestartMinute; everyone else gets role 64 or the turn rule.
int eventRule(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t kind = mtBall->touchKind;
    if (kind == 9) {
        p->wantDir = halfwayDir(p);
        setRole(c, 70);
        return 1;
    }
    if ((kind == 11 || p->index == culprit()) && recGetMatchMinute() <= int32_t(RestartMinute) + 1) {
        // Role 68 is kept out of network matches; there the draw is still made, but role 69
        // follows whatever it gives.
        if (draw(2) == 0 && !netIsActive()) {
            setRole(c, 68);
        } else {
            p->wantDir = halfwayDir(p);
            setRole(c, 69);
        }
        return 1;
    }
    if (draw(2) == 0) {
        p->wantDir = halfwayDir(p);
        setRole(c, 64);
        return 1;
    }
    return turnRule(c);
}

int postureThenEvent(SceneContext* c) { return postureCheck(c->person) ? eventRule(c) : 0; }

// Selector 0 picks the side opposing the culprit, any other value the culprit's own side. The goal
// kick passes 0 and the corner 1. Players of the side not picked can only get the turn rule, and
// those with a nonzero formationPos leave at once. A result of 0 sends the caller on to the
// general choice.
int scrReactionChooseByGoal(SceneContext* c, int selector) {
    PersonRecord* p = c->person;
    if (ModeFiveMatchFlag || p->formationPos) return 0;
    const int cs = mtPersons[culprit()].side & 1;
    const bool selected = selector == 0 ? (p->side & 1) != cs : (p->side & 1) == cs;
    if (!selected) return postureCheck(p) ? turnRule(c) : 0;
    const int own = p->side & 1, other = own ^ 1;
    spPickNearestPairToPerson(own, p->index, 0);
    const uint8_t a = SideNearestPair[own][1];
    spPickNearestPairToPerson(other, p->index, 0);
    const uint8_t b = SideNearestPair[other][0];
    // An index outside the person table becomes a null pointer, which the tests below check before
    // they use it.
    const PersonRecord* pa = a < SCENE_PERSONS ? &mtPersons[a] : nullptr;
    const PersonRecord* pb = b < SCENE_PERSONS ? &mtPersons[b] : nullptr;
    const bool inside = std::abs(p->pos[0]) < 13337.0f;
    const bool idle = scrIsIdleForReaction(p);
    auto mateClose = [&]() {
        // Within 1024 units (1048576 is 1024 squared) and no more than 90 degrees off his facing.
        // It also covers the null case, so watchMate, which reads pa unchecked, may run only after
        // this has returned true.
        return pa && distSqP(p, pa) <= 1048576 && angleDiff(dirTo(p, pa->pos[0], pa->pos[2]), p->facing) <= 16384;
    };
    auto watchMate = [&]() {
        p->wantDir = dirTo(p, pa->pos[0], pa->pos[2]);
        setRole(c, 27);
        return 1;
    };
    auto walking = [&]() {
        p->wantDir = p->facing;
        setRole(c, 10);
        return 1;
    };
    // Three draws are tried in turn: an opponent nearer than the team-mate, a team-mate close in
    // front, then a roughly one in five chance without the opponent test. A player who passes none
    // of them still gets the posture and event rules at the end.
    if (draw(2) == 0 && inside && pa && pb && distSqP(p, pb) < distSqP(p, pa)) {
        if (scrIsBallHoldMotion(p->index)) {
            setRole(c, 0);
            // This branch enters state 71 at step 5 itself, where the other branches only set a
            // role.
            p->actionState = ACT_71_REACTION;
            p->actionStep = 5;
            return 1;
        }
        if (idle) return halfwayRule(c);
        if (motionOf(p) == 908) return walking();
        return postureThenEvent(c);
    }
    if (draw(2) == 0 && inside && mateClose()) {
        if (idle) return watchMate();
        return postureThenEvent(c);
    }
    if (draw(100) < 21) {
        if (idle) return inside && mateClose() ? watchMate() : halfwayRule(c);
        if (motionOf(p) == 908) return walking();
        return postureThenEvent(c);
    }
    return postureThenEvent(c);
}

// Serves opponents of the culprit within 4096 units of the predicted ball, after touch kinds 4 and
// 9 only. At a run speed of 2048 or more he gets 9 or 51 if nobody else plays it; below that 34,
// or 54 when 34 is taken.
int scrReactionChooseNearBall(SceneContext* c) {
    PersonRecord* p = c->person;
    const float* b = ballNext();
    if ((p->side & 1) == (mtPersons[culprit()].side & 1)) return 0;
    if (mtDistSqWhole(p->pos[0], p->pos[2], b[0], b[1]) > 4096ll * 4096ll || !p->formationPos) return 0;
    if (mtBall->touchKind != 4 && mtBall->touchKind != 9) return 0;
    // Must come before the tests below, since they compare his facing with the wantDir it sets.
    scrReactionRetarget(c);
    if (!taken(c, 9) && p->runSpeed >= 2048 && angleDiff(p->facing, p->wantDir) > 16384) {
        setRole(c, 9);
    } else if (!taken(c, 51) && p->runSpeed >= 2048) {
        setRole(c, 51);
    } else if (p->runSpeed < 2048) {
        setRole(c, taken(c, 34) ? 54 : 34);
    } else {
        return 0;
    }
    return 1;
}

// Class 1 is the player still running straight on, as sorted by scrReactionChooseBallOut; the
// others are stopped first by zeroing runSpeed. In the late minutes a side that is level or behind
// draws from its own lists. Where a drawn role is checked and not available, a fixed role of the
// same list replaces it.
int scrReactionChooseGoalLineOut(SceneContext* c, int cls) {
    PersonRecord* p = c->person;
    const bool late = scrIsLatePeriodMinute() != 0;
    if (cls == 1) {
        if (late && !ahead(p)) {
            const int r = pick({7, 3, 31, 18, 26});
            setRole(c, facingTest(c, r) ? r : 7);
        } else {
            const int r = pick({29, 57, 30, 9, 54, 51});
            setRole(c, facingTest(c, r) ? r : 51);
        }
        return 1;
    }
    p->runSpeed = 0;
    if (late) {
        // Needs mtPeriod above 0 besides the late minute; when the draw or the period fails, a
        // side not ahead gets role 8 or 32 instead.
        if (draw(2) == 0 && mtPeriod > 0 && !ahead(p)) {
            setRole(c, pick({25, 31, 5}));
        } else if (!ahead(p)) {
            const int r = pick({8, 32});
            setRole(c, facingTest(c, r) ? r : 32);
        } else {
            const int r = pick({34, 21, 19, 11, 54, 22, 4, 6});
            setRole(c, facingTest(c, r) ? r : 34);
        }
        return 1;
    }
    const int r = pick({34, 21, 19, 11, 54, 22, 4, 6});
    setRole(c, facingTest(c, r) ? r : 34);
    return 1;
}

// The running class is split by whether he already faces within 90 degrees of wantDir: 29 if so,
// else 30 or 9. For the others, a late minute can replace the role just set by 32.
int scrReactionChooseSideLineOut(SceneContext* c, int cls) {
    PersonRecord* p = c->person;
    if (cls == 1) {
        if (angleDiff(p->facing, p->wantDir) < 16384) setRole(c, 29);
        else setRole(c, draw(2) == 0 ? 30 : 9);
        return 1;
    }
    const int r = pick({34, 11, 21, 22, 54});
    setRole(c, facingTest(c, r) ? r : 54);
    if (scrIsLatePeriodMinute() && draw(5) == 0) setRole(c, 32);
    return 1;
}

// Serves the kicker's side within 2048 units of him. Nothing is chosen once two players of state
// 71 are in step 2, or two in step 14, which limits how many react together. His speed then
// decides the motion, the wait and the list of roles.
int scrReactionChooseSituation12Other(SceneContext* c) {
    PersonRecord* p = c->person;
    const PersonRecord* k = &mtPersons[kicker()];
    if (ModeFiveMatchFlag || p->side != k->side) return 0;
    scrReactionRetarget(c);
    if (distSqP(p, k) > 2048ll * 2048ll) return 0;
    if (scrCountStepInState71(2, 0) > 1 || scrCountStepInState71(14, 0) > 1) return 0;
    // 512 is under 3 degrees: he must be moving almost exactly where he faces, otherwise he is
    // blended into the standing motion 1161 whatever his speed.
    const bool straight = angleDiff(p->facing, p->moveDir) <= 512;
    if (straight && p->runSpeed > 2048) {
        startFromLoop(p, 704, 8);
        p->moveDir = p->facing;
        const int wait = 1 + draw(50);
        int r = pick({29, 30, 9});
        if (!facingTest(c, r)) r = 29;
        // Avoids two players in the same role: a taken 29 becomes 30, and any other taken role
        // becomes 29. The standing branch does the same with 34 and 19.
        if (taken(c, r)) r = r == 29 ? 30 : 29;
        setRole(c, r, wait);
    } else if (straight && p->runSpeed > 512) {
        if (p->motion) sysMotionBlendTo(p->motion, 908, 0.0f, 8);
        const int wait = 10 + draw(5);
        setRole(c, pick({20, 35, 53, 55}), wait);
    } else {
        if (p->motion) sysMotionBlendTo(p->motion, 1161, 0.0f, 8);
        const int wait = 12 + draw(2);
        int r = pick({34, 11, 21, 19, 6, 54});
        if (taken(c, r)) r = r == 34 ? 19 : 34;
        setRole(c, r, wait);
    }
    return 1;
}

// Unlike the choice for his team-mates this always finds a role. It splits on running straight
// (within 2048, about 11 degrees, and faster than 2048) and on a late minute without a lead. In
// the attacking half the draw is overruled, and each list gives its one fixed role: 7, 29, 15 or
// 11.
int scrReactionChooseSituation12Kicker(SceneContext* c) {
    PersonRecord* p = c->person;
    scrReactionRetarget(c);
    const bool late = scrIsLatePeriodMinute() && !ahead(p) && !ModeFiveMatchFlag;
    if (angleDiff(p->facing, p->moveDir) <= 2048 && p->runSpeed > 2048) {
        startFromLoop(p, 701, 8);
        p->moveDir = p->facing;
        const int wait = 1 + draw(50);
        p->subStep = 135;
        int r;
        if (late) {
            r = pick({7, 3, 1, 18, 58, 31});
            if (r == 1) p->wantDir = 16384;
            if (!facingTest(c, r) || attackingHalf(p)) r = 7;
        } else {
            r = pick({29, 30, 9, 39, 49, 51, 48, 17, 57});
            if (!facingTest(c, r) || attackingHalf(p)) r = 29;
        }
        setRole(c, r, wait);
    } else {
        if (p->motion) sysMotionBlendTo(p->motion, MOTION_STAND, 0.0f, 8);
        const int wait = draw(10);
        int r;
        if (late) {
            r = pick({32, 15, 4, 0});
            if (!facingTest(c, r) || attackingHalf(p)) r = 15;
        } else {
            r = pick({34, 11, 21, 19, 6, 54, 23, 2});
            // Aims him at least 90 and up to about 135 degrees from his facing. The cast wraps the
            // sum: facing 60000 with a draw of 100 gives 76484, which becomes 10948.
            if (r == 2) p->wantDir = uint16_t(p->facing + 16384 + draw(8192));
            if (!facingTest(c, r) || attackingHalf(p)) r = 11;
        }
        setRole(c, r, wait);
    }
    return 1;
}

// The general choice's sub-choices.
int scrReactionChooseNearCulprit(SceneContext* c) {
    PersonRecord* p = c->person;
    if (scrCountRoleInState71(39, 0) || scrCountRoleInState71(49, 0) || scrCountRoleInState71(48, 0)) return 0;
    const int other = (p->side & 1) ^ 1;
    spPickNearestPairToPerson(other, p->index, 0);
    const uint8_t o = SideNearestPair[other][0];
    const bool isCulprit = p->index == culprit();
    const uint16_t kind = mtBall->touchKind;
    // The index is checked before the person is read. The opponent must be within 512 units and
    // the player must have to turn more than 14080, about 77 degrees, to reach wantDir.
    if (o < SCENE_PERSONS && distSqP(p, &mtPersons[o]) <= 512 * 512 && !isCulprit &&
        angleDiff(p->wantDir, p->facing) > 14080 && draw(2) == 0 && kind != 4 && kind != 9 && kind != 2) {
        setRole(c, draw(2) == 0 ? 47 : 48);
        // Looks at person 0, who lies outside the 1 to 22 that the state counters scan.
        p->wantDir = dirTo(p, mtPersons[0].pos[0], mtPersons[0].pos[2]);
        return 1;
    }
    if ((p->side & 1) == (mtPersons[culprit()].side & 1)) {
        if (!isCulprit && draw(2) == 0 && !ahead(p) && facingTest(c, 46)) {
            setRole(c, 46);
            return 1;
        }
        // Roles 49 and 39 are for a side level or ahead, outside the attacking half and before the
        // late minutes.
        if (!isCulprit && !attackingHalf(p) && !scrIsLatePeriodMinute() && !behind(p)) {
            if (draw(10) < 5) {
                if (facingTest(c, 49)) {
                    setRole(c, 49);
                    return 1;
                }
            } else if (facingTest(c, 39)) {
                setRole(c, 39);
                return 1;
            }
        }
    }
    jogStart(p);
    setRole(c, 51, draw(20));
    return 1;
}

// The culprit's opponents can get only role 9 here. His own side draws by the half of the pitch,
// and the culprit never keeps 17. If the role is taken, 29 stands in where it is free and the mode
// allows; otherwise 0 lets the general choice try the protest and then the far choice.
int scrReactionChooseFast(SceneContext* c) {
    PersonRecord* p = c->person;
    if ((p->side & 1) != (mtPersons[culprit()].side & 1)) {
        if (facingTest(c, 9) && !taken(c, 9)) {
            jogStart(p);
            setRole(c, 9, draw(15));
            return 1;
        }
        return 0;
    }
    int r;
    if (!attackingHalf(p)) {
        r = pick({9, 29, 30, 17, 51, 59});
        if (r == 17 && p->index == culprit()) r = 51;
    } else {
        r = pick({9, 29, 51, 50, 59});
    }
    if (!facingTest(c, r)) r = 51;
    if (taken(c, r)) {
        if (!taken(c, 29) && !ModeFiveMatchFlag) {
            jogStart(p);
            setRole(c, 29, draw(15));
            return 1;
        }
        return 0;
    }
    jogStart(p);
    setRole(c, r, draw(15));
    return 1;
}

// Draws one of three roles; if it is unavailable or already played, 59 takes its place, and if
// that is taken too the result is 0.
int scrReactionChooseProtest(SceneContext* c) {
    PersonRecord* p = c->person;
    const int r = pick({47, 48, 60});
    if (!facingTest(c, r) || taken(c, r)) {
        if (taken(c, 59)) return 0;
        setRole(c, 59, draw(15));
        jogStart(p);
        return 1;
    }
    setRole(c, r, draw(15));
    jogStart(p);
    return 1;
}

int scrReactionChooseAppeal(SceneContext* c) {
    if (!facingTest(c, 61) || taken(c, 61)) return 0;
    jogStart(c->person);
    setRole(c, 61, draw(15));
    return 1;
}

// The last step for a fast player, so it always succeeds: role 9 outside the attacking half if
// available and free, else 51.
int scrReactionChooseFar(SceneContext* c) {
    PersonRecord* p = c->person;
    if (!attackingHalf(p) && facingTest(c, 9) && !taken(c, 9)) setRole(c, 9, draw(15));
    else setRole(c, 51, draw(20));
    jogStart(p);
    return 1;
}

// Gives 20 to the first player and 35 to the second, then nothing. Motion 908 is not restarted
// when it already runs.
int scrReactionChooseSlow(SceneContext* c) {
    PersonRecord* p = c->person;
    if (attackingHalf(p) || p->runSpeed <= 0 || ModeFiveMatchFlag) return 0;
    for (int role : {20, 35}) {
        if (taken(c, role)) continue;
        setRole(c, role, draw(15));
        if (p->motion && p->motion->motionId != 908) startFromLoop(p, 908, 6);
        return 1;
    }
    return 0;
}

int scrReactionChooseStanding(SceneContext* c) {
    PersonRecord* p = c->person;
    if (p->runSpeed > 2560) {
        jogStart(p);
        setRole(c, 51, draw(20));
    } else if (p->runSpeed > 0) {
        setRole(c, 53, draw(20));
    } else {
        setRole(c, draw(2) == 0 ? 34 : 54);
    }
    return 1;
}

// The ball's two nearest (one of each side) and whether the culprit, not
// this player, is one of them with the two close together.
bool culpritAmongNearest(const PersonRecord* p) {
    const float* b = ballNext();
    spSortSideByDistTo(0, b[0], b[1], 0);
    spSortSideByDistTo(1, b[0], b[1], 0);
    const uint8_t n0 = SideNearestPair[0][0], n1 = SideNearestPair[1][0];
    if (n0 >= SCENE_PERSONS || n1 >= SCENE_PERSONS) return false;
    const int cu = culprit();
    const uint16_t kind = mtBall->touchKind;
    return !inSet(kind, {4, 9, 7, 2}) && p->index != cu && (n0 == cu || n1 == cu) &&
           distSqP(&mtPersons[n0], &mtPersons[n1]) <= 589824 && !ModeFiveMatchFlag;
}

}  // namespace

// The bounds are inclusive and cover the end of each half and of each half of extra time: minute
// 45 counts, 46 does not, and 94 does not while 95 does.
int scrIsLatePeriodMinute() {
    const int32_t m = recGetMatchMinute();
    return (m >= 40 && m <= 45) || (m >= 75 && m <= 90) || (m >= 95 && m <= 105) || (m >= 110 && m <= 120);
}

// Selector 0 scans players 1 to 22, a selector up to 12 scans 2 to 11, and a higher one 13 to 22;
// so 5 gives 2 to 11, and 1 and 12 are left out of the side counts. The asking player is counted
// as well.
int scrCountRoleInState71(int role, int sel) {
    const int first = sel == 0 ? 1 : sel <= 12 ? 2 : 13, last = sel == 0 ? 22 : sel <= 12 ? 11 : 22;
    int n = 0;
    for (int i = first; i <= last; i++) n += mtPersons[i].actionState == ACT_71_REACTION && SceneActors[i].role == role;
    return n;
}

int scrCountStepInState71(int step, int sel) {
    const int first = sel == 0 ? 1 : sel <= 12 ? 2 : 13, last = sel == 0 ? 22 : sel <= 12 ? 11 : 22;
    int n = 0;
    for (int i = first; i <= last; i++) n += mtPersons[i].actionState == ACT_71_REACTION && mtPersons[i].actionStep == step;
    return n;
}

// Near the edge of the ground, replaces wantDir when the player faces outwards. Facing 0 points to
// +x, 16384 to -z, 32768 to -x and 49152 to +z. A player already facing inwards keeps the
// direction he had.
void scrReactionEdgeTurn(SceneContext* c) {
    PersonRecord* p = c->person;
    const float x = p->pos[0], z = p->pos[2];
    const uint16_t f = p->facing;
    // Corners first: each ends the turn where it applies.
    if (x >= 11929.0f && z >= 7193.0f) {
        // In this corner only facings between 16384 and 32768 lead inwards, and 24576 is the
        // middle of them. At x 12000, z 7500 a facing of 40000 is turned to 24576, while 20000 is
        // left alone. The other three corners follow the same pattern.
        if (f <= 16384 || f >= 32768) p->wantDir = 24576;
        return;
    }
    if (x >= 11929.0f && z <= -7193.0f) {
        if (f <= 32768 || f >= 49152) p->wantDir = 40960;
        return;
    }
    if (x <= -11929.0f && z >= 7193.0f) {
        if (f >= 16384) p->wantDir = 8192;
        return;
    }
    if (x <= -11929.0f && z <= -7193.0f) {
        if (f <= 49152) p->wantDir = 57344;
        return;
    }
    if (x >= 11929.0f) {
        if (f <= 16384 || f >= 49152) p->wantDir = 32768;
    } else if (x <= -11929.0f) {
        if (f >= 16384 && f <= 49152) p->wantDir = 0;
    }
    if (z >= 7193.0f) {
        if (f >= 32768) p->wantDir = 16384;
    } else if (z <= -7193.0f) {
        if (f <= 32768) p->wantDir = 49152;
    }
}

// Finds his waiting place by the situation and points wantDir at it, then lets the edge turn
// overrule that. In situations without a place the earlier wantDir stays unless the edge turn
// changes it. Choosers that compare facing with wantDir call this first.
void scrReactionRetarget(SceneContext* c) {
    PersonRecord* p = c->person;
    const int s = sit();
    bool aimed = true;
    switch (s) {
    case 3:
    case 9: aiStoppageTarget(p->index, 1); break;
    case 4: {
        spPlaceForCorner(p->index);
        // Truncated, and kept within the ground round the pitch.
        auto clampTo = [](float v, float lim) {
            // A value of -15000.7 is cut to -15000 and then held at -14489; a value inside the
            // limit only loses its fraction.
            const float t = std::trunc(v);
            return std::abs(t) > lim ? (t < 0.0f ? -lim : lim) : t;
        };
        p->targetX = clampTo(MarkPointX, 14489.0f);
        p->targetZ = clampTo(MarkPointZ, 9753.0f);
        break;
    }
    case 12:
        spPlaceForRestart(p->index);
        aiSetTargetPoint(p->index, MarkPointX, MarkPointZ);
        break;
    default: aimed = false; break;
    }
    if (aimed) p->wantDir = dirTo(p, p->targetX, p->targetZ);
    scrReactionEdgeTurn(c);
}

// Points the player 4096 units along x, towards lower x for side 0 and higher x for the other,
// then sorts him into a class. Class 2 is a player in motion 670 or 901, class 1 one running
// nearly where he faces after touch kind 4, and 0 is the rest. Situations 4 and 9 use the goal
// line choice, others the side line one.
int scrReactionChooseBallOut(SceneContext* c) {
    PersonRecord* p = c->person;
    if (ModeFiveMatchFlag) return 0;
    if (!netIsActive() && mtBall->touchKind == 9 && draw(10) < 6) {
        setRole(c, 36);
        return 1;
    }
    // With the clock start at 0 and a lead, no role is given: only motions 670 and 901 are
    // handled, by sending him into the down states, and everyone else gets 0.
    if (mtClockStartFrame == 0 && ahead(p)) {
        const uint16_t m = motionOf(p);
        if (m == 670) {
            p->actionState = ACT_17_DOWN_GET_UP;
            p->actionStep = 64;
            return 1;
        }
        if (m == 901) {
            actEnterDown(p->index);
            return 1;
        }
        return 0;
    }
    p->targetX = p->side == 0 ? p->pos[0] - 4096.0f : p->pos[0] + 4096.0f;
    p->targetZ = p->pos[2];
    p->wantDir = dirTo(p, p->targetX, p->targetZ);
    const uint16_t m = motionOf(p);
    int cls = 0;
    if (m == 670 || m == 901) cls = 2;
    else if (mtBall->touchKind == 4 && p->runSpeed >= 2048 && angleDiff(p->facing, p->moveDir) < 4352) cls = 1;
    if (cls == 2) {
        setRole(c, 33);
        const bool mirrored = p->motion && p->motion->mirror;
        // Turns him 112.5 degrees from his facing, to the side that his motion's mirror flag
        // gives.
        p->wantDir = uint16_t(p->facing + (mirrored ? -20480 : 20480));
        return 1;
    }
    const int s = sit();
    return s == 4 || s == 9 ? scrReactionChooseGoalLineOut(c, cls) : scrReactionChooseSideLineOut(c, cls);
}

int scrReactionChooseThrowIn(SceneContext* c) { return scrReactionChooseGeneral(c); }

int scrReactionChooseCorner(SceneContext* c) { return scrReactionChooseByGoal(c, 1) ? 1 : scrReactionChooseGeneral(c); }

// The culprit has a path of his own and never reaches the general choice: he reacts after touch
// kinds 9 and 4 only, and the toucher is noted only once a role or state was set. The others try
// the near ball, then the choice by side, then the general one.
int scrReactionChooseGoalKick(SceneContext* c) {
    PersonRecord* p = c->person;
    if (p->index == culprit()) {
        const uint16_t kind = mtBall->touchKind;
        if (kind != 9 && kind != 4) return 0;
        if (!scrReactionChooseBallOut(c)) return 0;
        ballNoteToucher(7);
        return 1;
    }
    if (scrReactionChooseNearBall(c)) return 1;
    if (scrReactionChooseByGoal(c, 0)) return 1;
    return scrReactionChooseGeneral(c);
}

int scrReactionChooseSituation12(SceneContext* c) {
    return c->person->index == kicker() ? scrReactionChooseSituation12Kicker(c) : scrReactionChooseSituation12Other(c);
}

// Filters first: some motions get no reaction, and 670 and 901 go to the down states. The rest
// must have the ball within 90 degrees of their facing and move where they face. About three in
// ten then get a plain role by speed; the others are sorted by speed and by distance to the ball.
int scrReactionChooseGeneral(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t m = motionOf(p);
    if (m == 36 || m == 706 || m == 709) return 0;
    if (m == 670) {
        p->actionState = ACT_17_DOWN_GET_UP;
        p->actionStep = 64;
        return 1;
    }
    if (m == 901) {
        actEnterDown(p->index);
        return 1;
    }
    if (!p->formationPos && sit() != SIT_3_THROW_IN) return 0;
    const uint16_t toBall = dirTo(p, mtBall->predX[0], mtBall->predZ[0]);
    if (angleDiff(toBall, p->facing) > 16384 || angleDiff(p->facing, p->moveDir) > 2048) return 0;
    if (draw(100) < 31) {
        scrReactionRetarget(c);
        if (p->runSpeed > 2560) {
            jogStart(p);
            setRole(c, 51, draw(20));
        } else if (p->runSpeed > 0) {
            setRole(c, 53, draw(15));
        } else {
            setRole(c, 54);
        }
        return 1;
    }
    const bool ballAhead = (angleDiff(toBall, p->facing) >> 8) < 65;
    const float* b = ballNext();
    if (p->runSpeed > 2560 && p->formationPos && ballAhead) {
        scrReactionRetarget(c);
        // Squared distances: 589824 is 768 units, 4194304 is 2048 and 40960000 is 6400. The
        // nearest band is tried first, and a chooser that returns 0 hands on to the next, down to
        // the far choice, which always takes a role. At 1000 units the first is skipped and the
        // fast choice is asked.
        const int64_t d = mtDistSqWhole(p->pos[0], p->pos[2], b[0], b[1]);
        if (d < 589824 && !ModeFiveMatchFlag && scrReactionChooseNearCulprit(c)) return 1;
        if (d < 4194304 && scrReactionChooseFast(c)) return 1;
        if (culpritAmongNearest(p) && d < 40960000 && scrReactionChooseProtest(c)) return 1;
        return scrReactionChooseFar(c);
    }
    if (p->runSpeed > 0 && p->formationPos && ballAhead) {
        const int64_t d = mtDistSqWhole(p->pos[0], p->pos[2], b[0], b[1]);
        const bool culpritNear = culpritAmongNearest(p);
        scrReactionRetarget(c);
        if (d > 4194304 && d < 40960000 && culpritNear && scrReactionChooseAppeal(c)) return 1;
        return scrReactionChooseSlow(c);
    }
    // Reached by standing players, and at a throw-in also by moving ones whose formationPos is 0,
    // which is why the standing choice still looks at the speed.
    scrReactionRetarget(c);
    return scrReactionChooseStanding(c);
}

// Chooses again for a player already reacting, by the motion he is in. Apart from motion 1087 it
// acts only while the camera flags are set and the situation is not 1.
int scrReactionFollowUp(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t m = motionOf(p);
    const int s = sit();
    if (m == 1087) {
        setRole(c, 25, draw(4));
        p->actionStep = 14;
        return 1;
    }
    if (m == 749 || m == 1161) {
        // Only a player still in role 42 goes on from here; the new role is set before the next
        // step is asked for.
        if (!cameraShot() || s == 1 || c->actor->role != 42) return 0;
        scrReactionRetarget(c);
        setRole(c, 54);
        scrReactionNextStep(c);
        return 1;
    }
    if (m != 908 && m != 1166) return 0;
    if (!cameraShot()) return 0;
    // Role 52 alone gets a drawn wait; the other roles start with a count of 0.
    auto role52 = [c](int r) {
        if (r == 52) setRole(c, 52, draw(3));
        else setRole(c, r);
    };
    if (p->index == culprit() && mtBall->touchKind == 7) {
        role52(pick({10, 40, 37, 38, 52}));
    } else if (p->index == kicker() && s == 12) {
        role52(pick({44, 45, 10, 24, 14, 40, 37, 52, 38, 16}));
    } else if (s != 1) {
        if (mtBall->touchKind != 7 && draw(10) == 0) setRole(c, 28);
        else role52(pick({10, 40, 37, 52}));
    } else {
        return 0;
    }
    // Reached only when a role was set above; situation 1 without a culprit match has already
    // returned 0, leaving movement and step untouched.
    scrActorMoveReset(c, 1);
    p->actionStep = 3;
    return 1;
}
