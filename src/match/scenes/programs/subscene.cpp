// The substitution scene (situation 17): behind a black screen the pending
// substitutions are carried out, then the fourth official holds up the board
// while the player coming on waits and the player going off walks over; the
// match then resumes with the restart it stopped for.
#include <algorithm>
#include "match/core/actionstates.h"

#include "match/camera/camera.h"
#include "match/camera/records/records.h"
#include "match/camera/records/snapblocks.h"
#include "match/camera/tactics/substitutions.h"
#include "match/core/ball.h"
#include "match/core/dressing.h"
#include "match/core/frame.h"
#include "match/core/goal.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/officials.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/snapshot.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/extras.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/framework/registry.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/framework/subnote.h"
#include "match/scenes/programs/substaging.h"
#include "match/scenes/programs/substitutionscene.h"
#include "match/setpiece/manager/lineup.h"  // tmActiveStrategySlot
#include "match/teamai/formplace.h"       // KickoffFormationTable
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/motion.h"
#include "runtime/objcache.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "runtime/persondetail.h"
#include "runtime/resslot.h"
#include "sound/sound.h"

// Runs as a state machine with four steps, start, prepare, run and end, each moving through phase
// and subPhase in SubSceneWork so that a wait for files spreads over calls instead of blocking.
// Preparation executes the pending substitutions, picks up to two to show and casts persons for
// them. The man going off has already lost his place among the eleven, so a team-mate on the pitch
// is borrowed to play him. The end gives the borrowed persons their own identity back, releases
// the resources and returns the match to a situation and step. When no substitution was executed,
// preparation jumps past the run and the restore.
SubstitutionSceneWorkRecord SubSceneWork;

void scrSubstitutionSceneReset() {
    SubSceneWork = {};
    // The note and the work head a choice left when no scene played.
    scrSubstitutionClearWork();
    scrSubstitutionPersonsReset();
    scrSubStagingReset();
}

namespace {

// The two slots numbered 5 go to different sets of calls: the motion bank through resLoad and
// resRelease, the style's scene file through scrSlotLoad and scrSlotRelease. Each therefore needs
// its own release in the restore.
constexpr int kMotionSlot = 5, kStyleSceneSlot = 5, kSceneFileSlot = 2;
constexpr uint32_t kSceneSituation = 17;  // the play situation this scene is the program of
constexpr uint8_t kNoMotionSet = 160;
constexpr uint32_t kBoardFile = 40, kSceneFile = 41, kOfficialsFile = 24;
constexpr int kFourthOfficialLook = 3, kRefereeLook = 0;
constexpr int kOnPitch = 11;        // roster places 0..10 play
constexpr MotionId kSettleMotion = 749;  // the pose everybody leaves the scene in
// A player kept off the pitch stands at this x (the injury scene parks him
// there); his place comes from his side's formation bytes, 50 the centre.
constexpr float kUnsetX = 32767.0f;
constexpr float kRowStep = 184.82f, kColumnStep = 174.58f;
constexpr int kGridOrigin = '2';
constexpr int kColumnBytes = 10;       // the column bytes follow the ten row bytes
constexpr float kKeeperLineX = 12185.0f;  // a keeper's home place, as the scenes place him

// The board: one prop of kind 1 from scene file 40.
const ScenePropDesc kBoardDesc[2] = {{0, 1, 0, {0, 0}, {1.0f, 1.0f, 1.0f, 1.0f}}, {}};
const ScenePropScene kBoardScene = {kBoardFile, kBoardDesc};

SubstitutionSceneWorkRecord& W() { return SubSceneWork; }
// The index wraps at MT_PERSONS, so SUB_NO_PERSON must be tested before this call; it would not
// come back as null.
PersonRecord* person(int i) { return &mtPersons[i % MT_PERSONS]; }
EngineObject* objectOf(int i) {
    const PersonRecord* p = person(i);
    return p->motion ? mtMotionCtrlObject(p->motion) : nullptr;
}
uint32_t fps() { return scrFramesPerSecond(); }
const SquadParamRecord* squadOf(int side, int slot) { return mtSquadRecord(uint32_t(side & 1), uint32_t(slot) % MT_SQUAD_SLOTS); }
bool fit(const SquadParamRecord* r) { return r && r->usable && !r->unavailable; }
bool takesPart(int p) { return p >= 0 && p < MT_PERSONS && (SubstitutionPersons.mask >> p) & 1; }

// Gives the place 0..31 at which a side's roster holds the slot, or -1. Places change when a
// substitution is executed and again while a shirt is borrowed, so look the place up afresh rather
// than keeping it.
int rosterPlace(int side, int slot) {
    for (int k = 0; k < 32; k++)
        if (mtTeamBlock[side & 1].roster[k] == slot) return k;
    return -1;
}
// The person standing at a roster place of a side this period.
int personAt(int side, int place) { return ((side ^ mtEndSwap) & 1) * 11 + place + 1; }
// The shirt number less one, as the board takes it.
int numberByte(int side, int slot) { return squadOf(side, slot)->rosterSlotByte; }

// Sets the official's look and rebinds both textures, which may queue files. Both users wait for
// fileQueuesIdle on a later call before rebuild(i) sets the model up.
void dressAs(int i, int look) {
    EngineObject* o = objectOf(i);
    if (!o) return;
    taiSetOfficialLookParams(o, look);
    objApplyParams(o);
    objRebindTexB(o);
    objRebindTexA(o);
}
void rebuild(int i) {
    if (EngineObject* o = objectOf(i)) {
        objSetup(o);
        objCallUpdate(o);
    }
}
void show(int i, int on) {
    PersonRecord* p = person(i);
    if (!p->motion) return;
    p->motion->active = uint8_t(on);
    if (EngineObject* o = mtMotionCtrlObject(p->motion)) {
        objSetVisible(o, on);
        objSetLodFixed(o, 0);
    }
}
void dressPerson(int i) {
    taiDressPerson(i);
    if (EngineObject* o = objectOf(i)) objApplyParams(o);
}
bool keeperPerson(int i) { return i == 1 || i == 12; }

// The players taking part wear their kit's wear and their tired look again
// from their match records: a rebuilt model starts without them.
void refreshWear() {
    for (int i = 1; i <= 22; i++) {
        if (!takesPart(i)) continue;
        EngineObject* o = objectOf(i);
        if (!o) continue;
        objSetMouthStep(o, recGetPersonWear(i));
        objSetConditionLook(o, recGetPersonCondition(i)[1]);
    }
}

// The roster bytes of the borrowed team-mate and the player going off change
// places while the scene runs, so the borrowed person wears his shirt.
void exchangeBorrowed(const SubstitutionShown& s) {
    // Calling this twice undoes it, because both places are found by slot number each time. With
    // slot 7 at place 4 and slot 9 at place 13, the first call puts 9 on the pitch and the second
    // puts 7 back. The restore relies on this.
    if (s.code < 0 || s.borrowed == SUB_NO_PERSON) return;
    const int a = rosterPlace(s.side, s.borrowed), b = rosterPlace(s.side, s.out);
    if (a < 0 || b < 0) return;
    std::swap(mtTeamBlock[s.side & 1].roster[a], mtTeamBlock[s.side & 1].roster[b]);
}

// A place on the pitch in the side's kick-off formation table: the keeper's
// entry and an emptied one hold none.
bool formationMarked(int side, int place) {
    const int16_t* e = KickoffFormationTable[side & 1][(place + 1) % TAI_KICKOFF_ENTRIES];
    return (e[0] != 0 || e[1] != 0) && e[0] != int16_t(kUnsetX);
}

void castPair(int k) {
    SubstitutionShown& s = W().shown[k];
    SubstitutionScenePersons& w = SubstitutionPersons;
    w.inPerson[k] = w.outPerson[k] = SUB_NO_PERSON;
    s.borrowed = SUB_NO_PERSON;
    if (s.code < 0) return;
    const int inPlace = rosterPlace(s.side, s.in);
    if (inPlace < 0 || inPlace >= kOnPitch) {
        s.code = -1;  // not carried out after all: nothing to show
        return;
    }
    const int in = personAt(s.side, inPlace);
    w.inPerson[k] = uint8_t(in);
    w.mask |= 1u << in;
    s.number[0] = uint8_t(numberByte(s.side, s.in) + 1);
    s.number[1] = uint8_t(numberByte(s.side, s.out) + 1);
    if (!fit(squadOf(s.side, s.out))) return;
    const int slot = scrSubstitutionBorrowSlot(s.side);
    if (slot == SUB_NO_PERSON) return;
    const int b = personAt(s.side, rosterPlace(s.side, slot));
    s.borrowed = uint8_t(slot);
    w.outPerson[k] = uint8_t(b);
    w.mask |= 1u << b;
    exchangeBorrowed(s);
    PersonRecord* p = person(b);
    // After the exchange, the place found for the man going off is the borrowed person's own, so
    // this gives that person the departing player's slot. recLinkPersonRecord then follows the new
    // slot.
    p->squadSlot = uint8_t(mtTeamBlock[s.side & 1].roster[rosterPlace(s.side, s.out)]);
    recLinkPersonRecord(b);
    if (keeperPerson(in)) {
        if (EngineObject* o = objectOf(b)) objDestroy(o);
        taiSetPersonModelType(b, MT_MODEL_KEEPER);
    }
    dressPerson(b);
}

// Carries the pending substitutions out; 0 when none was.
bool applyPending(uint8_t first[2], uint8_t end[2]) {
    first[0] = end[0] = mtSubsDone[0];
    first[1] = end[1] = mtSubsDone[1];
    if (!mtSubsPending[0] && !mtSubsPending[1]) return false;
    subExecutePending();
    mtTeamChanged = 0;  // the scene dresses the players itself
    end[0] = mtSubsDone[0];
    end[1] = mtSubsDone[1];
    return end[0] != first[0] || end[1] != first[1];
}

// Executes the substitutions and casts the scene, or leaves for the end step when nothing changed.
// It chooses the next state itself, which is why scrSubstitutionSwap returns 0 after it in both
// cases.
void swapApply() {
    uint8_t first[2], end[2];
    if (!applyPending(first, end)) {
        // Nothing changed: straight to the hand-back, the referee in his own
        // kit again (the restore that would dress him is skipped).
        dressAs(0, kRefereeLook);
        rebuild(0);
        mtSetSeqState(SEQ_2_STEP, SUBST_3_END);
        // Phase 1 of the end step is its closing half. The restore must be skipped here because no
        // person was saved or borrowed and neither the board nor the motion bank was loaded.
        W().phase = 1;
        W().subPhase = 0;
        return;
    }
    subApplyAfterStop();
    // The newcomers' records are given now, while every person still stands
    // for his own roster slot: given on a later frame of the scene, the
    // borrowed team-mates would stand for the players going off, and the
    // refresh would note them as gone and leave their slots unbound.
    recRefreshRoster();
    scrFormationPositions();
    // The mask starts afresh with person 0 and castPair adds to it. It has to be set before the
    // pairs are cast, and it stays in use until refreshWear runs in the restore.
    SubstitutionPersons.mask = 1u;  // the fourth official
    scrSubstitutionChoosePairs(first, end, scrSubNoteChosenSide() == 1 ? 1 : 0, W().shown);
    for (int k = 0; k < 2; k++) castPair(k);
    taiRequestRedressAll();
    for (int k = 0; k < 2; k++) {
        const uint8_t b = SubstitutionPersons.outPerson[k];
        if (b != SUB_NO_PERSON && keeperPerson(SubstitutionPersons.inPerson[k]))
            if (EngineObject* o = objectOf(b)) objRebindAppearance(o);
    }
    W().subPhase = 4;
}

// The steps share phase and subPhase, so both are cleared before the advance; a leftover value
// would start the next step in the middle.
void nextStep() {
    W().phase = 0;
    W().subPhase = 0;
    mtAdvanceSeqState(SEQ_2_STEP);
}

void handBack() {
    // These values stand if scrSubstitutionHandBack leaves its outputs unwritten.
    uint8_t situation = 3, step = 10;
    scrSubstitutionHandBack(mtRestartKind, SubstitutionChoice.storedSituation, &situation, &step);
    mtSetSeqState(SEQ_1_SITUATION, situation);
    mtSetSeqState(SEQ_2_STEP, step);
}

// Undoes the casting over several calls: visibility and the referee's look, then identities and
// models, then object setup, and finally saved persons and resources. The waits for idle file
// queues keep models from being set up before their files are in.
void scrSubstitutionRestore() {
    SubstitutionSceneWorkRecord& w = W();
    switch (w.subPhase) {
    case 0:
        for (int i = 1; i < MT_PERSONS; i++) {
            const SquadParamRecord* sq = mtPersonSquad(person(i));
            show(i, sq && (sq->usable || sq->unavailable) ? 1 : 0);
        }
        ballSetActive(1);
        dressAs(0, kRefereeLook);
        show(0, 1);
        w.subPhase = 1;
        return;
    case 1:
        if (!fileQueuesIdle()) return;
        rebuild(0);
        // Both exchanges are undone before any squadSlot is read back below, so the roster again
        // names the proper owner of each place.
        for (const SubstitutionShown& s : w.shown) exchangeBorrowed(s);
        for (int k = 0; k < 2; k++) {
            const uint8_t b = SubstitutionPersons.outPerson[k];
            if (b == SUB_NO_PERSON) continue;
            const SubstitutionShown& s = w.shown[k];
            // The place follows from the person number alone: person 16 gives 15 % 11 = 4. With
            // the roster back in order, that place holds his own slot.
            person(b)->squadSlot = uint8_t(mtTeamBlock[s.side & 1].roster[(b - 1) % 11]);
            recLinkPersonRecord(b);
            if (keeperPerson(SubstitutionPersons.inPerson[k])) {
                if (EngineObject* o = objectOf(b)) objDestroy(o);
                taiSetPersonModelType(b, MT_MODEL_OUTFIELD);
            }
            dressPerson(b);
        }
        for (int n = 0; n < SUB_EXTRA_SCRIPTS; n++)
            if (SubStaging.extraUsed[n]) scrExtraActorEnd(n);
        taiDressAllPlayers();
        objRebindAllModelFiles();
        objRebindAllTexA();
        objRebindAllTexB();
        for (int k = 0; k < 2; k++)
            if (keeperPerson(SubstitutionPersons.inPerson[k]))
                if (EngineObject* o = objectOf(SubstitutionPersons.inPerson[k])) objRebindAppearance(o);
        w.subPhase = 2;
        return;
    case 2:
        if (!fileQueuesIdle()) return;
        objSetupAll();
        objUpdateAll();
        objTouchTextures();
        refreshWear();
        w.subPhase = 3;
        return;
    default:
        for (int i = 0; i < MT_PERSONS; i++) scrSubstitutionRestorePerson(i);
        scrPropsUnload(ScenePropList, &kBoardScene);
        resRelease(kMotionSlot);
        camReset();
        scrSlotRelease(kStyleSceneSlot);
        // Phase 1 sends the next call of scrSubstitutionEnd to its closing half.
        w.phase = 1;
        w.subPhase = 0;
        return;
    }
}

}  // namespace

// Rates one substitution for the choice of what to show. The mark compares the low two condition
// bits: 0 when the newcomer's value is higher, 1 when lower, 2 when equal. The code is 6 for a
// forced injury, 5 when the newcomer's first status bit is set, 4 for a tired man going off, and
// otherwise the higher condition, 0..3. Conditions 3 for 1 give code 3, mark 0; codes from 4 up
// force mark 1.
void scrSubstitutionRate(int side, int in, int out, int8_t* code, uint8_t* mark) {
    const SquadParamRecord* ri = squadOf(side, in);
    const SquadParamRecord* ro = squadOf(side, out);
    const int ci = mtSquadConditionValue(ri) & 3, co = mtSquadConditionValue(ro) & 3;
    *mark = ci == co ? 2 : ci > co ? 0 : 1;
    if (mtSquadMustLeaveInjured(ro)) *code = 6;
    else if (scrSubstitutionIsTired(side, out)) *code = mtSquadStatusFirstBit(ri) ? 5 : 4;
    else if (mtSquadStatusFirstBit(ri)) *code = 5;
    else *code = int8_t(std::max(ci, co));
    if (*code >= 4) *mark = 1;
}

// Fills two places with the highest-rated new entries, preferring one from each side. A side with
// several can use the other place while that side has none. Codes 2, 5, 3 from side 0 alone end as
// 5 and 3; a later entry of side 1 then replaces the 3. Places without an entry keep code -1.
void scrSubstitutionChoosePairs(const uint8_t first[2], const uint8_t end[2], int chosenSide, SubstitutionShown out[2]) {
    for (int k = 0; k < 2; k++) out[k] = {-1, 0, 0, 0, SUB_NO_PERSON, SUB_NO_PERSON, SUB_NO_PERSON, {0, 0}};
    for (int s = 0; s < 2; s++) {
        SubstitutionShown& own = out[s];
        SubstitutionShown& other = out[s ^ 1];
        for (int e = first[s]; e < end[s] && e < MT_SUB_ENTRIES; e++) {
            const SubstitutionEntry& entry = mtTeamBlock[s].subs[e];
            SubstitutionShown c = {-1, uint8_t(s), uint8_t(e), 0, entry.in, entry.out, SUB_NO_PERSON, {0, 0}};
            scrSubstitutionRate(s, entry.in, entry.out, &c.code, &c.mark);
            // A side's own place holds its best entry; another side's entry
            // spilled into it gives way.
            SubstitutionShown spare = c;
            if (own.code < 0 || own.side != s) {
                own = c;
                continue;
            }
            // On equal codes the earlier entry stays, except that a later one with code 3 and mark
            // 0 takes over. The displaced entry becomes the spare and competes for the other
            // place.
            if (c.code > own.code || (c.code == own.code && c.code == 3 && c.mark == 0)) {
                spare = own;
                own = c;
            }
            if (other.code < 0 || (other.side == s && other.code < spare.code)) other = spare;
        }
    }
    const int t = chosenSide & 1;
    // In these two modes, when both sides have a pair, 99 outranks the highest normal code, 6, so
    // the sort below puts the chosen side first.
    if ((mtGameModeWord == 4 || mtGameModeWord == 14) && out[0].code >= 0 && out[1].code >= 0 && out[0].side != out[1].side)
        out[out[0].side == t ? 0 : 1].code = 99;
    // Higher code first; a tie goes to place 0 when side 0 is chosen and to place 1 when side 1
    // is.
    if ((t == 0 && out[1].code > out[0].code) || (t == 1 && out[1].code >= out[0].code)) std::swap(out[0], out[1]);
}

void scrSubstitutionStart() {
    sysFade(1, 32);
    scrPacingCall(1);
    mtGoalNetSetRestFlag();
    mtHudRequest00SetAll();
    mtHudRequest19Set(0);
    objSetSceneActive(0);
    fxSetEnabled(0);
    mtRequestCameraMode(28);
    SubStaging.cameraPhase = 0;
    MatchSceneBusy = 0;
    W().phase = W().subPhase = 0;
    W().frames = 0;
    scrClearSkipPads();
    mtAdvanceSeqState(SEQ_2_STEP);
}

// Returns 1 once the swap and redressing are finished, 0 while there is more to do. Persons are
// saved in subPhase 4, after the casting and before the run places the actors.
int scrSubstitutionSwap() {
    SubstitutionSceneWorkRecord& w = W();
    switch (w.subPhase) {
    case 0:
        if (fileQueuesIdle()) w.subPhase = 1;
        return 0;
    case 1:
        scrSubstitutionPersonsReset();
        for (SubstitutionShown& s : w.shown) s = {-1, 0, 0, 0, SUB_NO_PERSON, SUB_NO_PERSON, SUB_NO_PERSON, {0, 0}};
        dressAs(0, kFourthOfficialLook);
        w.subPhase = 2;
        return 0;
    case 2:
        if (!fileQueuesIdle()) return 0;
        rebuild(0);
        w.subPhase = 3;
        [[fallthrough]];
    case 3:
        swapApply();
        return 0;
    case 4:
        for (int i = 0; i < MT_PERSONS; i++) scrSubstitutionSavePerson(i);
        w.subPhase = 5;
        return 0;
    case 5:
        if (taiRedressStep()) return 0;
        refreshWear();
        w.subPhase = 6;
        return 0;
    default:
        objSetSceneActive(1);
        w.subPhase = 0;
        return 1;
    }
}

// Moves through its phases over repeated calls: swap, styles, board, motion bank and scene file,
// officials' file, style scene file. The last phase turns the scene on and advances to the run.
void scrSubstitutionPrepare() {
    SubstitutionSceneWorkRecord& w = W();
    switch (w.phase) {
    case 0:
        if (scrSubstitutionSwap()) w.phase = 1;
        return;
    case 1:
        scrSubstitutionStyles();
        w.phase = 2;
        return;
    case 2:
        if (!scrPropsCreate(ScenePropList, &kBoardScene)) return;
        scrBoardReset();
        w.phase = 3;
        w.subPhase = 0;
        return;
    case 3:
        switch (w.subPhase) {
        case 0:
            resSetFileId(kMotionSlot, sysMotionBankFileId(SubstitutionWork.motionSet));
            resLoad(kMotionSlot);
            w.subPhase = 1;
            return;
        case 1:
            if (!fileQueuesIdle()) return;
            // A zero file id means there is nothing to load; the step still moves on, and the idle
            // check then passes.
            if (const FileId id = scrSceneFile(kSceneFile)) scrSlotLoad(id, kSceneFileSlot);
            w.subPhase = 2;
            return;
        default:
            if (!fileQueuesIdle()) return;
            w.phase = 4;
            w.subPhase = 0;
            return;
        }
    case 4:
        // subPhase records that the request was made, so it is not repeated on each call of the
        // wait. Without extra officials it stays 0 and only the idle check remains.
        if (w.subPhase == 0 && (scrExtraOfficialUsed(0) || scrExtraOfficialUsed(1))) {
            scrFigureRequestSceneFile(kOfficialsFile);
            w.subPhase = 1;
            return;
        }
        if (!fileQueuesIdle()) return;
        w.phase = 5;
        w.subPhase = 0;
        return;
    case 5:
        if (w.subPhase == 0) {
            if (const FileId id = scrSceneFile(uint32_t(scrStyleSceneFile()))) scrSlotLoad(id, kStyleSceneSlot);
            w.subPhase = 1;
            return;
        }
        if (!fileIdNotQueued(SceneResourceSlots[kStyleSceneSlot].fileId)) return;
        w.phase = 6;
        w.subPhase = 0;
        return;
    default:
        objSetSceneActive(1);
        fxSetEnabled(1);
        nextStep();
        return;
    }
}

void scrSubstitutionRun() {
    SubstitutionSceneWorkRecord& w = W();
    const uint32_t f = fps();
    // boardTime counts in seconds, which keeps the length the same at any frame rate: 2.5 at 60
    // frames a second gives 150 frames.
    const uint32_t boardFrames = uint32_t(float(f) * SubStaging.boardTime);
    switch (w.phase) {
    case 0: {
        scrSubstitutionPlaceActors();
        uint32_t sides[2], outs[2], ins[2];
        int count = 0;
        // Packs the pairs in use to the front, since either place may be empty and the caption
        // takes a count.
        for (const SubstitutionShown& s : w.shown) {
            if (s.code < 0) continue;
            sides[count] = s.side;
            outs[count] = s.out;
            ins[count] = s.in;
            count++;
        }
        mtHudListCaption(count, sides, outs, ins);
        mtCamClearCues();
        scrSubstitutionPrefetch();
        w.scenesPlayed++;
        SubStaging.cameraPhase++;
        w.frames = 0;
        w.frameLimit = boardFrames;
        w.phase = 1;
        return;
    }
    case 1:
        // In a network game the generator restarts from the shared seed on each frame before
        // persons and scripts step, so their random draws do not depend on how many were made
        // earlier.
        if (netIsActive()) mtSetRandomSeed(NetSharedSeed);
        if (w.frames < 39) SubNoteFadeByte = uint8_t(sysFade(0, uint8_t(f * 16 / 60)));
        // A skip moves the frame count past the board time, so the fade-out test below succeeds in
        // the same call.
        if (scrSkipPressed()) {
            w.frameLimit = boardFrames + 1;
            w.frames = std::max(w.frames, w.frameLimit);
        }
        taiStepAllPersons();
        scrSubstitutionScripts();
        scrSubstitutionBoard();
        w.frames++;
        if (w.frames == f * 3) mtHudListCaptionClose();
        // The fade-out begins shortly before the board time is up: with 150 frames, once the count
        // reaches 142. The persons keep moving until sysFade reports that it is done. Adding 9 on
        // the left avoids an unsigned underflow for a very short board time.
        if (w.frames + 9 > boardFrames && sysFade(1, uint8_t(960 / f))) w.phase = 2;
        return;
    default:
        objSetSceneActive(0);
        fxSetEnabled(0);
        for (int i = 0; i < MT_PERSONS; i++) {
            PersonRecord* p = person(i);
            // Only persons still in the animation state are settled; the blend is finished at
            // once, so nothing of the scene's pose carries on.
            if (p->actionState != ACT_75_ANIMATE_ONLY || !p->motion) continue;
            sysMotionStart(p->motion, kSettleMotion, 0);
            sysMotionBlendDone(p->motion);
            if (EngineObject* o = mtMotionCtrlObject(p->motion)) objRequestRefresh(o);
        }
        mtHudListCaptionClear();
        nextStep();
        return;
    }
}

// Phase 0 repeats the restore until that sets phase 1; the next call then closes the scene. The
// sequence state is changed last, after the work phases are cleared.
void scrSubstitutionEnd() {
    SubstitutionSceneWorkRecord& w = W();
    if (w.phase == 0) {
        scrSubstitutionRestore();
        return;
    }
    sndPlayMatchEvent(13);
    scrSubstitutionClearWork();
    mtCamClearCues();
    mtHudRequest11Set();
    mtHudRequest00Set(1);
    objSetSceneActive(1);
    fxSetEnabled(1);
    scrPacingCall(0);
    w.phase = 0;
    w.subPhase = 0;
    handBack();
}

// Describes the two records as raw memory, so they must stay plain data without owned pointers.
// The caller provides room for two blocks.
int scrSubstitutionSnapBlocks(MtSnapBlock out[2]) {
    out[0] = {&SubSceneWork, sizeof SubSceneWork};
    out[1] = {&SubstitutionWork, sizeof SubstitutionWork};
    return 2;
}

// Makes sure the motion bank is loaded if the current state says the scene holds it, and returns 1
// when there is nothing to do. The window below mirrors the load and release points, so moving
// either of them means changing it too.
int scrSubstitutionEnsureBank() {
    if (mtGetSeqState(SEQ_1_SITUATION) != kSceneSituation) return 1;
    const SubstitutionSceneWorkRecord& w = SubSceneWork;
    const uint32_t step = mtGetSeqState(SEQ_2_STEP);
    // From its load in preparation phase 3 to its release in the restore.
    const bool held = step == SUBST_2_RUN ||
                      (step == SUBST_1_PREPARE && (w.phase > 3 || (w.phase == 3 && w.subPhase >= 1))) ||
                      (step == SUBST_3_END && w.phase == 0 && w.subPhase < 3);
    if (!held || SubstitutionWork.motionSet >= kNoMotionSet) return 1;
    return resEnsureLoaded(kMotionSlot, sysMotionBankFileId(SubstitutionWork.motionSet));
}

void scrSubstitutionScene() {
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case SUBST_0_START: scrSubstitutionStart(); break;
    case SUBST_1_PREPARE: scrSubstitutionPrepare(); break;
    case SUBST_2_RUN: scrSubstitutionRun(); break;
    case SUBST_3_END: scrSubstitutionEnd(); break;
    default: break;
    }
}

// Returns the lowest roster slot whose player can stand in, or SUB_NO_PERSON. He must be on the
// pitch, fit, and not already in the scene.
int scrSubstitutionBorrowSlot(int side) {
    // The captain (the team sheet's reserved slot) keeps his own shirt, and
    // only a player with a formation place stands in (never the keeper).
    const uint8_t reserved = mtTeamBlock[side & 1].captain;
    for (int slot = 1; slot < 32; slot++) {
        const int place = rosterPlace(side, slot);
        if (place < 0 || place >= kOnPitch) continue;
        if (takesPart(personAt(side, place))) continue;
        if (slot == reserved) continue;
        if (!fit(squadOf(side, slot))) continue;
        if (!formationMarked(side, place)) continue;
        return slot;
    }
    return SUB_NO_PERSON;
}

// Gives players parked at kUnsetX a place from the formation bytes and leaves others where they
// are. The exact float comparison works because 32767 is exactly representable.
void scrFormationPositions() {
    for (int side = 0; side < 2; side++) {
        const uint8_t* slot = tmActiveStrategySlot(side);
        for (int place = 0; place < kOnPitch; place++) {
            PersonRecord* p = person(personAt(side, place));
            if (p->pos[0] != kUnsetX) continue;
            const float sign = (p->side & 1) ? -1.0f : 1.0f;
            if (place == 0) {
                // The table keeps no bytes for the keeper's place.
                p->pos[0] = -kKeeperLineX * sign;
                p->pos[2] = 0.0f;
                continue;
            }
            // Places 1..10 read their row at the same index and their column ten further on, at
            // 11..20. A row byte of 60 gives (60 - 50) * 184.82 = 1848.2, negated for the odd
            // side, which mirrors the formation.
            p->pos[0] = float(int(slot[place]) - kGridOrigin) * kRowStep * sign;
            p->pos[2] = float(int(slot[kColumnBytes + place]) - kGridOrigin) * kColumnStep * sign;
        }
    }
}

void scrSubstitutionPrefetch() {
    // The incoming outfield players' and the fourth official's looks are
    // asked for before the picture fades in.
    for (int k = 0; k < 2; k++) {
        const uint8_t in = SubstitutionPersons.inPerson[k];
        if (in == SUB_NO_PERSON) continue;
        EngineObject* o = objectOf(in);
        if (o && o->type == MT_MODEL_OUTFIELD) objRebindAppearance(o);
    }
    if (EngineObject* o = objectOf(0)) objRebindAppearance(o);
}
