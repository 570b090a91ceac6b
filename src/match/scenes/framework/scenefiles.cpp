#include "match/scenes/framework/scenefiles.h"

#include "match/scenes/framework/resources.h"
#include "match/scenes/programs/framepoints.h"

namespace {

struct Row {
    uint8_t number;
    SceneFileKind kind;
};
// Every scene file number a scene or prop list loads, by the slot it goes to.
constexpr Row kRows[] = {
    {32, SCENE_FILE_SET},    // the shoot-out walk-on's hand-held props
    {33, SCENE_FILE_ANIMS},  // their animations
    {34, SCENE_FILE_SET},    // the stretcher
    {35, SCENE_FILE_ANIMS},  // the stretcher's animations
    {36, SCENE_FILE_SET},    {37, SCENE_FILE_ANIMS},  // crowd reaction, kinds 0 to 2
    {38, SCENE_FILE_SET},    {39, SCENE_FILE_SET},    // crowd reaction, dry and wet
    {40, SCENE_FILE_SET},    // the substitution board
    // The presentation's decorations: kinds 6-7, 8-9, then the finals' ten.
    {47, SCENE_FILE_DECOR},  {48, SCENE_FILE_DECOR},  {49, SCENE_FILE_DECOR},  {50, SCENE_FILE_DECOR},
    {51, SCENE_FILE_DECOR},  {52, SCENE_FILE_DECOR},  {53, SCENE_FILE_DECOR},  {54, SCENE_FILE_DECOR},
    {55, SCENE_FILE_DECOR},  {56, SCENE_FILE_DECOR},  {57, SCENE_FILE_DECOR},  {58, SCENE_FILE_DECOR},
    {41, SCENE_FILE_ANIMS},  // its animations
    {88, SCENE_FILE_ANIMS},  {89, SCENE_FILE_SET},    {90, SCENE_FILE_SET},  // crowd reaction 3, by team
    {134, SCENE_FILE_PATHS}, {135, SCENE_FILE_PATHS}, {136, SCENE_FILE_PATHS},  // period-end reactions
    {140, SCENE_FILE_PATHS},  // the goal scene's paths
    {142, SCENE_FILE_PATHS}, {143, SCENE_FILE_PATHS}, {144, SCENE_FILE_PATHS}, {145, SCENE_FILE_PATHS},
    {146, SCENE_FILE_PATHS}, {147, SCENE_FILE_PATHS}, {148, SCENE_FILE_PATHS}, {149, SCENE_FILE_PATHS},
    {150, SCENE_FILE_PATHS},  // the substitution styles
    {151, SCENE_FILE_PATHS}, {152, SCENE_FILE_PATHS},  // the foul and injury cut-scenes
    {154, SCENE_FILE_PATHS},  // the offside flag
};

struct Table {
    FileId ids[SCENE_FILE_NUMBERS];
};
constexpr Table buildTable() {
    Table t{};
    for (const Row& r : kRows) t.ids[r.number] = SCENE_FILE_FIRST + r.number;
    return t;
}
constexpr Table kTable = buildTable();

}  // namespace

const FileId* const scrDefaultSceneFiles = kTable.ids;

SceneFileKind scrSceneFileKind(uint32_t number) {
    for (const Row& r : kRows)
        if (r.number == number) return r.kind;
    return SCENE_FILE_NONE;
}

namespace {
FileId gPresent[SCENE_FILE_NUMBERS];  // the default table less the files the data folder lacks
}  // namespace

void scrInstallDefaultSceneFiles() {
    // A scene file the folder does not hold reads as none: its scene goes the
    // way it goes without data instead of asking for a file that never comes.
    bool any = false;
    for (uint32_t n = 0; n < SCENE_FILE_NUMBERS; n++) {
        const FileId id = scrDefaultSceneFiles[n];
        gPresent[n] = id && fileGetSize(id) ? id : 0;
        any |= gPresent[n] != 0;
    }
    scrSetSceneFileTable(any ? gPresent : nullptr, SCENE_FILE_NUMBERS);
    // The scene motions' ball and contact points come with the scenes' data.
    scrFramePointsLoad();
}
