// The presentation's resource loader: each phase names the kinds of data it
// needs as bits of a mask; one kind at a time is loaded, a step per frame,
// while the current phase plays; the scene motion file, the scene resource
// file and the decoration set are double-buffered so the next phase's copy
// comes in beside the current one and is swapped in at the change of phase.
#include "matchui/presentation/persons.h"

#include <cstring>

#include "database/team.h"
#include "match/core/ball.h"
#include "match/core/ballobj.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/scenes/framework/extras.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/framework/scenefiles.h"
#include "matchui/presentation/compcalls.h"
#include "matchui/presentation/flow.h"
#include "render/scenedata.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objcache.h"
#include "runtime/propmodels.h"
#include "runtime/resslot.h"
#include "render/track.h"

// Decides which data the current and next phases need, loads it piece by piece and swaps it in.
// mmPresLoaderStep drives a small state machine: state 0 takes the current phase's mask, state 1
// chooses a kind, and state 2 repeats that kind's step until it returns 1 and its bit enters
// doneMask. Callers post the next phase's mask, poll the ready queries, and commit once
// MatchFlow's phase has moved on, because the commit for the current phase reads the new mask. The
// mask, file and decoration queries all read MatchFlow, and some write drawn values back into its
// parameter bytes.
PresLoaderState mmPresLoader;

namespace {

constexpr int kMotionNextSlot = 6;
constexpr int kResSlot = 2, kResNextSlot = 3;
constexpr int kDecorSlot = 0, kDecorNextSlot = 1;
// Background order, used when no request is open. The re-dress groups alternate between the sides:
// 0x4 and 0x20 are the first three walk-out places of side A and side B, then come the middle four
// and the last four of each.
constexpr uint32_t kOrderReset[10] = {0x1, 0x2, 0x4, 0x20, 0x8, 0x40, 0x10, 0x80, 0x100, 0x200};

// Line-up style (bits 12-15), variant (8-11), photo class (4-7), script
// class (2-3) and facing variant (0-1) of teams 0..56.
constexpr uint16_t kTeamClass[57] = {
    0x0201, 0x2134, 0x0204, 0x0204, 0x0104, 0x0304, 0x0104, 0x0204, 0x0104, 0x4304, 0x0104, 0x0304,
    0x0304, 0x2004, 0x0304, 0x0104, 0x0104, 0x0104, 0x5304, 0x0304, 0x0300, 0x0104, 0x0104, 0x0304,
    0x2304, 0x0105, 0x0400, 0x5200, 0x3334, 0x0205, 0x3204, 0x0104, 0x3202, 0x0204, 0x1204, 0x2300,
    0x4204, 0x1201, 0x0304, 0x1300, 0x1400, 0x6500, 0x4004, 0x0004, 0x1304, 0x1104, 0x1504, 0x1004,
    0x0304, 0x0205, 0x0104, 0x1324, 0x1221, 0x0320, 0x2520, 0x0221, 0x0324};
// Both ids share row 16 of the class table, so mmPresClassWord and mmPresHasClass must both accept
// them.
constexpr uint32_t kNoTeamTeamSixteenA = 0xFFFC, kNoTeamTeamSixteenB = 0xFFFD;

// Decoration kinds 0..30: the scene data number and which light preset.
struct DecorRow {
    uint32_t data;
    uint8_t preset;  // 0 none, 1 first, 2 second
};
// Indexed by decoration kind. From 6 to 29 an even kind and the odd one after it share a scene
// file, and the low bit of the kind picks the object list inside it: kinds 8 and 9 both load 0x30,
// but 9 uses list 1.
constexpr DecorRow kDecor[31] = {
    {0, 0},    {0x2A, 1}, {0x2B, 1}, {0x2C, 1}, {0x2D, 1}, {0x2E, 1}, {0x2F, 0}, {0x2F, 0},
    {0x30, 0}, {0x30, 0}, {0x31, 2}, {0x31, 2}, {0x32, 2}, {0x32, 2}, {0x33, 2}, {0x33, 2},
    {0x34, 2}, {0x34, 2}, {0x35, 2}, {0x35, 2}, {0x36, 2}, {0x36, 2}, {0x37, 2}, {0x37, 2},
    {0x38, 2}, {0x38, 2}, {0x39, 2}, {0x39, 2}, {0x3A, 2}, {0x3A, 2}, {0x3E, 0}};

// Final decorations by competition type.
struct CompDecor {
    int type;
    uint32_t kind;
};
constexpr CompDecor kFinalDecor[] = {{2, 10}, {3, 12}, {4, 14}, {5, 20}, {9, 18}, {10, 16},
                                     {29, 24}, {33, 22}, {38, 28}, {39, 26}};

// Returns the live bytes in MatchFlow, not a copy, so a value drawn by a query and written back
// stays for later queries.
uint8_t* phaseParams(int which) { return which ? MatchFlow.nextParams : MatchFlow.params; }
int phaseOf(int which) { return which ? MatchFlow.nextPhase : MatchFlow.phase; }

uint32_t resolvedTeam(int side) {
    uint32_t t = mtMatchSetup.teamId[side & 1];
    if (mtGameModeWord == 14) t = dbResolveTeamId(t);
    return t;
}

// The side a phase's p0 picks: 2 side B, anything else side A.
int sideOfP0(int p0) { return p0 == 2 ? 1 : 0; }

int compTypeForDecor();

// Decoration kinds that dress the scene with objects (the others only light it).
constexpr uint32_t kDecorObjectsFirst = 6, kDecorObjectsLast = 29;
bool decorHasObjects(uint32_t kind) { return kind >= kDecorObjectsFirst && kind <= kDecorObjectsLast; }
// Kinds 8 and 9 (weather) take the second shading.
constexpr uint32_t kDecorShadeBFirst = 8, kDecorShadeBLast = 9;
// The decoration's models are built at 1/0.390625 of the scene's size.
constexpr float kDecorScale[4] = {0.390625f, 0.390625f, 0.390625f, 1.0f};
// propModelsBuild is handed the array without a length, so the array must have exactly as many
// places as the prop limit.
static_assert(sizeof(PresLoaderState::decorObjects) / sizeof(ObjModel*) == PROP_MAX_MODELS);

// The object list the current props were built from, inside slot 0's block
// (its size read only while it is set): freeing them reads its count again.
const uint8_t* gDecorList;
uint32_t gDecorListSize;

// The object list of a variant in the decoration data of slot 0; null when
// the block holds none or its length does not fit.
const uint8_t* decorObjectList(uint32_t variant, uint32_t* size) {
    // The list offset comes from the block's entry table. A list starts with two words, the first
    // its length, and the payload follows at offset 8.
    const SceneResourceSlot& s = SceneResourceSlots[kDecorSlot];
    SceneBlockView v;
    if (!s.data || !scrSceneBlockParse(s.data, s.size, SCENE_RES_SET_ENTRIES, &v)) return nullptr;
    const uint32_t e = SCENE_DECOR_LIST_ENTRY + variant;
    if (e >= v.entryCount || !v.entry[e]) return nullptr;
    const uint32_t at = v.entry[e];  // the parse keeps an entry's two words inside the block
    uint32_t len;
    std::memcpy(&len, s.data + at, 4);
    // The sum is made in 64 bits so a huge length cannot wrap past the test. With an offset of
    // 0x100 and a length of 0x40, the block must hold at least 0x148 bytes.
    if (uint64_t(at) + 8 + len > s.size) return nullptr;
    *size = len;
    return s.data + at + 8;
}

// Phase 9's random draws, per event (the current and the next).
struct PhotoDraw {
    // Script entry and team together identify a draw; cls and evenA3 are its results.
    uint8_t valid, entry;
    uint32_t team;
    uint8_t cls, evenA3;
};
// New draws go to place 0 for the current event and 1 for the next, but lookups search both. A
// draw made for the next event while entryIndex is 3 is stored as entry 4, and is still found as
// the current one when entryIndex becomes 4.
PhotoDraw gPhotoDraw[2];

// --- Re-dress of a group of the order list -----------------------------
struct Group {
    int first, count;
};
// Maps a re-dress kind to a run of places in MatchFlow.personOrder: 3 + 4 + 4 places from 0 for
// side A and the same from 11 for side B. Kind 0x40, for example, covers places 14 to 17.
Group groupOf(uint32_t kind) {
    switch (kind) {
    case 0x4: return {0, 3};
    case 0x8: return {3, 4};
    case 0x10: return {7, 4};
    case 0x20: return {11, 3};
    case 0x40: return {14, 4};
    case 0x80: return {18, 4};
    default: return {0, 0};
    }
}

// Gives null for a person without a motion controller, so callers must test the result.
EngineObject* objectOfPerson(int i) {
    const MotionCtrl* c = mtPersons[i % PRES_PERSONS].motion;
    return c ? c->object : nullptr;
}

// Bit n stands for person n. It is filled in step 0 and kept between frames, so the later steps
// finish the same persons even if the walk-out order changes meanwhile.
uint32_t gRedressMask;

// Spreads the work over several calls: collect the persons, ask for their files, wait and set the
// objects up, then report the end. kindStep holds the place, and chooseKind sets it back to 0 for
// each new kind.
int redressStep(uint32_t kind) {
    PresLoaderState& L = mmPresLoader;
    switch (L.kindStep) {
    case 0: {
        const Group g = groupOf(kind);
        gRedressMask = 0;
        for (int k = g.first; k < g.first + g.count; k++) {
            const uint8_t n = MatchFlow.personOrder[k];
            if (n < PRES_PERSONS) gRedressMask |= 1u << n;
        }
        L.kindStep = 1;
        return 0;
    }
    case 1:
        for (int i = 0; i < PRES_PERSONS; i++)
            if ((gRedressMask >> i) & 1)
                if (EngineObject* o = objectOfPerson(i)) {
                    objRebindModelFile(o);
                    objRebindTexB(o);
                    objRebindTexA(o);
                    if (o->type == 0 || o->type == 1) objRebindAppearance(o);
                }
        L.kindStep = 2;
        return 0;
    case 2:
        // Waits for the file queues as a whole, not just for these persons' files; objSetup must
        // not run before the requested data has arrived.
        if (!fileQueuesIdle()) return 0;
        for (int i = 0; i < PRES_PERSONS; i++)
            if ((gRedressMask >> i) & 1)
                if (EngineObject* o = objectOfPerson(i)) objSetup(o);
        for (int i = 0; i < PRES_PERSONS; i++)
            if ((gRedressMask >> i) & 1)
                if (EngineObject* o = objectOfPerson(i)) objCallUpdate(o);
        objTouchTextures();
        // Marks that a group was re-dressed; mmPresLoaderCommit clears it when the committed mask
        // holds a re-dress bit.
        L.flags |= 0x4;
        L.kindStep = 3;
        return 0;
    default:
        return 1;
    }
}

// Requests the model in the first step, then waits for the queues before creating it. The ball is
// left inactive.
int ballStep() {
    PresLoaderState& L = mmPresLoader;
    if (L.kindStep == 0) {
        ballRequestModelLoad();
        L.kindStep = 1;
        return 0;
    }
    if (!fileQueuesIdle()) return 0;
    ballCreateModel();
    ballSetActive(0);
    ballGetTexture();
    return 1;
}

// Handles person 0, the referee, as redressStep does a group. Without an object the kind still
// completes, so the loader does not hang on it.
int refereeStep() {
    PresLoaderState& L = mmPresLoader;
    EngineObject* o = objectOfPerson(0);
    if (L.kindStep == 0) {
        if (o) {
            objRebindModelFile(o);
            objRebindTexB(o);
            objRebindTexA(o);
        }
        L.kindStep = 1;
        return 0;
    }
    if (!fileQueuesIdle()) return 0;
    if (o) {
        objSetup(o);
        objTouchTextures();
    }
    mmPresHidePerson(0);
    return 1;
}

// Kinds 0x100, 0x200 and 0x400 load motion slots 1, 2 and 3. A slot that is already loaded is not
// loaded again, but the step still waits for idle file queues.
int motionSlotStep(uint32_t kind) {
    const int slot = kind == 0x100 ? 1 : kind == 0x200 ? 2 : 3;
    PresLoaderState& L = mmPresLoader;
    if (L.kindStep == 0) {
        if (!resIsLoaded(slot)) resLoad(slot);
        L.kindStep = 1;
        return 0;
    }
    return fileQueuesIdle() ? 1 : 0;
}

int actorsStep() {
    PresLoaderState& L = mmPresLoader;
    // The flag records that the actors exist. It is set at the end of this step and cleared by
    // mmPresLoaderRelease, so they are not begun twice in between.
    if (MatchFlow.flags & FLOW_EXTRA_ACTORS) return 1;
    if (L.kindStep == 0) {
        for (int i = 0; i < PRES_ACTORS; i++)
            if (EngineObject* o = scrExtraActorBegin(i)) {
                o->variant = uint32_t(i % 3 + 1);  // the outfit number
                objSetVisible(o, 0);
            }
        L.kindStep = 1;
        return 0;
    }
    if (!fileQueuesIdle()) return 0;
    for (int i = 0; i < PRES_ACTORS; i++)
        if (ExtraSceneActor* a = scrExtraActor(i))
            if (EngineObject* o = a->object) {
                objSetup(o);
                objSetVisible(o, 0);
                o->position[1] = -50000.0f;
            }
    MatchFlow.flags |= FLOW_EXTRA_ACTORS;
    return 1;
}

// The double-buffered kinds: which values they keep, and what the phases want.
uint32_t* slotsOf(uint32_t kind) {
    // Each kind keeps three values: [0] the file or decoration in use, [1] the other one held
    // beside it, [2] the one wanted. Zero means none.
    PresLoaderState& L = mmPresLoader;
    return kind == PRES_KIND_DECOR ? L.decor : kind == PRES_KIND_MOTIONS ? L.motionFile : L.resFile;
}
uint32_t wantedFor(uint32_t kind, int which) {
    if (kind == PRES_KIND_DECOR) return mmPresDecorKindForPhase(which);
    if (kind == PRES_KIND_MOTIONS) return mmPresSceneMotionFileForPhase(which);
    return mmPresSceneResFileForPhase(which);
}

// Returns 2 when nothing needs loading and 0 when doubleStep must run. With 6 in use and 2 beside
// it, a wanted 2 gives 2, and the commit need only exchange the slots.
int doubleCheck(uint32_t kind) {
    uint32_t* v = slotsOf(kind);
    const uint32_t wanted = wantedFor(kind, 1);
    // Stored even when no load follows, because the commit compares this value with the held ones.
    v[2] = wanted;
    if (kind == PRES_KIND_SCENE_RES && !v[0] && !v[1] && MatchFlow.phase == 3) return 0;
    // With nothing held at all, a need of the current phase forces a load even if the next phase
    // wants nothing.
    const bool haveAny = v[0] || v[1];
    if ((haveAny || wantedFor(kind, 0) == 0) && (wanted == 0 || wanted == v[0] || wanted == v[1])) return 2;
    return 0;
}

int doubleStep(uint32_t kind) {
    PresLoaderState& L = mmPresLoader;
    uint32_t* v = slotsOf(kind);
    if (L.kindStep == 0) {
        uint32_t wanted = wantedFor(kind, 1);
        // When both places are empty the current phase's file goes first; otherwise the next
        // phase's file is loaded unless it is already held.
        if (!v[0] && !v[1] && wantedFor(kind, 0))
            wanted = wantedFor(kind, 0);
        else if (wanted == 0 || wanted == v[0] || wanted == v[1])
            return 1;
        v[2] = wanted;
        if (kind == PRES_KIND_MOTIONS) {
            resSetFileId(kMotionNextSlot, wanted);
            resLoad(kMotionNextSlot);
        } else if (kind == PRES_KIND_SCENE_RES) {
            // Phase 3 with both slots empty needs its file at once, so it goes straight into the
            // live slot and no exchange follows. Clearing v[2] keeps the last step from recording
            // it as a waiting copy.
            if (!SceneResourceSlots[kResSlot].fileId && !SceneResourceSlots[kResNextSlot].fileId && MatchFlow.phase == 3) {
                scrSlotLoad(wantedFor(kind, 0), kResSlot);
                v[0] = wantedFor(kind, 0);
                v[2] = 0;  // nothing further for the next slot
            } else {
                scrSlotLoad(wanted, kResNextSlot);
            }
        } else {
            // Guards the table index: a kind past 30 falls back to row 0.
            const uint32_t kindNo = wanted < 31 ? wanted : 0;
            // A decoration whose scene file the data lacks asks for nothing.
            scrSlotLoadSceneFile(kDecor[kindNo].data, kDecorNextSlot, 0);
        }
        L.kindStep = 1;
        return 0;
    }
    if (!fileQueuesIdle()) return 0;
    // The copy is recorded only once the queues are idle. Since the commit requires [2] to equal
    // [1], an unfinished load cannot be swapped in.
    if (v[2] && v[2] != v[0]) v[1] = v[2];
    return 1;
}

// 0 means run the kind and 2 means it is already satisfied. Kinds below PRES_KIND_DECOR have no
// test of their own and rely on doneMask.
int checkKind(uint32_t kind) {
    if (kind >= PRES_KIND_DECOR) return doubleCheck(kind);
    return 0;
}

int runKind(uint32_t kind) {
    switch (kind) {
    // Kind 0 is an idle pass: it finishes at once, so the loader returns to choosing.
    case 0: case 0x800: return 1;
    case PRES_KIND_BALL: return ballStep();
    case PRES_KIND_REFEREE: return refereeStep();
    case 0x4: case 0x8: case 0x10: case 0x20: case 0x40: case 0x80: return redressStep(kind);
    case 0x100: case 0x200: case 0x400: return motionSlotStep(kind);
    case PRES_KIND_ACTORS: return actorsStep();
    default: return doubleStep(kind);
    }
}

// Picks the next kind to run from the request, else from the order list.
void chooseKind() {
    PresLoaderState& L = mmPresLoader;
    L.requestMask &= ~L.doneMask;
    L.running = 0;
    // Tested before a kind is picked, so the flag appears only on the choice after the last
    // requested kind has finished. mmPresLoaderBusy depends on this.
    if (L.requestMask == 0) L.flags |= 0x1;
    // Requested kinds are tried from the lowest bit up, and they go before the order list.
    for (int b = 0; b < 16 && !L.running; b++) {
        const uint32_t kind = 1u << b;
        if (!(L.requestMask & kind)) continue;
        const int c = checkKind(kind);
        if (c == 0) {
            L.running = kind;
            L.requestMask &= ~kind;
        } else if (c == 2) {
            L.doneMask |= kind;
            L.requestMask &= ~kind;
        }
    }
    if (!L.running) {
        bool waiting = false;
        for (int i = L.orderIndex; i < 16 && !L.running; i++) {
            const uint32_t kind = L.order[i];
            if (!kind) {
                // The start index moves past emptied entries, so later passes need not scan them
                // again; it must not pass an entry that is still waiting.
                if (!waiting) L.orderIndex = uint8_t(i + 1);
                continue;
            }
            if (L.doneMask & kind) {
                L.order[i] = 0;
                continue;
            }
            const int c = checkKind(kind);
            if (c == 0) {
                L.running = kind;
                L.order[i] = 0;
            } else if (c == 2) {
                L.doneMask |= kind;
                L.order[i] = 0;
            } else {
                waiting = true;
            }
        }
        // Nothing was started and nothing waits, so the order list is used up; together with flag
        // 0x1 this ends mmPresLoaderPending.
        if (!L.running && !waiting) L.flags |= 0x2;
    }
    L.state = 2;
    L.kindStep = 0;
}

}  // namespace

uint16_t mmPresClassWord(uint32_t team) {
    if (team == kNoTeamTeamSixteenA || team == kNoTeamTeamSixteenB) team = 16;
    return team < 57 ? kTeamClass[team] : 0;
}

// Needed beside mmPresClassWord, whose 0 for an unknown team would otherwise read as style 0 and
// photo class 0.
int mmPresHasClass(uint32_t team) {
    return team < 57 || team == kNoTeamTeamSixteenA || team == kNoTeamTeamSixteenB;
}

void mmPresLoaderReset() {
    // A presentation releases its decoration before it ends; what a reset
    // finds is another run's (its heap already emptied), so it is forgotten.
    gDecorList = nullptr;
    mmPresLoader = PresLoaderState{};
    gPhotoDraw[0] = gPhotoDraw[1] = PhotoDraw{};
    // Fills 10 of the 16 entries chooseKind scans; the rest stay 0 and count as empty.
    for (int i = 0; i < 10; i++) mmPresLoader.order[i] = kOrderReset[i];
}

// Builds the mask of kinds a phase needs; which is 0 for the current phase and nonzero for the
// next. Asking can fix a random choice, because the motion file query may store its draw.
uint32_t mmPresMaskForPhase(int which) {
    const int phase = phaseOf(which);
    const uint8_t* p = phaseParams(which);
    const int p0 = p[0], p1 = p[1];
    uint32_t mask = 0;
    if (phase != 0 && (p1 & 1)) mask = 0x1 | 0x2 | ((p1 & 2) ? 0x1000 : 0);
    auto sides = [&](void) {
        // Bits 3 and 4 of p0 narrow a side to its first or second group, or to both; with neither,
        // the whole side is taken. For p0 = 0x0B, a is 0x4 and b is 0x20, so the lambda adds
        // 0x4024.
        const bool b3 = p0 & 0x8, b4 = p0 & 0x10;
        const uint32_t a = b3 && b4 ? 0xC : b3 ? 0x4 : b4 ? 0x8 : 0x1C;
        const uint32_t b = b3 && b4 ? 0x60 : b3 ? 0x20 : b4 ? 0x40 : 0xE0;
        if (p0 & 1) mask |= a;
        if (p0 & 2) mask |= b;
        mask |= 0x4000;
    };
    switch (phase) {
    // With p0 neither 1 nor 2, the mask takes the first two groups of both sides, seven persons
    // each, instead of one full side.
    case 1: mask |= p0 == 1 ? 0x601C : p0 == 2 ? 0x60E0 : 0x606C; break;
    case 2:
        if (p0 & 1) mask |= 0x1C;
        if (p0 & 2) mask |= 0xE0;
        mask |= 0x4303;
        break;
    case 3: mask |= 0xA000; break;
    case 4: mask |= 0x2000; sides(); break;
    case 5: case 14: case 15: case 16: sides(); break;
    // Assigned rather than added, so the bits that p1 put in the mask are dropped for these
    // phases.
    case 6: case 7: case 8: case 9: case 10: case 12: case 13: mask = 0x40FC; break;
    case 11: mask = 0x43FC; break;
    default: break;
    }
    // A kind whose query gives no file is taken out, so readiness never waits for it.
    if (!mmPresSceneMotionFileForPhase(which)) mask &= ~PRES_KIND_MOTIONS;
    if (!mmPresSceneResFileForPhase(which)) mask &= ~PRES_KIND_SCENE_RES;
    if (!mmPresDecorKindForPhase(which)) mask &= ~PRES_KIND_DECOR;
    return mask;
}

uint32_t mmPresSceneMotionFileForPhase(int which) {
    const int phase = phaseOf(which);
    uint8_t* p = phaseParams(which);
    const int side = sideOfP0(p[0]);
    switch (phase) {
    case 1: return 0x100AD;
    case 2: return p[0] == 1 || p[0] == 2 ? 0x100AC : 0;
    case 4: case 5: case 6: return 0x100A6;
    case 7: {
        const uint32_t t = resolvedTeam(side);
        // A team without a class word counts as style 7, which leads to file 0x100A9.
        const int style = mmPresHasClass(t) ? (mmPresClassWord(t) >> 12) & 0xF : 7;
        if (style == 0 || style == 1 || style == 4 || style == 5) return 0x100A1;
        if (style <= 7) return 0x100A9;
        return 0;
    }
    case 8: return p[2] == 1 || p[2] == 2 ? 0x100AA : 0x100AB;
    case 9: {
        const uint32_t t = resolvedTeam(side);
        // A team without an entry, and class 0's even chance, are drawn once
        // per event and kept: drawn again at each asking, the file the
        // prefetch loaded would never match and the phase could stall.
        const int entry = MatchFlow.entryIndex + which;
        PhotoDraw* kept = nullptr;
        for (PhotoDraw& d : gPhotoDraw)
            if (d.valid && d.entry == entry && d.team == t) kept = &d;
        if (!kept) {
            kept = &gPhotoDraw[which ? 1 : 0];
            *kept = PhotoDraw{1, uint8_t(entry), t, uint8_t(sysRandom(1000) % 3), uint8_t((sysRandom(100) & 1) == 0)};
        }
        const PhotoDraw& d = *kept;
        const int cls = mmPresHasClass(t) ? (mmPresClassWord(t) >> 4) & 0xF : d.cls;
        // Class 0 takes 0x100A3 when the team's abilities are widely spread, and otherwise lets
        // the kept even draw decide.
        if (cls == 0) return mmPresTeamAbilitySpread(side) || d.evenA3 ? 0x100A3 : 0x100A2;
        return cls == 1 ? 0x100A3 : cls == 2 ? 0x100A2 : cls == 3 ? 0x100A4 : 0;
    }
    case 10: return 0x100A5;
    case 11: return 0x100AC;
    case 12: return 0x100A8;
    case 13: return 0x100A7;
    case 14:
        // Zero means not drawn yet. The result is written back, so later calls name the same file:
        // 3 stays 3, while 1 and 2 are both stored as 2.
        if (p[2] == 0) p[2] = uint8_t(sysRandom(256) % 3 + 1);
        if (p[2] == 3) return 0x100B0;
        p[2] = 2;
        return 0x100AF;
    case 15: {
        // The high half of p[2] holds the choice and the low half is kept. From 0x03, a draw of 3
        // gives 0x40, which becomes 0x50; 0x53 is stored and file 0x100B4 returned. Since 0x40 is
        // never stored, a repeated call does not draw again.
        int hi = p[2] & 0xF0;
        if (hi == 0) {
            hi = int(sysRandom(256) % 5) * 16 + 16;
            if (hi == 0x40) hi = 0x50;
        } else if (hi == 0x40) {
            hi = int(sysRandom(256) % 3) * 16 + 16;
        }
        p[2] = uint8_t((p[2] & 0x0F) | hi);
        return hi == 0x20 ? 0x100B2 : hi == 0x30 ? 0x100B3 : hi == 0x50 ? 0x100B4 : 0x100B1;
    }
    case 16: return 0x100B5;
    default: return 0;
    }
}

uint32_t mmPresSceneResFileForPhase(int which) { return phaseOf(which) == 3 ? uint32_t(PRES_SCENE_RES_FILE) : 0u; }

uint32_t mmPresDecorKindForPhase(int which) {
    switch (phaseOf(which)) {
    case 1: {
        static const uint32_t kByLight[4] = {1, 2, 3, 4};
        const int light = fxSceneLightKind();
        // Light kind 3 gives decoration 5 in any stadium but number 0, where it gives 4.
        if (light == 3 && mtMatchSetup.stadium) return 5;
        return light >= 0 && light < 4 ? kByLight[light] : 0;
    }
    case 3: return 30;
    case 4:
        if (!(MatchFlow.flags & FLOW_LIGHT_A) || (MatchFlow.flags & FLOW_STADIUM_ZERO)) return 0;
        // Weather goes before a final's decoration, so a last round in bad weather still gets kind
        // 8.
        if (fxSceneHasWeather()) return 8;
        if (MatchFlow.flags & FLOW_LAST_ROUND) {
            const int type = compTypeForDecor();
            for (const CompDecor& d : kFinalDecor)
                if (d.type == type) return d.kind;
        }
        return 6;
    default: return 0;
    }
}

int mmPresTeamAbilitySpread(int side) {
    // With no squad record found, hi - lo is exactly the lowest 32-bit int, so it does not
    // overflow and the answer is 0.
    int lo = 1 << 30, hi = -(1 << 30);
    for (int i = 0; i < 11; i++) {
        const SquadParamRecord* sq = mtPersonSquad(&mtPersons[1 + (side & 1) * 11 + i]);
        if (!sq) continue;
        uint32_t w30 = 0;
        // Ability word 30 of the record: bits 14-19 hold the spread ability.
        static_assert(sizeof(SquadParamRecord) >= 31 * 4, "squad record holds word 30");
        std::memcpy(&w30, reinterpret_cast<const uint8_t*>(sq) + 30 * 4, 4);
        // The added 148 cancels in the difference. Field values 40 and 10 become 188 and 158, a
        // spread of 30, which is the smallest that returns 1.
        const int v = int((w30 >> 14) & 0x3F) + 148;
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    return hi - lo > 29 ? 1 : 0;
}

int mmPresLoaderRequest(uint32_t mask) {
    PresLoaderState& L = mmPresLoader;
    // These kinds depend on the phase, so an earlier done mark says nothing about the file wanted
    // now. Clearing it makes chooseKind check them again.
    L.doneMask &= ~(PRES_KIND_DECOR | PRES_KIND_MOTIONS | PRES_KIND_SCENE_RES);
    // Replaces the open request instead of adding to it; a kind already running is not
    // interrupted.
    L.requestMask = mask & ~L.doneMask;
    if (L.requestMask) L.flags &= uint8_t(~0x1);
    return 1;
}

int mmPresLoaderPrefetchNext() { return mmPresLoaderRequest(mmPresMaskForPhase(1)); }

// Empties the request but lets the running kind finish, since its files may already be in the
// queues.
void mmPresLoaderCancel() { mmPresLoader.requestMask = 0; }

int mmPresLoaderNextReady() {
    const uint32_t m = mmPresMaskForPhase(1);
    // An empty mask counts as ready, so a phase that needs nothing does not wait.
    return (mmPresLoader.doneMask & m) == m ? 1 : 0;
}

int mmPresLoaderCurrentReady() {
    const uint32_t m = mmPresMaskForPhase(0);
    return (mmPresLoader.doneMask & m) == m ? 1 : 0;
}

int mmPresLoaderBusy() { return (mmPresLoader.flags & 0x1) ? 0 : 1; }

int mmPresLoaderPending() { return (mmPresLoader.flags & 0x3) == 0x3 ? 0 : 1; }

int mmPresLoaderCommitCurrent() { return mmPresLoaderCommit(mmPresMaskForPhase(0)); }

int mmPresLoaderCommit(uint32_t mask) {
    PresLoaderState& L = mmPresLoader;
    // Swaps only when the wanted decoration is the one held beside the current one. Starting from
    // {2, 6, 6}, the commit leaves 6 in use and 2 beside it, so going back to 2 needs no load.
    if ((mask & PRES_KIND_DECOR) && L.decor[2] && L.decor[2] == L.decor[1] && L.decor[2] != L.decor[0]) {
        // The old kind's props keep records of slot 0: they go before the exchange.
        mmPresDecorObjectsFree();
        scrSlotExchange(kDecorSlot, kDecorNextSlot);
        const uint32_t prev = L.decor[0];
        L.decor[0] = L.decor[1];
        L.decor[1] = prev;
        mmPresDecorObjectsBuild(L.decor[0]);
    }
    if ((mask & PRES_KIND_MOTIONS) && L.motionFile[2] && L.motionFile[2] == L.motionFile[1] &&
        L.motionFile[2] != L.motionFile[0]) {
        // The staged file enters the motion bank from slot 5.
        resCommitPending();
        L.motionFile[0] = L.motionFile[1];
        // The staged file has been taken over, so the second place is empty again; otherwise a
        // later check would think it still held a copy.
        L.motionFile[1] = 0;
    }
    if ((mask & PRES_KIND_SCENE_RES) && L.resFile[2] && L.resFile[2] == L.resFile[1] && L.resFile[2] != L.resFile[0]) {
        scrSlotExchange(kResSlot, kResNextSlot);
        L.resFile[0] = L.resFile[1];
        L.resFile[1] = 0;
    }
    if ((mask & 0xFC) && (L.flags & 0x4)) L.flags &= uint8_t(~0x4);
    return 1;
}

void mmPresLoaderRelease(uint32_t kind) {
    PresLoaderState& L = mmPresLoader;
    // A kind the next phase also needs is kept, which saves loading it again.
    if (mmPresMaskForPhase(1) & kind) return;
    if (kind == PRES_KIND_ACTORS && (L.doneMask & kind)) {
        for (int i = 0; i < PRES_ACTORS; i++) {
            if (ExtraSceneActor* a = scrExtraActor(i))
                if (a->object) objSetVisible(a->object, 0);
            scrExtraActorEnd(i);
        }
        // Cleared with the done mark, so a later request makes actorsStep build the actors anew.
        MatchFlow.flags &= ~FLOW_EXTRA_ACTORS;
        L.doneMask &= ~kind;
    } else if (kind == PRES_KIND_DECOR) {
        // The props go before the slots, because freeing them reads the object list inside slot
        // 0's block.
        mmPresDecorObjectsFree();
        scrSlotRelease(kDecorSlot);
        scrSlotRelease(kDecorNextSlot);
        L.decor[0] = L.decor[1] = 0;
        L.doneMask &= ~kind;
    } else if (kind == PRES_KIND_SCENE_RES) {
        scrSlotRelease(kResSlot);
        scrSlotRelease(kResNextSlot);
        L.resFile[0] = L.resFile[1] = 0;
        L.doneMask &= ~kind;
    }
}

int mmPresLoaderStep() {
    PresLoaderState& L = mmPresLoader;
    if (L.state == 0) {
        // The first call after a reset needs no request: the current phase's needs become the
        // first one.
        L.requestMask = mmPresMaskForPhase(0);
        L.state = 1;
    }
    if (L.state == 1) chooseKind();
    // A chosen kind gets its first step in the same call, and its done bit is set only when it
    // reports the end.
    if (L.state == 2 && runKind(L.running)) {
        L.doneMask |= L.running;
        L.state = 1;
    }
    return 1;
}

void mmPresDecorObjectsBuild(uint32_t kind) {
    mmPresDecorObjectsFree();
    if (!decorHasObjects(kind)) return;
    uint32_t size = 0;
    const uint8_t* list = decorObjectList(kind & 1, &size);
    if (!list) return;
    // The mesh table is the decoration's model list; an entry without a sound model names none.
    const MdlFile* meshes[SCENE_RES_SET_ENTRIES];
    for (int i = 0; i < SCENE_RES_SET_ENTRIES; i++) meshes[i] = scrSlotModelFile(kDecorSlot, i);
    const PropMeshTable table{SCENE_RES_SET_ENTRIES, meshes};
    propModelsBuild(mmPresLoader.decorObjects, list, size, &table);
    // Kept for mmPresDecorObjectsFree, which must hand the same list and size back to
    // propModelsFree. Slot 0 must therefore not be exchanged or released while the props exist.
    gDecorList = list;
    gDecorListSize = size;
    if (kind >= kDecorShadeBFirst && kind <= kDecorShadeBLast) mmPresDecorShadeB();
    else mmPresDecorShadeA();
}

void mmPresDecorObjectsFree() {
    if (gDecorList) propModelsFree(mmPresLoader.decorObjects, gDecorList, gDecorListSize);
    // Cleared even when no list is kept, so after a reset no old model pointer is scaled or freed.
    std::memset(mmPresLoader.decorObjects, 0, sizeof mmPresLoader.decorObjects);
    gDecorList = nullptr;
}

namespace {
void decorScaleAll() {
    // Scales each base matrix in place, so a second call would shrink the props again; it must run
    // once per build. The last factor is 1.0, so the fourth row keeps its values.
    for (ObjModel* m : mmPresLoader.decorObjects)
        if (m) grMatrixScaleRows(m->base, m->base, kDecorScale);
}
}  // namespace

void mmPresDecorShadeA() { decorScaleAll(); }
void mmPresDecorShadeB() { decorScaleAll(); }

namespace {
// The competition type that dresses a final's ceremony.
int compTypeForDecor() { return cmpGetCompType(); }
}  // namespace
