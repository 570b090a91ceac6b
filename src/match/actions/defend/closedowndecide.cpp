#include "match/actions/defend/closedowndecide.h"

#include <cstdlib>

#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/focusstrict.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/pending_chase2.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/pending_chase2.h"
#include "match/teamai/teamai.h"

namespace {

constexpr int CLOSE_STATE = 22;
constexpr uint32_t WHOLE_PITCH = 13465u * 13465u - 1;  // the cone's range: anywhere

uint32_t gap(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a & 0xFFFFu, b & 0xFFFFu); }
int level() { return LevelSetting > 5 ? 5 : LevelSetting; }

int32_t ability(const PersonRecord* p, int word, int lo, uint32_t floor) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r ? int32_t(plRescalePercent((r->ability[word] >> lo) & 127u, floor)) : 0;
}

int activeIndex(int side, int which) {
    const uint8_t n = taiSideActivePair[side & 1][which & 1];
    return n == 255 ? 1 : n % 23;
}

// How far the person stands off q's way to goal (1/256 turn).
uint32_t offLine(const PersonRecord* q, int person) { return gap(q->oppGoalDir, q->angleTo[person % 23]); }

// Step 3: the style by the play and the person's role.
int pickStyle(int person, PersonRecord* p, const PersonRecord* o, int oi, uint32_t g) {
    const bool oppFlag = mtPlayCase->sideFlag[(p->side ^ 1) & 1] != 0;
    if (p->actionState == CLOSE_STATE) {
        if (p->controlByte == 1 && level() == 0) return -5;  // stops the choice
        int s;
        if (!TeamAiMatchFlag) s = g < 16 ? 8 : g < 32 ? 6 : g < 48 ? 5 : 4;
        else s = 5;
        if (oppFlag) s = g < 48 ? 6 : 5;
        if (p->fieldZone > 3) {
            if (p->controlByte == 1 || level() > 2 || g < 16) {
                s = 7;
                if (mtCountPlayersInCone(oi, o->oppGoalDir, 32, 3072u * 3072u, 1) >= 2) s = 8;
            } else {
                s = g < 32 ? 6 : 5;
            }
        }
        return s;
    }
    if (p->fieldZone == 4) {
        int s = g < 48 ? 6 : 5;
        const int m = activeIndex(p->side, 0) == person ? activeIndex(p->side, 1) : activeIndex(p->side, 0);
        if (std::abs(int32_t(o->pos[2])) > 5160 && !oppFlag && offLine(o, m) < 48) s = 9;
        return s;
    }
    if (p->fieldZone == 5) return g < 48 ? 7 : 6;
    return 5;
}

}  // namespace

void st22PickApproach(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t on = taiSideActivePair[(p->side ^ 1) & 1][0];
    if (on < 1 || on > 22) return;
    const int oi = on;
    const PersonRecord* o = mtPerson(uint32_t(oi));
    const BallRecord& b = *mtBall;
    // 1. The approach timer (stateWordB).
    if (p->stateWordB) --p->stateWordB;
    if (p->actionStep == 0) {
        p->stateWordB = 0;
        p->actByteA = 0;
    }
    if (p->actByteA == 0 || p->actByteA > 9) p->actByteA = p->actionState == CLOSE_STATE ? 4 : 5;
    if (p->stateWordB) return;
    // 2. A computer-selected person counts as the top level.
    const int lv = p->controlByte == 1 ? 5 : level();
    p->stateWordB = lv < 3 ? 48 : 32;
    const uint32_t g = offLine(o, person);
    // 3.
    if (p->controlByte == 1 || level() > 2 || p->actByteA != 1) {
        const int s = pickStyle(person, p, o, oi, g);
        if (s < 0) {
            p->actByteA = uint8_t(-s);
            return;
        }
        p->actByteA = uint8_t(s);
    } else {
        p->actByteA = 5;
    }
    // 4. The chance to close in.
    const int32_t press = ability(p, 6, 7, 40);
    int32_t c = 0;
    switch (mtTeamAttackSetting(p->team & 1)) {
    case 2: c = press / 10; break;
    case 3: c = press / 3; break;
    case 4: c = press; break;
    default: break;
    }
    if (level() > 2 && mtCountForwardOfPerson(person, 0, 2) > 3 && ability(o, 2, 14, 40) < ability(p, 0, 23, 20))
        c += 10;
    if (!TeamAiMatchFlag && g < 32 && level() > 1) c += 3 * level();
    // The draw is made every time the choice runs.
    const bool hit = mtChance(int16_t(c > 32767 ? 32767 : c)) != 0;
    if (p->challengeOpp || hit || (SideDefenceCount[p->team & 1] > 2 && plFocusInOwnHalfStrict(person))) {
        if (gap(p->angleToBall, p->facing) < 32 && g < 32) p->actByteA = 8;
        else if (g < 32) p->actByteA = 7;
        else if (p->actByteA < 6) p->actByteA = 6;
    }
    // 5. Hold back when the cover behind is thin.
    if (p->challengeOpp || p->fieldZone > 3) return;
    bool back = plFocusInOwnHalf(person) && mtPersonOpponentWithin(person, 2048) &&
                mtCountPlayersInCone(person, p->ownGoalDir, uint32_t(std::abs(int32_t(b.pos[2]))) / 1024 + 24,
                                     WHOLE_PITCH, 2) < 2;
    if (!SideDefenceFlag[p->side & 1]) back = false;
    const bool moving = b.speed != 0 && o->runSpeed != 0;
    if (back || p->contestMark || (moving && !mtSideShouldHold(person))) p->actByteA = 5;
}
