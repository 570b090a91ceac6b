// The alias tables of the scene-motion files.
#pragma once
#include <cstdint>

constexpr int SCENE_ALIAS_SETS = 160;
struct SceneAliasSet {
    const uint16_t* numbers;  // scene motion number of alias 1434 + k
    uint16_t count;           // 0: the file holds no scene motions
};
extern const SceneAliasSet kSceneAliasSets[SCENE_ALIAS_SETS];
