// The replay the viewer drives: play on, step, wind both ways at several
// speeds, jump to either end, five shots, yaw and zoom, the followed player,
// the caption, the replay menu's pause, and the end once nobody plays.
#include "match/camera/replay/userreplay.h"

#include <algorithm>

#include "match/camera/director.h"
#include "match/camera/playercam.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replaydirector.h"
#include "match/camera/replay/replay.h"
#include "match/control/padcontrol.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/person.h"
#include "match/core/reads.h"
#include "match/core/squad.h"
#include "net/transport/transport.h"
#include "platform/win32/pad.h"
#include "render/bencharea.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "sound/sound.h"

// Turns the viewer's pad into cursor moves and camera changes while a replay runs. rpUserStart
// sets up the camera, the display and the table of persons who may be followed; rpUserAdvance then
// handles the exits and the menu and passes the pad to rpUserControl, which moves the cursor and
// calls rpUserCamera. The result of rpUserControl matters: 1 lets rpUserAdvance count down the
// idle timer and look for the end button, 0 skips both. Opening the menu sets rpPauseState, which
// rpPauseSequence carries from fade to fade.
uint8_t rpUserFocus;
uint8_t rpInRange[23];
uint8_t rpCaptionOn = 1;
uint32_t rpCueReplay;

namespace {

// The viewer pad's masks.
enum : uint32_t {
    M_CAPTION = 0x1, M_END = 0x8, M_UP = 0x10, M_RIGHT = 0x20, M_DOWN = 0x40, M_LEFT = 0x80,
    M_FIRST = 0x100, M_LAST = 0x200, M_YAW_DOWN = 0x400, M_YAW_UP = 0x800,
    M_STEPPING = 0x1000, M_FAST = 0x2000, M_SHOT = 0x4000, M_MENU = 0x8000,
};
constexpr int kShots = 5;
constexpr uint8_t kShotPlay = 4;
constexpr int kParkedX = 28672;
constexpr uint8_t kCameraReplay = 12;
constexpr int kSoundBack = 0, kSoundMenu = 19;
enum : uint8_t { STEP_5_END = 5 };

// Limits of CameraPullBack for one shot; loReferee replaces lo while rpUserFocus is 0. The table
// has rows for shots 0 to 3 only, so shot 4 must not index it.
struct ZoomLimit {
    int16_t lo, loReferee, hi;
};
constexpr ZoomLimit kZoom[4] = {{496, 496, 11008}, {1184, 1168, 11008}, {640, 656, 2363}, {0, 0, 31488}};
// The pull-back carried over to the next shot.
constexpr float kShotScale[4] = {0.8461538f, 1.0227273f, 0.5151515f, 2.2431374f};

bool atNewest() { return rpCursor.frame == rpCursor.newest; }
bool atOldest() { return rpCursor.frame == rpCursor.oldest; }
// Four seconds' worth of frames; at 60 a second that is 240, which still fits the byte.
void idleReset() { rpIdleTimer = uint8_t(mtFpsOr60() * 4); }
void forward(int e) {
    if (!atNewest()) rpStepPlayback(e, 0, 0);
}
void backward(int e) {
    if (!atOldest()) rpStepPlayback(e, 1, 0);
}
void end() { mtSetSeqState(SEQ_2_STEP, STEP_5_END); }

bool inPitchSide(int person, const ReplayFrame& f) {
    FxBenchArea b{};
    fxGetBenchArea(&b);
    return float(f.persons[person].z) < b.z - 10.0f;
}

// Entry 0 can be chosen whatever its state, which gives the focus search a place to stop. The
// others need an active motion, an x short of the parked position, a mark in rpInRange and a squad
// record, if they have one, that is not unavailable.
bool choosable(int i) {
    if (i == 0) return true;
    const PersonRecord& p = mtPersons[i];
    if (!p.motion || !p.motion->active || p.pos[0] >= float(kParkedX) || !rpInRange[i]) return false;
    if (i == 0 || i >= MT_PERSONS) return true;
    const SquadParamRecord* r = mtPersonSquad(&p);
    return !r || !r->unavailable;
}

}  // namespace

void rpUserStart() {
    if (netIsActive()) sysFade(1, 255);
    // The view is saved before the lines below change the camera's subject, mode and follow state.
    rpSaveViewForUser();
    rpCueReplay = 1;
    rpUserFocus = 0;
    camReplaySubject = 0;
    mtRequestCameraMode(kCameraReplay);
    CameraFollowState = 0;
    if (mtGetMatchVariant() != 4) {
        mtHudReplayControlShow(rpCaptionOn);
        mtHudReplayBar(1);
        mtHudRequest14Set(1);
    }
    std::fill(rpInRange, rpInRange + MT_PERSONS, uint8_t(0));
    // In modes 5 and 10 a person counts when inside the area in at least one frame from oldest to
    // newest; in other modes the oldest frame alone decides. The guard ends the walk after one
    // turn of the ring.
    const bool everyFrame = mtGameModeWord == 5 || mtGameModeWord == 10;
    uint16_t k = rpCursor.oldest;
    for (int guard = 0; guard < RP_RING_FRAMES; guard++) {
        for (int i = 0; i < MT_PERSONS; i++)
            if (inPitchSide(i, rpRing.frames[k])) rpInRange[i] = 1;
        if (!everyFrame || k == rpCursor.newest) break;
        k = k == RP_RING_FRAMES - 1 ? 0 : uint16_t(k + 1);
    }
}

void rpUserCaption() {
    if (rpCaptionOn == 1 && !mtHudGetBit(16, 2)) mtHudReplayControlShow(1);
    // Word 14 is the overlay's replay control panel request (shown from the
    // start to the end of a user replay); the panel takes the pad itself.
    if (mtHudGetBit(16, 2)) mtHudReplayMarkPerson(rpUserFocus);
    if (mtLogicStepCount == 0 && padTrigAll(rpViewerPad, M_CAPTION)) {
        rpCaptionOn ^= 1;
        mtHudReplayControlShow(rpCaptionOn);
    }
}

uint32_t rpUserAdvance() {
    // Frame and sub-frame are packed into one number before the pad moves the cursor: frame 12,
    // sub-frame 3 gives 99. The largest, 299 * 8 + 7 = 2399, stays under the limit rpCheckCursor
    // sets.
    rpCursor.mark = uint16_t(rpCursor.frame * 8 + rpCursor.subFrame);
    fxSetAnimating(0);
    if (netIsActive() || mtGetMatchVariant() == 4) {
        end();
        return 0;
    }
    const int pad = rpViewerPad;
    if (mtGameModeWord != 10 && !(mtGameModeWord == 5 && mtMode5SubKind() == 4) && padTrigAll(pad, M_MENU)) {
        sndPlayMatchEvent(kSoundBack);
        sndPlayMatchEvent(kSoundMenu);
        rpPauseState = 1;
        return 0;
    }
    if (rpUserControl(pad) == 1) {
        if (rpIdleTimer) rpIdleTimer--;
        bool ending = false;
        if (padTrigAll(pad, M_END)) {
            sndPlayMatchEvent(kSoundBack);
            ending = true;
        } else if (rpIdleExpired()) {
            ending = true;
        }
        if (ending) {
            if (mtGameModeWord == 10) rpKind = RP_KIND_12_SHELL;
            end();
        }
    }
    return 0;
}

uint32_t rpUserControl(int pad) {
    if (padHeldAll(pad, M_STEPPING)) {
        rpUserPlay = 0;
        // While stepping, M_FAST makes the step finer, 1 instead of 2. M_FIRST and M_LAST jump to
        // the ends here, but change the followed person when M_STEPPING is not held.
        const int e = padHeldAll(pad, M_FAST) ? 1 : 2;
        if (padRepeatAll(pad, M_RIGHT) && !atNewest()) {
            rpStepPlayback(e, 0, 0);
            idleReset();
        } else if (padRepeatAll(pad, M_LEFT) && !atOldest()) {
            rpStepPlayback(e, 1, 0);
            idleReset();
        } else if (padTrigAll(pad, M_FIRST)) {
            rpSeekFrame(rpCursor.oldest);
            idleReset();
            return 0;
        } else if (padTrigAll(pad, M_LAST)) {
            rpSeekFrame(rpCursor.newest);
            idleReset();
            return 0;
        }
        rpUserCamera(pad);
        return 1;
    }
    if (padHeldAll(pad, M_FAST)) {
        if (padHeldAll(pad, M_RIGHT)) {
            forward(8);
            rpUserPlay = 0;
        } else if (padHeldAll(pad, M_LEFT)) {
            backward(8);
            rpUserPlay = 0;
        } else {
            // M_FAST without a direction plays at half the normal amount, 2 instead of 4, and
            // leaves the replay playing once released.
            forward(2);
            rpUserPlay = 1;
        }
        idleReset();
        rpUserCamera(pad);
        return 0;
    } else if (padHeldAll(pad, M_RIGHT)) {
        // rpUserPlay is left alone, so on release a stopped replay stops again and a playing one
        // plays on. Winding back, in contrast, stops it.
        forward(4);
        idleReset();
    } else if (padHeldAll(pad, M_LEFT)) {
        backward(4);
        rpUserPlay = 0;
        idleReset();
    } else if (rpUserPlay == 1) {
        forward(4);
    }
    if (padTrigAll(pad, M_LAST)) {
        rpUserCycleFocus(1);
        if (CameraFollowState != kShotPlay) KickMomentTimer = 9;
    } else if (padTrigAll(pad, M_FIRST)) {
        rpUserCycleFocus(-1);
        if (CameraFollowState != kShotPlay) KickMomentTimer = 9;
    }
    rpUserCamera(pad);
    return 1;
}

void rpUserCamera(int pad) {
    if (mtLogicStepCount == 0 && padTrigAll(pad, M_SHOT)) {
        const uint8_t shot = uint8_t((CameraFollowState + 1) % kShots);
        CameraFollowState = shot;
        // The scale belongs to the shot being entered: 1000 in shot 0 becomes 1022 in shot 1. The
        // four factors multiply to about 1, so a full round of shots comes back near the starting
        // value, less what truncation drops. Shot 4 keeps the value for shot 0 to scale.
        if (shot < 4) CameraPullBack = int16_t(float(CameraPullBack) * kShotScale[shot]);
        else KickMomentTimer = 0;
        idleReset();
    }
    if (padHeldAll(pad, M_YAW_UP)) {
        // The 16-bit yaw wraps at 65536, so it turns without a stop and 256 steps make a full
        // round.
        CameraYaw = uint16_t(CameraYaw + 256);
        idleReset();
    }
    if (padHeldAll(pad, M_YAW_DOWN)) {
        CameraYaw = uint16_t(CameraYaw - 256);
        idleReset();
    }
    const uint8_t shot = CameraFollowState;
    if (shot >= 4) return;
    // The sum is kept in an int and clamped before it goes back to 16 bits. In shot 0 with a
    // person followed, 600 less 256 is 344, which becomes 496. Up and down together cancel and do
    // not count as activity.
    int v = CameraPullBack;
    if (padHeldAll(pad, M_UP)) v -= 256;
    if (padHeldAll(pad, M_DOWN)) v += 256;
    if (v == CameraPullBack) return;
    idleReset();
    const ZoomLimit& z = kZoom[shot];
    const int lo = rpUserFocus == 0 ? z.loReferee : z.lo;
    CameraPullBack = int16_t(std::clamp(v, lo, int(z.hi)));
}

void rpUserCycleFocus(int direction) {
    objRequestRefreshAll();
    // No focus (255) is person 1.
    const int focus = rpFocus < MT_PERSONS ? rpFocus : 1;
    // Direction 0 starts at the replay's own focus and searches upwards. Adding MT_PERSONS keeps
    // the remainder from going negative, so one back from 0 is the last person.
    int c = direction == 0 ? focus : (rpUserFocus + direction + MT_PERSONS) % MT_PERSONS;
    for (int tries = 0; tries < MT_PERSONS && c != 0 && !choosable(c); tries++)
        c = (c + (direction ? direction : 1) + MT_PERSONS) % MT_PERSONS;
    rpUserFocus = uint8_t(choosable(c) ? c : 0);
    camReplaySubject = rpUserFocus;
    idleReset();
    mtPersonFxRequest();
}

// The timer runs out only when nothing refills it: mode 10 does so on each call, and so does a pad
// assigned to either team unless the variant is 4.
int rpIdleExpired() {
    if (mtGameModeWord == 10) idleReset();
    if (mtGetMatchVariant() != 4) {
        bool padOnSide = false;
        for (const PadControlRecord& r : PadControlRecords)
            if (r.padSlot < 8 && r.team < 2) padOnSide = true;
        if (padOnSide) idleReset();
    }
    return rpIdleTimer == 0 ? 1 : 0;
}

void rpPauseSequence() {
    switch (rpPauseState) {
    case 1:
        if (sysFade(1, 16)) {
            objSetSceneActive(0);
            rpPauseState = 2;
        }
        break;
    case 2:
        rpUserPlay = 0;
        idleReset();
        break;  // the replay menu moves it on when it closes
    case 3: rpPauseState = 4; break;
    case 4:
        // The restore waits until the file queues are empty, and the scene is switched on only
        // after it, in state 5.
        if (fileQueuesIdle()) {
            objRequestRefreshAll();
            rpRestoreAll(&rpRing);
            rpPauseState = 5;
        }
        break;
    case 5:
        objSetSceneActive(1);
        rpPauseState = 6;
        // The fade starts in the same call that switches the scene on; later calls enter at state
        // 6 and only continue the fade.
        [[fallthrough]];
    case 6:
        if (sysFade(0, 16)) rpPauseState = 0;
        break;
    default: break;
    }
}

void rpCueReset() { rpCueReplay = 0; }
