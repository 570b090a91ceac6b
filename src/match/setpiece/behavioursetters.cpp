/*
 * Writes a person's behaviour and step, blends floats for placement and moves a usable player into
 * goal. Both shorter setters end in aiSetBehaviourStep, so each write also raises the person's
 * flag bit. The blends keep no state, while the goalkeeper swap edits the team's roster bytes in
 * place.
 */
#include "match/setpiece/behavioursetters.h"

#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/core/proximity.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/manager/manager.h"
#include "match/setpiece/manager/subquery.h"

void aiSetBehaviourStep(int person, int behaviour, int step) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->behaviour = uint8_t(behaviour);
    p->behaviourSub = uint8_t(step);
    mtPersonSetFlagBit(p->index, 0, 1);
}

void aiSetBehaviour(int person, int behaviour) { aiSetBehaviourStep(person, behaviour, 0); }

void aiChangeBehaviour(int person, int behaviour) {
    // When the behaviour already matches, its current step is kept rather than restarted at 0.
    if (mtPerson(uint32_t(person))->behaviour != uint8_t(behaviour)) aiSetBehaviour(person, behaviour);
}

float mtLerp10(float a, float b, float t) {
    if (t <= 0.0f) return a;
    if (t >= 10.0f) return b;
    return ((10.0f - t) * a + t * b) * 0.1f;
}

float mtLerp100(float a, float b, float t) {
    if (t <= 0.0f) return a;
    if (t >= 100.0f) return b;
    return ((100.0f - t) * a + t * b) * 0.01f;
}

float mtStepToward(float target, float current, float step) {
    const float gap = current - target;
    // Truncation can only shrink the gap, so a move never overshoots: with step 8, a gap of 8.9
    // moves by 8 and leaves 0.9, which the next call snaps to target.
    if (float(int32_t(gap < 0.0f ? -gap : gap)) < step) return target;
    return target >= current ? current + step : current - step;
}

namespace {
bool rosterUsable(int team, int position) {
    return mtSquadRecord(uint32_t(team), mtTeamBlock[team].roster[position] & 31u)->usable != 0;
}
}  // namespace

void tmReplaceGoalkeeper(int team) {
    team &= 1;
    // The goal is the first position whose leading flag byte is clear.
    const uint8_t* slot = tmActiveStrategySlot(team);
    int goal = -1;
    for (int q = 0; q <= 10 && goal < 0; q++)
        if (slot[TM_SLOT_FLAGS + 9 * q] == 0) goal = q;
    if (goal < 0 || rosterUsable(team, goal)) return;
    uint8_t* roster = mtTeamBlock[team].roster;
    const uint8_t keeper = roster[goal];
    // A substitution already queued for him brings the new keeper.
    if (tmIsOpenOutgoing(team, keeper) || tmIsOpenIncoming(team, keeper)) return;
    int other = tmCpuBestForKind(team, 0);
    // An answer of 11 or more, or the goal itself, falls back to a scan, which passes over the
    // goal because that position already failed rosterUsable.
    if (other >= 11 || other == goal) {
        other = -1;
        for (int q = 0; q <= 10 && other < 0; q++)
            if (rosterUsable(team, q)) other = q;
    }
    if (other < 0) return;
    // Whole bytes are exchanged, so no player is lost or doubled and the bits above the low five
    // travel along.
    roster[goal] = roster[other];
    roster[other] = keeper;
    mtTeamChanged = 1;
}
