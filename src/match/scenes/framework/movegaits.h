// The move driver's gait table and the celebration's formation slots.
#pragma once
#include <cstdint>

struct SceneContext;

constexpr int SCENE_GAITS = 7;

// The motions of each gait, slowest first; a gait of several motions picks one.
struct SceneGaitMotions {
    uint8_t count;
    uint16_t motion[3];
};
inline constexpr SceneGaitMotions kSceneGaitMotions[SCENE_GAITS] = {
    {1, {1090}}, {3, {1166, 1167, 1168}}, {1, {1033}}, {3, {1034, 1035, 1036}},
    {3, {1032, 1159, 1160}}, {1, {1158}}, {1, {1028}},
};
constexpr uint8_t SCENE_GAIT_NONE = 7;

int32_t scrGaitSpeed(int gait);        // top speed, 0 past the table
int scrGaitOfSpeed(int32_t speed);     // the first gait whose top speed reaches it, else 6
int scrGaitOfMotion(uint32_t motion);  // 7 when no gait plays it
// 0 below 9/10 of the gait's top speed, 2 above 11/10, else 1.
int scrGaitSpeedBand(const SceneContext* c, int gait);

// Fills the formation block from the celebration id's row and derives each
// used slot's angle and radius around the scorer. slotCount is one past the
// highest slot with a place: a row may leave slot 0 at the centre (0, 0) and
// use slot 1.
void scrCelebrationFormationFill(uint8_t celebrationId);
// The lead frame of slot k in the celebration id's row (0 without one).
float scrCelebrationSlotLead(uint8_t celebrationId, int slot);

// Raised by the match when the scorers' own celebrations are off.
extern uint8_t MatchNoPersonalCelebration;
// The rank up to which team-mates join the scorer: fewer when the goal only
// narrows a late deficit, more when it leads late or levels.
int scrCelebrationJoinLimit();
// The scorer becomes the focus; the id's formation is laid out and the join
// limit set.
void scrCelebrationFormation();
