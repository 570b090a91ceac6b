/*
 * Moves the players through a goal celebration, one step code per person held in actionStep. A
 * person at code 0 is reset and started: the scorer takes an opening code from the celebration id,
 * while the others are told to join, set off, head back or concede according to their place and
 * team. From then on a person's frame measures him against the scorer, runs the setup routine for
 * his code, adjusts his pace in group scenes, and calls the step handler for his code. Setup
 * routines and handlers are found through two tables, and handlers advance the celebration by
 * writing a new code. The persons work together through the global CelebrationState and the
 * scorer's own record, so the scorer's context must be valid before any of this runs.
 */
#include "match/scenes/programs/celebration/celebrate.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "match/actions/basic/geometry.h"
#include "match/control/motion/netkeepout.h"
#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/celebration/celeb_exit.h"
#include "match/scenes/programs/celebration/celeb_finish.h"
#include "match/scenes/programs/celebration/celeb_group.h"
#include "match/scenes/programs/celebration/celeb_mates.h"
#include "match/scenes/programs/celebration/celeb_run.h"
#include "match/scenes/programs/celebration/celeb_solo.h"
#include "match/scenes/programs/concede.h"
#include "match/scenes/programs/goalscene.h"
#include "match/teamai/goalline.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"

namespace {

// Compared with a strict greater-than, so a person at exactly 1664 does not count as running.
constexpr int32_t kWalkSpeed = 1664;
// Size of a goal's x coordinate; the sign is chosen by the person's side.
constexpr float kGoalX = 13465.0f;
// Actor roles for which the frame skips plGoalFrameBounds.
constexpr uint8_t kRoleNoGoalFrame1 = 22, kRoleNoGoalFrame2 = 23;
constexpr uint8_t kSceneKindGroup = 6;
constexpr float kTimeScale = 0.00015625f;  // 1 / 6400: frames at the reference run speed

// Both ends are included. The ranges in kSetups do not overlap, so their order has no effect; an
// overlapping row would make the earlier one win.
struct CodeRange {
    uint8_t first, last;
    CelebSetupKind kind;
};
// The first table by ranges of codes.
constexpr CodeRange kSetups[] = {
    {0, 0, CELEB_SETUP_RESET},          {1, 2, CELEB_SETUP_AHEAD},          {7, 10, CELEB_SETUP_JOIN},
    {12, 12, CELEB_SETUP_JOIN},         {15, 15, CELEB_SETUP_ROUTE_START},  {21, 21, CELEB_SETUP_ROUTE_START},
    {26, 26, CELEB_SETUP_ROUTE_START},  {33, 33, CELEB_SETUP_ROUTE_START},  {83, 83, CELEB_SETUP_ROUTE_START},
    {16, 16, CELEB_SETUP_ROUTE_STEER},  {22, 22, CELEB_SETUP_ROUTE_STEER},  {27, 27, CELEB_SETUP_ROUTE_STEER},
    {34, 34, CELEB_SETUP_ROUTE_STEER},  {84, 84, CELEB_SETUP_ROUTE_STEER},
    {39, 39, CELEB_SETUP_ROUTE_STEER_SCORER}, {46, 47, CELEB_SETUP_ROUTE_STEER_SCORER},
    {56, 57, CELEB_SETUP_ROUTE_STEER_SCORER}, {73, 74, CELEB_SETUP_ROUTE_STEER_SCORER},
    {18, 18, CELEB_SETUP_PLACE_A},      {45, 45, CELEB_SETUP_PLACE_A},      {55, 55, CELEB_SETUP_PLACE_A},
    {65, 65, CELEB_SETUP_PLACE_A},      {82, 82, CELEB_SETUP_PLACE_A},
    {24, 24, CELEB_SETUP_PLACE_B},      {29, 29, CELEB_SETUP_PLACE_B},      {36, 36, CELEB_SETUP_PLACE_B},
    {86, 86, CELEB_SETUP_PLACE_B},      {200, 200, CELEB_SETUP_PLACE_B},
    {41, 41, CELEB_SETUP_OWN_PLACE},    {43, 43, CELEB_SETUP_OWN_PLACE},    {49, 49, CELEB_SETUP_OWN_PLACE},
    {51, 51, CELEB_SETUP_OWN_PLACE},    {53, 53, CELEB_SETUP_OWN_PLACE},    {59, 59, CELEB_SETUP_OWN_PLACE},
    {61, 61, CELEB_SETUP_OWN_PLACE},    {63, 63, CELEB_SETUP_OWN_PLACE},    {76, 76, CELEB_SETUP_OWN_PLACE},
    {78, 78, CELEB_SETUP_OWN_PLACE},    {80, 80, CELEB_SETUP_OWN_PLACE},
    {131, 132, CELEB_SETUP_WALK_BACK},  {197, 199, CELEB_SETUP_RETURN},
};

// Codes the second table serves with no handler.
constexpr uint8_t kNoHandler[] = {14, 26, 27, 28, 29, 30, 31, 32, 66, 67, 71, 72, 103, 136, 137, 138, 194, 201};

float fdist(float x0, float z0, float x1, float z1) {
    const float dx = x1 - x0, dz = z1 - z0;
    return std::sqrt(dx * dx + dz * dz);
}

// The distance truncated and taken as unsigned.
uint32_t udist(float x0, float z0, float x1, float z1) { return uint32_t(int64_t(fdist(x0, z0, x1, z1))); }

// Frames to reach the current target, truncated twice: first the distance to whole units, then the
// result. With a frame rate factor of 60, a distance of 3200 gives 3200 * 60 / 6400 = 30. The
// actual running speed plays no part, so pacing compares everybody on one scale.
uint32_t timeToTarget(const PersonRecord* p) {
    const uint32_t d = udist(p->pos[0], p->pos[2], p->targetX, p->targetZ);
    return uint32_t(int64_t(float(d) * mtFrameRateFactor * kTimeScale));
}

// Angles are 16-bit with 65536 to a full turn. Masking both inputs lets callers pass sums and
// differences that ran past either end.
uint16_t angleDiff(uint32_t a, uint32_t b) { return uint16_t(mtAngleDiff(a & 0xffffu, b & 0xffffu)); }

// Fetched anew at each call through the set-piece kicker's index, so a change of SetPieceKicker
// during the scene changes who everybody gathers round.
SceneContext* scorerContext() { return scrGetContext(SetPieceKicker); }

void setGait(SceneContext* c, int gait) { scrActorSetGait(c, gait); }

// Puts the target 16 velocity steps in front of the person: at x 1000 with an x velocity of 20 it
// lands at 1320. A person standing still gets his own position. The second velocity component is
// the one along z.
void targetAhead(SceneContext* c) {
    PersonRecord* p = c->person;
    p->targetX = p->pos[0] + 16.0f * p->vel[0];
    p->targetZ = p->pos[2] + 16.0f * p->vel[1];
}
// These two adapters give the formation calls the signature the setup table needs, and read
// slotCount at the time of the call, so a changed count takes effect on the next frame.
void placeA(SceneContext* c) { scrFormationPlaceA(c, CelebrationState.work.slotCount); }
void placeB(SceneContext* c) { scrFormationPlaceB(c, CelebrationState.work.slotCount); }

// The scorer-only kind shares its routine with the ordinary steering kind, so the scorer test has
// to be made here, before the lookup. A null row means the code needs no setup.
void runSetup(SceneContext* c, int code, bool isScorer) {
    const CelebSetupKind kind = scrCelebSetupKind(code);
    if (kind == CELEB_SETUP_ROUTE_STEER_SCORER && !isScorer) return;
    if (CelebSetupFn fn = scrCelebSetupRoutines[kind]) fn(c);
}

// Scorer's code and his team-mates' follow-on code by celebration id.
struct StartCodes {
    uint8_t scorer, mates;  // 0: the code stays as it is
};
// Ids with no case give a scorer code of 0, on which scrCelebrationStart gives up the whole row. A
// mates code of 0 beside a real scorer code leaves only the mates untouched: id 12 sends the
// scorer to 141 and changes nobody else.
StartCodes startCodes(uint8_t id) {
    switch (id) {
    case 0: return {198, 198};
    case 1: return {207, 210};
    case 2: return {33, 33};
    case 3: return {21, 21};
    case 4: return {15, 15};
    case 6: return {83, 83};
    case 7: return {38, 38};
    case 8: return {73, 73};
    case 9: return {46, 46};
    case 10: return {56, 56};
    case 11: return {68, 155};
    case 12: return {141, 0};
    case 13: case 14: case 15: case 20: case 27: case 32: case 33: case 34: case 35: case 37: case 54: case 56:
    case 72: case 85: case 86: case 87: case 91: case 92: case 94: case 96: case 98: case 102:
        return {88, 0};
    case 16: case 17: case 18: case 19: case 21: case 23: case 24: case 25: case 26: case 28: case 29: case 36:
    case 38: case 40: case 43: case 44: case 45: case 46: case 48: case 49: case 55: case 57: case 58: case 59:
    case 60: case 63: case 64: case 65: case 66: case 70: case 71: case 73: case 74: case 75: case 80: case 81:
    case 82: case 83: case 84: case 88: case 89: case 90: case 93: case 95: case 97: case 99: case 100: case 103:
    case 104:
        return {91, 0};
    case 30: case 50: return {98, 0};
    case 31: return {102, 0};
    case 39: return {88, 139};
    case 41: case 42: case 47: return {94, 0};
    case 51: return {145, 0};
    case 52: return {149, 149};
    case 53: case 101: case 105: return {152, 155};
    case 61: return {157, 159};
    case 62: return {161, 165};
    case 67: return {167, 170};
    case 69: return {180, 0};
    case 76: return {183, 0};
    case 77: return {133, 135};
    case 78: return {187, 0};
    case 79: return {191, 0};
    case 106: case 107: case 108: case 109: return {202, 0};
    default: return {0, 0};
    }
}

// Celebration 52's dancers: a personal word of 42/43 in its low byte or 21
// in its second field.
bool dancer(const PersonRecord* p) {
    // The second field is seven bits wide, so bit 15 is ignored: 0x1500 and 0x9500 both give 21
    // and both make a dancer.
    const uint32_t w = scrSquadPersonalWord(p);
    const uint32_t low = w & 0xffu;
    return low == 42 || low == 43 || ((w >> 8) & 0x7fu) == 21;
}

// Persons in the ball-back celebration: one of the scorer's team fetches the ball.
void startBallBack(SceneContext* c, SceneContext* sc) {
    // The fetcher is whoever focusPerson names, and it is shared: the first team member to get
    // here with it still 0 settles it on the scorer, and later calls keep that choice.
    PersonRecord* p = c->person;
    CelebrationStateRecord& cs = CelebrationState;
    if ((p->team & 1) != (sc->person->team & 1)) return;
    if (cs.focusPerson == 0) cs.focusPerson = sc->person->index;
    if (p->index == cs.focusPerson) {
        p->actionStep = 171;
    } else if (c == sc) {
        // Reached only when another player is the fetcher; a scorer who fetches the ball himself
        // took the branch above.
        p->actionStep = 176;
    } else {
        // Other mates keep their present step and only have 176 stored for later.
        scrCelebResumeStep(p) = 176;
        // When the scorer is the fetcher, one mate goes to 176 at once. He needs a nonzero
        // formationPos and an x within half of kGoalX (13465 / 2 = 6732.5). joinCount is the
        // latch: the first to qualify raises it, which shuts out those started after him.
        if (cs.focusPerson == sc->person->index && p->formationPos && cs.work.joinCount == 0 &&
            std::fabs(p->pos[0]) < 6732.5f) {
            p->actionStep = 176;
            cs.work.joinCount++;
        }
    }
}

// The kSteps rows, the conceding codes 106 to 128 and this list together cover 1 to 211 without
// overlap. A code given a handler must leave the list, and one that loses its handler must enter
// it, or scrCelebHasHandler and the handler table disagree.
constexpr bool noHandler(int code) {
    for (uint8_t n : kNoHandler)
        if (n == code) return true;
    return false;
}

// The step handlers by code; every code the second table serves has a row.
struct StepRow {
    // Both ends are included, as in the setup ranges.
    uint8_t first, last;
    CelebStepFn fn;
};
// Rows are written into the table in order, so a code listed twice would end up with its later
// handler. Codes 143 and 144 share one handler on purpose of the table, which must therefore tell
// them apart by actionStep if it needs to.
constexpr StepRow kSteps[] = {
    // The scorer's run, the team-mates' run-up, routine ends, solo
    // celebrations, group routines and the exit steps.
    {1, 2, scrCelebRunChooseStep},         {3, 3, scrCelebRunMotionStep},
    {4, 4, scrCelebGestureStep},           {5, 5, scrCelebWaitGestureStep},
    {6, 6, scrCelebTurnBackStep},          {20, 20, scrCelebWaitGestureLoopStep},
    {7, 10, scrCelebRunUpStep},            {11, 11, scrCelebIntoGoalStep},
    {12, 12, scrCelebCongratChooseStep},   {13, 13, scrCelebCongratStep},
    {104, 104, scrCelebFarSetOffStep},     {105, 105, scrCelebFarWalkStep},
    {38, 38, scrCelebGroupEntryStep},      {46, 46, scrCelebGroupEntryStep},
    {56, 56, scrCelebGroupEntryStep},      {73, 73, scrCelebGroupEntryStep},
    {39, 39, scrCelebGroupApproach7Step},  {47, 47, scrCelebGroupApproachStep},
    {57, 57, scrCelebGroupApproachStep},   {74, 74, scrCelebGroupApproachStep},
    {45, 45, scrCelebGroupChooserStep},    {55, 55, scrCelebGroupChooserStep},
    {65, 65, scrCelebGroupChooserStep},    {82, 82, scrCelebGroupChooserStep},
    {41, 41, scrCelebGroupPlaceStep},      {43, 43, scrCelebGroupPlaceStep},
    {49, 49, scrCelebGroupPlaceStep},      {51, 51, scrCelebGroupPlaceStep},
    {53, 53, scrCelebGroupPlaceStep},      {59, 59, scrCelebGroupPlaceStep},
    {61, 61, scrCelebGroupPlaceStep},      {63, 63, scrCelebGroupPlaceStep},
    {76, 76, scrCelebGroupPlaceStep},      {78, 78, scrCelebGroupPlaceStep},
    {80, 80, scrCelebGroupPlaceStep},      {42, 42, scrCelebGroupFinishStep},
    {44, 44, scrCelebGroupFinishStep},     {50, 50, scrCelebGroupFinishStep},
    {52, 52, scrCelebGroupFinishStep},     {54, 54, scrCelebGroupFinishStep},
    {60, 60, scrCelebGroupFinishStep},     {62, 62, scrCelebGroupFinishStep},
    {64, 64, scrCelebGroupFinishStep},     {77, 77, scrCelebGroupFinishStep},
    {79, 79, scrCelebGroupFinishStep},     {81, 81, scrCelebGroupFinishStep},
    {88, 88, scrCelebSoloSetOffStep},      {91, 91, scrCelebSoloSetOffStep},
    {94, 94, scrCelebSoloSetOffStep},      {98, 98, scrCelebSoloSetOffStep},
    {89, 89, scrCelebSoloFootStep},        {90, 90, scrCelebSoloPlayStep},
    {92, 92, scrCelebSoloNearStep},        {93, 93, scrCelebSoloMotionStep},
    {97, 97, scrCelebSoloMotionStep},      {100, 100, scrCelebSoloMotionStep},
    {95, 95, scrCelebSoloGestureRunStep},  {96, 96, scrCelebSoloGestureStep},
    {99, 99, scrCelebSoloWalkStep},        {101, 101, scrCelebSceneMotionStep},
    {102, 102, scrCelebAfterRoutineStep},  {195, 195, scrCelebRunAheadStep},
    {196, 196, scrCelebTurnHomeStep},      {197, 197, scrCelebWaitStep},
    {198, 198, scrCelebAfterStartStep},    {129, 129, scrCelebLeaveGroupStep},
    {130, 130, scrCelebTurnMotionStep},    {131, 131, scrCelebWalkSetupStep},
    {132, 132, scrCelebWalkHomeStep},
    // Pair, duo, line-up, scene-motion, ball-back, corner-flag, escort, crowd,
    // walkabout, ring and repeat celebrations; group routine synchronised steps.
    {15, 15, scrCelebStep15}, {16, 16, scrCelebStep16}, {17, 17, scrCelebStep17}, {18, 18, scrCelebStep18},
    {19, 19, scrCelebStep19}, {21, 21, scrCelebStep21}, {22, 22, scrCelebStep22}, {23, 23, scrCelebStep23},
    {24, 24, scrCelebStep24}, {25, 25, scrCelebStep25}, {33, 33, scrCelebStep33}, {34, 34, scrCelebStep34},
    {35, 35, scrCelebStep35}, {36, 36, scrCelebStep36}, {37, 37, scrCelebStep37}, {40, 40, scrCelebStep40},
    {48, 48, scrCelebStep48}, {58, 58, scrCelebStep58}, {75, 75, scrCelebStep75}, {68, 68, scrCelebStep68},
    {69, 69, scrCelebStep69}, {70, 70, scrCelebStep70}, {83, 83, scrCelebStep83}, {84, 84, scrCelebStep84},
    {85, 85, scrCelebStep85}, {86, 86, scrCelebStep86}, {87, 87, scrCelebStep87}, {133, 133, scrCelebStep133},
    {134, 134, scrCelebStep134}, {135, 135, scrCelebStep135}, {139, 139, scrCelebStep139},
    {140, 140, scrCelebStep140}, {141, 141, scrCelebStep141}, {142, 142, scrCelebStep142},
    {143, 143, scrCelebStep143}, {144, 144, scrCelebStep143}, {145, 145, scrCelebStep145},
    {146, 146, scrCelebStep146}, {147, 147, scrCelebStep147}, {148, 148, scrCelebStep148},
    {149, 149, scrCelebStep149}, {150, 150, scrCelebStep150}, {151, 151, scrCelebStep151},
    {152, 152, scrCelebStep152}, {153, 153, scrCelebStep153}, {154, 154, scrCelebStep154},
    {155, 155, scrCelebStep155}, {156, 156, scrCelebStep156}, {157, 157, scrCelebStep157},
    {158, 158, scrCelebStep158}, {159, 159, scrCelebStep159}, {160, 160, scrCelebStep160},
    {161, 161, scrCelebStep161}, {162, 162, scrCelebStep162}, {163, 163, scrCelebStep163},
    {164, 164, scrCelebStep164}, {165, 165, scrCelebStep165}, {166, 166, scrCelebStep166},
    {167, 167, scrCelebStep167}, {168, 168, scrCelebStep168}, {169, 169, scrCelebStep169},
    {170, 170, scrCelebStep170}, {171, 171, scrCelebStep171}, {172, 172, scrCelebStep172},
    {173, 173, scrCelebStep173}, {174, 174, scrCelebStep174}, {175, 175, scrCelebStep175},
    {176, 176, scrCelebStep176}, {177, 177, scrCelebStep177}, {178, 178, scrCelebStep178},
    {179, 179, scrCelebStep179}, {180, 180, scrCelebStep180}, {181, 181, scrCelebStep181},
    {182, 182, scrCelebStep182}, {183, 183, scrCelebStep183}, {184, 184, scrCelebStep184},
    {185, 185, scrCelebStep185}, {186, 186, scrCelebStep186}, {187, 187, scrCelebStep187},
    {188, 188, scrCelebStep188}, {189, 189, scrCelebStep189}, {190, 190, scrCelebStep190},
    {191, 191, scrCelebStep191}, {192, 192, scrCelebStep192}, {193, 193, scrCelebStep193},
    {199, 199, scrCelebStep199}, {200, 200, scrCelebStep200}, {202, 202, scrCelebStep202},
    {203, 203, scrCelebStep203}, {204, 204, scrCelebStep204}, {205, 205, scrCelebStep205},
    {206, 206, scrCelebStep206}, {207, 207, scrCelebStep207}, {208, 208, scrCelebStep208},
    {209, 209, scrCelebStep209}, {210, 210, scrCelebStep210}, {211, 211, scrCelebStep211},
};

// The array starts out all null, so a code without a row stays null and the frame skips it. The
// conceding handlers are written last and would replace any row placed between 106 and 128.
constexpr std::array<CelebStepFn, CELEB_CODES> buildHandlers() {
    std::array<CelebStepFn, CELEB_CODES> t{};
    for (const StepRow& r : kSteps)
        for (int code = r.first; code <= r.last; code++) t[size_t(code)] = r.fn;
    // The conceding side.
    for (int code = 106; code <= 128; code++) t[size_t(code)] = scrConcedeStepHandler(code);
    return t;
}

}  // namespace

std::array<CelebStepFn, CELEB_CODES> scrCelebStepHandlers = buildHandlers();
// Indexed directly by CelebSetupKind, so the rows must stay in the order of that enum. The
// steering routine stands twice because the second entry is the scorer-only kind, which runSetup
// filters.
std::array<CelebSetupFn, CELEB_SETUP_KINDS> scrCelebSetupRoutines = {
    nullptr,
    scrCelebrationReset,
    targetAhead,
    scrCelebrationJoinSetup,
    scrCelebrationRouteStart,
    scrCelebrationRouteSteer,
    scrCelebrationRouteSteer,
    placeA,
    placeB,
    scrFormationOwnPlace,
    scrCelebrationWalkBackSetup,
    scrCelebrationReturnSetup,
};

// These accessors lend general person fields to the celebration and return references, so callers
// assign through them. Anything else that writes the same field while a celebration runs changes
// the celebration's state too.
uint8_t& scrCelebResumeStep(PersonRecord* p) { return p->resumeState; }
uint8_t& scrCelebSceneTimer(PersonRecord* p) { return p->sceneTimer; }
uint8_t& scrCelebSceneWait(PersonRecord* p) { return p->sceneWait; }
// Two entries of storedAngles serve here as a step's work value and as the previous move
// direction, so neither may be used to keep an angle during the scene.
uint16_t& scrCelebStepWork(PersonRecord* p) { return p->storedAngles[1]; }
uint16_t& scrCelebPrevMoveDir(PersonRecord* p) { return p->storedAngles[2]; }

// The status bytes lie over the words work92 and work96, so storing to either word overwrites the
// status of several slots at once. The assertion stops the build if the slot count or the field
// layout changes without the other.
uint8_t* scrCelebSlotStatusBytes(SceneContext* c) {
    static_assert(offsetof(SceneActor, work96) + sizeof(uint32_t) - offsetof(SceneActor, work92) == CELEB_SLOTS,
                  "one status byte per slot from work92 on");
    return reinterpret_cast<uint8_t*>(c->actor) + offsetof(SceneActor, work92);
}

// Codes outside the table's range and codes in no row both give the kind for no setup. Code 9
// falls in 7 to 10 and is a join; code 11 lies between rows and has none.
CelebSetupKind scrCelebSetupKind(int code) {
    if (code < 0 || code >= CELEB_SETUP_CODES) return CELEB_SETUP_NONE;
    for (const CodeRange& r : kSetups)
        if (code >= r.first && code <= r.last) return r.kind;
    return CELEB_SETUP_NONE;
}

// Answers from the exclusion list rather than from the handler table, so it does not notice a
// pointer changed at run time. Code 0 counts as having none: it is dealt with by its setup
// routine.
int scrCelebHasHandler(int code) { return code >= 1 && code < CELEB_CODES && !noHandler(code); }

void scrSetSceneKind(uint8_t kind) { CelebrationState.sceneKind = kind; }

// The slot arrays in CelebrationState.work are not touched, and the result is 0 on every call.
int scrClearCelebrationSlots() {
    CelebrationState.joinClosed = 0;
    std::memset(CelebrationState.spare2, 0, sizeof CelebrationState.spare2);
    return 0;
}

// The counter is read as signed, so it stops at 0 instead of wrapping, and a value with the top
// bit set drops straight to 0. Only the scorer's frame calls this, which keeps it to one tick per
// frame instead of one per person.
void scrCelebrationCountdown() {
    uint32_t& c = CelebrationState.countdown;
    c = int32_t(c) >= 1 ? c - 1 : 0;
}

// The bits are nested thresholds on distance from the pitch centre, not separate zones. At x
// -11000 and z 3000 the x part gives 2 and 4 and the z part gives 16 and 32, 54 in all.
// Coordinates are truncated first, so 12057.9 does not yet pass 12057. Bit 64 is the outermost z
// limit although it is the highest bit.
uint8_t scrZoneBits(const SceneContext* c) {
    const float x = std::fabs(std::trunc(c->person->pos[0])), z = std::fabs(std::trunc(c->person->pos[2]));
    uint8_t b = 0;
    if (x > 12057.0f) b |= 1;
    if (x > 10649.0f) b |= 2;
    if (x > 9241.0f) b |= 4;
    if (z > 5160.0f) b |= 8;
    if (z > 2344.0f) b |= 16;
    if (z > 963.0f) b |= 32;
    if (z > 6184.0f) b |= 64;
    return b;
}

// Fills the measurements that scrCelebrationSlotStatus and scrCelebrationPace build on, so it has
// to run before them each frame.
void scrCelebrationTrack(SceneContext* c) {
    const PersonRecord* p = c->person;
    const PersonRecord* s = scorerContext()->person;
    c->actor->work84 = scrZoneBits(c);
    c->actor->work88 = udist(s->pos[0], s->pos[2], p->pos[0], p->pos[2]);
    const uint32_t toScorer = mtAngleTo(p->pos[0], p->pos[2], s->pos[0], s->pos[2]);
    const uint32_t scorerPath = mtAngleTo(s->pos[0], s->pos[2], s->targetX, s->targetZ);
    // Near 0 the scorer is running directly away from this person; near 32768, half a turn, he is
    // coming straight at him.
    c->actor->work100 = angleDiff(toScorer, scorerPath);
}

// Rates the person against each formation slot and packs the result in one byte: a distance band
// in 4, 2 and 1, bits 16 and 32 for the side he stands on, 64 for facing, and 128 for too close or
// heading wrong. The early returns leave the bytes from an earlier frame standing.
void scrCelebrationSlotStatus(SceneContext* c) {
    SceneContext* sc = scorerContext();
    const PersonRecord* p = c->person;
    const PersonRecord* s = sc->person;
    SceneActor* a = c->actor;
    if (c == sc || (p->side & 1) != (s->side & 1)) return;
    if (a->stepArg1 == 0 || a->stepArg1 == CELEB_RANK_EXCLUDED || a->work88 > 4608) return;
    const CelebrationStateRecord& cs = CelebrationState;
    const bool group = cs.sceneKind == kSceneKindGroup;
    uint32_t r;
    uint16_t dir, h;
    // This group scene gathers round a fixed centre and heading. All other cases use the scorer's
    // live position and facing, and are skipped while the scorer or this person has stepArg0 set.
    if (group && cs.sceneSubKind == 2) {
        r = udist(cs.centreX, cs.centreZ, p->pos[0], p->pos[2]);
        dir = uint16_t(mtAngleTo(cs.centreX, cs.centreZ, p->pos[0], p->pos[2]));
        h = cs.centreAngle;
    } else {
        if (sc->actor->stepArg0 || a->stepArg0) return;
        r = a->work88;
        dir = uint16_t(mtAngleTo(s->pos[0], s->pos[2], p->pos[0], p->pos[2]));
        h = s->facing;
    }
    // Clamped because the actor has only CELEB_SLOTS status bytes to write to.
    const int count = cs.work.slotCount < CELEB_SLOTS ? cs.work.slotCount : CELEB_SLOTS;
    const bool mirror = s->motion && s->motion->mirror;
    uint8_t* out = scrCelebSlotStatusBytes(c);
    for (int i = 0; i < count; i++) {
        const uint32_t radius = cs.work.slotRadius[i];
        uint8_t st;
        // With a radius of 400, a distance of 390 gives 4, 500 gives 2, 700 gives 1 and 800 gives
        // 0.
        if (r < radius) st = 4;
        else if (r < radius + 128) st = 2;
        else if (r < radius + 384) st = 1;
        else st = 0;
        if (!group) {
            // Outside group scenes, being well inside the slot replaces the distance band
            // altogether. The limit is 240 for a radius of 400, and three quarters of the radius,
            // 150, for a radius of 200; the second form keeps the limit from reaching zero on
            // small radii.
            const bool wellShort = radius > 320 ? r < radius - 160 : r < radius * 3 / 4;
            if (wellShort) st = 128;
        } else if (a->work88 < 1024) {
            // In group scenes the bit is added and the band kept. It marks a person near the
            // scorer who moves more than 56 degrees off the line to his target while still at
            // least 112 units short of it. The closeness test uses the distance to the scorer even
            // when the slots lie round the fixed centre.
            const uint32_t toTarget = mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ);
            if (angleDiff(p->moveDir, toTarget) > 10240 && udist(p->pos[0], p->pos[2], p->targetX, p->targetZ) >= 112)
                st |= 128;
        }
        const uint16_t ang = cs.work.slotAngle[i];
        // A tolerance of 1820.44 is ten degrees. The slot angle is tried on both sides of the
        // heading, and a mirrored scorer's motion swaps the two bits. With heading 0 and slot
        // angle 8192, a person in direction 9000 is 808 off and gets 16, or 32 when mirrored. A
        // slot angle of 0 can set both.
        if (angleDiff(uint16_t(h + ang), dir) < 1820.44f) st |= mirror ? 32 : 16;
        if (angleDiff(uint16_t(h - ang), dir) < 1820.44f) st |= mirror ? 16 : 32;
        // The turn is reduced to its size, so left and right turns count alike. The bit needs the
        // person's facing to be within 60 degrees of the slot's turn from the heading, and more
        // than a quarter turn away from the outward direction, which means he looks inward.
        const int32_t turn = angleDiff(0, cs.work.slotTurn[i]);
        const int32_t off = int32_t(angleDiff(p->facing, h)) - turn;
        if (std::abs(off) < 10922.67f && angleDiff(p->facing, dir) > 16384) st |= 64;
        out[i] = st;
    }
}

// Picks a gait so that the person arrives as the scorer's motion reaches his slot's moment.
// Somebody who would come early gets a low gait number and somebody late gets 5; a gap in the
// middle leaves the gait alone so that it does not flicker.
void scrCelebrationPace(SceneContext* c) {
    const PersonRecord* p = c->person;
    const CelebrationStateRecord& cs = CelebrationState;
    const int32_t t = int32_t(timeToTarget(p));
    const int rank = c->actor->stepArg1;
    // Ranks count from 1 and slots from 0. A rank beyond the slots borrows the timing of slot 0,
    // which keeps the index inside the arrays.
    const int slot = rank >= 1 && rank <= CELEB_SLOTS ? rank - 1 : 0;
    const float lead = cs.work.slotTime[slot] - cs.work.slotLead[slot];
    const int gait = c->actor->gait;
    if (cs.sceneSubKind == 0) {
        const int32_t T = int32_t(lead * 0.5f);
        const PersonRecord* s = scorerContext()->person;
        const uint32_t toScorer = mtAngleTo(p->pos[0], p->pos[2], s->pos[0], s->pos[2]);
        const uint32_t toTarget = mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ);
        // A target more than about 101 degrees off the direction to the scorer would lead the
        // person away from him, so he is sent to the scorer himself. The write goes through
        // c->person because p is const here.
        if (angleDiff(toScorer, toTarget) >= 18433) {
            c->person->targetX = s->pos[0];
            c->person->targetZ = s->pos[2];
            setGait(c, 2);
        } else if (t + 16 < T) setGait(c, 2);
        else if (t + 8 < T) setGait(c, 3);
        else if (t < T) setGait(c, 4);
        else if (t > T + 16) setGait(c, 5);
    } else if (cs.sceneSubKind == 2) {
        const PersonRecord* s = scorerContext()->person;
        const float frame = s->motion ? s->motion->frame : 0.0f;
        // The motion is already playing here, so the time left shrinks with its frame: a lead of
        // 100 at frame 40 leaves 30. It is held at 0 once the moment has passed, and that value
        // forces gait 5 below.
        int32_t T = int32_t(lead * 0.5f - frame * 0.5f);
        if (T < 0) T = 0;
        // A person already at gait 2 and nearly there is left to finish, even when the time has
        // run out.
        if (t < 16 && gait == 2) return;
        if (T == 0) setGait(c, 5);
        else if (t + 4 < T) setGait(c, 2);
        else if (t < T) setGait(c, 3);
        else {
            // Up to 16 frames late changes nothing, 17 to 32 gives gait 4, and 33 or more gives
            // gait 5.
            const int32_t e = t - T;
            if (e >= 33) setGait(c, 5);
            else if (e >= 17) setGait(c, 4);
        }
    }
}

// Setup routine of code 0. The clearing must come before scrCelebrationStart, which stores the
// wait count and the resume step that would otherwise be wiped.
void scrCelebrationReset(SceneContext* c) {
    PersonRecord* p = c->person;
    p->waitCount = 0;
    scrCelebSceneTimer(p) = 0;
    scrCelebSceneWait(p) = 0;
    scrCelebResumeStep(p) = CELEB_RESUME_NONE;
    scrCelebStepWork(p) = 0;
    SceneActor* a = c->actor;
    a->stepArg1 = a->stepArg2 = a->stepArg0 = 0;
    a->work85 = 0;
    a->roleStep = a->role = 0;
    scrCelebrationStart(c);
}

// Works in two passes: position and team choose a general step first, then the celebration id may
// override it. Mates mostly keep the first choice and receive only a resume step from the second.
void scrCelebrationStart(SceneContext* c) {
    SceneContext* sc = scorerContext();
    PersonRecord* p = c->person;
    const PersonRecord* s = sc->person;
    const bool og = OwnGoalFlag != 0;
    const bool sameTeam = (p->team & 1) == (s->team & 1);
    // For an own goal the scorer's team is the conceding one, so the scorer himself comes through
    // here as well.
    if ((!og && !sameTeam) || (og && sameTeam)) {
        scrConcedeStart(c);
    } else if (c != sc) {
        const float goalX = p->side ? kGoalX : -kGoalX;
        const uint32_t toGoal = mtAngleTo(p->pos[0], p->pos[2], goalX, 0.0f);
        const float ax = std::fabs(std::trunc(p->pos[0]));
        // Catches a player already running at the goal: faster than a walk, facing within 67.5
        // degrees of it, no more than 512 units behind the scorer in x, and in front of the goal
        // mouth. He carries on for 512 units at step 11 instead of turning sharply. It is tested
        // before the own-goal branch, so it holds there too.
        if (p->runSpeed > kWalkSpeed && angleDiff(p->facing, toGoal) < 12288 && ax > std::fabs(s->pos[0]) - 512.0f &&
            ax > 10649.0f && ax < 12953.0f && std::fabs(p->pos[2]) < 2344.0f) {
            p->targetX = p->pos[0] + float(mtCosMul(p->facing, 512));
            // Angles grow towards negative z, hence the negated sine.
            p->targetZ = p->pos[2] + float(mtNegSinMul(p->facing, 512));
            p->actionStep = 11;
        } else if (og) {
            p->actionStep = 131;
        } else {
            const uint8_t limit = CelebrationState.work.joinRankLimit;
            // The mate at place joinRankLimit in the scorer's nearest list sets the joining
            // distance. Only those strictly nearer join, so that mate himself does not. A limit of
            // 11 or more, or an entry that is no person, becomes UINT32_MAX and lets everybody
            // join.
            const uint8_t m = limit < 11 ? s->nearest[s->side & 1][limit] : 255;
            const uint32_t toMate = s->distTo[p->index % MT_PERSONS];
            const uint32_t toLimit = m < MT_PERSONS ? s->distTo[m] : UINT32_MAX;
            if (toMate < toLimit) {
                const int code = scrCelebrationJoinChoice(c);
                p->actionStep = uint16_t(code);
                const int gait = code == 7 ? 4 : code == 9 ? 2 : code == 10 ? 1 : 3;
                scrActorMoveReset(c, gait);
                scrActorMoveSetFlag(c, 4, 1);
                scrActorMoveSetFlag(c, 5, 1);
            } else if (p->runSpeed > kWalkSpeed) {
                // Too far to join: a player on the move goes on at step 105, while a slower one
                // sets off through 104.
                scrActorMoveReset(c, 2);
                p->actionStep = 105;
            } else {
                p->actionStep = 104;
            }
        }
    }

    const uint8_t id = CelebrationState.CelebrationId;
    if (id == CELEB_ID_OWN_GOAL) {
        // The conceding team keeps the step scrConcedeStart gave it; the other side goes to 131,
        // replacing even the run into the goal.
        if (!sameTeam) p->actionStep = 131;
        return;
    }
    if (id == CELEB_ID_BALL_BACK) {
        startBallBack(c, sc);
        return;
    }
    const StartCodes codes = startCodes(id);
    if (codes.scorer == 0) return;
    if (c == sc) {
        p->actionStep = codes.scorer;
        if (id == 11) p->waitCount = 2;
    } else if (sameTeam && codes.mates) {
        // The present step is not interrupted; the code waits in the resume field. In celebration
        // 52 dancers get 149 and the other mates get 9.
        scrCelebResumeStep(p) = id == 52 && !dancer(p) ? 9 : codes.mates;
    }
}

// One person's celebration frame. The order matters: measurements feed the slot status, setup may
// change both code and target, and the handler runs last on the results.
void scrCelebrationFrame(int person) {
    SceneContext* c = scrGetContext(uint32_t(person));
    SceneContext* sc = scorerContext();
    PersonRecord* p = c->person;
    // Online, the generator is reseeded from the shared seed for each person, so that random draws
    // made below agree between the machines.
    if (netIsActive()) mtSetRandomSeed(NetSharedSeed);
    scrCelebrationTrack(c);
    scrCelebrationSlotStatus(c);
    plRefreshPersonGeometry(p->index, 1);
    const bool isScorer = c == sc;
    if (isScorer) scrCelebrationCountdown();
    runSetup(c, p->actionStep, isScorer);
    // Taken after setup, so it reflects a target that setup has just moved.
    c->actor->work104 = timeToTarget(p);
    const uint8_t rank = c->actor->stepArg1;
    if (!isScorer && rank >= 1 && rank <= 254 && CelebrationState.sceneKind == kSceneKindGroup) scrCelebrationPace(c);
    // Read again because setup may have replaced the code: a person who entered with 0 runs the
    // handler of his first real step in the same frame.
    const int code = p->actionStep;
    if (code >= 1 && code < CELEB_CODES && scrCelebStepHandlers[code]) scrCelebStepHandlers[code](c);
    // Stored after the handler, so that on the next frame the handler can compare the new move
    // direction with this one.
    scrCelebPrevMoveDir(p) = p->moveDir;
    if (c->actor->role != kRoleNoGoalFrame1 && c->actor->role != kRoleNoGoalFrame2) plGoalFrameBounds(p->index);
}
