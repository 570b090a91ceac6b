// The button-guide bar along the bottom of the screen: up to six entries,
// each a button icon and a label, kept sorted in a fixed button order, faded
// in, squeezed to the screen width, and saved on a small stack for
// sub-screens.
#pragma once
#include <cstdint>

enum : uint32_t { MN_BTNGUIDE_SLOTS = 6, MN_BTNGUIDE_ENTRIES = 7, MN_BTNGUIDE_NO_BUTTON = 22 };
enum : int { MN_BTNGUIDE_SAVES = 4 };
enum : uint32_t { MN_BTNGUIDE_ACTIVE = 1u << 0 };

struct Text2D;
struct Sprite2D;
struct SpriteGroup;
struct Layout2D;
struct DrawStateNode;

struct BtnGuideSlot {
    uint32_t slot;          // its own index while in use; 6 when cleared
    uint32_t button;        // 22: none
    const char* label;      // null (free), or labelBuf
    char labelBuf[128];     // up to 127 characters and the terminator
    Text2D* labelText;
    Sprite2D* icon;
    uint32_t iconIndex;     // 0..10; 11 no icon
    int32_t targetAlpha;    // 255 active, 128 dimmed
    int32_t alpha;          // shown
    uint32_t flags;         // MN_BTNGUIDE_ACTIVE
};

struct BtnGuideEntry {
    uint32_t button;  // 22: none
    char label[128];
};

extern BtnGuideSlot mnBtnGuideSlots[MN_BTNGUIDE_SLOTS];
extern BtnGuideEntry mnBtnGuideEntries[MN_BTNGUIDE_ENTRIES];

struct BtnGuidePair {
    uint32_t button;
    uint32_t textId;
};
struct BtnGuideLabelPair {
    uint32_t button;
    const char* label;
};
// A button's rank in an order table; 22 buttons not in it.
struct BtnGuideRank {
    uint32_t button;
    uint32_t rank;
};
constexpr int MN_BTNGUIDE_ORDER = 22;
constexpr uint32_t MN_BTNGUIDE_UNRANKED = 22;

void mnBtnGuideSet(const BtnGuidePair* pairs, int count);
void mnBtnGuideSetLabels(const BtnGuideLabelPair* pairs, int count);
int mnBtnGuideSetStdLabels(const char* l11, const char* l12, const char* l5, const char* l6, const char* l15,
                           const char* l13);
int mnBtnGuideSetStdLabelsAlt(const char* l11, const char* l15, const char* l5, const char* l6, const char* l12,
                              const char* l13);
int mnBtnGuideSetStd(int64_t t11, int64_t t12, int64_t t5, int64_t t6, int64_t t15, int64_t t13);
void mnBtnGuideAddLabel(uint32_t button, const char* label);
void mnBtnGuideAddText(uint32_t button, uint32_t textId);
void mnBtnGuideRemove(uint32_t button);
void mnBtnGuideClear();
int mnBtnGuideSetActive(uint32_t button, int on);  // the previous active flag
const char* mnBtnGuideGetLabel(uint32_t button);
// The order the next full set sorts by; null: the default.
void mnBtnGuideSetOrder(const BtnGuideRank* table);
uint32_t mnBtnGuideRankOf(uint32_t button);

void mnBtnGuideInit();
void init_updateobj();
void mnBtnGuideBarOn();
void mnBtnGuideBarOff();
void mnBtnGuidePrepareBar();
void mnBtnGuideClose();
void mnBtnGuideTerm();
void mnBtnGuideForget();  // tests: the pools its bar, groups and task came from were reset

void mnBtnGuideSetDepth(float z);
void mnBtnGuideResetDepth();
float mnBtnGuideGetDepth();
float mnBtnGuideGetBarZ();
void mnBtnGuideSetBarZ(float z);
void mnBtnGuideSetDrawLayer(int layer);
void mnBtnGuideResetDrawLayer();
int mnBtnGuideGetDrawLayer();
void mnBtnGuideSetY(float y);
void mnBtnGuideResetY();
void mnBtnGuideSchemeDefault();
void mnBtnGuideSchemeAlt();

void mnBtnGuidePush();
void mnBtnGuidePop();
int mnBtnGuideSaveDepth();

// The guide's own pieces, for the screens that stack over it and the tests.
Layout2D* mnBtnGuideBar();
int mnBtnGuideBarVisible();
SpriteGroup* mnBtnGuideIconGroup();
DrawStateNode* mnBtnGuideDepthNode();
int mnBtnGuideHasTask();
