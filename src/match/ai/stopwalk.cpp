// The stoppage walk of the persons who do not take the restart: where they
// walk to, which way, facing while they walk, stopping short of obstacles,
// giving way to the takers and when they leave the positioning state.
#include <cmath>
#include "match/core/actionstates.h"
#include <initializer_list>

#include "match/ai/positioning.h"

#include "match/ai/behaviour.h"
#include "match/ai/markpos.h"
#include "match/control/motion/personops.h"
#include "match/core/behaviours.h"
#include "match/core/reads.h"
#include "match/core/sharedwords.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "match/ai/markpos.h"
#include "match/setpiece/cornerpos.h"
#include "match/setpiece/restartplaces.h"
#include "match/setpiece/taker.h"
#include "match/setpiece/behavioursetters.h"  // mtStepToward
#include "modes/teamsetup/teamsetup.h"          // TeamDefendTactic, TeamDefendTacticMode
#include "match/setpiece/wall.h"  // spIsWallMember
#include <cstdint>
#include "match/teamai/teamwords.h"
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "match/setpiece/strategybits.h"  // ActiveStrategyCodes
#include "match/teamai/thinkframe.h"
#include "match/core/angles.h"
#include "match/core/frame.h"
#include "match/core/lookpass.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/personstate.h"
#include "runtime/motion.h"
#include "match/teamai/restartkeep.h"

namespace {
constexpr int kMark = 39;
constexpr float kGoalLine = 13465.0f, kPost = 939.0f, kMouth = 2088.0f;
constexpr float kInnerX = 13337.0f, kInnerZ = 8601.0f;

void leaveToAi(PersonRecord* p) {
    p->actionState = ACT_7_MOVE_TO_POSITION;
    p->actionStep = 0;
}

bool isTaker(const PersonRecord* p) { return p->index == SetPieceKicker || p->index == SetPiecePartner; }

constexpr float kBehindGoal = 13497.0f, kGoalWidth = 2344.0f, kOutOfNet = 12953.0f;

// The placement point as the destination; behaviour-1 persons of a corner
// (other than the kicker) run their own placement.
void placeAt(int person) { plSetTargetClamped(person, MarkPointX, MarkPointZ); }
void cornerPlace(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->behaviour == BEH_1_CORNER_SETUP && person != SetPieceKicker) {
        if (const AiBehaviourHandler h = aiBehaviourHandler(1)) h(person);
        return;
    }
    spPlaceForCorner(person);
    placeAt(person);
}
int sideByteOf(uint8_t who) { return mtPerson(who)->side; }
}  // namespace

void aiStoppageTarget(int person, int force) {
    if (!force && !taiIsThinkFrame(person)) return;
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    // Out of the goal net: back in front of the line at that end.
    if (std::fabs(p->pos[0]) >= kBehindGoal && std::fabs(p->pos[2]) < kGoalWidth) {
        const float end = p->pos[0] < 0.0f ? -1.0f : 1.0f;
        float x = kOutOfNet;
        if (situation == SIT_9_GOAL_KICK) x = p->index == SetPieceKicker ? 13209.0f : 8729.0f;
        plSetTargetClamped(person, x * end, p->pos[2]);
        return;
    }
    uint8_t kind = situation;
    if (situation == SIT_15_INJURED_LEAVES_SCENE) {
        // While an injured player is helped off, the restart waiting to be
        // taken (0 free kick, 1 throw-in, 2 corner, 5 goal kick) places them.
        static const uint8_t kByStep[7] = {2, SIT_3_THROW_IN, SIT_4_CORNER, SIT_4_CORNER, 0, SIT_9_GOAL_KICK, SIT_9_GOAL_KICK};
        kind = mtRestartKind < 7 ? kByStep[mtRestartKind] : 0;
    }
    switch (kind) {
    case SIT_2_FREE_KICK:
        spPlaceForFreeKick(person, sideByteOf(SetPieceKicker));
        placeAt(person);
        break;
    case SIT_3_THROW_IN:
        spPlaceForThrowIn(person);
        placeAt(person);
        break;
    case SIT_4_CORNER:
        // The corner taker goes to the flag at the end the ball went out.
        if (p->index == SetPieceKicker && situation != SIT_15_INJURED_LEAVES_SCENE) {
            plSetTargetClamped(person, 0.98f * BallOutX, BallOutZ < 0.0f ? -8857.0f : 8857.0f);
        } else {
            cornerPlace(person);
        }
        break;
    case 6:
    case 16:
        spPlaceForFreeKick(person, sideByteOf(SetPiecePartner));
        placeAt(person);
        break;
    case SIT_9_GOAL_KICK:
        spPlaceForRestart(person);
        placeAt(person);
        break;
    default:
        break;
    }
}

uint16_t aiStoppageWalkAngle(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint16_t w = p->wantDir;
    if (p->index == SetPieceKicker || (mtGetSeqState(SEQ_1_SITUATION) == SIT_2_FREE_KICK && spIsWallMember(person))) return w;
    const float tx = p->targetX, tz = p->targetZ;
    const double dx = double(tx) - p->pos[0], dz = double(tz) - p->pos[2];
    if (dx * dx + dz * dz >= 640.0 * 640.0) {
        p->targetX = p->pos[0] + float(mtCosMul(w, 640));
        p->targetZ = p->pos[2] + float(mtNegSinMul(w, 640));
    }
    uint16_t out = w;
    if (taiTooCloseToRestart(person)) out = uint16_t(mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ));
    p->targetX = tx;
    p->targetZ = tz;
    return out;
}

void aiStoppageFaceAcross(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Walking straight at his own near post he turns to face across the pitch.
    const float s = mtSideSign(p);
    const float px = -kGoalLine * s, pz = p->pos[2] < 0.0f ? -kPost : kPost;
    if (mtAngleDiffAbs(p->moveDir, mtAngleTo(p->pos[0], p->pos[2], px, pz)) >= 8) return;
    const uint32_t across = p->pos[2] <= 0.0f ? 16384u : 49152u;
    p->facing = uint16_t(mtAngleApproachScaled(across, p->facing, 512));
}

void aiStoppageStopAtObstacle(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint16_t s = p->actionStep;
    if (s != 1 && s != 5 && s != 9 && s != 10 && s != 16) return;
    // Not at throw-ins, corners and goal kicks: there the players walk to
    // their places unchecked (a defender stopped beyond the goal line facing
    // the boards waited in step 19 for good, and the corner with him).
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    if (situation == SIT_3_THROW_IN || situation == SIT_4_CORNER || situation == SIT_9_GOAL_KICK) return;
    // A person standing still heads where he faces: the direction of his
    // last run (into the boards, say) is no way ahead, and testing it would
    // stop him at the first step of every walk back, for good.
    const uint16_t ranDir = p->moveDir;
    if (p->runSpeed == 0) p->moveDir = p->facing;
    const int blocked = taiIsBlockedAhead(person, 256);
    p->moveDir = ranDir;
    if (!blocked) return;
    // A fast runner collides.
    if (p->runSpeed >= 4864) {
        p->actionState = ACT_71_REACTION;
        p->actionStep = 0;
        return;
    }
    p->runSpeed = 0;
    if (p->motion) {
        sysMotionStart(p->motion, MOTION_STAND, 0);
        sysMotionBlendFromPose(p->motion, 6);
    }
    p->actByteB = 8;
    p->actionState = ACT_253_STOPPAGE_STAND;
    p->actionStep = 19;
}

void aiStoppageGiveWay(int person) {
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_6_FOUL_WHISTLE) return;
    PersonRecord* p = mtPerson(uint32_t(person));
    if (isTaker(p)) return;
    for (uint8_t t : {SetPieceKicker, SetPiecePartner}) {
        if (t == 0 || t > 22) continue;
        if (p->distTo[t] < 1638400u && mtAngleDiffAbs(p->facing, p->angleTo[t]) < 64) {
            mtPersonAttendTo(person, t);
            return;
        }
    }
}

uint16_t aiStoppageFacing(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float z = p->pos[2], tz = p->targetZ;
    const bool bothInside = std::fabs(z) < kPost && std::fabs(tz) < kPost;
    const bool bothBeyond = (z > kPost && tz > kPost) || (z < -kPost && tz < -kPost);
    // Behind a goal line beside the mouth he faces back into the pitch.
    if (!bothInside && !bothBeyond && std::fabs(z) < kMouth && std::fabs(p->pos[0]) > kGoalLine)
        return p->pos[0] < 0.0f ? 0 : 32768;
    return p->wantDir;
}

int aiStoppageLeave(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    const uint16_t s = p->actionStep;
    if (situation == SIT_1_OPEN_PLAY) {
        if (s == 19 || s == 20 || s == 30) return 0;
        leaveToAi(p);
        return 1;
    }
    if (situation == SIT_3_THROW_IN && p->behaviour == BEH_3_THROW_IN) {
        const uint8_t b = p->behaviourSub;
        if ((b == 3 || b == 4 || b == 7 || b == 8) && std::fabs(p->pos[0]) <= kInnerX &&
            std::fabs(p->pos[2]) <= kInnerZ) {
            leaveToAi(p);
            return 1;
        }
    }
    if (isTaker(p) || situation == SIT_9_GOAL_KICK || situation == SIT_12_FOUL_STOPPAGE || !p->markTarget) return 0;
    // A marker walking back onto the pitch (steps 20 and 30) gets there
    // first: a corner that waits for him off the pitch puts him in the walk
    // each frame, and leaving it at once for his marking he never moved.
    if (s == 20 || s == 30) return 0;
    if (p->behaviour != kMark) {
        const uint8_t target = p->markTarget;
        aiSetBehaviour(person, kMark);
        p->aiTargetPerson = target;
    }
    leaveToAi(p);
    return 1;
}
