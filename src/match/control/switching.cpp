// Controlled-player switching: hand-overs to a record, the re-deal by
// distance along each team's chain, the set-piece save and restore, the
// cooldowns and the set-piece role of a person.
#include "match/control/switching.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/switching_kit.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/formation.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/switchvalues.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/switchcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

// Moves persons between pad control records. Each team's records are chained through nextInChain,
// and ControllerChainHead names the record to serve next. A single hand-over writes one record and
// moves the head past it, while the distance search ranks a team's persons and fills its chain
// from the head on. The full re-deal first keeps the persons that the bindings still justify,
// fills the remaining records by distance and then puts the restart's persons on pads. Around a
// restart, the restore reads what the save left in savedPerson and KickerControllerSaved, so the
// save has to come first.
uint8_t ChainHeadPadRequest;

using namespace swkit;

namespace {

// The penalties are squares because they are added to squared distances. A person 3072 away with
// the 4096 penalty ranks as if he stood 5120 away, not 7168.
constexpr int64_t kPenalty4096 = 16777216;    // 4096 squared
constexpr int64_t kPenalty12288 = 150994944;  // 12288 squared
constexpr int64_t kPenalty10240 = 104857600;  // 10240 squared
constexpr int64_t kNearBall2 = 589824;        // 768 squared: near enough to take over
constexpr int kDealCount = 8;

// The hold count keeps the switching step from acting on the record for a while, and lockOut makes
// it ignore the switch button. With mtRateByte at 60 the button is dead for 15 steps.
void handOver(PadControlRecord& r, int person) {
    r.person = uint8_t(person);
    r.holdCount = FrameStepTable[20];
    r.lockOut = uint8_t(mtRateByte / 4);
}

// Reasons 1 and 8: the selected person of its side, the record's person.
void handOverAndMoveHead(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // The active pair is kept by side but the chain head by team, so the two indexes must not be
    // exchanged. The pair is updated even when no record is found below.
    if (p->controlByte == 1) taiSideActivePair[p->side & 1][0] = uint8_t(person);
    const uint8_t r = taiControllerForSwitch(person);
    if (r >= PAD_CONTROL_RECORDS) return;
    handOver(PadControlRecords[r], person);
    // The next distance search starts at the head, so moving it on gives the first choice to the
    // record after this one.
    ControllerChainHead[p->team & 1] = PadControlRecords[r].nextInChain;
}

// Keeps up to eight candidates in ascending distance; an equal one goes after.
struct NearList {
    uint8_t person[kDealCount];
    int64_t dist[kDealCount];
    int count = 0;
    void insert(int who, int64_t d) {
        // Distances 4, 9, 9 and a new 9 give place 3, behind its equals. Persons with the same
        // score therefore stay in the order they were offered.
        int at = 0;
        while (at < count && dist[at] <= d) at++;
        if (at >= kDealCount) return;
        // In a full list the shift starts at index 7, so the eighth entry is overwritten and drops
        // out. In a shorter list it starts at count and the list grows.
        const int last = count < kDealCount ? count : kDealCount - 1;
        for (int j = last; j > at; j--) {
            person[j] = person[j - 1];
            dist[j] = dist[j - 1];
        }
        person[at] = uint8_t(who);
        dist[at] = d;
        if (count < kDealCount) count++;
    }
    // Past the end the answer is 255, the mark for no person, so a record can be given any place
    // in the list without checking the count.
    uint8_t at(int k) const { return k < count ? person[k] : 255; }
};

// Extra squared distance for persons who suit the restart less. It moves them down the list but
// does not bar them, so they are still dealt when too few others are left.
int64_t situationPenalty(int sit, const PersonRecord* c, const PersonRecord* switcher) {
    const int team = c->team & 1;
    switch (sit) {
    case SIT_2_FREE_KICK: {
        // The kicker leaves before the other terms, so neither a wall state nor his position can
        // push him down.
        if (c->index == SetPieceKicker) return 0;
        int64_t d = 0;
        if (c->actionState == ACT_53_WALL) d += kPenalty4096;
        if (spKickModeActive() && c->index == SetPiecePartner) d += kPenalty12288;
        if (SideOutOfPossession[team] == 0) {
            // The sign comes from the switcher's side and turns the x axis for both persons. With
            // s = -1, a candidate at 500 and the switcher at 300 compare as -500 < -300, and the
            // candidate is penalised.
            const float s = mtSideBitSign(switcher);
            if (s * c->pos[0] < s * switcher->pos[0]) d += kPenalty4096;
        }
        return d;
    }
    case SIT_4_CORNER: {
        if (SideOutOfPossession[team] != 1) return 0;
        // A person on the post gets this one penalty and none of the terms below are added to it.
        if (c->actionState == ACT_26_GUARD_POST) return kPenalty4096;
        int64_t d = 0;
        if (c->formationPos == 0) d += kPenalty4096;
        // A SetPieceTarget of 0 means that there is none, so it is tested before the comparison.
        if (SetPieceTarget != 0 && c->index == SetPieceTarget) d += kPenalty4096;
        return d;
    }
    case SIT_9_GOAL_KICK: {
        const int line = mtSlotToLine(c->formationPos);
        return SideOutOfPossession[team] == 1 ? (3 - line) * kPenalty10240 : line * kPenalty10240;
    }
    default: return 0;
    }
}

// The search of reasons 3, 6 and 7: each team's chain gets the persons
// nearest the play, its head first, and the head moves on one record.
void searchAndDeal(int person, int reason) {
    plPadSlotsBindPersons();
    const PersonRecord* switcher = mtPerson(uint32_t(person));
    // Person 0 stands for the ball itself, and any other number makes that person the centre of
    // the search.
    const float rx = person == 0 ? mtBall->pos[0] : switcher->pos[0];
    const float rz = person == 0 ? mtBall->pos[2] : switcher->pos[2];
    const int sit = mtGetSeqState(SEQ_1_SITUATION);
    for (int t = 0; t < 2; t++) {
        const uint8_t h = ControllerChainHead[t];
        // A team without a chain head has no record to fill and is left out, but its side's active
        // pair is still renewed at the end.
        if (h >= PAD_CONTROL_RECORDS) continue;
        for (int k = 0; k < PAD_CONTROL_RECORDS; k++) {
            const PadControlRecord& r = PadControlRecords[k];
            if (r.controlMode == PAD_MODE_LOCKED && r.padSlot < PAD_SLOT_COMPUTER) taiBindLockedController(k);
        }
        const PadControlRecord& head = PadControlRecords[h];
        // The head moves on for the next search while h is still served first in this one.
        // Repeated searches thus let the chained records take turns at the nearest person.
        ControllerChainHead[t] = head.nextInChain;
        const int first = mtPersonIndexOf(head.firstPerson);
        // The team's first person is a candidate only in a shootout, for reason 7 or when the
        // search is called for person 1 or 12.
        const bool withKeeper = sit == SIT_8_SHOOTOUT || reason == 7 || person == 1 || person == 12;
        NearList list;
        for (int i = withKeeper ? 0 : 1; i < 11; i++) {
            const PersonRecord* c = mtPerson(uint32_t(first + i));
            const int ci = c->index;
            if (!mtMotionActive(c) || c->actionState == ACT_255_INACTIVE || c->actionState == ACT_70_FOULED_PLAYER) continue;
            if (taiIsLockedControlled(ci)) continue;
            if (sit == SIT_8_SHOOTOUT && ci != SetPieceKicker && ci != SetPiecePartner) continue;
            int64_t d;
            // A running person scores a flat 16, which places him before nearly everyone ranked by
            // real distance. The test comes before the holder's, so a holder who is running also
            // gets 16 and not 0. Several runners tie and keep their index order, unless a
            // situation penalty separates them.
            if (c->actionState == ACT_1_RUN)
                d = 16;
            else if (ci == BallHolder)
                d = 0;
            else
                d = distSqInt(c->pos[0], c->pos[2], rx, rz);
            d += situationPenalty(sit, c, switcher);
            list.insert(ci, d);
        }
        // A chain may lead back to its start. With 0, 2, 0 the nearest goes to record 0 and the
        // second to record 2, then the loop stops; without this mark the third would overwrite
        // record 0.
        uint8_t served[PAD_CONTROL_RECORDS] = {};
        uint8_t r = h;
        for (int k = 0; k < kDealCount && r < PAD_CONTROL_RECORDS && !served[r]; k++) {
            served[r] = 1;
            // With fewer candidates than records the later ones get 255, so they end up with no
            // person instead of keeping an old one.
            PadControlRecords[r].person = list.at(k);
            r = PadControlRecords[r].nextInChain;
        }
    }
    for (int side = 0; side < 2; side++) {
        // The sort has to run before the side's pair is copied. It uses the same centre as the
        // deal, so both follow the same point of play.
        spSortSideByDistTo(side, rx, rz, 0);
        taiSideActivePair[side][0] = SideNearestPair[side][0];
        taiSideActivePair[side][1] = SideNearestPair[side][1];
    }
}

// The save and the restore work only in these five situations and do nothing in the others, which
// leaves an earlier save untouched.
bool restartSituation(int sit) { return sit == SIT_2_FREE_KICK || sit == SIT_3_THROW_IN || sit == SIT_4_CORNER || sit == SIT_9_GOAL_KICK || sit == SIT_24_PENALTY; }

uint8_t kickerRecord() {
    uint8_t c = 255;
    // Without this exit a kicker of 255 would match a record that holds no person.
    if (SetPieceKicker == 255) return c;
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++)
        if (PadControlRecords[k].padSlot != PAD_SLOT_FREE && PadControlRecords[k].person == SetPieceKicker) c = uint8_t(k);
    // The loop does not stop at a match, so if two records hold the kicker the higher index is
    // returned.
    return c;
}

}  // namespace

// Looks up the record once and carries out the reason. Reasons 0 and 2 only leave a request that
// the switching step acts on later; the others change the record or the active pair at once. An
// inactive person or a reason outside 0 to 8 changes nothing.
void taiSwitchControlledPlayer(int person, int reason) {
    if (mtGameModeWord == 5 && mtMode5IsSub1() && taiCountSideEnabled(0) == 1) return;
    if (reason < 0 || reason > 8) return;
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->actionState == ACT_255_INACTIVE) return;
    const uint8_t r = taiControllerForSwitch(person);
    PadControlRecord* rec = r < PAD_CONTROL_RECORDS ? &PadControlRecords[r] : nullptr;
    switch (reason) {
    case 0:
        if (rec && rec->controlMode != 1) {
            rec->switchRequest = 1;
            // The hold must be cleared, because the switching step replaces any request with 255
            // while a hold is running and the armed switch would be lost.
            rec->holdCount = 0;
            rec->lockOut = uint8_t(mtRateByte / 4);
        }
        break;
    case 1: handOverAndMoveHead(person); break;
    case 2:
        if (rec) {
            rec->switchRequest = 2;
            rec->holdCount = 0;
        }
        break;
    case 3: case 6: case 7: searchAndDeal(person, reason); break;
    case 4: {
        uint8_t* pair = taiSideActivePair[p->side & 1];
        // The former first person moves to second place only if the new first was second. From 5,
        // 9 person 9 gives 9, 5, while person 7 gives 7, 9 and 5 drops out.
        if (pair[1] == person) pair[1] = pair[0];
        pair[0] = uint8_t(person);
        handOverAndMoveHead(person);
        break;
    }
    case 5:
        if (p->controlByte == 1) taiSideActivePair[p->side & 1][0] = uint8_t(person);
        if (!rec) break;
        // Records in modes 1 and 2 take the person over only when nobody holds the ball and he is
        // within 768 of its predicted place. In the other modes the hand-over is immediate.
        if (rec->controlMode == 1 || rec->controlMode == 2) {
            const int k = pathIndex(FrameStepTable[8]);
            if (BallHolder == 0 && distSqInt(p->pos[0], p->pos[2], mtBall->predX[k], mtBall->predZ[k]) <= kNearBall2)
                handOver(*rec, person);
        } else {
            handOver(*rec, person);
        }
        break;
    case 8:
        if (person != 1 && person != 12) handOverAndMoveHead(person);
        break;
    default: break;
    }
}

// Hands over as reason 1 does, but leaves the side's active pair as it is.
void taiGiveControllerTo(int person) {
    const uint8_t r = taiControllerForSwitch(person);
    if (r >= PAD_CONTROL_RECORDS) return;
    handOver(PadControlRecords[r], person);
    ControllerChainHead[mtPerson(uint32_t(person))->team & 1] = PadControlRecords[r].nextInChain;
}

void taiAdvanceChainHead(int person) {
    if (!taiHasController(person)) return;
    const uint8_t a = taiActiveControllerOf(person);
    if (a >= PAD_CONTROL_RECORDS) return;
    const PadControlRecord& r = PadControlRecords[a];
    // At the end of the chain the head stays where it is. Storing 255 would leave the team without
    // a head, and the distance search would then skip it.
    if (r.controlMode == PAD_MODE_LOCKED || r.nextInChain == 255) return;
    ControllerChainHead[mtPerson(uint32_t(person))->team & 1] = r.nextInChain;
}

void taiSetChainHeadToPad(int person) {
    if (ChainHeadPadRequest == 0) return;
    const uint8_t team = mtPerson(uint32_t(person))->team;
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++) {
        const PadControlRecord& r = PadControlRecords[k];
        // The request is the pad number plus one, so request 3 matches pad slot 2. Locked records
        // are passed over and cannot become the head here.
        if (r.team != team || r.controlMode == PAD_MODE_LOCKED || r.padSlot + 1 != ChainHeadPadRequest) continue;
        ControllerChainHead[team & 1] = uint8_t(k);
        return;
    }
}

void taiSetSwitchCooldown(int person, int kind) {
    if (person < 1 || person > 22) return;
    const int i = cooldownIndex(mtPerson(uint32_t(person)));
    if (kind == 2) {
        PersonSwitchCooldown[i] = 2;  // logic steps, whatever the rate
        // Owner 255 makes the cooldown count against every record in a manual switch, not only
        // against the one that had the person.
        PersonSwitchCooldownOwner[i] = 255;
    } else if (kind == 3) {
        PersonSwitchCooldown[i] = uint8_t(taiFramesToSteps(16));
    } else {
        PersonSwitchCooldown[i] = uint8_t(taiFramesToSteps(28));
        // Only this person's own record is kept from picking him again by a manual switch; another
        // pad may still take him.
        PersonSwitchCooldownOwner[i] = taiActiveControllerOf(person);
    }
}

// The manual switch passes over persons with role 2, so this decides who cannot be picked with the
// button during a restart.
int taiSetPieceRole(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int i = p->index;
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case SIT_2_FREE_KICK:
        if (i == SetPieceKicker || (i == SetPiecePartner && spKickModeActive())) return 2;
        return taiTeamLacksBall(i) && p->actionState == ACT_53_WALL ? 2 : 1;
    case SIT_3_THROW_IN: case SIT_9_GOAL_KICK: return i == SetPieceKicker ? 2 : 1;
    case SIT_4_CORNER:
        if (i == SetPieceKicker) return 2;
        // Guarding the post is not enough by itself: the person counts only once his action has
        // reached step 4.
        return taiTeamLacksBall(i) && p->actionState == ACT_26_GUARD_POST && p->actionStep == 4 ? 2 : 1;
    case SIT_28_PLACED_RESTART: return i == SetPieceKicker || i == SetPiecePartner ? 2 : 1;
    default: return 1;
    }
}

void taiSaveControllersForSetPiece() {
    if (!restartSituation(mtGetSeqState(SEQ_1_SITUATION))) return;
    for (PadControlRecord& r : PadControlRecords) r.savedPerson = r.person;
    // Stores the record's index, not the kicker's number, so that the restore can give the same
    // pad the kicker even if he has changed since. It is 255 when no record holds him.
    KickerControllerSaved = kickerRecord();
}

// Puts the saved persons back, makes sure the kicker is on the right pad and saves again, so that
// a later restore starts from the corrected deal.
void taiRestoreControllersAfterSetPiece() {
    if (!restartSituation(mtGetSeqState(SEQ_1_SITUATION))) return;
    // Has to be read before the loop below, which overwrites the persons this lookup searches.
    const uint8_t c = kickerRecord();
    for (PadControlRecord& r : PadControlRecords) r.person = r.savedPerson;
    const uint8_t s = KickerControllerSaved < PAD_CONTROL_RECORDS ? KickerControllerSaved : 255;
    const bool cLocked = c != 255 && PadControlRecords[c].controlMode == PAD_MODE_LOCKED;
    const bool sLocked = s != 255 && PadControlRecords[s].controlMode == PAD_MODE_LOCKED;
    // A locked record cannot simply trade persons, so in that case the choice of pad is left to
    // the general assignment.
    if (cLocked || sLocked) {
        taiAssignPersonToPad(SetPieceKicker);
    } else if (s != 255) {
        // The pad that held the kicker at the save keeps him; the record that
        // had him now takes what that pad held.
        const uint8_t held = PadControlRecords[s].person;
        // Say record 0 held kicker 9 and record 2 held 7 at the save, and the kicker is now 5,
        // held by record 2. Record 0 gets 5, and record 2 gets 9 from it.
        PadControlRecords[s].person = SetPieceKicker;
        // Unless that is the kicker himself: no two records on one person.
        if (c != 255 && c != s && held != SetPieceKicker) PadControlRecords[c].person = held;
    }
    // With no record at the save, a record that has the kicker now keeps its
    // restored person.
    taiSaveControllersForSetPiece();
}

// Works in passes: mark the records that need a new person, fill them by distance, let the
// restart's persons override that, then set the action states to match. The marks must be complete
// before the fill, because only then is it known which persons are taken.
void taiRedealControllers() {
    plRefreshControllerSlots();
    const int sit = mtGetSeqState(SEQ_1_SITUATION);
    bool marked[PAD_CONTROL_RECORDS] = {};
    int need[2] = {0, 0};
    auto mark = [&](int k) {
        // A record can be reported by both passes, and this keeps it from being counted twice.
        if (marked[k]) return;
        marked[k] = true;
        if (PadControlRecords[k].team < 2) need[PadControlRecords[k].team]++;
    };
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++) {
        const PadControlRecord& r = PadControlRecords[k];
        // Locked records with a real pad keep their person. Another record found on the same
        // person is marked and has to take someone else.
        if (r.controlMode != PAD_MODE_LOCKED || r.padSlot == PAD_SLOT_COMPUTER || r.padSlot == PAD_SLOT_FREE) continue;
        if (r.person == 255) continue;
        for (int j = 0; j < PAD_CONTROL_RECORDS; j++)
            if (j != k && PadControlRecords[j].padSlot != PAD_SLOT_FREE && PadControlRecords[j].person == r.person) {
                mark(j);
                break;
            }
    }
    // Persons already held, 255 entries skipped so that later ones still count.
    bool taken[MT_PERSONS] = {};
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++) {
        PadControlRecord& r = PadControlRecords[k];
        if (marked[k] || r.padSlot == PAD_SLOT_FREE) continue;
        if (r.controlMode == PAD_MODE_LOCKED) {
            if (r.person < MT_PERSONS) taken[r.person] = true;
            continue;
        }
        int found = -1;
        for (int j = 0; j < PAD_CONTROL_RECORDS && found < 0; j++) {
            const PadControlRecord& b = PadControlRecords[j];
            // Computer records share one slot number, so they are matched by person; a real pad is
            // matched by its slot.
            if (b.bindPadSlot == PAD_SLOT_COMPUTER ? b.bindPerson == r.person : b.bindPadSlot == r.padSlot) found = j;
        }
        // The binding counts only if it is for the record's present team. Otherwise the record is
        // marked and gets its person by distance.
        if (found >= 0 && r.team != 255 && PadControlRecords[found].bindTeam == r.team) {
            r.person = PadControlRecords[found].bindPerson;
            if (r.person < MT_PERSONS) taken[r.person] = true;
        } else {
            mark(k);
        }
    }
    const int k0 = pathIndex(FrameStepTable[0]);
    for (int t = 0; t < 2; t++) {
        if (!need[t]) continue;
        // The team's persons as the records bind them (the ends swapped or not).
        const int first = taiTeamFirstPerson(t);
        NearList list;
        for (int i = first; i < first + 11; i++) {
            const PersonRecord* c = &mtPersons[i];
            if (c->formationPos == 0 || !mtMotionActive(c) || taken[i]) continue;
            if (sit == SIT_2_FREE_KICK && i == SetPiecePartner) continue;
            list.insert(i, distSqInt(c->pos[0], c->pos[2], mtBall->predX[k0], mtBall->predZ[k0]));
        }
        int n = 0;
        // The place in the list moves on only for a record that is filled, so marked records take
        // the nearest persons in index order. When the list runs out they get 255.
        for (int k = 0; k < PAD_CONTROL_RECORDS; k++)
            if (marked[k] && PadControlRecords[k].team == t) PadControlRecords[k].person = list.at(n++);
    }
    // Read before the assignments below so that a change in the kicker's control can be noticed
    // afterwards.
    const uint8_t kickerMode = mtPerson(SetPieceKicker)->controlByte;
    switch (sit) {
    case SIT_0_KICKOFF:
        taiAssignPersonToPad(SetPieceKicker);
        // The second person at a kickoff gets a pad only if the kicker's team has at least two
        // controllers; a lone pad stays with the kicker.
        if (taiCountTeamControllers(mtPerson(SetPieceKicker)->team, 1) >= 2) taiAssignPersonToPad(SetPiecePartner);
        break;
    case SIT_1_OPEN_PLAY:
        if (BallHolder != 0) taiAssignPersonToPad(BallHolder);
        break;
    case SIT_2_FREE_KICK: case SIT_3_THROW_IN: case SIT_4_CORNER: case SIT_9_GOAL_KICK: taiAssignPersonToPad(SetPieceKicker); break;
    case SIT_8_SHOOTOUT: case SIT_24_PENALTY:
        taiAssignPersonToPad(SetPieceKicker);
        taiAssignPersonToPad(SetPiecePartner);
        break;
    default: break;
    }
    // Must follow the assignments and come before the test below, which compares the kicker's
    // control byte with the one read earlier.
    taiRefreshControlBytes();
    const bool kickerSit =
        sit == SIT_0_KICKOFF || sit == SIT_2_FREE_KICK || sit == SIT_3_THROW_IN || sit == SIT_4_CORNER || sit == SIT_9_GOAL_KICK;
    if (kickerSit && mtPerson(SetPieceKicker)->controlByte != kickerMode) LookAheadAiCount = 0;
    if (sit == SIT_2_FREE_KICK || sit == SIT_3_THROW_IN || sit == SIT_4_CORNER || sit == SIT_9_GOAL_KICK) {
        // Saved after the kicker has his pad, so a later restore returns to this deal and not to
        // the one before it.
        taiSaveControllersForSetPiece();
        // Outside a throw-in this is 255, which matches none of the persons 1 to 22 in the loop.
        const int receiver = sit == SIT_3_THROW_IN ? taiThrowInReceiverOf() : 255;
        for (int i = 1; i <= 22; i++) {
            PersonRecord* c = &mtPersons[i];
            if (c->formationPos == 0 || i == SetPieceKicker) continue;
            if (sit == SIT_2_FREE_KICK && spKickModeActive() && i == SetPiecePartner) continue;
            if (mtGameModeWord == 5 && (c->actionState == ACT_255_INACTIVE || (i == SetPiecePartner && mtMode5IsSub0Kind1())))
                continue;
            const uint8_t st = c->actionState;
            if (taiHasController(i) || i == receiver) {
                // Someone who is already running is left alone so that his action does not start
                // over. Wall persons and the fouled player also keep their states, here and in the
                // branch below.
                if (st != ACT_1_RUN && st != ACT_53_WALL && st != ACT_70_FOULED_PLAYER) mtSetActionState(c, ACT_1_RUN, 48);
            } else if (st != ACT_7_MOVE_TO_POSITION && st != ACT_53_WALL && st != ACT_70_FOULED_PLAYER) {
                mtSetActionState(c, ACT_7_MOVE_TO_POSITION, 0);
            }
        }
    }
    // The records are linked last because their persons are settled only now.
    taiLinkPadRecords();
    taiFindFirstPadRecords();
}
