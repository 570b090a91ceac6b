// The stadium tour: the shuffled list, the two minutes a stadium stays, the
// skips forward and back past the stadium still locked, the random time of
// day, season and weather, and the three lines of the stadium's name, year
// and capacity.
#include "matchui/menus/tour.h"

#include <cstring>

#include "database/tables.h"
#include "match/camera/director.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/scene.h"
#include "match/core/setupbytes.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/extras.h"
#include "matchui/menus/matchsettings.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/unlocks.h"
#include "render/scenedata.h"
#include "render/fxlayer.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/light.h"
#include "runtime/menuheaps.h"
#include "runtime/view.h"
#include "sound/sound.h"
#include "ui/nowloading.h"
#include "ui/text.h"
#include "ui/textpack.h"

TourWork mmTourWork;

namespace {
enum : uint8_t { TOUR_0_START = 0, TOUR_1_TEXTS = 1, TOUR_2_SCENE = 2, TOUR_3_RUN = 3, TOUR_4_LEAVE = 4 };
constexpr uint32_t kYearLabel = 0x12c0050, kYearFormat = 0x12c0051;
constexpr uint32_t kCapacityLabel = 0x12c0052, kCapacityFormat = 0x12c0053;
constexpr uint32_t kRate50 = 50, kRate60 = 60;
constexpr uint32_t kWeatherChanceIn10 = 2;
constexpr uint8_t kWeatherRain = 1, kWeatherSnow = 2;
constexpr float kFadeFall = 0.1f;
constexpr int kStadiumNameBytes = 60;
constexpr int kDrawsPerPlace = 4096;  // a stuck random stream still ends the shuffle
constexpr int kTextFont = 25;
constexpr float kTextX = -220.0f, kTextFirstY = 150.0f, kTextStep = 20.0f, kTextDepth = 1000.0f;
constexpr int kCameraTour = 24, kCameraPlain = 0;
constexpr uint32_t kTitle = 0x7000a;

Text2D* gText[MM_TOUR_TEXT_PARTS];

bool skipped(uint8_t record) { return record == MM_TOUR_LOCKED_RECORD && !mmIsExtraUnlocked(MM_TOUR_LOCK_FLAG); }

const StadiumEntry* rowOf(uint8_t record) {
    for (int r = 0; r < MM_STADIUM_RANDOM_ROW; r++)
        if (mmStadiumTable[r].record == record) return &mmStadiumTable[r];
    return nullptr;
}

const char* text(uint32_t id) {
    const char* s = sprTextGet(TextId(id));
    return s ? s : "";
}

// "label " then the pack's format with the one number: the pack text goes
// through the bounded formatter, never as a printf format.
void labelledNumber(char* out, size_t size, uint32_t label, uint32_t format, int32_t value) {
    const char* labelText = text(label);
    size_t n = sprTextFormat(out, size, "%s ", nullptr, 0, &labelText, 1);
    if (n >= size) n = size - 1;
    sprTextFormat(out + n, size - n, text(format), &value, 1, nullptr, 0);
}

void textsShow() {
    const TourWork& w = mmTourWork;
    for (int i = 0; i < MM_TOUR_TEXT_PARTS; i++) {
        if (!gText[i]) {
            const float at[3] = {kTextX, kTextFirstY + kTextStep * float(i), kTextDepth};
            gText[i] = sprTextCreateAt(kTextFont, at, "");
        }
        if (!gText[i]) continue;
        sprTextSetString(gText[i], w.text[i]);
        sprTextSetVisible(gText[i], i < 2 || w.capacityShown);
    }
}

void textsFree() {
    for (Text2D*& t : gText) {
        if (t) sprTextDestroy(t);
        t = nullptr;
    }
}

void setStadium() {
    mtMatchSetup.stadium = mmTourWork.list[mmTourWork.index];
}

// The scene of the set-up's stadium, weather and time of day, without teams:
// an empty stadium with no supporters' colours. The loader waits on its
// files; the scene starts once the queues are idle.
void sceneLoad() {
    objSetDefaultLights();
    mtSceneOptionsFixed(mtMatchSetup.stadium, mtSetupWeather, mtMatchSetup.night);
    mtSceneSetTeamColours(0, 0);
    mtSceneSetLevels(0, 0);
    mtSceneSetCrowdCodes(SCENE_NO_CODE, SCENE_NO_CODE, SCENE_NO_CODE);
    mtSceneResetLoader();
    mtSceneLoadAll();
}

// The loaded stadium's layers bound for the effects, which draw it, and the
// menus' own parts of the scene on.
void sceneStart() {
    fxSceneOptions.weather = mtSceneOptions.weather;
    fxSceneOptions.altLighting = mtSceneOptions.lighting;
    mtSetSupporterLevels(0, 0);
    mtSceneBindFxSlots();
    fxSceneSetup();
    // No part step runs outside a match: the whole stadium is shown.
    fxLayerShowAll();
    mtSceneStartMenu();
    fxSetEnabled(1);
    mmTourWork.sceneOn = 1;
}

void sceneStop() {
    if (!mmTourWork.sceneOn) return;
    mtSceneStopMenu();
    fxSceneTeardown();
    sysViewReset();  // the menus' own view again
    mmTourWork.sceneOn = 0;
}

// The next stadium, or the one before: a new random time of day, season and
// weather, the texts, the fade from black, the camera back to its start.
void change(int step) {
    TourWork& w = mmTourWork;
    w.index = uint8_t(mmTourStep(w.index, step));
    setStadium();
    mtMatchSetup.night = uint8_t(sysRandom(2));
    mtMatchSetup.winterMonth = uint8_t(sysRandom(2));
    const bool weather = sysRandom(10) < kWeatherChanceIn10;
    mtSetupWeather = weather ? (mtMatchSetup.winterMonth == 1 ? kWeatherSnow : kWeatherRain) : 0;
    mmStadiumTourTexts();
    textsShow();
    w.fade = 1.0f;
    mtRequestCameraMode(kCameraPlain);
    sceneStop();
    w.frames = 0;
    w.shown++;
    w.sceneStep = 0;
    w.state = TOUR_2_SCENE;
}
}  // namespace

uint32_t mmTourStadiumFrames() { return MM_TOUR_SECONDS * (sysGetVideoRate() == kRate50 ? kRate50 : kRate60); }

int mmTourStep(int index, int step) {
    int i = index;
    for (int tries = 0; tries < MM_TOUR_STADIUMS; tries++) {
        i = (i + step % MM_TOUR_STADIUMS + MM_TOUR_STADIUMS) % MM_TOUR_STADIUMS;
        if (!skipped(mmTourWork.list[i])) return i;
    }
    return index;
}

void mmTourShuffle() {
    TourWork& w = mmTourWork;
    bool placed[MM_TOUR_STADIUMS] = {};
    for (int k = 0; k < MM_TOUR_STADIUMS; k++) {
        int r = int(sysRandom(MM_TOUR_STADIUMS));
        for (int draws = 1; placed[r] && draws < kDrawsPerPlace; draws++) r = int(sysRandom(MM_TOUR_STADIUMS));
        while (placed[r]) r = (r + 1) % MM_TOUR_STADIUMS;
        placed[r] = true;
        w.list[k] = uint8_t(r);
    }
    w.index = 0;
    if (skipped(w.list[0])) w.index = uint8_t(mmTourStep(0, 1));
}

void mmStadiumTourTexts() {
    TourWork& w = mmTourWork;
    const uint8_t record = w.list[w.index];
    std::memset(w.text, 0, sizeof w.text);
    if (const uint8_t* r = dbGetBlock3Record(record)) std::memcpy(w.text[0], r, kStadiumNameBytes);
    const StadiumEntry* row = rowOf(record);
    labelledNumber(w.text[1], sizeof w.text[1], kYearLabel, kYearFormat, row ? int32_t(row->year) : 0);
    w.capacityShown = row && row->capacity != 0;
    if (w.capacityShown)
        labelledNumber(w.text[2], sizeof w.text[2], kCapacityLabel, kCapacityFormat, int32_t(row->capacity));
}

void mmStadiumTour(uint8_t* runnerState) {
    TourWork& w = mmTourWork;
    switch (w.state) {
        case TOUR_0_START:
            if (mmMenuResClose() != 1) return;
            // The release took the menus' pad commands with it: the tour's buttons need them.
            Mdsl_PadInit();
            sysMenuHeapsClose();
            mmTourShuffle();
            setStadium();
            w.frames = 0;
            w.shown = 1;
            w.pending = 0;
            w.step = 0;
            w.state = TOUR_1_TEXTS;
            return;
        case TOUR_1_TEXTS:
            if (!fileQueuesIdle()) return;
            mmStadiumTourTexts();
            textsShow();
            mmSetHeader(kTitle);
            w.state = TOUR_2_SCENE;
            return;
        case TOUR_2_SCENE:
            if (w.sceneStep == 0) {
                sceneLoad();
                mtRequestCameraMode(kCameraTour);
                w.frames = 0;
                w.fade = 1.0f;
                w.sceneStep = 1;
            }
            if (!fileQueuesIdle()) return;
            sceneStart();
            w.sceneStep = 0;
            w.state = TOUR_3_RUN;
            // The stadium's first frame is this one: its time starts here.
            [[fallthrough]];
        case TOUR_3_RUN: {
            if (w.step == 0) {
                if (mnNowloadingClose(0) != 1) return;
                w.step = 1;
            }
            w.fade = w.fade - kFadeFall > 0.0f ? w.fade - kFadeFall : 0.0f;
            if (w.pending) {
                const int step = w.pending;
                w.pending = 0;
                change(step);
                return;
            }
            const uint32_t button = mdslButton[0];
            if (button == MDSL_BACK) {
                SD_call(MM_SOUND_BACK);
                w.step = 0;
                w.state = TOUR_4_LEAVE;
                return;
            }
            if (button == MDSL_CONFIRM || button == MDSL_B8) w.pending = 1;
            else if (button == MDSL_B7) w.pending = -1;
            // The camera's clip at its end moves the tour on, as its time does.
            camSceneModeStep();
            if (camClipSetDone) {
                camClipSetDone = 0;
                if (!w.pending) w.pending = 1;
            }
            if (++w.frames >= mmTourStadiumFrames()) change(1);
            return;
        }
        default:
            switch (w.step) {
                case 0:
                    if (!mnNowloadingOpen(0)) return;
                    w.fade = 0.0f;
                    textsFree();
                    mtRequestCameraMode(kCameraPlain);
                    sceneStop();
                    sysMenuHeapsOpen();
                    w.step = 1;
                    [[fallthrough]];
                case 1:
                    if (mmMenuResOpen() != 1) return;
                    mmSetBackdrop(MM_BACKDROP_2_SEQ5);
                    w.step = 2;
                    [[fallthrough]];
                default:
                    if (!fileQueuesIdle() || mnNowloadingClose(0) != 1) return;
                    w.step = 0;
                    w.state = TOUR_0_START;
                    *runnerState = EX_7_RESTART;
                    return;
            }
    }
}

void mmTourReset() {
    mmTourWork = TourWork{};
    for (Text2D*& t : gText) t = nullptr;
}
