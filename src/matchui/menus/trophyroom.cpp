// The trophy room: the two shelves and their cursor, the selected trophy's
// name and club, and the model files read only when a trophy has been won.
#include "matchui/menus/trophyroom.h"

#include <cstdio>
#include <cstring>

#include "database/tables.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/trophymodels.h"
#include "matchui/unlocks.h"
#include "runtime/file.h"
#include "runtime/light.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "runtime/view.h"
#include "sound/sound.h"
#include "ui/drawpair.h"
#include "ui/nowloading.h"
#include "ui/textpack.h"

TrophyWork mmTrophyWork;
uint32_t mmTrophyFilesRequested;

// Rows 6..12 are the trophies that can name the club they were won with.
const TrophyRow mmTrophyTable[MM_TROPHIES] = {
    {0, 0, -1, -1700, -1900, -400, 29688},       {0, 0, -1, -1750, -1850, -320, 29689},
    {0, 0, -1, -1150, -1750, -180, 29688},       {0, 0, -1, -1700, -2000, -320, 29689},
    {0, 0, -1, -1200, -1650, -200, 29689},       {0, 0, -1, -1200, -1600, -200, 29687},
    {0x80000, 0, 11, -1750, -2100, -350, 29687}, {0x200000, 1, 12, -1250, -1750, -250, 29689},
    {0x400000, 2, 13, -1250, -1750, -250, 29689}, {0x800000, 3, 14, -1000, -1500, -200, 29689},
    {0x100000, 4, 15, -750, -1450, -190, 29687},  {0x1000000, 5, 16, -1000, -1500, -200, 29689},
    {0x2000000, 6, 17, -1700, -1750, -320, 29689}, {0, 0, -1, -1500, -1750, -250, 29689},
    {0, 0, -1, -1250, -1750, -200, 29689},       {0, 0, -1, -1500, -1750, -250, 29688},
    {0, 0, -1, -1250, -1750, -200, 29689},       {0, 0, -1, -1500, -2500, -500, 29687},
    {0, 0, -1, -1750, -2350, -400, 29689},
};

namespace {
enum : uint8_t { TR_0_ENTRY = 0, TR_1_UNCOVER = 1, TR_2_ROOM = 2, TR_3_LEAVE = 3 };
constexpr uint32_t kTitle = 0x2d0047;
constexpr uint32_t kFixedClubText = 0x2d0046;
constexpr uint32_t kCoverPicture = 20240;
constexpr int kTopShelf = 9;  // trophies 0..8 on the top shelf, 9..18 below
constexpr float kFullTurn = 360.0f;
constexpr float kSceneTargetY = -336.0f;  // the shelf's middle
constexpr int kLightTable = 1, kLightSet = 2, kLightSetOff = 0;

// A trophy's name: a custom name (its index) or a text of the pack.
struct TrophyName {
    int8_t customName;  ///< -1: the text below
    uint32_t textId;
};
constexpr TrophyName kNames[MM_TROPHIES] = {
    {18, 0}, {19, 0}, {20, 0}, {21, 0}, {22, 0}, {23, 0}, {0, 0},         {1, 0},  {2, 0},  {3, 0},
    {4, 0},  {5, 0},  {6, 0},  {-1, 0x660098}, {24, 0}, {-1, 0x660097}, {25, 0}, {26, 0}, {27, 0},
};

void* gModels;   // the count word and the nineteen model files
void* gTextures; // the models' texture block
uint32_t gModelsSize, gTexturesSize;

const char* text(uint32_t id) {
    const char* s = sprTextGet(TextId(id));
    return s ? s : "";
}

// A name the data leaves empty shows the trophy's number.
const char* trophyName(int i) {
    const TrophyName& n = kNames[i];
    const char* s = n.customName < 0 ? text(n.textId) : dbGetCustomNameText2(uint32_t(n.customName));
    if (s && s[0]) return s;
    static char numbered[24];
    std::snprintf(numbered, sizeof numbered, "Trophy %d", i + 1);
    return numbered;
}

bool won(int i) { return (mmTrophyWork.wins >> i & 1u) != 0; }

void modelsArrived(FileDone* done) {
    if (!done->data) return;
    gModels = done->data;
    gModelsSize = done->dataSize;
}
void texturesArrived(FileDone* done) {
    if (!done->data) return;
    gTextures = done->data;
    gTexturesSize = done->dataSize;
}

// Both files in: the cups split into blocks of their own (the models file
// goes), the metals registered from the texture block, which stays.
bool modelsTake() {
    char error[96] = "";
    const bool ok = gModels && gTextures &&
                    mmTrophyModelsTake(gModels, gModelsSize, gTextures, gTexturesSize, error, sizeof error) == 1;
    if (!ok && error[0]) std::fprintf(stderr, "%s\n", error);
    memFreeIfSet(gModels);
    gModels = nullptr;
    gModelsSize = 0;
    return ok;
}

void modelsFree() {
    mmTrophyModelsFree();
    memFreeIfSet(gModels);
    memFreeIfSet(gTextures);
    gModels = gTextures = nullptr;
    gModelsSize = gTexturesSize = 0;
}

// The room's scene: its view looking at the shelf's middle, the room's lights,
// the display model whose hook draws the selected cup.
bool sceneSetUp() {
    mmTrophyRoomView();
    sysViewSetTarget(0.0f, kSceneTargetY, 0.0f);
    objSetDefaultLights();
    objSetLightsFromTable(kLightTable, kLightSet);
    if (!mmTrophyModelsShow()) return false;
    objSetSceneActive(1);
    return true;
}

// The selected cup's camera: its eye and target from the table, the close lens.
void sceneSelect(const TrophyRow& row) {
    sysViewSetEye(0.0f, float(row.eyeY), float(row.eyeZ));
    sysViewSetTarget(0.0f, float(row.targetY), 0.0f);
    sysViewSetScreenDist(MM_TROPHY_PROJECTION);
}

void sceneRemove() {
    objSetSceneActive(0);
    objSetLightsFromTable(kLightTable, kLightSetOff);
    mmTrophyRoomView();
    sysViewSetScreenDist(MM_VIEW_PROJECTION);
}

// The top shelf down the rows, the bottom shelf beside it.
int look(int i) { return i == mmTrophyWork.cursor ? 1 : won(i) ? 0 : MM_PANEL_GREYED; }
void drawShelves() {
    for (int r = 0; r < MM_TROPHIES - kTopShelf; r++) {
        const int bottom = kTopShelf + r;
        if (r < kTopShelf) mmPanelSetRow(r, trophyName(r), look(r));
        else mmPanelSetRow(r, "", 0);
        mmPanelSetRowValue(r, trophyName(bottom), look(bottom));
    }
}
}  // namespace

int mmTrophyShelfJump(int cursor) {
    if (cursor < 0 || cursor >= MM_TROPHIES) return 0;
    if (cursor <= 5) return cursor + kTopShelf;
    if (cursor <= 8) return 0;
    if (cursor <= 14) return cursor - kTopShelf;
    return 5;
}

void mmTrophyRoomSelect(int first) {
    TrophyWork& w = mmTrophyWork;
    if (!first && w.cursor == w.previous) return;
    w.previous = w.cursor;
    const TrophyRow& row = mmTrophyTable[w.cursor];
    std::snprintf(w.name, sizeof w.name, "%s", trophyName(w.cursor));
    w.clubShown = row.extraMask != 0 && (w.wins & row.extraMask) != 0;
    w.club[0] = 0;
    if (w.clubShown) {
        const char* club = row.clubName < 0 ? text(kFixedClubText) : dbGetCustomNameText2(uint32_t(row.clubName));
        std::snprintf(w.club, sizeof w.club, "%s", club ? club : "");
    }
    w.sceneOn = w.modelsIn && won(w.cursor);
    if (w.modelsIn) {
        objSetSceneActive(w.sceneOn);
        sceneSelect(row);
        mmTrophyModelsSelect(w.cursor, w.angle);
    }
    drawShelves();
    mmPanelSetSubtitle(w.name);
    mmPanelSetFooter(w.club);
}

int mmTrophyRoom() {
    TrophyWork& w = mmTrophyWork;
    switch (w.state) {
        case TR_0_ENTRY:
            if (!fileQueuesIdle()) return 0;
            if (w.step == 0) {
                SystemUnlocks u{};
                w.wins = mmUnlocksRead(&u) ? u.competitionWins : 0;
                w.cursor = w.previous = 0;
                w.angle = -180.0f;
                w.modelsAsked = w.modelsIn = w.sceneOn = 0;
                mmPanelOpen(text(kTitle));
                w.drawPair = mnDrawModePairCreate(MM_TROPHY_PAIR_NEAR, MM_TROPHY_PAIR_FAR);
                mmSetHeader(kTitle);
                mmSetBackdrop(MM_BACKDROP_4_SEQ6);
                mmTrophyRoomSelect(1);
                // Without a trophy won there is nothing to turn: no model is read.
                if (!w.wins) {
                    w.state = TR_1_UNCOVER;
                    return 0;
                }
                fileRequestSimple(MM_TROPHY_MODELS, modelsArrived, nullptr, 0);
                fileRequestSimple(MM_TROPHY_TEXTURES, texturesArrived, nullptr, 0);
                mmTrophyFilesRequested += 2;
                w.modelsAsked = 1;
                w.step = 1;
                return 0;
            }
            w.modelsIn = modelsTake() && sceneSetUp();
            if (!w.modelsIn) modelsFree();  // a file that does not fit is dropped; the shelves stay
            w.step = 0;
            w.state = TR_1_UNCOVER;
            mmTrophyRoomSelect(1);
            return 0;
        case TR_1_UNCOVER:
            if (mnScreenCoverOut()) w.state = TR_2_ROOM;
            return 0;
        case TR_2_ROOM: {
            const uint32_t dir = mdslDirRepeat[0];
            int next = w.cursor;
            if (dir == MDSL_LEFT) next = (w.cursor + MM_TROPHIES - 1) % MM_TROPHIES;
            else if (dir == MDSL_RIGHT) next = (w.cursor + 1) % MM_TROPHIES;
            else if (dir == MDSL_UP || dir == MDSL_DOWN) next = mmTrophyShelfJump(w.cursor);
            if (dir == MDSL_LEFT || dir == MDSL_RIGHT || dir == MDSL_UP || dir == MDSL_DOWN) SD_call(MM_SOUND_CURSOR);
            w.cursor = int8_t(next);
            mmTrophyRoomSelect(0);
            w.angle += MM_TROPHY_TURN;
            if (w.angle >= kFullTurn) w.angle -= kFullTurn;
            if (w.modelsIn) mmTrophyModelsSelect(w.cursor, w.angle);
            if (mdslButton[0] == MDSL_BACK) {
                SD_call(MM_SOUND_BACK);
                w.state = TR_3_LEAVE;
            }
            return 0;
        }
        default:
            if (!mnScreenCoverIn(kCoverPicture)) return 0;
            if (w.modelsIn) sceneRemove();
            modelsFree();
            w.modelsIn = w.sceneOn = 0;
            mmPanelClose();
            mnDrawModePairFree(w.drawPair);
            w.drawPair = nullptr;
            mmSetBackdrop(MM_BACKDROP_2_SEQ5);
            w.cursor = 0;
            w.state = TR_0_ENTRY;
            return 1;
    }
}

void mmTrophyRoomReset() {
    mmTrophyWork = TrophyWork{};
    mmTrophyFilesRequested = 0;
    gModels = gTextures = nullptr;
    gModelsSize = gTexturesSize = 0;
    mmTrophyModelsForget();
}
