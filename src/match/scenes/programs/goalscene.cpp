/*
 * Runs the scene after a goal, from choosing a celebration to handing over to the replay.
 * scrGoalScene is called once a frame and does the step held in SEQ_2_STEP; GoalSceneFrame,
 * counted at its end, times the captions and the length. The start step clears the scene's state,
 * chooses the celebration from score, period and scorer, and then derives the target point from
 * the chosen id, so that order matters. While the scene runs, persons are moved one by one into
 * the celebration state, and the last step takes them out of it again. CelebrationState carries
 * the id, motion file, crowd kind and meeting point.
 */
#include "match/scenes/programs/goalscene.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/camera/camera.h"
#include "match/camera/records/playerevents.h"
#include "match/camera/records/records.h"
#include "match/camera/scenecam.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/scenebytes.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/camera/crowdfx.h"
#include "match/scenes/camera/modes.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/programs/celebration/celebrate.h"  // scrClearCelebrationSlots
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/setpiece/behavioursetters.h"
#include "match/teamai/goalline.h"
#include "match/teamai/settle.h"
#include "match/teamai/teamai.h"
#include "match/teamai/turns.h"
#include "matchui/hudscore.h"
#include "net/transport/received.h"
#include "net/transport/transport.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/persondetail.h"
#include "runtime/resslot.h"
#include "sound/sound.h"

// The id the last goal played, or CELEB_ID_NONE. It outlives the scene, so that the next goal's
// draws can avoid a repeat.
uint8_t GoalLastCelebration = CELEB_ID_NONE;
uint16_t GoalNameCountdown;
uint8_t GoalCelebrationCategory;

namespace {

constexpr int kSceneMotionSlot = 5;   // the runtime slot scene motions load into
constexpr int kCameraPathSlot = 5;    // the scene slot of the goal's camera paths
constexpr uint32_t kGoalSceneFile = 140;
constexpr int kCameraOpening = 19, kCameraCelebration = 20;
constexpr int kCrowdNone = 5;
constexpr int kKeeperAfterSave = 109;  // the keeper turned away from his goal
constexpr uint8_t kMaskNameShown = 0, kMaskChaser = 2;
constexpr int kMaxDraws = 64;          // a category always has ids to give: a guard, not a rule

// Falls back to 60 when no rate is set, which also keeps the divisions by it from meeting zero.
int32_t fps() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }
int scorerIndex() { return scrScenePersonIndex(SetPieceKicker); }
PersonRecord* scorer() { return &mtPersons[scorerIndex()]; }
int scorerTeam() { return scorer()->team & 1; }

const uint8_t* appearance(const PersonRecord* p) {
    const EngineObject* o = p->motion ? mtMotionCtrlObject(p->motion) : nullptr;
    return o ? o->appearance : nullptr;
}
// Reads as 0 when the person has no motion or object, so a missing appearance passes the
// upper-limit tests made on it.
uint8_t appearanceByte(const PersonRecord* p, int k) {
    const uint8_t* a = appearance(p);
    return a ? a[k] : 0;
}

// Crowd reaction of celebration 69 by the first appearance byte (5 none).
int appearanceCrowdKind(const PersonRecord* p) {
    // Byte 9 gives kind 0, 12 gives none, 20 gives 1 and 40 gives none. A person whose
    // formationPos is 0 gets none whatever the byte.
    const uint8_t b = appearanceByte(p, 0);
    if (!p->formationPos || b >= 40) return kCrowdNone;
    if (b <= 3 || (b >= 8 && b <= 11)) return 0;
    if (b == 12 || b == 13) return 5;
    return 1;
}

bool showman(const PersonRecord* p) { return (scrSquadAbilityWord(p) >> 20) & 1u; }

// Each personal field value's celebration; 0 stands for the values that draw
// one of three (2 and 45).
constexpr uint8_t kPersonal[74] = {
    110, 72, 0,  53, 32, 33, 36, 44, 39, 30,  63, 58, 57, 48, 49, 75, 55, 56,  47,  54, 64, 52, 50, 46, 40,
    59,  65, 74, 21, 76, 66, 45, 73, 28, 42,  34, 38, 60, 79, 37, 51, 23, 35,  12,  16, 0,  71, 70, 82, 91,
    83,  93, 90, 94, 87, 85, 88, 92, 86, 80,  81, 84, 89, 95, 96, 97, 98, 99, 100, 102, 104, 105, 103, 101,
};

// The count bounds the random index, so it must equal the number of ids filled in; a larger one
// would draw the zeros behind them.
struct Category {
    uint8_t count;
    uint8_t ids[10];
};
// The number in each table's name is the category set in scrGoalChooseCelebration. Categories 2,
// 6, 8 and 9 have no table, since their id is fixed or comes from the player's own fields.
constexpr Category kCat0 = {8, {10, 43, 14, 15, 61, 41, 3, 1}};
constexpr Category kCat0Showman = {10, {10, 43, 14, 15, 61, 41, 3, 1, 24, 25}};
constexpr Category kCat1 = {6, {10, 43, 61, 41, 3, 1}};
constexpr Category kCat3 = {10, {7, 10, 43, 8, 61, 9, 106, 107, 108, 109}};
constexpr Category kCat4 = {8, {7, 78, 8, 9, 106, 107, 108, 109}};
constexpr Category kCat5Showman = {9, {24, 25, 67, 11, 13, 20, 41, 77, 3}};
constexpr Category kCat5 = {7, {67, 11, 13, 20, 41, 77, 3}};
constexpr Category kCat7 = {5, {29, 14, 15, 31, 68}};

// Percent chance of the supporters' display (crowd kind 3) by category.
constexpr int kCrowdDisplayChance[10] = {20, 30, 0, 60, 80, 10, 0, 0, 20, 0};

// The effects module's answer for celebration 78's weather display; none
// until the effects module offers it.
int weatherDisplayAvailable() { return 0; }

// 1 when the id may be played now; for 67 near the goal line the draw ends with 31.
int allowed(uint8_t id, uint8_t* out) {
    const PersonRecord* s = scorer();
    switch (id) {
    case 11: return appearanceByte(s, 9) <= 190;
    case 67:
        if (std::fabs(s->pos[0]) < 12441.0f) return 1;
        *out = 31;
        return 2;
    // The appearance must give a real crowd kind, because the crowd reaction of 69 is taken from
    // the same function later.
    case 69: return s->formationPos && appearanceByte(s, 0) < 40 && appearanceCrowdKind(s) < 5;
    // With the answer fixed at 0 this id is refused, and drawFrom draws again.
    case 78: return weatherDisplayAvailable() == 1;
    default: return 1;
    }
}

// Draws until an id is allowed and differs from the last goal's. A substitute handed back by
// allowed is returned at once, without the repeat check. After 64 failed draws the last id drawn
// is returned even though it was refused.
uint8_t drawFrom(const Category& c) {
    uint8_t id = CELEB_ID_NONE;
    for (int n = 0; n < kMaxDraws; n++) {
        id = c.ids[mtRandom(c.count)];
        uint8_t stop = id;
        const int ok = allowed(id, &stop);
        if (ok == 2) return stop;
        if (id < CELEB_ID_NONE && id != GoalLastCelebration && ok) return id;
    }
    return id;
}

// The supporters' scene of a crowd reaction, loaded packed while it loads.
void loadCrowdScene(int kind) {
    // The variant applies to the loads that follow it, so it is set before them and changed to 12
    // once they are requested.
    scrSetSlotVariant(SCENE_VARIANT_PACKED);
    const int team = scorerTeam();
    if (kind <= 2) {
        scrSlotLoadSceneFile(36, 0, 0);
        scrSlotLoadSceneFile(37, 2, 0);
    } else if (kind == 3) {
        scrSlotLoadSceneFile(89, 0, uint32_t(team));
        scrSlotLoadSceneFile(88, 2, 0);
    } else {
        scrSlotLoadSceneFile(fxSceneHasWeather() ? 39 : 38, 0, 0);
    }
    scrSetSlotVariant(12);
}


// Motions 59 and 60 count as reactions in period 4 alone; the others count in any period.
bool isGoalReactionMotion(int m) {
    if ((m == 59 || m == 60) && mtPeriod == 4) return true;
    return (m >= 323 && m <= 336) || m == 338 || m == 341 || (m >= 431 && m <= 433) || m == 608 || m == 609 ||
           (m >= 611 && m <= 617) || (m >= 645 && m <= 649) || m == 663 || m == 680 || m == 982 || m == 983;
}

void enterCelebration(PersonRecord* p, int step, bool behaviour) {
    if (behaviour) aiSetBehaviour(p->index, GOAL_SCENE_BEHAVIOUR);
    p->actionState = ACT_51_CELEBRATION;
    p->actionStep = uint16_t(step);
}

// A player near the ball who can still reach it is let go after it; the
// celebration's team-mates read the mark. The ball's crossing point stands
// for its per-side values: its z (A) and x (P); the release word is its speed.
void markBallChaser() {
    // Looks for a chaser during the first second only, and stops once one has been marked.
    if (GoalSceneFrame >= uint32_t(fps()) || CelebrationState.CelebrationId == CELEB_ID_BALL_BACK ||
        scrIsPersonMarked(kMaskChaser))
        return;
    const BallRecord& b = *mtBall;
    const float a = b.goalLinePoint[2], pp = std::fabs(b.goalLinePoint[0]), bx = std::fabs(b.pos[0]);
    // The crossing point must lie within 683 of the middle. A ball still short of the line must
    // also be faster than 16384, while for one already past it the line's x must be below 13849.
    if (!(std::fabs(a) < 683.0f && ((bx < pp && b.speed > 16384) || (bx >= pp && pp < 13849.0f)))) return;
    for (int i = 1; i <= 22; i++) {
        if (i == scorerIndex() || std::fabs(mtPersons[i].pos[2]) >= 939.0f) continue;
        // The loop does not stop at the first success, so several persons can claim the ball; the
        // mark just says that somebody did.
        if (taiClaimBallForScene(i)) scrSetPersonMark(kMaskChaser, 1);
    }
}

}  // namespace

// Moves persons into the celebration state as they become ready. It is called again each frame,
// and those already in that state are passed over, so a person held back now is looked at again
// next frame.
void scrGoalHandOverPersons() {
    const int s = scorerIndex();
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = &mtPersons[i];
        // Without a model in play (sent off, parked) a person is only stepped.
        if (!p->motion || !p->motion->active || p->actionState == ACT_51_CELEBRATION || taiIsPersonSettled(i)) continue;
        // Tested before the keeper rules, so an injured scorer who is also person 1 or 12 does not
        // wait for a reaction motion to end.
        if (i == s && scrIsTreatedInjured(i)) {
            enterCelebration(p, 0, true);
            continue;
        }
        if (i == 1 || i == 12) {
            const uint16_t f = p->facing;
            // Away means facing within 12287 units of 32768 at positive x, or of 0 at negative x.
            // A keeper at x 13000 with facing 32768 has his back to the goal; with facing 0 he
            // does not.
            const bool away = p->pos[0] >= 0.0f ? (f >= 20481 && f <= 45055) : (f < 12288 || f >= 53249);
            if (away && p->runSpeed == 0) {
                // Entered without setting the behaviour, unlike the other ways into the
                // celebration.
                enterCelebration(p, kKeeperAfterSave, false);
                continue;
            }
            const int m = p->motion->motionId;
            if (isGoalReactionMotion(m)) {
                // The keeper's reaction plays until five frames before the end of its section, so
                // it is not cut off. For an end at 60 he is handed over from frame 55.
                if (p->motion->frame < float(sysMotionSectionEnd(m) - 5)) continue;
                if (p->runSpeed > 1536) p->runSpeed = 1280;
                enterCelebration(p, 0, true);
                continue;
            }
        }
        enterCelebration(p, 0, true);
    }
}

namespace {

void endRun() {
    // The fade amount is 16 at 60 frames a second and 19 at 50, where the division drops the
    // remainder.
    sysFade(1, uint8_t(960 / fps()));
    mtSetSeqState(SEQ_2_STEP, GOAL_SCENE_3_FADE_OUT);
}

}  // namespace

// This and the two readers below return 0 for a person without a squad record, so all his flag
// bits read as unset and his personal fields as 0.
uint32_t scrSquadPositionWord(const PersonRecord* p) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? s->ability[0] : 0;
}
uint32_t scrSquadPersonalWord(const PersonRecord* p) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? s->ability[8] : 0;
}
uint32_t scrSquadAbilityWord(const PersonRecord* p) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? s->ability[MT_PACKED_ABILITY_WORD] : 0;
}

// Also forgets the last celebration, which scrGoalSetFrameLimit leaves alone because it has to
// last from one goal to the next.
void scrGoalSceneReset() {
    GoalLastCelebration = CELEB_ID_NONE;
    GoalCelebrationCategory = 0;
    GoalNameCountdown = 0;
    GoalSceneFrame = 0;
    GoalSceneLength = 0;
}

uint8_t scrGoalPersonalId(uint32_t fieldValue) {
    // The fields are seven bits wide and can hold up to 127, while the table ends at 73. This test
    // keeps the index inside it.
    if (fieldValue == 0 || fieldValue > 73) return CELEB_ID_NONE;
    if (fieldValue == 2) {
        static constexpr uint8_t k[3] = {62, 26, 27};
        return k[mtRandom(3)];
    }
    if (fieldValue == 45) return uint8_t(17 + mtRandom(3));
    return kPersonal[fieldValue];
}

uint8_t scrGoalPersonalCelebration(int hatTrick) {
    // A hat-trick skips the 45 percent chance and does not use up its random number.
    if (!hatTrick && mtRandom(100) >= 45) return CELEB_ID_NONE;
    const uint32_t w = scrSquadPersonalWord(scorer());
    // Two fields are packed in the word: bits 1 to 7, taken 65 times in 100, and bits 8 to 14. A
    // word of 0x0506 holds 3 and 5, which scrGoalPersonalId turns into 53 and 33.
    const uint32_t field = mtRandom(100) < 65 ? (w >> 1) & 0x7fu : (w >> 8) & 0x7fu;
    return scrGoalPersonalId(field);
}

// Several celebrations share one motion file. An id without a case, such as 24, gives
// SCENE_MOTIONS_NONE, and the caller then leaves the motion slot as it is.
uint32_t scrGoalMotionSet(uint8_t id) {
    switch (id) {
    case 1: return 107;
    case 3: return 108;
    case 7: return 123;
    case 8: return 111;
    case 9: return 112;
    case 10: return 127;
    case 11: return 109;
    case 16: case 29: case 54: case 63: case 79: return 106;
    case 17: case 18: case 19: return 116;
    case 21: case 55: case 56: case 57: case 58: return 113;
    case 23: case 65: case 66: case 69: case 73: return 115;
    case 28: case 59: case 71: case 74: case 75: return 117;
    case 30: case 32: case 33: case 34: case 64: return 118;
    case 35: case 36: case 37: case 39: case 40: return 120;
    case 38: case 77: return 119;
    case 41: case 42: case 43: case 44: case 70: return 121;
    case 45: case 46: case 47: case 52: case 72: return 122;
    case 48: case 49: case 60: case 78: return 126;
    case 53: case 103: return 110;
    case 61: return 114;
    case 62: return 124;
    case 67: return 128;
    case 68: return 129;
    case 76: case 82: case 83: case 91: return 130;
    case 80: case 81: case 86: case 88: case 92: return 132;
    case 84: case 89: case 95: case 96: case 97: return 133;
    case 85: case 87: case 90: case 93: case 94: return 131;
    case 98: case 99: case 100: case 102: case 104: return 138;
    case 101: return 134;
    case 105: return 140;
    case 106: return 135;
    case 107: return 136;
    case 108: return 139;
    case 109: return 137;
    default: return SCENE_MOTIONS_NONE;
    }
}

void scrGoalChooseCelebration() {
    // Reseeds before the first draw, so the choice in a network match follows from the shared
    // seed. Adding, removing or reordering draws below changes the results of all later ones.
    if (netIsActive()) mtSetRandomSeed(NetSharedSeed);
    PersonRecord* s = scorer();
    const int team = s->team & 1;
    const int carry = mtPeriod != 0 ? 1 : 0;
    const int32_t own = recGetTeamScore(team, carry), other = recGetTeamScore(team ^ 1, carry);
    // The scoring side's lead with this goal already counted: 1 after the opening goal, 0 after an
    // equaliser.
    const int32_t d = own - other;
    // Minute 76 is the first to count, as 76 - 45 is 31.
    const bool lateSecondHalf = mtPeriod == 1 && recGetMatchMinute() - 45 >= 31;
    // A side still one goal down is late in periods 2 and 3 but not in later ones; for any other
    // lead all periods from 2 on are late.
    const bool late = lateSecondHalf || (d == -1 ? (mtPeriod == 2 || mtPeriod == 3) : mtPeriod >= 2);
    // True at exactly three events, so a fourth goal does not count as another hat-trick.
    const bool hatTrick = recCountPlayerEvents(team, s->squadSlot, 0, 10, 1) == 3;
    const bool first = recGetTeamScore(0, 0) + recGetTeamScore(1, 0) == 1;

    uint8_t id = CELEB_ID_NONE;
    int category = -1;
    if (OwnGoalFlag) {
        id = CELEB_ID_OWN_GOAL;
        category = 9;
    } else if (d >= 0 && !MatchNoPersonalCelebration) {
        // Tried only when the side is not behind. If nothing comes of it, category stays -1 and
        // the score decides below.
        const uint8_t personal = scrGoalPersonalCelebration(hatTrick);
        // A personal celebration the last goal played is not played again.
        if (personal < CELEB_ID_NONE && personal != GoalLastCelebration) {
            id = personal;
            category = 8;
        }
    }
    if (category < 0) {
        const uint8_t prior = GoalPriorSituation;
        // The tests run from the most special case to the most general, and the first match wins.
        // A late 1-0 therefore takes category 4 and never reaches the opening-goal test.
        if (MatchNoPersonalCelebration || (d == 1 && late)) {
            category = 4;
            id = drawFrom(kCat4);
        } else if (d == -1 && late) {
            category = 6;
            id = CELEB_ID_BALL_BACK;
        } else if (d < 0) {
            category = 7;
            id = drawFrom(kCat7);
        } else if (prior == 21 || ((prior == 8 || prior == 15) && mtRandom(2) == 0)) {
            category = 2;
            id = 67;
            uint8_t stop = id;
            if (allowed(id, &stop) == 2) id = stop;  // too near the goal line: 31
        } else if (first && mtPeriod == 0) {
            category = 0;
            id = drawFrom(showman(s) ? kCat0Showman : kCat0);
        } else if (first && mtPeriod == 1) {
            category = 1;
            id = drawFrom(kCat1);
        } else if (d == 1 || (d == 0 && mtPeriod != 0) || hatTrick) {
            category = 3;
            id = drawFrom(kCat3);
        } else {
            category = 5;
            id = drawFrom(showman(s) ? kCat5Showman : kCat5);
        }
    }
    GoalCelebrationCategory = uint8_t(category);
    CelebrationState.CelebrationId = id;
    CelebrationState.nextCelebrationId = id;
    // The ball-back and the restart celebration may follow any goal.
    GoalLastCelebration = category == 2 || category == 6 ? CELEB_ID_NONE : id;

    const uint32_t set = scrGoalMotionSet(id);
    CelebrationState.sceneMotionFile = set;
    if (set < SCENE_MOTIONS_NONE) {
        // The slot is emptied before it gets its new file id, then the load is requested without
        // waiting for it here.
        resRelease(kSceneMotionSlot);
        resSetFileId(kSceneMotionSlot, sysMotionBankFileId(int(set)));
        resLoad(kSceneMotionSlot);
    }

    int crowd;
    switch (id) {
    case 69: crowd = appearanceCrowdKind(s); break;
    case 78: crowd = 4; break;
    case 79: crowd = 2; break;
    case 90: case 106: case 107: case 108: case 109: crowd = kCrowdNone; break;
    default:
        crowd = kCrowdNone;
        // The chance is drawn only for a team whose crowd mode is 3. Category 4 gives 80 percent;
        // categories 2, 6, 7 and 9 give 0 and so never show the display.
        if (MatchCrowdMode[team] == 3 && mtRandom(100) < kCrowdDisplayChance[category]) crowd = 3;
        break;
    }
    // Must come after scrGoalSetFrameLimit, which sets this field to none of the chosen kinds but
    // 0.
    CelebrationState.crowdPropKind = uint32_t(crowd);
    if (crowd < kCrowdNone) loadCrowdScene(crowd);
}

// Works out where the celebration heads for, from the chosen id and the scorer's position now.
// Multiplying by sx and sz keeps a target in the scorer's own quarter of the pitch, so the
// constants are written for the positive one.
void scrGoalTargetPoint() {
    const PersonRecord* s = scorer();
    const float x = s->pos[0], z = s->pos[2];
    const float sx = mtSignOf(x), sz = mtSignOf(z), ax = std::fabs(x);
    // The line on the other side from the scorer: 7449 when z is 0 or below, -7449 otherwise.
    const float farLine = z <= 0.0f ? 7449.0f : -7449.0f;
    // Returns a positive z that the caller gives its sign: 7449 for a scorer at |x| 10649 or more,
    // otherwise 2344 to 5927.
    auto nearCorner = [&]() {
        if (ax >= 10649.0f) return 7449.0f;
        return 2344.0f + float(mtRandom(3584));
    };
    const bool footBit = scrSquadPositionWord(s) & 1u;
    // The target for ids without a case: the centre of the width, in the half opposite the
    // scorer's.
    float tx = -8192.0f * sx, tz = 0.0f;
    const uint8_t id = CelebrationState.CelebrationId;
    switch (id) {
    case 1: case 61: case 77:
        tx = 12697.0f * sx;
        tz = farLine;
        break;
    case 2: case 4: case 7: case 9:
        tx = x;
        // Five steps of 128, from 6169 to 6681, on the scorer's side.
        tz = (6169.0f + 128.0f * float(mtRandom(5))) * sz;
        break;
    case 3:
        tx = x;
        // Near the goal line the run crosses to the other side: x 11000 and z -2000 give 8729,
        // while x 5000 with the same z gives -8729.
        tz = ax > 10649.0f ? (z <= 0.0f ? 8729.0f : -8729.0f) : 8729.0f * sz;
        break;
    case 8: case 10:
        tx = x;
        tz = (6937.0f + 128.0f * float(mtRandom(3))) * sz;
        break;
    case 11:
        tx = 13465.0f * sx;
        tz = 8729.0f * sz;
        break;
    case 12: case 31:
        tx = 6732.5f * sx;
        tz = 8729.0f * sz;
        break;
    case 13: case 14: case 15: case 20: case 24: case 25: case 26: case 27: case 29: case 32: case 33: case 34:
    case 35: case 36: case 37: case 39: case 42: case 44: case 54: case 56: case 60: case 64: case 70: case 72:
    case 76: case 87: case 92: case 94: case 96: case 98: case 102:
        tx = (12953.0f - float(mtRandom(2048))) * sx;
        tz = 7449.0f * sz;
        break;
    case 16: case 17: case 18: case 19: case 41: case 48: case 49: case 52:
        // Takes x from the player's side field, not from the half he stands in.
        tx = s->side ? -12185.0f : 12185.0f;
        tz = 7449.0f * sz;
        break;
    case 21: case 50: {
        float hx, hz;
        scrHomePlace(scrGetContext(s->index), &hx, &hz);
        // 3840 units from the scorer towards his home place.
        const uint32_t a = mtAngleTo(x, z, hx, hz);
        tx = x + float(mtCosMul(a, 3840));
        tz = z + float(mtNegSinMul(a, 3840));
        break;
    }
    case 23: case 38: case 40: case 43: case 45: case 46: case 47: case 53: case 55: case 57: case 58: case 59:
    case 63: case 69: case 71: case 73: case 74: case 75: case 80: case 81: case 83: case 84: case 85: case 88:
    case 89: case 90: case 91: case 93: case 95: case 97: case 99: case 100: case 101: case 103: case 104: case 105:
    case 65: case 66: case 82: case 86:
        // Close to the goal line the target is the corner area; further out it lies between there
        // and the goal, at a random z of 2344 to 5927.
        if (ax >= 10649.0f) {
            tx = 12697.0f * sx;
            tz = 7449.0f * sz;
        } else {
            tx = 12953.0f * sx;
            tz = (2344.0f + float(mtRandom(3584))) * sz;
        }
        // The foot-side four go to the touch line of the other foot.
        if ((id == 65 || id == 66 || id == 82 || id == 86) && ((footBit && x > 0.0f) || (!footBit && x < 0.0f)))
            tz = -tz;
        break;
    case 28:
        tx = 12953.0f * sx;
        tz = nearCorner();
        // The sign comes from the foot bit and the half alone; the side the scorer is on plays no
        // part. Foot bit 0 at positive x gives a negative z.
        if ((!footBit && x > 0.0f) || (footBit && x < 0.0f)) tz = -tz;
        break;
    case 30:
        tx = 12185.0f * sx;
        tz = z >= 0.0f ? 6937.0f : -6937.0f;
        break;
    case 51: case 67:
        tx = x + float(mtCosMul(s->facing, 1280));
        tz = z + float(mtNegSinMul(s->facing, 1280));
        break;
    case 62: {
        const int flag = scrPersonFlag21(scrGetContext(s->index));
        tx = (ax - 1536.0f) * sx;
        // Ability bit 21 picks the side here, in the way the foot bit does for 28.
        tz = ((!flag && x > 0.0f) || (flag && x < 0.0f)) ? -7449.0f : 7449.0f;
        break;
    }
    case 68:
        tx = mtBall->pos[0];
        tz = mtBall->pos[2];
        break;
    case 78: {
        tx = 15129.0f * sx;
        // Goes 256 further out than the scorer but never closer to the middle than 2344: z 1000
        // gives 2344, z -4000 gives -4256.
        const float az = std::fabs(z) + 256.0f;
        tz = (az < 2344.0f ? 2344.0f : az) * sz;
        break;
    }
    case 79:
        tx = 10098.75f * sx;
        tz = z >= 0.0f ? 8985.0f : -8985.0f;
        break;
    case 106: case 107: case 108: case 109:
        tx = (12953.0f - float(mtRandom(1280))) * sx;
        tz = (8217.0f - float(mtRandom(1280))) * sz;
        break;
    default: break;
    }
    CelebrationState.meetX = tx;
    CelebrationState.meetZ = tz;
}

// Has to run before scrGoalChooseCelebration, whose crowd kind it would otherwise wipe out. The
// length is 900 frames at 60 a second, or 720 in a network match.
void scrGoalSetFrameLimit() {
    ScenePersonMask = 0;
    GoalSceneFrame = 0;
    CelebrationState.crowdPropKind = 0;
    GoalNameCountdown = 0;
    GoalSceneLength = uint32_t(fps()) * (netIsActive() ? 12u : 15u);
}

void scrGoalStepPersons() {
    // Comes before the hand-over, so on the first call it sees the persons before any has entered
    // the celebration state.
    markBallChaser();
    scrGoalHandOverPersons();
    taiStepAllPersons();
    // A held ball is not stepped.
    if (mtBall->state != BALL_HELD) ballUpdateInPlay();
}

// Must be called once for each frame value, because most captions hang on an exact match and a
// skipped frame would lose them. At 60 frames a second caption A comes at 180, the person caption
// runs from 181 to 269 and is dropped at 270, C comes at 344 and B at 360.
void scrGoalOverlay() {
    const int32_t f = fps();
    const int64_t t = GoalSceneFrame;
    if (t == 3 * f) mtHudSceneCaptionA();
    if (t == 6 * f) mtHudSceneCaptionB();
    // Half-second marks in doubled frames: 4.5 f at either rate.
    if (t > 3 * f && 2 * t < 9 * f) mtHudSceneCaptionPerson(scorerTeam() ^ (OwnGoalFlag ? 1 : 0));
    if (2 * t == 9 * f) mtHudSceneCaptionNoPerson();
    if (t == 6 * f - 16) mtHudSceneCaptionC();
    // At 60 frames a second the name may appear after frame 380, with 240 frames of showing time.
    // Own goals never reach that part.
    const int64_t nameStart = 6 * f + f / 3;
    if (t == nameStart) GoalNameCountdown = uint16_t(4 * f);
    if (t <= nameStart || OwnGoalFlag) return;
    const int s = scorerIndex();
    // The countdown runs only while the camera's subject is the scorer. When it turns away the
    // caption is taken down and the mark cleared, so the name returns for the remaining frames
    // once he is the subject again.
    if (CameraState.subjects[0][0] == s && GoalNameCountdown > 0) {
        if (!scrIsPersonMarked(kMaskNameShown)) {
            mtHudNameCaption(s);
            scrSetPersonMark(kMaskNameShown, 1);
        }
        GoalNameCountdown--;
        if (GoalNameCountdown == 16) mtHudRequest30Set6();
    } else {
        mtHudRequest31Set();
        scrSetPersonMark(kMaskNameShown, 0);
    }
}

void scrGoalScene() {
    const int32_t f = fps();
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case GOAL_SCENE_0_START: {
        PersonRecord* s = scorer();
        if (netIsActive()) {
            netOnSituationStart();
            mtRemainingTicks = uint16_t(NetSharedClock);
            // Packs the scorer into one byte: squad slot in the low five bits, 64 for the side,
            // 128 for an own goal. Slot 9 on side 1 gives 73.
            const uint8_t value = uint8_t((s->squadSlot & 31) | (s->side ? 64 : 0) | (OwnGoalFlag ? 128 : 0));
            netRaiseEvent(&netEvents, 0, netOwnPlayerId(), 2, 0, value);
            mtSetRandomSeed(NetSharedSeed);
            scrTakePeerSnapshots();
        }
        // The clearing calls come first, then the choice, and the target point last, since it
        // reads the chosen id.
        scrGoalSetFrameLimit();
        scrClearCelebrationHead();
        scrClearCelebrationSlots();
        scrClearSceneWork();
        scrSetSkipPads(uint32_t(scorerIndex()));
        MatchSkipByte = 0;
        scrGoalChooseCelebration();
        scrCelebrationFormation();
        scrGoalTargetPoint();
        const int team = s->team & 1;
        for (int i = 0; i < SCENE_PERSONS; i++) {
            PersonRecord* p = &mtPersons[i];
            p->touchMode = 3;
            // The scorer gets 1 and his team-mates 2; the other team's entries are left as they
            // are.
            if (i >= 1 && i <= 22 && (p->team & 1) == team) SceneActors[i].work111 = i == scorerIndex() ? 1 : 2;
        }
        objSetExprSide(team);
        mtHudRequest11Set();
        mtHudRequest19Set(0);
        mtHudRequest00Set(0);
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_7_SCRIPTED_STOPPAGE) scrSlotLoadSceneFile(kGoalSceneFile, kCameraPathSlot, 0);
        mtRequestCameraMode(kCameraOpening);
        sndPlayCue(1);
        mtSetSeqState(SEQ_2_STEP, GOAL_SCENE_1_OPENING);
        break;
    }
    case GOAL_SCENE_1_OPENING:
        scrGoalStepPersons();
        scrGoalOverlay();
        sndPlayMatchEvent(11);
        // Half a second: the step changes at frame 30 when the rate is 60.
        if (GoalSceneFrame >= uint32_t(f / 2)) mtSetSeqState(SEQ_2_STEP, GOAL_SCENE_2_RUN);
        break;
    case GOAL_SCENE_2_RUN:
        scrGoalStepPersons();
        scrGoalOverlay();
        // The celebration camera waits until the opening one reports that it is done.
        if (scrCamMode19Done()) mtRequestCameraMode(kCameraCelebration);
        if (scrSkipPressed()) {
            MatchSkipByte = 1;
            hudScoreSnapshot();
            endRun();
        } else if (OwnGoalFlag) {
            // An own goal gets half the length, 450 frames offline at 60 a second.
            if (GoalSceneFrame >= GoalSceneLength / 2) endRun();
        } else if (std::fabs(scorer()->pos[0]) < 768.0f || GoalSceneFrame >= GoalSceneLength) {
            // A scorer who comes within 768 of the halfway line ends the scene before its time is
            // up.
            endRun();
        }
        break;
    case GOAL_SCENE_3_FADE_OUT:
        // Persons and ball go on moving until the fade is over, but the captions are no longer
        // updated.
        scrGoalStepPersons();
        if (sysFadeIsIdle()) mtSetSeqState(SEQ_2_STEP, GOAL_SCENE_4_HAND_BACK);
        break;
    case GOAL_SCENE_4_HAND_BACK:
        // Stays in this step until the file queues are idle, so the slot is not released while a
        // load is still pending.
        if (!fileQueuesIdle()) break;
        camReset();
        scrSlotRelease(kCameraPathSlot);
        mtRequestCameraMode(0);
        scrPropsFreeAll();
        for (int i = 1; i <= 22; i++) {
            PersonRecord* p = &mtPersons[i];
            // Back to the match's own state: the celebration's follow-on code
            // lives in the match's resume byte, which must read none again,
            // also for a celebrant the net stopped (he left the scene's state
            // for the net stop's with the code still in the byte).
            if (p->actionState == ACT_51_CELEBRATION) {
                p->actionState = ACT_0_STAND;
                p->actionStep = 0;
            }
            p->resumeState = MT_RESUME_NONE;
            const SquadParamRecord* sq = mtPersonSquad(p);
            // An unavailable player has his state reset above but keeps his touch mode and motion.
            // One without a squad record is not skipped.
            if (sq && sq->unavailable) continue;
            p->touchMode = 0;
            if (!p->motion) continue;
            if (EngineObject* o = mtMotionCtrlObject(p->motion)) objSetLodFixed(o, 0);
            sysMotionStart(p->motion, 0, 0);
            p->motion->startFlag = 0;
        }
        scrCrowdFxStop();
        mtHudRequest31Set();
        mtHudSceneCaptionB();
        mtHudRequest00Set(0);
        mtHudRequest11Set();
        mtReplayKind = 0;  // the goal's replays
        mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);  // the replay of the goal
        break;
    default: break;
    }
    // Counted after the step has run, so the start step leaves 1 behind and the opening never sees
    // frame 0.
    GoalSceneFrame++;
}
