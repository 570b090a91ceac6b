// The scene camera's shots: one running at a time on the match camera, started
// by one of five start operations, stepped once a frame and polled for its end.
#pragma once
#include <cstdint>

enum : uint8_t { SHOT_GLIDE = 0, SHOT_POINT, SHOT_PATH, SHOT_PATH_GROUP, SHOT_FIGURES };
enum : uint8_t { SHOT_ZOOM_NONE = 0, SHOT_ZOOMING, SHOT_TRACKING };

constexpr float SHOT_DIST_MIN = 700.0f;    // the closest shot
constexpr float SHOT_DIST_MAX = 15000.0f;  // the widest shot
constexpr float SHOT_FIGURES_DIST = 18000.0f;
constexpr int32_t SHOT_TRACK_MAX = 3000;   // tracking never films wider
constexpr int32_t SHOT_TRACK_BASE = 900;
constexpr uint8_t SHOT_FOCUS_NONE = 23;

struct SceneShotRecord {
    uint8_t kind;
    uint8_t zoomState;
    uint8_t focus;      // 23 none
    uint8_t point;      // 29 none
    uint8_t pathGroup;
    uint8_t spare;
    uint16_t duration;  // 0 on a point shot: no time limit
    uint16_t elapsed;
    uint16_t spare2;
    float eyeGoal[3];
    float targetGoal[3];
    float distGoal;
    float distFactor;
    int32_t zoomGoal;
    int32_t zoomStep;
};
static_assert(sizeof(SceneShotRecord) == 52, "shot record layout");
extern SceneShotRecord SceneShot;

// The five foreground figures of the wide shot: scene props of type 8 in
// the prop list's figure records (SCENE_FIGURE_PROP_FIRST on), standing for
// persons 17 to 21, stepped by the prop service's scrPropsStepAll.
constexpr int SHOT_FIGURE_COUNT = 5;
constexpr uint8_t SHOT_FIGURE_PROP_TYPE = 8;
constexpr int SHOT_FIGURE_FIRST_PERSON = 17;

void scrShotClear();
void scrShotStartGlide(float ex, float ey, float ez, float tx, float ty, float tz, float screenDist, int frames);
void scrShotStartPoint(int person, int point, float distance, int frames);
int scrShotStartPath(int person, int pathGroup);  // 0 when the trial puts the eye too near
void scrShotStartPathGroup(int person, int pathGroup);
void scrShotStartFigures(int person);
void scrShotStartZoom(int32_t goal, int frames);
void scrShotStartTracking();

void scrShotStep();
int scrShotIsDone();

uint8_t scrShotGetKind();
uint8_t scrShotGetZoomState();
uint8_t scrShotGetFocus();
uint8_t scrShotGetPoint();

// Inner steps, for the tests.
void scrShotGlideStep();
void scrShotZoomStep();
void scrShotTrackDistance();
void scrShotSetSmoothing();
void scrShotCloseEffect();
void scrShotNudgeEye();
int scrShotFocusIsFar();  // the focus at least 896 from the eye
int scrShotPathIsFar(int person, int pathGroup);
void scrFiguresCreate();
void scrFiguresPlace();
void scrFiguresStep();
