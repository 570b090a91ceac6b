#include "match/camera/tactics/takers.h"
#include "match/camera/camera.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/camera/records/injurystop.h"
#include "match/core/formation.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/modefiverules.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/predicates.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "match/core/reads.h"

uint8_t takerPlace = MT_PERSON_NONE;
uint8_t lastTakerPlace = MT_PERSON_NONE;
uint8_t takerChanged;
uint32_t mode5Value;

namespace {

constexpr int64_t kGoalX = 13465;
constexpr int64_t kNearGoal = 8192;  // a restart this close to the attacked goal: the near free-kick role
constexpr int64_t kMidGoal = 10240;  // this close: the long free-kick role; beyond, the nearest player
constexpr float kBoxX = 9241.0f, kBoxZ = 5160.0f;
constexpr int kPenaltyKind = 3;      // the match core's restart kind of a penalty
// Set-piece roles: 0 and 1 corners (1 from the touchline where z has the
// sign of the side's attack), 2 long free kicks, 3 near free kicks, 4 penalties.
constexpr int kRoleCorner = 0, kRoleCornerPlusZ = 1, kRoleLongKick = 2, kRoleNearKick = 3, kRolePenalty = 4;
constexpr int kLineDefence = 1, kLineAttack = 3;

int firstOf(const PersonRecord* p) { return mtGroupFirstPerson(p->side & 1); }

bool lyingInjured(const PersonRecord* p) {
    return p->actionState == ACT_70_FOULED_PLAYER && p->index == injStoppage.injuredPerson;
}

// The kept place stands while its player plays; not when the one asking, or
// the kept player himself, lies injured (he would never come to the ball).
bool placeKeptPlays(const PersonRecord* p) {
    if (takerPlace > 10) return false;
    const int team = p->team & 1;
    const SquadParamRecord* r = mtSquadRecord(uint32_t(team), mtTeamBlock[team].roster[takerPlace] & 31u);
    return r && r->usable && !r->unavailable && !lyingInjured(p) && !lyingInjured(&mtPersons[firstOf(p) + takerPlace]);
}

// The side's nearest outfield player to the restart point, first without the
// forwards and, in the own half, among the defenders only; the restrictions
// go one at a time while nobody qualifies.
int nearestTaker(const PersonRecord* p) {
    const int first = firstOf(p);
    const bool ownHalf = mtSideDir(p) * RestartPoint[0] <= 0.0f;
    for (int pass = ownHalf ? 0 : 1; pass < 3; pass++) {
        int best = -1;
        int64_t bestD = 0;
        for (int i = first + 1; i <= first + 10; i++) {
            const PersonRecord* q = &mtPersons[i];
            if (!mtPersonIsAvailable(q) || lyingInjured(q)) continue;
            const int line = mtSlotToLine(q->formationPos);
            if (pass < 2 && line == kLineAttack) continue;
            if (pass == 0 && line != kLineDefence) continue;
            const int64_t d = mtDistSqInt(q->pos[0], q->pos[2], RestartPoint[0], RestartPoint[2]);
            if (best < 0 || d < bestD) best = i, bestD = d;
        }
        if (best >= 0) return best;
    }
    return first;  // no outfield player left on the pitch: the keeper
}

// Re-picks set-piece role k of the person's team and answers the person of
// the side who holds the role's squad slot, -1 when none does.
int roleTaker(const PersonRecord* p, int k) {
    const int team = p->team & 1;
    TakerWork w = {};
    tmTakersLoad(&w, team);
    if (k == kRolePenalty && mtGameModeWord == 5 && mtMode5IsSub0()) {
        // Mode five's players shown but left out of the drill take no role.
        for (int i = firstOf(p); i < firstOf(p) + 11; i++) {
            const PersonRecord* q = &mtPersons[i];
            if (mtMotionCtrlInPlay(q->motion) && !taiIsPersonEnabled(i)) w.available[q->squadSlot & 31u] = 0;
        }
    }
    w.takers[k] = uint8_t(tmTakerPick(&w, k));
    tmTakersStore(&w, team);
    for (int i = firstOf(p); i < firstOf(p) + 11; i++)
        if (mtPersons[i].team == p->team && mtPersons[i].squadSlot == w.takers[k]) return i;
    return -1;
}

}  // namespace

void spTakersReset() {
    takerPlace = lastTakerPlace = MT_PERSON_NONE;
    takerChanged = 0;
    mode5Value = 0;
}

void mode5SetValue(uint32_t v) {
    if (mtMode5IsSub0()) mode5Value = v;
}

uint32_t mode5GetValue() { return mtMode5IsSub0() ? mode5Value : 0; }

void plReinitMotion(int person) {
    if (person < 0 || person >= MT_PERSONS) return;
    MotionCtrl* c = mtPersons[person].motion;
    EngineObject* o = c ? c->object : nullptr;
    if (o && o->state == OBJ_SETUP) sysMotionInit(c, o);
}

void spTakersNewRestart() {
    if (mtGameModeWord != 5) takerPlace = MT_PERSON_NONE;
}

int spChooseTaker(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int first = firstOf(p);
    if (takerPlace != MT_PERSON_NONE && placeKeptPlays(p)) return first + takerPlace;
    const int dir = mtSideDir(p);
    int k;
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_4_CORNER) {
        k = float(dir) * RestartPoint[2] > 0.0f ? kRoleCornerPlusZ : kRoleCorner;
    } else if (mtRestartKind == kPenaltyKind) {
        k = kRolePenalty;
    } else {
        const int64_t dx = int64_t(RestartPoint[0]) - dir * kGoalX, dz = int64_t(RestartPoint[2]);
        const int64_t d = dx * dx + dz * dz;
        if (d < kNearGoal * kNearGoal) k = kRoleNearKick;
        else if (d < kMidGoal * kMidGoal) k = kRoleLongKick;
        else if (std::fabs(RestartPoint[0]) > kBoxX && std::fabs(RestartPoint[2]) < kBoxZ) return first;
        else return nearestTaker(p);
    }
    return roleTaker(p, k);
}

int spPickRestartTaker(int person) {
    const int first = firstOf(mtPerson(uint32_t(person)));
    int taker = spChooseTaker(person);
    if (taker < 0) {
        taker = first;
    } else {
        takerPlace = uint8_t(taker - first);
        if (lastTakerPlace == MT_PERSON_NONE) {
            lastTakerPlace = takerPlace;
            takerChanged = 0;
        }
    }
    if (lastTakerPlace != takerPlace) takerChanged = 1;
    return taker;
}
