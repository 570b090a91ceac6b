/*
 * Carries each side's queued player changes from request to announcement, and also keeps line-up
 * snapshots and injury marks. A team block's entries before mtSubsDone are finished, and the
 * pending ones follow them. While they wait, subBoardPrepare lists them and requests the
 * newcomers' looks; subApplyAfterStop executes them and rebinds the persons, and subBoardStep then
 * times the announcement. The roster maps places to squad slots, so an exchange swaps two roster
 * bytes and hands on the roles that name those slots.
 */
#include "match/camera/tactics/substitutions.h"

#include <algorithm>
#include <cstring>

#include "match/actions/basic/geometry.h"
#include "match/camera/playerlook.h"
#include "match/camera/records/clock.h"
#include "match/camera/records/records.h"
#include "match/control/padcontrol.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/officials.h"
#include "match/core/person.h"
#include "match/core/setup.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/manager/subquery.h"
#include "match/setpiece/siderefresh.h"
#include "match/teamai/absence.h"
#include "match/teamai/formplace.h"
#include "modes/teamsetup/teamsetup.h"
#include "runtime/fade.h"
#include "runtime/looks.h"

uint8_t RedressPending;
uint8_t mtSubsShown[2];
uint8_t subNews[2];
// Empty boards from the start, as a cleared board is, so that every match
// starts from the same records.
constexpr SubBoard kEmptyBoard = {0, {{255, 255}, {255, 255}, {255, 255}, {255, 255}, {255, 255}, {255, 255}, {255, 255}}};
SubBoard subBoards[2] = {kEmptyBoard, kEmptyBoard};
uint16_t subBoardTimer;
uint8_t subBoardState;
uint8_t subBoardRequest;
uint8_t subLooksRequested[2][SUB_BOARD_PAIRS] = {{255, 255, 255, 255, 255, 255, 255}, {255, 255, 255, 255, 255, 255, 255}};
// No marks from the start, as after a reset.
#define NO_MARKS {SUB_NO_MARK, SUB_NO_MARK, SUB_NO_MARK}
uint32_t subInjuryTicks[2 * MT_SQUAD_SLOTS][3] = {
    NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS,
    NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS,
    NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS,
    NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS,
    NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS,
    NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS,
    NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS,
    NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS, NO_MARKS,
};
#undef NO_MARKS
// Rows missing from the list above would start at 0 instead of SUB_NO_MARK and pass for marks
// already noted.
static_assert(2 * MT_SQUAD_SLOTS == 64, "one mark row per squad record above");
uint8_t subModelMarks[MT_PERSONS][2];

namespace {

constexpr int kOnPitch = 11;  // places 0..10 play, 11 and above sit on the bench
constexpr int kRoles = 6;     // five takers and the captain
constexpr uint8_t kNone = 255;
constexpr int kFourthOfficial = 3;  // the official slot of the fourth official
// The side set-up record's bytes the snapshot keeps.
constexpr int kControlByte = 2;
constexpr int kKeySlotByte = 3;
constexpr int kParamBlock = TS_SIDE_RECORD_BYTES - 36;
constexpr int kStrategyCodes = kParamBlock + 12;
// Snapshot entry k holds role kRoleOrder[k], so entry 4 is taker 2 and entry 5 the captain. Saving
// and restoring must share this order.
constexpr uint8_t kRoleOrder[kRoles] = {0, 1, 3, 4, 2, 5};
// Position codes a key slot may take in the first formation.
constexpr uint8_t kKeyCodeFirst = 1, kKeyCodeLast = 7;
// The model's mark bytes: the first and second marks as bits of the first.
constexpr uint8_t kFirstMark = 1, kSecondMark = 2;

int placeOf(int side, uint8_t slot) {
    for (int p = 0; p < 32; p++)
        if (mtTeamBlock[side].roster[p] == slot) return p;
    return -1;
}

SquadParamRecord& squad(int side, uint8_t slot) { return *mtSquadRecord(uint32_t(side), slot & 31u); }

uint8_t& role(MatchTeamBlock& b, int k) { return k < 5 ? b.takers[k] : b.captain; }

uint8_t* formation(int side, int f) { return tsSideSetupRecord(side & 1) + TS_SIDE_SLOTS + TS_STRATEGY_SLOT_BYTES * f; }

void rebuildRoles(int side) {
    TakerWork w = {};
    tmTakersLoad(&w, side);
    tmTakersChoose(&w);
    tmTakersStore(&w, side);
}

const SquadParamRecord* squadOfPerson(int person) {
    return mtPersonSquad(&mtPersons[person == 255 || person < 0 || person >= MT_PERSONS ? 1 : person]);
}

bool injured(const SquadParamRecord* r) { return r && taiGetInjuryClassFull(r) != 0; }

int recordIndex(const SquadParamRecord* r) {
    const long i = r - mtSquad;
    return i >= 0 && i < 2 * MT_SQUAD_SLOTS ? int(i) : -1;
}

// Enters the pairs k.. of the side's queue on its board, each incoming
// player's look requested (the keeper's when he takes place 0).
void boardAppend(int side, int from) {
    SubBoard& board = subBoards[side];
    const MatchTeamBlock& b = mtTeamBlock[side];
    for (int k = from; k < mtSubsPending[side] && k < SUB_BOARD_PAIRS; k++) {
        // Finished entries stay in the queue, so with 2 done the board's pair 0 is entry 2.
        const int e = mtSubsDone[side] + k;
        if (e >= MT_SUB_ENTRIES) break;
        board.pairs[k][0] = b.subs[e].in;
        board.pairs[k][1] = b.subs[e].out;
        board.count = uint8_t(k + 1);
        // The look depends on the place the leaving player holds now, so this has to run before
        // the swap moves him.
        const uint8_t mode = placeOf(side, b.subs[e].out) == 0 ? OBJ_LOOK_KEEPER : OBJ_LOOK_OUTFIELD;
        subLooksRequested[side][k] = mode;
        taiRequestPlayerLook(mode, side, b.subs[e].in);
    }
}

void emptyBoards() {
    for (int side = 0; side < 2; side++) {
        subBoards[side].count = 0;
        std::memset(subBoards[side].pairs, kNone, sizeof subBoards[side].pairs);
        std::memset(subLooksRequested[side], kNone, sizeof subLooksRequested[side]);
    }
}

// Compares just the pairs already on the board: a longer queue still matches, and so does an empty
// board.
bool boardMatchesQueue(int side) {
    const SubBoard& board = subBoards[side];
    const MatchTeamBlock& b = mtTeamBlock[side];
    for (int k = 0; k < board.count; k++) {
        const int e = mtSubsDone[side] + k;
        if (e >= MT_SUB_ENTRIES || board.pairs[k][0] != b.subs[e].in || board.pairs[k][1] != b.subs[e].out)
            return false;
    }
    return true;
}

}  // namespace

// The newcomer must sit at place 11 or beyond and not have been substituted; the leaving player
// must hold place 0 to 10 with no red card and fewer than two yellows. 255 marks an empty entry.
int subIsValid(const SubstitutionEntry& e, int side) {
    side &= 1;
    if (e.in == kNone || e.out == kNone || e.in >= 32 || e.out >= 32) return 0;
    const int in = placeOf(side, e.in), out = placeOf(side, e.out);
    if (in < kOnPitch || squad(side, e.in).substituted) return 0;
    if (out < 0 || out >= kOnPitch) return 0;
    const SquadParamRecord& o = squad(side, e.out);
    return !o.redCard && o.yellowCards < 2;
}

void subPurgeInvalid() {
    for (int side = 0; side < 2; side++) {
        SubstitutionEntry* subs = mtTeamBlock[side].subs;
        int e = mtSubsDone[side];
        // After a removal e stays put, since the next entry has moved into it: with A, B, C and B
        // invalid, C is tested next at B's index. The limit is therefore read again on each pass.
        while (e < mtSubsDone[side] + tmOpenEntryCount(side)) {
            if (subIsValid(subs[e], side)) {
                e++;
                continue;
            }
            for (int k = e; k + 1 < MT_SUB_ENTRIES; k++) subs[k] = subs[k + 1];
            std::fill_n(&subs[MT_SUB_ENTRIES - 1].in, 4, kNone);
            mtSubsPending[side]--;
        }
    }
}

void subExecutePending() {
    // A stopped clock counts the minute before, with 0 as the floor: minute 46 is noted as 45.
    const int32_t minute = std::max<int32_t>(recGetMatchMinute() - (mtClockRunning ? 0 : 1), 0);
    subPurgeInvalid();
    for (int side = 0; side < 2; side++) {
        MatchTeamBlock& b = mtTeamBlock[side];
        const uint8_t* codes = tmActiveStrategySlot(side) + TM_SLOT_CODE;
        const int first = mtSubsDone[side], open = tmOpenEntryCount(side);
        int done = 0;
        for (int e = first; e < first + open && b.subs[e].in != kNone; e++) {
            SubstitutionEntry& s = b.subs[e];
            // An earlier pair of this stoppage may have moved one of its players.
            if (!subIsValid(s, side)) break;
            // Both places are looked up before the swap, so out is the place the newcomer takes,
            // and extra[1] below notes its position code.
            const int in = placeOf(side, s.in), out = placeOf(side, s.out);
            std::swap(b.roster[in], b.roster[out]);
            SquadParamRecord& comes = squad(side, s.in);
            SquadParamRecord& goes = squad(side, s.out);
            comes.unavailable = goes.unavailable = 0;
            mtTeamChanged = 1;
            recRequestRosterRefresh(1);  // the newcomer's statistics record
            // Roles hold squad slots, so each one the leaving player had passes to his
            // replacement.
            for (int k = 0; k < kRoles; k++)
                if (role(b, k) == s.out) role(b, k) = s.in;
            // Mode five's attempts swap players back and forth.
            if (mtGameModeWord != 5) comes.substituted = goes.substituted = 1;
            s.extra[0] = uint8_t(minute);
            s.extra[1] = codes[out];
            done++;
        }
        // Just the executed pairs count as done. Pending still goes to 0, so pairs behind an
        // invalid one do not wait for the next stoppage.
        mtSubsDone[side] = uint8_t(mtSubsDone[side] + done);
        subNews[side] = uint8_t(mtSubsDone[side] - mtSubsShown[side]);
        mtSubsPending[side] = 0;
    }
    subBoardState = subNews[0] || subNews[1] ? 1 : 0;
}

void subApplyAfterStop() {
    // The minutes played so far go to the places the players held, before
    // anyone leaves or moves.
    recOnRosterChange();
    // The totals are compared before and after, because a queue whose entries all prove invalid
    // leaves nothing to refresh.
    const int done = mtSubsDone[0] + mtSubsDone[1];
    if (mtSubsPending[0] || mtSubsPending[1]) subExecutePending();
    if (mtSubsDone[0] + mtSubsDone[1] != done)
        for (int side = 0; side < 2; side++) spRefreshSide(side);
    mtSetupPersons();
    // The binding clears the persons' position codes: they follow the roster places.
    plApplyFormationPositions();
    // A casualty replaced while he lies hands his scene state on.
    scrInjuryMoveCasualty();
    subClearHealedMarks();
    // A new man, a new place or a rested one: the run chances read the new ratings.
    plUpdateAllRatings();
    plPadSlotsBindPersons();
    if (!mtTeamChanged) return;
    RedressPending = 1;
    mtTeamChanged = 0;
}

// Takes one state per call. The request raised in state 1 stays up through state 5, which first
// waits for the fade-in and then counts SUB_BOARD_FRAMES calls. subExecutePending starts the run
// by setting state 1.
void subBoardStep() {
    switch (subBoardState) {
    case 1:
        if (subNews[0] || subNews[1]) {
            subBoardRequest = 1;
            subBoardState = 2;
        } else {
            subBoardState = 0;
        }
        break;
    case 2: subBoardState = 3; break;
    case 3:
        // Copying the totals makes the next subNews count later changes alone: with 2 shown and 3
        // done it is 1.
        mtSubsShown[0] = mtSubsDone[0];
        mtSubsShown[1] = mtSubsDone[1];
        subBoardState = 4;
        break;
    case 4:
        subBoardTimer = 0;
        subBoardState = 5;
        break;
    case 5:
        if (!sysFadeInDone()) break;
        if (subBoardTimer >= SUB_BOARD_FRAMES) {
            subBoardRequest = 0;
            subBoardState = 0;
            break;
        }
        subBoardTimer++;
        break;
    default: break;
    }
}

void subBoardClear() {
    emptyBoards();
    // A new match announces from its first substitution on.
    mtSubsShown[0] = mtSubsShown[1] = 0;
    subNews[0] = subNews[1] = 0;
    subBoardState = 0;
    subBoardTimer = 0;
    subBoardRequest = 0;
}

// A queue that only grew keeps its board: with one pair listed and two pending, just pair 1 is
// added and its look requested. A shorter or altered queue, or two empty boards, starts over.
void subBoardPrepare() {
    bool rebuild = subBoards[0].count == 0 && subBoards[1].count == 0;
    for (int side = 0; side < 2; side++)
        if (mtSubsPending[side] < subBoards[side].count || !boardMatchesQueue(side)) rebuild = true;
    if (rebuild) {
        emptyBoards();
        objFlushPendingLoads();
        for (int side = 0; side < 2; side++) boardAppend(side, 0);
        // The fourth official holds the board up.
        if (subBoards[0].count || subBoards[1].count) taiDressOfficial(recGetOfficialLook(kFourthOfficial));
        return;
    }
    for (int side = 0; side < 2; side++) boardAppend(side, subBoards[side].count);
}

void subSaveLineup(int side, LineupSnapshot* s) {
    side &= 1;
    const MatchTeamBlock& b = mtTeamBlock[side];
    const uint8_t* rec = tsSideSetupRecord(side);
    std::memcpy(s->order, b.roster, 32);
    for (int slot = 0; slot < 32; slot++) s->playerWord[slot] = squad(side, uint8_t(slot)).playerId;
    for (int f = 0; f < 3; f++) {
        // A formation not in use is kept as a copy of the first.
        const uint8_t* from = formation(side, f)[0] ? formation(side, f) : formation(side, 0);
        std::memcpy(s->formations[f], from, TS_STRATEGY_SLOT_BYTES);
    }
    // A nonzero byte 0 marks a formation as in use, and the first one must count as such in every
    // snapshot.
    s->formations[0][0] = 1;
    std::memcpy(s->strategyCodes, rec + kStrategyCodes, 4);
    s->control = rec[kControlByte];
    s->keySlot = rec[kKeySlotByte];
    for (int k = 0; k < kRoles; k++) s->roles[k] = role(const_cast<MatchTeamBlock&>(b), kRoleOrder[k]);
    const uint8_t* codes = formation(side, 0) + TM_SLOT_CODE;
    // The key slot is kept if its player is on the pitch with a code from 1 to 7. Otherwise the
    // first place with such a code supplies it, and if there is none the stored value stays.
    const int keyPlace = placeOf(side, s->keySlot);
    const uint8_t keyCode = keyPlace >= 0 && keyPlace < kOnPitch ? codes[keyPlace] : 0;
    if (keyCode == 0 || keyCode > kKeyCodeLast) {
        for (int p = 0; p < kOnPitch; p++)
            if (codes[p] >= kKeyCodeFirst && codes[p] <= kKeyCodeLast) {
                s->keySlot = b.roster[p];
                break;
            }
    }
}

// Modes 1 to 4 also restore the roster, 1 and those from 4 up choose the roles again, and all but
// 3 fill empty places. Mode 3 alone leaves the saved roles as copied, because subCompactLineup
// chooses roles too.
void subRestoreLineup(int side, const LineupSnapshot* s, int mode) {
    side &= 1;
    MatchTeamBlock& b = mtTeamBlock[side];
    uint8_t* rec = tsSideSetupRecord(side);
    for (int k = 0; k < kRoles; k++) role(b, kRoleOrder[k]) = s->roles[k];
    for (int f = 0; f < 3; f++) std::memcpy(formation(side, f), s->formations[f], TS_STRATEGY_SLOT_BYTES);
    std::memcpy(rec + kStrategyCodes, s->strategyCodes, 4);
    rec[kControlByte] = s->control;
    rec[kKeySlotByte] = s->keySlot;
    if (mode >= 1 && mode <= 4) std::memcpy(b.roster, s->order, 32);
    if (mode == 1 || mode >= 4) rebuildRoles(side);
    if (mode != 3) subCompactLineup(side);
}

// Swaps empty squad slots out of the first n places. With 22 filled slots n is 22, and a gap at
// place 5 trades with the first filled place from 22 on. In mode five side 0 is filled up to its
// 11 playing places and side 1 keeps its order.
void subCompactLineup(int side) {
    side &= 1;
    rebuildRoles(side);
    if (side == 1 && mtGameModeWord == 5) return;
    MatchTeamBlock& b = mtTeamBlock[side];
    uint8_t* key = &tsSideSetupRecord(side)[kKeySlotByte];
    int n = 32;
    if (side == 0 && mtGameModeWord == 5) {
        n = kOnPitch;
    } else {
        for (int slot = 0; slot < 32; slot++)
            if (squad(side, uint8_t(slot)).empty) n--;
    }
    int next = n;
    for (int p = 0; p < n; p++) {
        if (!squad(side, b.roster[p]).empty) continue;
        while (next < 32 && squad(side, b.roster[next]).empty) next++;
        if (next >= 32) return;
        const uint8_t gone = b.roster[p], comes = b.roster[next];
        std::swap(b.roster[p], b.roster[next]);
        // Roles and the key slot name squad slots, not places, so they have to be exchanged along
        // with the roster bytes.
        for (int k = 0; k < kRoles; k++) {
            if (role(b, k) == gone)
                role(b, k) = comes;
            else if (role(b, k) == comes)
                role(b, k) = gone;
        }
        if (*key == gone)
            *key = comes;
        else if (*key == comes)
            *key = gone;
        // The place just used now holds the empty slot, so the search goes on behind it.
        next++;
    }
}

void subResetInjuryMarks() {
    for (auto& ticks : subInjuryTicks) std::fill_n(ticks, 3, SUB_NO_MARK);
    std::memset(subModelMarks, 0, sizeof subModelMarks);
}

// Only the model marks go; the ticks noted in subInjuryTicks stay until subResetInjuryMarks.
void subClearHealedMarks() {
    for (int person = 1; person < MT_PERSONS; person++)
        if (!injured(squadOfPerson(person))) subModelMarks[person][0] = subModelMarks[person][1] = 0;
}

void subNoteInjury(int person, int part) {
    const SquadParamRecord* r = squadOfPerson(person);
    const int i = recordIndex(r);
    if (i < 0 || part < 1 || part > 3 || !injured(r)) return;
    // The first tick noted for a part is kept, so a later injury to the same part does not move
    // it.
    uint32_t& tick = subInjuryTicks[i][part - 1];
    if (tick == SUB_NO_MARK) tick = recGetMatchTick(mtPeriod, mtRemainingTicks);
}

// Rebuilds the marks from scratch for the given tick, provided the player counts as injured now.
// An injury noted at tick 500 shows from 501 on. Parts 1 and 2 share marks[0] as bits, so both
// together give 3, while part 3 sets marks[1].
void subApplyInjuryMarks(int person, uint32_t tick) {
    const int at = person == 255 || person < 0 || person >= MT_PERSONS ? 1 : person;
    uint8_t* marks = subModelMarks[at];
    marks[0] = marks[1] = 0;
    const SquadParamRecord* r = squadOfPerson(at);
    const int i = recordIndex(r);
    if (i < 0 || !injured(r)) return;
    const uint32_t* t = subInjuryTicks[i];
    if (t[0] != SUB_NO_MARK && t[0] < tick) marks[0] |= kFirstMark;
    if (t[1] != SUB_NO_MARK && t[1] < tick) marks[0] |= kSecondMark;
    if (t[2] != SUB_NO_MARK && t[2] < tick) marks[1] = 1;
}

void subApplyAllInjuryMarks() {
    // With SUB_NO_MARK as the limit, any noted tick below it counts, whatever the current time.
    for (int person = 1; person < MT_PERSONS; person++) subApplyInjuryMarks(person, SUB_NO_MARK);
}
