/*
 * Rates the pending substitutions of both sides, picks one, records it in SubNote and
 * SubstitutionChoice and answers whether the scene plays. It also maps the interrupted restart to
 * the situation and step to resume at, and keeps what each person was doing so that it can be put
 * back. SubstitutionPersons carries that state: reset it first, save after its mask is filled, and
 * restore after the in and out persons are known. The situation stored in SubstitutionChoice is
 * what the hand-back can fall back on when the restart kind is not listed.
 */
#include "match/scenes/programs/substitutionscene.h"
#include "match/core/actionstates.h"

#include <algorithm>

#include "match/camera/tactics/teamruns.h"
#include "match/camera/records/playerevents.h"
#include "match/camera/records/records.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/restartsteps.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/scenes/framework/subnote.h"
#include "match/teamai/teamroutines.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"

SubstitutionDecision SubstitutionChoice = {-1, 0, 0, 0};

int scrSubstitutionIsTired(int side, int out) {
    const int fatigue = recGetPlayerStatusByte(side, out);
    const bool scored = recCountPlayerEvents(side, out, 0, 10, 0) >= 1;
    // A fatigue of 30 counts as tired for a scorer and not for anyone else.
    return fatigue >= (scored ? 11 : 51) ? 1 : 0;
}

namespace {

// Higher codes take precedence in the comparisons below. An entry with no special reason gets its
// condition value, 0 to 3, which stays under all of these.
constexpr int kCodeInjured = 6;
constexpr int kCodeIncomingStatus = 5;
constexpr int kCodeTired = 4;
constexpr int kCodeGameMode = 99;

struct Pick {
    int code = -1;
    int side = 0;
    int entry = -1;  // index in the side's substitution list
};

const SubstitutionEntry& entryOf(int side, int index) { return mtTeamBlock[side & 1].subs[index]; }
const SquadParamRecord* squadOf(int side, int slot) { return mtSquadRecord(uint32_t(side & 1), uint32_t(slot)); }

// The open entries of a side: first .. first + count - 1, inside the list.
int firstOpen(int side) { return mtSubsDone[side & 1]; }
// The end is clipped to the list size, so done plus pending can't run the loops past the last
// entry.
int openEnd(int side) { return std::min<int>(MT_SUB_ENTRIES, mtSubsDone[side & 1] + mtSubsPending[side & 1]); }

bool isTired(int side, int out) { return scrSubstitutionIsTired(side, out) != 0; }

int condition(int side, const SubstitutionEntry& e) {
    // Only the low two bits count, and the worse of the two players decides: values 1 and 3 give
    // 3.
    return std::max(mtSquadConditionValue(squadOf(side, e.out)) & 3, mtSquadConditionValue(squadOf(side, e.in)) & 3);
}

// A missing record counts as unusable. Callers test this before forced(), so forced() is not asked
// about a null record there.
bool unusable(const SquadParamRecord* r) { return !r || !r->usable || r->unavailable; }
bool forced(const SquadParamRecord* r) { return mtSquadForcedReason(r) > 2; }

void take(Pick& pick, int code, int side, int entry) { pick = {code, side, entry}; }

void walkFirstSide(Pick& pick, int side, uint16_t& flags) {
    for (int k = firstOpen(side); k < openEnd(side); k++) {
        const SubstitutionEntry& e = entryOf(side, k);
        const SquadParamRecord* in = squadOf(side, e.in);
        // An injured player who must leave settles the choice at once; later entries are not
        // looked at and add no flags.
        if (mtSquadMustLeaveInjured(squadOf(side, e.out))) {
            flags |= SUBNOTE_INJURED_OFF;
            take(pick, kCodeInjured, side, k);
            return;
        }
        // A tired player's entry replaces the earlier pick without comparing codes, so among
        // several tired entries the last one stands.
        if (isTired(side, e.out)) {
            flags |= SUBNOTE_TIRED_OFF;
            if (mtSquadStatusFirstBit(in)) {
                flags |= SUBNOTE_FIRST_IN_STATUS | SUBNOTE_CODE5_FROM_IN;
                take(pick, kCodeIncomingStatus, side, k);
            } else {
                take(pick, kCodeTired, side, k);
            }
            continue;
        }
        if (mtSquadStatusFirstBit(in)) {
            flags |= SUBNOTE_FIRST_IN_STATUS;
            // The status flag is set for every such entry, but only a pick below 5 is replaced, so
            // the first entry of code 5 is kept.
            if (pick.code < kCodeIncomingStatus) {
                take(pick, kCodeIncomingStatus, side, k);
                flags |= SUBNOTE_CODE5_FROM_IN;
            }
            continue;
        }
        const int c = condition(side, e);
        // The comparison is strict, so entries of equal condition leave the earlier one chosen.
        if (pick.code < 0 || pick.code < c) take(pick, c, side, k);
    }
}

// Runs only when the first side showed no injury, tiredness or incoming status. The pick then
// arrives as none, a condition of 0 to 3, or 99.
void walkOtherSide(Pick& pick, int side, uint16_t& flags) {
    for (int k = firstOpen(side); k < openEnd(side); k++) {
        const SubstitutionEntry& e = entryOf(side, k);
        if (isTired(side, e.out)) {
            flags |= SUBNOTE_TIRED_OFF;
            // Only a pick of 99 fails this test. The tired flag is still recorded in that case,
            // but the choice stays with the first side.
            if (pick.code < kCodeTired) {
                take(pick, kCodeTired, side, k);
                return;
            }
            continue;
        }
        const int c = condition(side, e);
        if (pick.code < 0 || pick.code < c) take(pick, c, side, k);
    }
}

// The open entry that is not the chosen one, when the two sides have
// exactly two open entries together.
const SubstitutionEntry* otherEntry(const Pick& pick, int* side) {
    for (int s = 0; s < 2; s++)
        for (int k = firstOpen(s); k < openEnd(s); k++)
            if (s != pick.side || k != pick.entry) {
                *side = s;
                return &entryOf(s, k);
            }
    return nullptr;
}

}  // namespace

int scrSubstitutionFirstSide() {
    // A main pad number below 8 means the side has a pad. Online play and the other control modes
    // always start with side 0.
    if (netIsActive() || (mtControlModeByte != 1 && mtControlModeByte != 2) || teamMainPad[0] < 8) return 0;
    if (teamMainPad[1] < 8) return 1;
    int side = 0;
    // Neither side has a main pad here, so the last pad record assigned to a team decides; with
    // none, side 0.
    for (const PadControlRecord& r : PadControlRecords)
        if (r.team < 2) side = r.team;
    return side;
}

int scrSubstitutionShouldPlay() {
    scrSubNoteOpen();
    SubNote.pending[0] = int8_t(mtSubsPending[0]);
    SubNote.pending[1] = int8_t(mtSubsPending[1]);
    uint16_t flags = 0;
    Pick pick;
    const int s = scrSubstitutionFirstSide();
    const int o = s ^ 1;
    if (mtSubsPending[s]) {
        flags |= s == 0 ? SUBNOTE_SIDE0_PENDING : SUBNOTE_SIDE1_PENDING;
        walkFirstSide(pick, s, flags);
    }
    // Raised between the two walks, so nothing the other side offers can outrank the first side's
    // pick in these modes.
    if (pick.code >= 0 && (mtGameModeWord == 4 || mtGameModeWord == 14)) pick.code = kCodeGameMode;
    if (mtSubsPending[o]) {
        flags |= o == 0 ? SUBNOTE_SIDE0_PENDING : SUBNOTE_SIDE1_PENDING;
        if (!(flags & (SUBNOTE_INJURED_OFF | SUBNOTE_TIRED_OFF | SUBNOTE_FIRST_IN_STATUS))) walkOtherSide(pick, o, flags);
    }
    if (pick.code >= 0) {
        const SubstitutionEntry& e = entryOf(pick.side, pick.entry);
        const SquadParamRecord* out = squadOf(pick.side, e.out);
        SubNote.slotOff = int8_t(e.out);
        SubNote.slotOn = int8_t(e.in);
        SubNote.positionOff = uint8_t(mtSquadPositionCode(out));
        SubNote.positionOn = uint8_t(mtSquadPositionCode(squadOf(pick.side, e.in)));
        if (pick.side == 1) flags |= SUBNOTE_SIDE1_CHOSEN;
        // The two flags exclude each other: an unusable player is not also marked as forced off.
        if (unusable(out))
            flags |= SUBNOTE_OFF_UNUSABLE;
        else if (forced(out))
            flags |= SUBNOTE_FORCED_OFF;
        if (recGetTeamScore(pick.side, 1) > recGetTeamScore(pick.side ^ 1, 1)) flags |= SUBNOTE_SIDE_LEADS;
        if (mtSquadStatusFirstBit(out)) flags |= SUBNOTE_OFF_STATUS;
        const int side = pick.side;
        // A pick from the side examined second plays only in control mode 3, as that side's first
        // substitution, or as its sole pending one with a code above 2. Two pending entries after
        // an earlier substitution, for instance, leave the flag clear.
        if (mtControlModeByte == 3 || side == s || mtSubsDone[side] == 0 ||
            (mtSubsPending[side] == 1 && pick.code > 2))
            flags |= SUBNOTE_PLAY_SCENE;
        int otherSide = 0;
        // Exactly two pending entries in total are compared; with one or three there is no single
        // other entry.
        const SubstitutionEntry* other = mtSubsPending[0] + mtSubsPending[1] == 2 ? otherEntry(pick, &otherSide) : nullptr;
        if (other) {
            const SquadParamRecord* p = squadOf(otherSide, other->out);
            const bool bad = unusable(p);
            // The scene is withheld when both players going off leave for a like reason: both
            // unusable, an injured one beside an unusable one, or both forced with no stronger
            // reason on the chosen one.
            const bool ambiguous =
                ((flags & SUBNOTE_OFF_UNUSABLE) && bad) ||
                ((flags & SUBNOTE_INJURED_OFF) && !(flags & SUBNOTE_OFF_UNUSABLE) && bad) ||
                ((flags & SUBNOTE_FORCED_OFF) &&
                 !(flags & (SUBNOTE_INJURED_OFF | SUBNOTE_OFF_UNUSABLE | SUBNOTE_FIRST_IN_STATUS)) && !bad && forced(p));
            if (ambiguous) flags &= uint16_t(~SUBNOTE_PLAY_SCENE);
        }
    }
    SubNote.flags = flags;
    // Written even when nothing was chosen, with code -1, so the stored situation is there for the
    // hand-back either way.
    SubstitutionChoice = {int8_t(pick.code), uint8_t(pick.side), uint8_t(s), mtGetSeqState(SEQ_1_SITUATION)};
    return flags & SUBNOTE_PLAY_SCENE ? 1 : 0;
}

void scrSubstitutionHandBack(uint8_t restartKind, uint8_t storedSituation, uint8_t* situation, uint8_t* step) {
    struct Row {
        uint8_t key, situation, step;
    };
    // Each restart hands back at its re-dressing step.
    static constexpr Row kByKind[] = {
        {0, SIT_2_FREE_KICK, FK_10_REDRESS},     {1, SIT_3_THROW_IN, THROW_10_REDRESS},
        {2, SIT_4_CORNER, CORNER_11_REDRESS},    {3, SIT_24_PENALTY, PENALTY_10_RETAKE},
        {5, SIT_9_GOAL_KICK, GOAL_KICK_13_REDRESS}, {9, SIT_28_PLACED_RESTART, PLACED_7_REDRESS}};
    static constexpr Row kBySituation[] = {
        {0, SIT_2_FREE_KICK, FK_10_REDRESS},     {4, SIT_4_CORNER, CORNER_11_REDRESS},
        {5, SIT_9_GOAL_KICK, GOAL_KICK_13_REDRESS}, {9, SIT_28_PLACED_RESTART, PLACED_7_REDRESS},
        {24, SIT_24_PENALTY, PENALTY_10_RETAKE}};
    // The restart kind is tried first and the stored situation only if no row matches. Kind 4 has
    // no row, so with stored situation 24 the match resumes at the penalty's retake step; if
    // neither matches, it is a throw-in.
    for (const Row& r : kByKind)
        if (r.key == restartKind) {
            *situation = r.situation;
            *step = r.step;
            return;
        }
    for (const Row& r : kBySituation)
        if (r.key == storedSituation) {
            *situation = r.situation;
            *step = r.step;
            return;
        }
    *situation = SIT_3_THROW_IN;
    *step = THROW_10_REDRESS;
}

SubstitutionScenePersons SubstitutionPersons;

namespace {

// Passing SUB_NO_PERSON finds the first free place, since free places carry that value as their
// person.
SubstitutionSavedPerson* savedOf(int person) {
    for (SubstitutionSavedPerson& s : SubstitutionPersons.saved)
        if (s.person == person) return &s;
    return nullptr;
}

// Index 0 is valid, the fourth official; the per-person arrays hold 23 entries.
bool inRange(int person) { return person >= 0 && person <= 22; }

}  // namespace

void scrSubstitutionPersonsReset() {
    SubstitutionScenePersons& w = SubstitutionPersons;
    w = {};
    // Zero is a real person index, so clearing the record isn't enough: the free places and
    // persons must be set to 255 afterwards.
    w.inPerson[0] = w.inPerson[1] = w.outPerson[0] = w.outPerson[1] = SUB_NO_PERSON;
    for (SubstitutionSavedPerson& s : w.saved) s.person = SUB_NO_PERSON;
}

void scrSubstitutionSavePerson(int person) {
    if (!inRange(person)) return;
    SubstitutionScenePersons& w = SubstitutionPersons;
    const PersonRecord& p = mtPersons[person];
    const MotionCtrl* m = p.motion;
    w.motionId[person] = m ? uint16_t(m->motionId) : 0;
    w.motionFrame[person] = m ? m->frame : 0.0f;
    // The mask must be filled before saving. Without the bit, a person keeps only motion id and
    // frame and will not get state or position back.
    if (!(w.mask & (1u << person))) return;
    SubstitutionSavedPerson* s = savedOf(person);
    // An existing place is reused first, so saving a person twice overwrites the first state and
    // doesn't take a second place.
    if (!s) s = savedOf(SUB_NO_PERSON);
    if (!s) return;  // more persons than places: only the motion is kept
    *s = {.x = p.pos[0],
          .z = p.pos[2],
          .targetX = p.targetX,
          .targetZ = p.targetZ,
          .motionFrame = w.motionFrame[person],
          .actionStep = p.actionStep,
          .facing = p.facing,
          .moveDir = p.moveDir,
          .waitCount = p.waitCount,
          .motionId = w.motionId[person],
          .person = uint8_t(person),
          .actionState = p.actionState,
          .sceneTimer = p.sceneTimer,
          .sceneWork = p.sceneWait,
          .touchMode = p.touchMode,
          .targetPerson = p.targetPerson,
          .mirror = m ? m->mirror : uint8_t(0),
          .pad = {}};
}

void scrSubstitutionRestorePerson(int person) {
    if (!inRange(person)) return;
    const SubstitutionScenePersons& w = SubstitutionPersons;
    PersonRecord& p = mtPersons[person];
    MotionCtrl* m = p.motion;
    const SubstitutionSavedPerson* s = savedOf(person);
    // No full state was kept, so only the motion resumes, with the id and frame from the
    // per-person arrays.
    if (!s) {
        if (m) sysMotionStartAtFrame(m, w.motionId[person], w.motionFrame[person]);
        return;
    }
    p.actionState = s->actionState;
    p.actionStep = s->actionStep;
    p.waitCount = s->waitCount;
    p.sceneTimer = s->sceneTimer;
    p.sceneWait = s->sceneWork;
    p.touchMode = s->touchMode;
    p.targetPerson = s->targetPerson;
    p.targetX = s->targetX;
    p.targetZ = s->targetZ;
    const bool incoming = person == w.inPerson[0] || person == w.inPerson[1];
    const bool borrowed = !incoming && (person == w.outPerson[0] || person == w.outPerson[1]);
    // The incoming player stays where the scene left him. The state and step just restored are
    // overwritten, so he stands instead of resuming what this person did before.
    if (incoming) {
        p.actionState = ACT_253_STOPPAGE_STAND;
        p.actionStep = 0;
        if (m) sysMotionStartAtFrame(m, MOTION_STAND, 0.0f);
        return;
    }
    // Only a borrowed person is moved back. If one index is listed as both incoming and outgoing,
    // incoming wins and the position is left alone.
    if (borrowed) {
        p.pos[0] = s->x;
        p.pos[2] = s->z;
        p.facing = s->facing;
        p.moveDir = s->moveDir;
    }
    if (m) {
        sysMotionStartAtFrame(m, s->motionId, s->motionFrame);
        m->mirror = s->mirror;
    }
}
