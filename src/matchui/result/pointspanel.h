// Online: the points panel under the score board, a row a player, that
// counts each player's ranking points up or down to his new total once the
// lobby knows the change, then blinks his rank indicator when his rank moved.
#pragma once
#include <cstdint>

#include "ui/matchpage.h"

struct TaskRecord;

constexpr uint8_t HUD_POINTS_SEQUENCE = 9;   ///< the panel's sequence in the online result layout
constexpr uint8_t HUD_RANK_SEQUENCE = 10;    ///< + player: the rank indicators
constexpr int HUD_POINTS_LAYOUTS = 3;        ///< the panel and the two indicators
constexpr int HUD_POINTS_TEXTS = 8;          ///< 4 a player
enum : int { HUD_POINTS_NAME = 0, HUD_POINTS_VALUE = 1, HUD_POINTS_CHANGE = 2, HUD_POINTS_SIGN = 3 };
constexpr int HUD_POINTS_BIG_STEP = 9;       ///< the count's step while 18 or more remain
constexpr int HUD_POINTS_NEAR = 18;
constexpr int HUD_POINTS_BLINK_FRAMES = 64;

// Steps of a player's row.
enum : int32_t { HUD_POINTS_IDLE = 0, HUD_POINTS_1_ASK = 1, HUD_POINTS_2_WAIT = 2, HUD_POINTS_3_COUNT = 3, HUD_POINTS_DONE = 4 };

// The change of a player's points, 0 while it is not known.
using PointsChangeRoutine = int32_t (*)(int player);

struct PointsPlayer {
    int32_t step;
    int32_t wait;     ///< frames before the count starts
    int32_t shown, target, change;
    int32_t blink;    ///< 1..64 while the rank indicator blinks, 0 otherwise
    uint8_t shownFlag;
    PointsChangeRoutine routine;
};

struct PointsPanel {
    TaskRecord* task;
    uint8_t built;
    MatchMenuPage page;
    MatchMenuItem items[HUD_POINTS_TEXTS];
    PointsPlayer players[2];
};
extern PointsPanel hudPoints;

void hudPointsPanelStart(int player, int32_t startPoints, PointsChangeRoutine change);
void hudPointsPanelShow(int player, int shown);
void hudPointsPanelStop();
void hudPointsPanelStep();  // the task's frame
// The next shown value on the way from shown to target.
int32_t hudPointsCountStep(int32_t shown, int32_t target);
// Both rows' layouts and texts to a draw layer.
void hudPointsPanelSetLayer(int layer);
void hudPointsReset();  // tests
