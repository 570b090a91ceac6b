// Least bodies until the environment set-up is built: the scene's weather is
// the one given, or with random weather allowed (second argument 0) a fine or
// a rainy day, drawn evenly.
#include "database/scenebuild.h"

#include "runtime/fade.h"

namespace {
uint8_t gSceneWeather;
constexpr uint16_t kFineOrRain = 2;
}  // namespace

void dbBuildSceneB(uint8_t weather, uint8_t fixed, uint8_t, uint8_t) {
    gSceneWeather = fixed != 0 ? weather : uint8_t(sysRandom(kFineOrRain));
}
uint8_t mtGetSceneWeather() { return gSceneWeather; }
