// The menu services started and stopped as one block (now-loading screen,
// easy help, colour cycle, arrows, the texture-filter zone, the guide bar),
// and the short resource lists every menu screen loads, polls and releases.
#pragma once
#include <cstdint>

struct DrawStateNode;

// Resource kinds of a list entry.
enum : uint32_t {
    MN_RES_ENTRY_TEXT_FONT = 0,
    MN_RES_ENTRY_TEXPACK = 1,
    MN_RES_ENTRY_FONT = 2,
    MN_RES_ENTRY_TEXT_PACK = 3,
    MN_RES_ENTRY_LAYOUT = 4,
};
struct MnResEntry {
    uint32_t kind;
    uint32_t id;
    int8_t area;
};
struct MnResList {
    const MnResEntry* entries;
    int32_t count;
    int32_t step;
};

int mnResRequest(const MnResEntry* entries, int count);
int mnResAreLoaded(const MnResEntry* entries, int count);
void mnResRelease(const MnResEntry* entries, int count);
MnResList* mnResListCreate(const MnResEntry* entries, int count);
int mnResListLoadStep(MnResList* list);  // 0, 0 ... then 1 (the record freed)
void mnResListRelease(MnResList* list);

constexpr int MN_BASE_LIST_COUNT = 1;
constexpr int MN_COMMON_LIST_COUNT = 5;
extern const MnResEntry mnBaseList[MN_BASE_LIST_COUNT];
extern const MnResEntry mnCommonList[MN_COMMON_LIST_COUNT];
void mnMenuLoadBase();
void mnMenuLoadCommon();
int mnMenuCommonLoaded();
void mnMenuServicesStart();
void mnMenuServicesStop();

// The filter zone: from 16000 down textures are filtered smoothly, from 12500 on by points.
constexpr float MN_FILTER_ZONE_FAR = 16000.0f;
constexpr float MN_FILTER_ZONE_NEAR = 12500.0f;
DrawStateNode* mnFilterZoneNode(int n);  // 0 or 1
void mnFilterZoneEnable(int on);

void mnMenuServicesReset();  // forgets the zone nodes (tests)
