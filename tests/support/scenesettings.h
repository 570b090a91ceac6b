// A stadium scene's settings record for tests: the bytes given set, the rest
// 0, bound as the scene's settings until the next call or reset.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

#include "render/scenedata.h"
#include "runtime/light.h"

struct FxTestSettingsTable {
    uint32_t offsets[3];
    uint8_t settings[52];
    LightSet light[2];
};

inline FxTestSettingsTable& fxTestSettingsTable() {
    static FxTestSettingsTable t;
    return t;
}

inline void fxTestSettings(std::initializer_list<std::pair<int, uint8_t>> bytes) {
    FxTestSettingsTable& t = fxTestSettingsTable();
    t = FxTestSettingsTable{};
    t.offsets[0] = offsetof(FxTestSettingsTable, settings);
    t.offsets[1] = offsetof(FxTestSettingsTable, light);
    t.offsets[2] = offsetof(FxTestSettingsTable, light) + sizeof(LightSet);
    for (auto [at, v] : bytes) t.settings[at] = v;
    ASSERT_EQ(fxSceneSetSettings(&t, sizeof t), 1);
}
