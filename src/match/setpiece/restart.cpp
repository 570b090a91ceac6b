/*
 * Takes the match from a stoppage to its restart and back into open play. taiBeginStoppage clears
 * the old placement and sets the timers; the check steps then return 0 while they wait or hand
 * over to a scene, and nonzero when the chain may go on. Meanwhile taiStepRestartPlacement runs
 * every step and moves each person by his placedFlag: 0 not placed, 1 placed, 2 to be placed again
 * after re-dressing. taiRestartPlacementDone reports when nobody it counts is still at 0, and
 * taiResetAllPersons returns to open play. RestartPresentation, SetPieceKicker, RestartPoint and
 * the situation byte are the state these steps share.
 */
#include "match/setpiece/restart.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/camera/records/lastkicks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/ai/teamtasks.h"
#include "match/camera/camera.h"
#include "match/camera/tactics/takers.h"
#include "match/control/motionsets.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/sharedwords.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/goal.h"
#include "match/core/hud.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/snapshot.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/scenes/scenes.h"
#include "match/scenes/programs/substitutionscene.h"
#include "match/setpiece/cornerpos.h"
#include "match/setpiece/fksituation.h"
#include "match/setpiece/manager/manager.h"
#include "match/setpiece/behavioursetters.h"
#include "match/camera/records/clock.h"  // taiPeriodHasEndTick, recGetMatchClock
#include "match/setpiece/injuryrestart.h"
#include <cstdint>
#include "match/camera/tactics/substitutions.h"
#include "match/setpiece/manager/substitution.h"
#include "match/setpiece/taker.h"
#include "match/teamai/absence.h"
#include "match/teamai/controllers.h"
#include "match/camera/records/eventlog.h"      // recGetWriteIndex
#include "match/setpiece/restartplaces.h"  // spMarkNearestToBall
#include "match/teamai/stoppage.h"     // taiStoppageCancel, taiStoppageArm
#include "match/teamai/throwin.h"      // plPickThrowInTaker
#include "match/teamai/goalline.h"  // plGoalCreditTest
#include "match/teamai/goalframe.h"  // mtPostRestartKind, mtPostedRestartKind
#include "match/setpiece/fkchoice.h"  // spSetPieceOver
#include "match/teamai/predicates.h"
#include "match/teamai/referee.h"
#include "match/teamai/restartzone.h"
#include "match/teamai/settle.h"
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "runtime/resslot.h"
#include "sound/sound.h"
#include "match/setpiece/laneinjury.h"

// Index of the bank last requested for the set-piece slot. 160 equals kFileTableSize, so it
// matches no index taiGetNeededSetPieceBank lets through and the first real request is not taken
// for a repeat.
uint8_t SetPieceBankByte = 160;
// taiRestartChainReset writes the same values again, so the two lists have to change together.
RestartPresentationRecord RestartPresentation = {{128, 128}, {0, 0}, 0, 0, 0, 255, 0};

// taiAbandonMatch writes this and mtForcedWinner together. Side 0 is a valid winner, so the winner
// byte alone cannot tell whether a result was forced.
uint8_t mtForcedResultFlag;
uint8_t mtForcedWinner;

void taiRestartChainReset() { RestartPresentation = {{128, 128}, {0, 0}, 0, 0, 0, 255, 0}; }

namespace {

constexpr float kThrowInMaxX = 13337.0f;  // a throw stays clear of the corner flags
constexpr float kThrowInZ = 9049.0f;      // the thrower stands off the touch line
constexpr float kCornerX = 13433.0f, kCornerZ = 8665.0f;
constexpr float kPenaltyX = 10649.0f;
constexpr float kGoalKickX = 12057.0f + 160.0f, kGoalKickZ = 2344.0f - 256.0f;
constexpr uint16_t kFreeKickBanks[8] = {95, 90, 91, 88, 89, 92, 93, 96};  // by kick style 1..8
// Bank indices run below this. In SetPieceBankByte the value itself stands for a bank that is not
// in the table.
constexpr uint16_t kFileTableSize = 160;

// Zero counts as positive, so the result is 1 or -1 and a spot scaled by it cannot collapse to the
// middle of the pitch.
float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// The taker stands beside the corner point on the side his kicking foot needs.
void cornerTakerSpot(const PersonRecord* p, float sx, float sz, float* x, float* z) {
    const float cx = sx * kCornerX, cz = sz * kCornerZ;
    const SquadParamRecord* sq = mtPersonSquad(p);
    // A person without a squad record is treated as having the flag clear.
    const int foot = sq ? int(mtAbilityBits(sq->ability, ABIL_A0_FLAG)) : 0;
    const bool flip = (p->side & 1) != 0;
    const float dx = flip ? 96.0f : -96.0f;
    // Which foot stands off the goal line turns with the side's attack direction.
    const int inswingFoot = flip ? 1 : 0;
    const bool positiveZ = sz > 0.0f;
    bool offset;
    // For side 0 at the corner with x and z positive, foot 0 gives offset true and the spot 13433
    // - 96 = 13337, 8665 - 112 = 8553. Foot 1 gives 13433, 8665 - 208 = 8457. At the corner with
    // negative z the two feet change places.
    if (foot == inswingFoot) offset = positiveZ;
    else offset = !positiveZ;
    if (offset) {
        *x = cx + dx;
        *z = cz + (positiveZ ? -112.0f : 112.0f);
    } else {
        *x = cx;
        *z = cz + (positiveZ ? -208.0f : 208.0f);
    }
}

}  // namespace

// Either pointer may be null. A situation without a spot returns before the writes and leaves the
// caller's values alone, so callers set them beforehand.
void taiGetRestartSpot(float* x, float* z, int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float sx = signOf(RestartPoint[0]), sz = signOf(RestartPoint[2]);
    float rx = 0.0f, rz = 0.0f;
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case SIT_2_FREE_KICK:
    case SIT_28_PLACED_RESTART:
        rx = RestartPoint[0];
        rz = RestartPoint[2];
        break;
    case SIT_3_THROW_IN:
        // Only x follows the place where the ball went out; z is fixed per touch line. A point at
        // x 14000 is pulled back to 13337.
        rx = std::clamp(RestartPoint[0], -kThrowInMaxX, kThrowInMaxX);
        rz = kThrowInZ * sz;
        break;
    case SIT_4_CORNER:
    case SIT_26_CORNER_SCENE: cornerTakerSpot(p, sx, sz, &rx, &rz); break;
    case SIT_8_SHOOTOUT:
        // The shootout uses the goal at negative x for both sides, while the penalty in play below
        // picks the end by the taker's side.
        rx = -kPenaltyX;
        rz = 0.0f;
        break;
    case SIT_9_GOAL_KICK:
        rx = sx * kGoalKickX;
        rz = sz * kGoalKickZ;
        break;
    case SIT_24_PENALTY:
        rx = (p->side & 1) ? -kPenaltyX : kPenaltyX;
        rz = 0.0f;
        break;
    default: return;
    }
    if (x) *x = rx;
    if (z) *z = rz;
}

// A person without a squad record fails the test, so callers need no null check of their own.
int taiCheckParamFlags(int person) {
    const SquadParamRecord* sq = mtPersonSquad(mtPerson(uint32_t(person)));
    return sq && sq->usable && sq->unavailable == 0;
}

uint16_t taiKickoffBankIndex() { return 99; }

// The taker's style picks the bank only within the range the situation knows; anything else gets
// the plain bank. In a free kick style 3 gives kFreeKickBanks[2] = 91, and style 0 or 9 gives 87.
// A penalty with style 2 gives 102.
uint16_t taiRestartBankIndex(int taker) {
    const PersonRecord* p = mtPerson(uint32_t(taker));
    const uint32_t style = p->setPieceStyle, variant = p->setPieceVariant;
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case SIT_0_KICKOFF: return taiKickoffBankIndex();
    case SIT_2_FREE_KICK: return style >= 1 && style <= 8 ? kFreeKickBanks[style - 1] : 87;
    case SIT_3_THROW_IN: return 105;
    case SIT_4_CORNER: return style == 4 ? 85 : 84;
    case SIT_8_SHOOTOUT:
    case SIT_24_PENALTY: return style >= 1 && style <= 4 ? uint16_t(100 + style) : 100;
    case SIT_9_GOAL_KICK: return variant == 1 ? 98 : 97;
    case SIT_28_PLACED_RESTART: return 86;
    default: return SP_BANK_NONE;
    }
}

// Returns 0 when there is nothing to load: the situation has no bank, or the wanted one is already
// the bank last requested.
uint32_t taiGetNeededSetPieceBank(int person) {
    const uint16_t index = taiRestartBankIndex(person);
    // A restart without a bank never reaches the file table.
    if (index >= kFileTableSize || index == SetPieceBankByte) return 0;
    return sysMotionBankFileId(index);
}

// A bank the data folder does not hold (or that cannot fit) is refused at
// once: the restart then goes on with the motions already loaded instead of
// waiting for a load that never comes.

// A load that ended without data (the file could not be read) is done too.
int taiIsSetPieceBankLoaded() {
    // Any of the three ends the wait, so a result of 1 does not promise that the bank's motions
    // are there. Code that needs the data has to ask resIsLoaded, as taiIsGoalKickBankLoaded does.
    return resIsLoaded(SP_BANK_SLOT) || RestartPresentation.bankRefused || resIsNotQueued(SP_BANK_SLOT) ? 1 : 0;
}

int taiIsGoalKickBankLoaded() {
    return mtGetSeqState(SEQ_1_SITUATION) == SIT_9_GOAL_KICK && resIsLoaded(SP_BANK_SLOT) &&
           (SetPieceBankByte == 97 || SetPieceBankByte == 98);
}

// The slot holds one bank, so the old one is released before the new file is named and loaded.
void taiLoadSetPieceBank(uint32_t fileId) {
    resRelease(SP_BANK_SLOT);
    resSetFileId(SP_BANK_SLOT, FileId(fileId));
    RestartPresentation.bankRefused = resLoad(SP_BANK_SLOT) == 0;
    // Noted even when the load is refused, so the same bank is not asked for again on the next
    // step. The minimum keeps a large result from wrapping in the byte: 300 would become 44, a
    // valid index.
    SetPieceBankByte = uint8_t(std::min(sysMotionBankFindFile(FileId(fileId)), int(kFileTableSize)));
}

// Kick-off, penalty, shootout and the placed restart (28) do not count here.
int taiIsRestartSituation() {
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
    return s == SIT_2_FREE_KICK || s == SIT_3_THROW_IN || s == SIT_4_CORNER || s == SIT_9_GOAL_KICK;
}

// Mode 5 reports no need. Any answer other than 1 or 2 is folded to 0, so callers have just three
// values to handle.
int taiCheckSubstitutionNeed() {
    if (mtGameModeWord == 5) return 0;
    const int need = tmSubstitutionNeedBoth();
    return need == 1 || need == 2 ? need : 0;
}

// ---- the swap notice ----

SwapNoticeRecord SwapNoticePending{SWAP_NOTICE_NONE, SWAP_NOTICE_NONE};

namespace {

// The notice is the substitution board: shown while word 24 has its show bit.
constexpr int kSwapNoticeWord = 24;
constexpr int kNoticeIncomingOut = 1;  // the incoming player cannot come on
constexpr int kNoticeOutgoingLong = 2; // the outgoing player is out for long

// An id beyond both squads gives null, which taiCheckPendingSwapNotice takes as no player.
const SquadParamRecord* swapSquad(uint8_t id) {
    return id < 2 * MT_SQUAD_SLOTS ? &mtSquad[id] : nullptr;
}

void hideSwapNotice() { mtHudSubstitution(0); }
void clearSwapNotice() { SwapNoticePending = {SWAP_NOTICE_NONE, SWAP_NOTICE_NONE}; }

}  // namespace

int taiSwapNoticeShown() { return mtHudGetBit(kSwapNoticeWord, 1); }

void taiCheckPendingSwapNotice() {
    // The old board goes down first, so it does not stay up when the pending pair gives no reason
    // for a new one.
    hideSwapNotice();
    const SquadParamRecord* out = swapSquad(SwapNoticePending.outgoing);
    if (!out) return;
    const SquadParamRecord* in = swapSquad(SwapNoticePending.incoming);
    // An incoming player who cannot come on takes precedence over the outgoing player's long
    // injury when both hold.
    const bool incomingOut = in && in->unavailable;
    // Neither reason holds: the pair stays noted here, and taiUpdateSwapNotice drops it when it
    // finds no board shown.
    if (!incomingOut && taiGetInjuryClassFull(out) != 2) return;
    mtHudSubstitution(incomingOut ? kNoticeIncomingOut : kNoticeOutgoingLong);
    // The pair is dropped once its board is up, so the same swap is not announced twice.
    clearSwapNotice();
}

void taiUpdateSwapNotice(int n) {
    if (!taiSwapNoticeShown()) {
        clearSwapNotice();
        return;
    }
    // 255 stands for person 1; the remainder keeps any other number inside the person table.
    const PersonRecord* p = mtPerson(uint32_t(n == 255 ? 1 : n % MT_PERSONS));
    const uint32_t f = mtFramesPerSecond ? mtFramesPerSecond : 60;
    // A computer-steered taker keeps the notice up for a second less.
    const uint32_t until = p->controlByte ? 3 * f / 2 - f / 2 : 3 * f / 2;
    if (mtSituationTimer > until) return;
    if (!netIsActive()) hideSwapNotice();
}

// ---- the restart chain ----

int (*RestartHook)();

namespace {

constexpr int kStand = MOTION_STAND;
constexpr int kExtraLast = MOTION_EXTRA_FIRST + 23;  // the set-piece bank's motions 1482..1505
constexpr int kReactSlot = 7, kRefereeReactSlot = 12;  // their words in the scene hook table
// taiCheckInjuredLeaves writes this x and taiReturnParkedPersons tests for exactly this value. It
// is a whole number that a float holds exactly, so the equality works as long as both use the
// constant.
constexpr float kParkedX = 32767.0f, kParkedZ = 8729.0f;
// The fallback to 60 also keeps the remainders taken by this value in taiStepRestartPlacement from
// dividing by zero.
uint32_t fps() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }
// Person 0 is the referee; loops that start here leave him out when the match has none.
int firstPerson() { return refereePresent ? 0 : 1; }
bool motionActive(const PersonRecord* p) { return p->motion && p->motion->active; }
// -1 for a person without a motion lies outside every motion range tested against it.
int motionOf(const PersonRecord* p) { return p->motion ? int(p->motion->motionId) : -1; }
bool extraBankMotion(const PersonRecord* p) {
    const int m = motionOf(p);
    return m >= MOTION_EXTRA_FIRST && m <= kExtraLast;
}
bool isKicker(int n) { return n == SetPieceKicker; }
void setState(PersonRecord* p, uint8_t s, uint16_t step) {
    p->actionState = s;
    p->actionStep = step;
}
// The players' reaction program and the referee's are scenes: without one
// installed a person sent there would never come back, so he waits in the
// stoppage stand instead.
uint8_t reactState() { return scrStateWordInstalled(kReactSlot) ? ACT_71_REACTION : ACT_253_STOPPAGE_STAND; }
bool sceneSituation(uint8_t s) { return mtSceneSituationInstalled(s) != 0; }

void standStill(PersonRecord* p) {
    if (p->motion) {
        sysMotionStart(p->motion, kStand, 0);
        sysMotionBlendDone(p->motion);
    }
    p->runSpeed = 0;
}

// ---- taiStepRestartPlacement's cases ----

// A person already in a set-piece pose the situation has no use for.
bool poseToRelease(const PersonRecord* p, uint8_t s) {
    // Most of these poses belong to one situation. Met in another, the person is released at once,
    // whatever his placedFlag says.
    switch (p->actionState) {
    // Once taiFinishRedress has raised flag[0], a person in this step is left in his motion.
    case ACT_7_MOVE_TO_POSITION: return RestartPresentation.flag[0] == 0 && p->actionStep == 4 && extraBankMotion(p);
    case ACT_43_KICK_OFF: return s != SIT_0_KICKOFF;
    case ACT_44_THROW_IN: return s != SIT_3_THROW_IN;
    case ACT_45_GOAL_KICK_TAKER: return s != SIT_9_GOAL_KICK;
    case ACT_47_CORNER_TAKER: return s != SIT_4_CORNER;
    case ACT_48_SET_PIECE_TAKER: return s != SIT_2_FREE_KICK;
    case ACT_49_PENALTY_BYSTANDER:
    // Outside mode 5 both penalty states are left as they are.
    case ACT_54_PENALTY: return mtGameModeWord == 5 && s != SIT_24_PENALTY;
    // A wall man still in the air is left until his height is back to 0, so the stand does not
    // start in mid-jump.
    case ACT_53_WALL: return s != SIT_2_FREE_KICK && p->pos[1] == 0.0f;
    default: return false;
    }
}

void release(PersonRecord* p) {
    standStill(p);
    p->behaviourSub = 0;
    setState(p, ACT_253_STOPPAGE_STAND, 0);
    // Counts him as placed, so taiRestartPlacementDone does not wait for him and
    // taiPlaceForRestart treats him as in place from the next step.
    p->placedFlag = 1;
}

// The coarse facing (256 to the turn) against the direction of travel.
int coarseTurn(const PersonRecord* p) {
    // The difference is taken the short way round, so the result lies in 0..128. Facing 250 and
    // direction 4 differ by 246, which becomes 10.
    const int d = std::abs(int((p->facing >> 8) & 255) - int((p->moveDir >> 8) & 255));
    return d > 128 ? 256 - d : d;
}

// Only the busy test: the lock test also holds every kicking state (a
// clearance still chasing a ball that went out kept circling it and stood
// in the thrower's way), and those must turn out of it like anyone else.
// The busy test already holds the throw-in and set-piece poses (44, 48).
bool busy(int n) { return taiIsPersonBusy(n) != 0; }

void place(PersonRecord* p, uint8_t state) {
    // 255 means keep the present action and its step; the person is marked placed either way.
    if (state != 255) setState(p, state, 0);
    p->placedFlag = 1;
}

// placedFlag 0: the person is placed once he is settled.
void placeWhenSettled(int n, uint8_t s) {
    // A return that leaves placedFlag at 0 means not yet: the same tests run again for him next
    // step, and unless he is a person taiRestartPlacementDone skips, the restart waits for him.
    PersonRecord* p = mtPersonAt(n);
    // The referee may get his reaction here but no placed mark. That holds nothing up, because
    // taiRestartPlacementDone starts at person 1.
    if (n == 0) {
        if ((s == SIT_3_THROW_IN || s == SIT_4_CORNER || s == SIT_9_GOAL_KICK) && scrStateWordInstalled(kRefereeReactSlot))
            setState(p, ACT_226_RESTART_REACTION, 0);
        return;
    }
    bool settled = false;
    switch (p->actionState) {
    case ACT_4_SHOT:
    case ACT_9_CROSS:
    case ACT_10_CLEAR:
    case ACT_65_CLEAR_OTHER_KIND:
        // While the timer reads 11 or more, a kick played well inside the lines may finish. Near
        // or beyond the lines the person goes on to the ordinary tests.
        if (mtSituationTimer >= 11 && std::fabs(p->pos[0]) < 13721.0f && std::fabs(p->pos[2]) < 8729.0f) return;
        break;
    case ACT_16_KNOCKED_DOWN:
        // In these three steps he is placed only when his motion has two frames or fewer left:
        // with a length of 40, from frame 38. The other steps of this state go through the
        // ordinary tests.
        if (p->actionStep == 16 || p->actionStep == 17 || p->actionStep == 65) {
            if (p->motion && p->motion->frame >= float(sysMotionLength(p->motion->motionId) - 2)) {
                if (p->motion) sysMotionStart(p->motion, 1161, 0);
                place(p, reactState());
            }
            return;
        }
        break;
    case ACT_17_DOWN_GET_UP:
    // These two states have to end by themselves before he is looked at again.
    case ACT_20_STAGGER: return;
    case ACT_44_THROW_IN:
    case ACT_45_GOAL_KICK_TAKER:
    case ACT_48_SET_PIECE_TAKER:
        // Somebody else still holding a taker's pose is stood down; the kicker goes on to the
        // tests below.
        if (!isKicker(n)) {
            taiStopAndStand(n);
            return;
        }
        break;
    case ACT_47_CORNER_TAKER:
        if (isKicker(n)) {
            float x = 0.0f, z = 0.0f;
            taiGetRestartSpot(&x, &z, n);
            // The corner taker may keep his pose only if he is on the same side in z as the spot,
            // and no re-dressing has raised flag[0]. Otherwise he is stood down and places himself
            // afresh.
            const bool sameSide = (p->pos[2] < 0.0f) == (z < 0.0f);
            if (!sameSide || RestartPresentation.flag[0]) {
                taiStopAndStand(n);
                return;
            }
        }
        break;
    case ACT_53_WALL:
        if (p->pos[1] == 0.0f) {
            taiStopAndStand(n);
            return;
        }
        break;
    case ACT_255_INACTIVE:
        // An inactive kicker skips the facing and settling tests below and is placed at once.
        if (isKicker(n) && (s == SIT_3_THROW_IN || s == SIT_4_CORNER || s == SIT_9_GOAL_KICK)) settled = true;
        break;
    default: break;
    }
    if (!settled) {
        // 32 of 256 is an eighth of a turn, 45 degrees. A person facing that far off his direction
        // of travel is first put into the moving state; the next step finds him in it and goes on
        // to the speed test below.
        if (coarseTurn(p) >= 32 && !busy(n) && p->actionState != ACT_24_MOVING) {
            setState(p, ACT_24_MOVING, 0);
            return;
        }
        // Still turned more than 45 degrees away and fast, so he is given time to come round or
        // slow down. Busy persons, who were not sent to the moving state above, wait here too.
        if (coarseTurn(p) > 32 && p->runSpeed > 1024) return;
        // The offender and the bystanders of a foul are placed without having to settle.
        if (p->actionState != ACT_50_FOUL_OFFENDER && p->actionState != ACT_72_FOUL_BYSTANDER) {
            const int m = motionOf(p);
            if (m == 362 || m == 709) return;
            // A keeper holding his catch counts as ready although he may not pass the settled
            // test.
            if (!taiIsPersonSettled(n) && !taiIsKeeperCatchReady(n)) return;
        }
    }
    // Tested before the kicker, so in a free kick everybody, the kicker included, goes to the
    // stand and nobody starts a reaction.
    if (s == SIT_2_FREE_KICK) {
        place(p, ACT_253_STOPPAGE_STAND);
        return;
    }
    // In a foul stoppage the kicker gets no exception and reacts like the others.
    if (s != SIT_12_FOUL_STOPPAGE && isKicker(n)) {
        // A keeper taking it from his catch pose keeps the pose.
        place(p, p->formationPos == 0 && taiIsKeeperCatchReady(n) ? 255 : ACT_253_STOPPAGE_STAND);
        return;
    }
    place(p, reactState());
}

// placedFlag 2: after re-dressing everybody is placed again at once.
void placeAfterRedress(int n) {
    // Every path ends with placedFlag at 1, so this runs once per person after each re-dressing
    // and keepPlaced takes over.
    PersonRecord* p = mtPersonAt(n);
    if (n == 0) {
        taiRefereeSetup(1);
        p->placedFlag = 1;
        return;
    }
    const uint8_t st = p->actionState;
    if (st == ACT_253_STOPPAGE_STAND || !taiCheckParamFlags(n)) {
        place(p, ACT_255_INACTIVE);
    } else if (!isKicker(n)) {
        place(p, st == ACT_255_INACTIVE ? 255 : ACT_253_STOPPAGE_STAND);
    } else {
        // A kicker already in a taking pose keeps it, since setting the state anew would throw him
        // back to step 0.
        place(p, st == ACT_44_THROW_IN || st == ACT_45_GOAL_KICK_TAKER || st == ACT_47_CORNER_TAKER || st == ACT_48_SET_PIECE_TAKER ? 255 : ACT_253_STOPPAGE_STAND);
    }
}

// placedFlag 1: in place; a few states go back to the stand.
void keepPlaced(int n) {
    PersonRecord* p = mtPersonAt(n);
    // This runs every step, so the states that belong to the restart return untouched; setting
    // them again would hold them at step 0.
    switch (p->actionState) {
    case ACT_1_RUN:
    case ACT_50_FOUL_OFFENDER:
    case ACT_72_FOUL_BYSTANDER: setState(p, ACT_253_STOPPAGE_STAND, 0); return;
    case ACT_7_MOVE_TO_POSITION:
    case ACT_44_THROW_IN:
    case ACT_45_GOAL_KICK_TAKER:
    case ACT_47_CORNER_TAKER:
    case ACT_48_SET_PIECE_TAKER:
    case ACT_71_REACTION:
    case ACT_253_STOPPAGE_STAND: return;
    default:
        // In any other state only the kicker is called back to the stand; the others finish what
        // they are doing.
        if (isKicker(n)) setState(p, ACT_253_STOPPAGE_STAND, 0);
        return;
    }
}

// ---- idle motions ----

constexpr uint8_t kIdleKinds[6] = {46, 44, 43, 45, 52, 53};  // by the draw's remainder

bool anyPlaysKind53() {
    for (int i = 1; i <= 22; i++)
        if (motKindOfExtraMotion(uint16_t(motionOf(mtPersonAt(i)))) == 53) return true;
    return false;
}

// Clamps instead of wrapping: 300 becomes 255, where a plain cast would give 44.
uint8_t timerOf(int32_t v) { return uint8_t(std::clamp(v, int32_t(0), int32_t(255))); }

}  // namespace

// Rows are match lengths, columns absence classes. Length 3 and class 1 give 20. A length outside
// 0..5 uses row 1, so length 9 with class 0 gives 5, and a class above 2 uses the last column.
int taiInjuryLeaveThreshold(int matchLength, int absenceClass) {
    static constexpr uint8_t kRows[6][3] = {{2, 5, 7}, {5, 10, 15}, {7, 15, 22}, {10, 20, 30}, {22, 25, 32}, {15, 30, 45}};
    const int row = matchLength >= 0 && matchLength <= 5 ? matchLength : 1;
    const int col = std::clamp(absenceClass, 0, 2);
    return kRows[row][col];
}

void taiRequestRestartCamera() {
    taiRefreshControlBytes();
    const uint8_t s = mtSituationNow();
    const uint8_t step = mtGetSeqState(SEQ_2_STEP);
    switch (s) {
    case SIT_0_KICKOFF: mtRequestCameraMode(2); return;
    case SIT_1_OPEN_PLAY:
    case SIT_3_THROW_IN:
    case SIT_28_PLACED_RESTART: mtRequestCameraMode(3); return;
    case SIT_2_FREE_KICK:
        // A restart shot still running hands over; the close restart camera
        // then films from its first frame.
        mtSetCameraCue(3);
        mtRequestCameraMode(7);
        mtSetCameraCue(1);
        return;
    case SIT_4_CORNER:
    case SIT_9_GOAL_KICK: {
        if (netIsActive()) return;
        // The range test comes first because SetPieceKicker may hold a number that is no person.
        const bool padKicker = SetPieceKicker < MT_PERSONS && taiHasActiveController(SetPieceKicker);
        // Before the first step, or with a taker nobody steers by pad, the normal restart camera
        // films. A pad taker gets the close cameras below in their steps; in his other steps
        // nothing is requested and the present camera stays.
        if (step == 0 || !padKicker) {
            if (step != 0) mtSetCameraCue(3);
            mtRequestCameraMode(3);
            return;
        }
        if (s == SIT_4_CORNER && (step == 13 || step == 14)) mtRequestCameraMode(8);
        if (s == SIT_9_GOAL_KICK && (step == 1 || step == 2)) {
            mtRequestCameraMode(9);
            mtSetCameraCue(1);
        }
        return;
    }
    default: return;
    }
}

void taiStartRestartIdleMotion(int n, int blend) {
    PersonRecord* p = mtPersonAt(n);
    MotionCtrl* m = p->motion;
    if (!m) return;
    const bool from53 = motKindOfExtraMotion(m->motionId) == 53;
    const int blendFrames = from53 ? 30 : 24;
    const int32_t twoSeconds = int32_t(2 * fps());
    // Anyone not standing goes back to the stand first and a new idle is drawn only from there, so
    // each extra motion is followed by a spell of standing.
    if (m->motionId != kStand) {
        const int loop = std::max(1, sysMotionSectionLength(kStand));
        // The random start frame keeps players who change together from moving in step.
        const float frame = float(mtRandom(loop));
        if (blend) sysMotionBlendTo(m, kStand, frame, blendFrames);
        else sysMotionStartAtFrame(m, kStand, frame);
        p->stateTimer = timerOf(100 + mtRandom(twoSeconds));
        return;
    }
    // The count cuts the list of kinds short: 4 leaves out 52 and 53 in a goal kick, and 5 leaves
    // out 53 while another player is in it, so it is not drawn for two at once.
    const int kinds = mtSituationNow() == SIT_9_GOAL_KICK ? 4 : anyPlaysKind53() ? 5 : 6;
    // With six kinds a draw of 8 leaves 2, which is kind 43. Ten draws do not divide evenly by the
    // count, so the earlier entries come up more often.
    const int kind = kIdleKinds[mtRandom(10) % kinds];
    const uint16_t id = motExtraMotionForKind(kind);
    // With no motion for the drawn kind he stays in the stand and his timer is left as it was.
    if (id == MOTION_NONE || id == m->motionId) return;
    const int loopStart = sysMotionSectionStart(id);
    // The lower bound of 1 keeps a motion without a section from asking for a random number below
    // 0.
    const int loop = std::max(1, sysMotionSectionLength(id));
    float frame;
    int32_t timer;
    if (kind == 44 || kind == 46) {
        frame = float(loopStart);
        timer = 100 + mtRandom(twoSeconds);
    } else if (kind == 52) {
        frame = float(loopStart);
        // This kind starts at the head of its section and is timed in whole loops: three loops of
        // 60 steps give 180. Three of 90 would give 270, which the byte cuts to 255.
        timer = (3 + mtRandom(2)) * loop;
    } else {
        frame = float(loopStart + mtRandom(loop));
        timer = 100 + mtRandom(twoSeconds);
    }
    if (blend) sysMotionBlendTo(m, id, frame, blendFrames);
    else sysMotionStartAtFrame(m, id, frame);
    if (kind != 52) {
        // At half speed the motion needs twice the steps to show as much. A timer of 160 becomes
        // 320 and is then held at 255.
        m->speed *= 0.5f;
        timer *= 2;
    }
    // The person's timer byte holds at most 255 steps.
    p->stateTimer = timerOf(timer);
}

// Takes everybody, the referee too when there is one, off the set-piece bank's motions and returns
// 1 if anyone was in one. placedFlag is not touched.
int taiStopRestartIdleMotions() {
    int stopped = 0;
    for (int i = firstPerson(); i <= 22; i++) {
        PersonRecord* p = mtPersonAt(i);
        if (!extraBankMotion(p)) continue;
        if (p->motion) sysMotionStartAtFrame(p->motion, kStand, 0.0f);
        setState(p, ACT_253_STOPPAGE_STAND, 0);
        stopped = 1;
    }
    return stopped;
}

void taiApplyKitDetail() {}

void taiReturnParkedPersons() {
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = mtPersonAt(i);
        // Somebody parked whose motion is still switched off stays where he is; he comes back only
        // once his motion is active again.
        if (!motionActive(p) || p->pos[0] != kParkedX) continue;
        sysMotionStart(p->motion, kStand, 0);
        sysMotionBlendDone(p->motion);
        if (EngineObject* o = mtMotionCtrlObject(p->motion)) objCallMethod(o, 0);
        // He is put straight on his target point, as the parking place is far off the pitch, and
        // then goes on in the positioning state.
        p->pos[0] = p->targetX;
        p->pos[2] = p->targetZ;
        setState(p, ACT_7_MOVE_TO_POSITION, 0);
    }
}

void taiAbandonMatch() {
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = mtPersonAt(i);
        const SquadParamRecord* sq = mtPersonSquad(p);
        // Persons already marked unavailable are left as they are; for the rest motion and
        // visibility follow the usable flag.
        if (!sq || sq->unavailable || !p->motion) continue;
        p->motion->active = sq->usable ? 1 : 0;
        if (EngineObject* o = mtMotionCtrlObject(p->motion)) objSetVisible(o, sq->usable ? 1 : 0);
    }
    mtForcedResultFlag = 1;
    // Side 0's need alone decides: 1 makes side 0 the winner, any other value side 1.
    mtForcedWinner = tmSubstitutionNeedSide(0) == 1 ? 0 : 1;
    mtSetSeqState(SEQ_1_SITUATION, SIT_10_SCRIPTED_RESTART);
}

// Without a hook the answer is 1, so the chain is not held up by it.
int taiRunRestartHook() { return RestartHook ? RestartHook() : 1; }

void taiSetSceneActive(int flag) {
    objSetSceneActive(flag);
    if (!flag) return;
    for (int i = 0; i < MT_PERSONS; i++)
        if (mtPersonAt(i)->motion) sysMotionBlendDone(mtPersonAt(i)->motion);
}

void taiShowMatchScene(int flag) {
    mtHudRequest00Set(flag);
    taiSetSceneActive(flag);
    fxSetEnabled(flag ? 1 : 0);
}

// Returns 0 when the present kicker can still take the restart. Otherwise the kind of restart
// decides how a new one is found, and the result is 1 even for a kind that has no case here.
int taiReplaceRestartTaker() {
    const PersonRecord* k = mtPersonAt(SetPieceKicker);
    const SquadParamRecord* sq = mtPersonSquad(k);
    if (sq && !sq->unavailable && sq->usable && motionActive(k)) return 0;
    const int side = k->side & 1;
    switch (mtRestartKind) {
    case 0: spSetupRestartTaker(); break;
    case 1: spSetupThrowIn(); break;
    case 2:
        // The new kicker is stored before the set-up call, which is given no person of its own.
        SetPieceKicker = uint8_t(spPickRestartTaker(k->index));
        spSetupCorner();
        break;
    case 3:
        SetPieceKicker = uint8_t(spPickRestartTaker(k->index));
        spSetupPenalty();
        break;
    case 9: {
        // The side defending the goal nearer the restart point takes it, from
        // its last active player down to its keeper.
        const int defending = (RestartPoint[0] < 0.0f) == (side == 0) ? side : side ^ 1;
        // The test above comes out the same for either side of the old kicker: x below 0 gives
        // side 0, anything else side 1. Side 1 is then searched from person 22 down to 13, with 12
        // as the fallback; side 0 from 11 down to 2, with 1.
        const int first = defending ? 12 : 1;
        int pick = first;
        for (int i = first + 10; i > first; i--)
            if (motionActive(mtPersonAt(i)) && taiCheckParamFlags(i)) {
                pick = i;
                break;
            }
        SetPieceKicker = uint8_t(pick);
        spSetupRestartTaker();
        break;
    }
    default: break;
    }
    return 1;
}

void taiClearRestartPlacement() {
    RestartPresentation.level[0] = RestartPresentation.level[1] = 128;
    RestartPresentation.flag[0] = RestartPresentation.flag[1] = 0;
    RestartPresentation.word = 0;
    // The referee's flag is cleared too, so his reaction can be started again.
    for (int i = 0; i < MT_PERSONS; i++) mtPersonAt(i)->placedFlag = 0;
}

void taiBeginStoppage() {
    // A kick buffered in play is not the restart's: one who fell with it
    // would play it as he got up, at the ball lying for the taker, and the
    // restart would wait for a kick already made.
    for (int i = 1; i <= 22; i++) mtPersonAt(i)->resumeState = MT_RESUME_NONE;
    spTakersNewRestart();
    taiClearRestartPlacement();
    tmCpuRestartAll();
    tmReplaceGoalkeeper(0);
    tmReplaceGoalkeeper(1);
    if (!(mtGameModeWord == 5 && mtMode5IsSub1())) taiApplyKitDetail();
    spSetKickMode(0);
    if (sysFadeScreenShown()) {
        // At 60 steps a second the wait is 30 and the timer 90. Mode 5 sets the timer to 120, and
        // a foul stoppage in a net game to 30 + 120 = 150. Without the screen shown both are 0 and
        // there is no wait.
        mtStoppageWait = uint16_t(fps() / 2);
        mtSituationTimer = mtStoppageWait + fps();
        if (mtGameModeWord == 5) mtSituationTimer = 2 * fps();
        else if (mtSituationNow() == SIT_12_FOUL_STOPPAGE && netIsActive()) mtSituationTimer = mtStoppageWait + 2 * fps();
    } else {
        mtStoppageWait = 0;
        mtSituationTimer = 0;
    }
}

int taiCheckSceneRequest() {
    // Returns 0 while the fade runs, so the caller asks again each step. It also returns 0 after
    // switching to the scene, since the chain must not go on then.
    if (!sysFade(1, 16)) return 0;
    // 0 can mean nobody because person 0 is the referee. Only whether someone was found matters
    // below, not who.
    int faller = 0;
    for (int i = 1; i <= 22; i++)
        if (mtPersonAt(i)->actionState == ACT_70_FOULED_PLAYER && mtPersonAt(i)->actionStep == 12) faller = i;
    if (!faller || !sceneSituation(SIT_32_FOULED_PLAYER_SCENE)) return 1;
    RestartPresentation.sceneRequest = 1;
    mtSetSeqState(SEQ_1_SITUATION, SIT_32_FOULED_PLAYER_SCENE);
    return 0;
}

// Returns 0 while fading or when the scene takes over, 1 when there is nothing to change, and 2
// when the changes were applied here without a scene.
int taiCheckPendingSubstitution() {
    const bool pending = mtSubsPending[0] || mtSubsPending[1];
    if (!pending && !mtTeamChanged) return 1;
    // Both early exits come before the fade, so no fade is started for a change that is not made.
    if (mtSituationNow() == SIT_0_KICKOFF && !taiPeriodHasEndTick()) return 1;
    if (!sysFade(1, 16)) return 0;
    // The scene needs a pending substitution; a team change alone, or any change at the kick-off,
    // is applied directly below.
    if (mtSituationNow() != SIT_0_KICKOFF && pending && sceneSituation(SIT_17_SUBSTITUTION_SCENE) && scrSubstitutionShouldPlay()) {
        mtSetSeqState(SEQ_1_SITUATION, SIT_17_SUBSTITUTION_SCENE);
        return 0;
    }
    subApplyAfterStop();
    // Read after the changes are applied, and cleared once the re-dressing is requested so that it
    // is requested once.
    if (RedressPending) {
        taiRequestRedressAll();
        RedressPending = 0;
    }
    return 2;
}

int taiCheckInjuries() {
    const uint8_t s = mtSituationNow();
    if (s == SIT_0_KICKOFF || s == SIT_2_FREE_KICK || s == SIT_24_PENALTY) return 1;
    if (!sysFade(1, 16)) return 0;
    const uint32_t end = recGetMatchClock();
    const uint32_t f = fps();
    RestartPresentation.injuredPerson = 0;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord* p = mtPersonAt(i);
        SquadParamRecord* sq = mtPersonSquad(p);
        // The treatment flag: a player hurt while play went on is treated
        // at this stoppage.
        if (!sq || !sq->usable || !*mtSquadTreatmentFlag(sq)) continue;
        // Unsigned, so an injury time later than the clock wraps to a huge value and fails the
        // upper limit below.
        const uint32_t e = end - mtAbsenceOf(sq)->injuryTime;
        // Only injuries more than 45 and at most 135 seconds old count. At 60 steps a second that
        // is 2701 to 8100.
        if (!(e > f * 45 && e <= f * 135)) continue;
        // A long injury is passed over when the team has seven or fewer usable players on the
        // pitch; shorter ones qualify whatever the number.
        if (!(taiCountUsableOnPitch(p->team & 1) > 7 || taiGetInjuryClassFull(sq) != 2)) continue;
        RestartPresentation.injuredPerson = uint8_t(i);
        // A computer-steered player hurt for long is kept to a short absence.
        if (p->controlByte && taiGetInjuryClass(sq, 1) == 2) taiCapAbsenceUnder21(sq);
        // One person per stoppage: the lowest number that qualifies is taken.
        break;
    }
    if (!RestartPresentation.injuredPerson || !sceneSituation(SIT_16_INJURY_SCENE)) return 1;
    mtSetSeqState(SEQ_1_SITUATION, SIT_16_INJURY_SCENE);
    return 0;
}

int taiFinishRedress() {
    if (!sysFade(1, 16)) return 0;
    // A nonzero result means re-dressing is still going on; everything below runs once, after its
    // last step.
    if (taiRedressStep()) return 0;
    taiSetSceneActive(1);
    for (int i = 0; i < MT_PERSONS; i++) {
        PersonRecord* p = mtPersonAt(i);
        if (!motionActive(p)) continue;
        p->motion->header = sysMotionGetHeader(p->motion->motionId);
        if (EngineObject* o = mtMotionCtrlObject(p->motion)) objCallMethod(o, 0);
    }
    sndPlayMatchEvent(13);
    // The taker is settled and parked players are brought back before the flags go to 2, because
    // placeAfterRedress goes by SetPieceKicker and by each person's state.
    taiReplaceRestartTaker();
    taiReturnParkedPersons();
    for (int i = 0; i < MT_PERSONS; i++) mtPersonAt(i)->placedFlag = 2;
    RestartPresentation.level[0] = 255;
    // From now on poseToRelease leaves positioned players in their bank motions, and a corner
    // taker in his pose is stood down until the flag is cleared.
    RestartPresentation.flag[0] = 1;
    RestartPresentation.word = 0;
    return 1;
}

void taiPlaceForRestart(int n) {
    const uint8_t s = mtSituationNow();
    PersonRecord* p = mtPersonAt(n);
    // Comes before the flag is looked at, so a stale pose is dropped even by a person already
    // placed. The referee is left out.
    if (n > 0 && poseToRelease(p, s)) {
        release(p);
        return;
    }
    switch (p->placedFlag) {
    case 0: placeWhenSettled(n, s); break;
    case 2: placeAfterRedress(n); break;
    default:
        if (n > 0) keepPlaced(n);
        break;
    }
}

void taiStepRestartPlacement() {
    const uint8_t s = mtSituationNow();
    // Everybody is placed before the persons are stepped, so a state given here already acts in
    // this step.
    for (int i = firstPerson(); i <= 22; i++) taiPlaceForRestart(i);
    taiStepAllPersons();
    ballUpdateInPlay();
    const uint32_t f = fps();
    if (s == SIT_2_FREE_KICK || s == SIT_3_THROW_IN) {
        // The two calls are kept half a second apart. At 60 steps a second marking runs at frames
        // 30, 90, 150 and the roles at 0, 240, 480, so they do not fall on the same step.
        if (mtFrameCounter % f == f / 2) aiRestartMarking(1);
        if (mtFrameCounter % (4 * f) == 0) spAssignFreeKickRoles(0, s == SIT_3_THROW_IN ? 2 : 0);
    } else if (s == SIT_4_CORNER) {
        if (mtFrameCounter % f == f / 2) aiRestartMarking(1);
        if (mtFrameCounter % (8 * f) == 0) spAssignFreeKickRoles(1, 1);
    }
    mtHudRequest07Set();
    // The timer test limits these requests to the step in which it reads 1.
    if (mtGetCameraMode() == 15 && mtSituationTimer == 1) {
        mtHudRequest11Set();
        mtHudRequest00Set(0);
        mtHudRequest31Set();
    }
}

void taiResetAllPersons() {
    for (int i = 0; i < MT_PERSONS; i++) {
        PersonRecord* p = mtPersonAt(i);
        if (p->motion) {
            sysMotionBlendDone(p->motion);
            if (EngineObject* o = mtMotionCtrlObject(p->motion)) objSetLodFixed(o, 0);
        }
        // Each person is given the direction from where he stands now to the ball.
        p->restartFacing = mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]);
        p->resumeState = MT_RESUME_NONE;
    }
    // Play resumes: the match clock runs again (after the kick-off too, where
    // the kick already started it).
    mtClockRunning = 1;
    mtRequestCameraMode(3);
    mtSetRestartByte(0);
    mtGoalNetSetRestFlag();
    // Leaves every placedFlag at 0, so old placement marks do not carry over into the next
    // stoppage.
    taiClearRestartPlacement();
    const bool hidden = mtGetMatchVariant() == 4 || (mtGetMatchVariant() == 6 && mtGameModeWord == 5 && mtMode5IsSub2());
    mtHudRequest00Set(hidden ? 0 : 1);
    if (mtGameModeWord != 5) mtHudRequest07Set();
    KickMomentTimer = 6;
    // The aerial pass's wait: no restart names another than 60.
    ReactWaitFrames = MT_REACT_WAIT_FRAMES;
    refAdvantage.active = 0;
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    recClearLastKicks();
}

uint16_t ReturningPerson = 255;

int taiCheckInjuredLeaves() {
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = mtPersonAt(i);
        const SquadParamRecord* sq = mtPersonSquad(p);
        // First pass: players no longer usable but not marked unavailable are switched off, hidden
        // and parked. With the motion inactive, taiReturnParkedPersons passes them by.
        if (!sq || sq->unavailable || sq->usable || !p->motion) continue;
        p->motion->active = 0;
        if (EngineObject* o = mtMotionCtrlObject(p->motion)) objSetVisible(o, 0);
        p->pos[0] = kParkedX;
        p->pos[2] = kParkedZ;
        p->runSpeed = p->motionSpeed = 0;
        RestartPresentation.leavingPerson = 255;
    }
    // With a substitution waiting nobody is named, but the parking above has already been done.
    if (mtSubsPending[0] || mtSubsPending[1]) return 0;
    int leaves = 0;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord* p = mtPersonAt(i);
        const SquadParamRecord* sq = mtPersonSquad(p);
        if (!sq || sq->unavailable != 1) continue;
        const int cls = taiGetInjuryClassFull(sq);
        if (cls >= 2) continue;
        // The limit itself still counts: with match length 1 and class 0 it is 5, so a counter of
        // 5 qualifies and 6 does not. If several qualify, the highest person number remains in
        // leavingPerson.
        if (taiInjuryCounter(i) <= taiInjuryLeaveThreshold(mtMatchLength, cls)) {
            RestartPresentation.leavingPerson = uint16_t(i);
            leaves = 1;
        }
    }
    return leaves;
}

int taiCheckInjuredLeavesStep() {
    if (!sysFade(1, 16)) return 0;
    // The tests stop at the first that holds, so at the kick-off taiCheckInjuredLeaves is not
    // called and nobody is parked either.
    if (mtSituationNow() == SIT_0_KICKOFF || !taiCheckInjuredLeaves() || !sceneSituation(SIT_15_INJURED_LEAVES_SCENE)) return 1;
    // Copied before the situation changes, so the scene finds its person set when it starts.
    ReturningPerson = RestartPresentation.leavingPerson;
    mtSetSeqState(SEQ_1_SITUATION, SIT_15_INJURED_LEAVES_SCENE);
    return 0;
}

// The record is handed over as raw bytes, so it has to stay plain data without pointers. The
// caller provides room for one block.
int taiRestartSnapBlocks(MtSnapBlock out[1]) {
    out[0] = {&RestartPresentation, sizeof RestartPresentation};
    return 1;
}

int taiRestartPlacementDone() {
    for (int i = 1; i <= 22; i++) {
        const PersonRecord* p = mtPersonAt(i);
        // The kicker is the handler's own: it puts him at the ball itself.
        if (i == SetPieceKicker || !motionActive(p) || p->actionState == ACT_255_INACTIVE || !taiCheckParamFlags(i)) continue;
        // Only 0 holds the restart back; a person waiting for his placing after re-dressing (2)
        // does not.
        if (p->placedFlag == 0) return 0;
    }
    return 1;
}
