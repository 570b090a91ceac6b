// The result screen's data: what it loads when a period or the match ends
// (the result layout, its pictures, fonts and texts, the grade comments
// among them) and gives back when it closes, and the step its first
// sub-screen starts on.
#pragma once
#include <cstdint>

constexpr uint32_t HUD_RESULT_TEXT_PACK = 13;  ///< the result screen's language pack: the grade comments
constexpr uint32_t HUD_RESULT_PICTURES = 104;  ///< the result screen's menu file of pictures
constexpr int HUD_RESULT_RESOURCES = 5;

void hudResultLoadResources();
void hudResultUnloadResources();
// The entries asked for by the last load, in order (the layout by the
// connection); count written.
int hudResultResourceList(uint32_t kinds[HUD_RESULT_RESOURCES], uint32_t ids[HUD_RESULT_RESOURCES]);
// Bit i: entry i was not in yet and was asked for by this screen.
uint32_t hudResultResourcesLoadedHere();
void hudResultResourcesReset();  // tests
