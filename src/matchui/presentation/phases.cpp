// The presentation phases. Most follow one skeleton (resources, set-up,
// fade-in, main, fade-out, end) with their own persons, camera and effects
// hooked in from a table; the two group phases have their own longer step
// lists (a first group, further shots while the loader works, a group change
// and closing shots).
#include "matchui/presentation/phases.h"

#include "match/camera/director.h"
#include "match/camera/scenecam.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/scene.h"
#include "match/core/squad.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "render/scenedata.h"
#include "match/scenes/framework/resources.h"
#include "matchui/presentation/captions.h"
#include "matchui/presentation/compcalls.h"
#include "matchui/presentation/persons.h"
#include "platform/win32/present.h"
#include "render/flash.h"
#include "render/objcalls.h"
#include "render/scenelight.h"
#include "render/view/view.h"
#include "runtime/light.h"
#include "render/scenefx.h"
#include "render/scenetex.h"
#include "render/weather.h"
#include "runtime/drawlist.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/modestack.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "ui/sprite.h"
#include "match/camera/presentcam.h"
#include "match/core/presentseams.h"
#include "match/core/frame.h"
#include "matchui/modes/matchentry.h"
#include "matchui/modes/offlinematch.h"
#include "ui/resqueue.h"
#include "match/scenes/framework/decor.h"
#include "match/scenes/framework/extras.h"


namespace {

// The slow speed is used for the fade-out of the sweep and of the second kick-off phase; fade-ins
// run at the normal speed.
constexpr uint8_t kFadeSpeed = 32, kFadeSpeedSlow = 5;
constexpr uint32_t kStopOrSkip = FLOW_STOP | FLOW_SKIPPED;
constexpr int kViewCameraMode = 24, kEndCameraMode = 25;
constexpr uint32_t kPartsGroupFx = 128, kPartsEndGroups = 6152, kPartsAll = 0x1FFFF, kPartsStadiumEnd = 8;
constexpr uint32_t kPartsLineUp = 6, kPartsPositions = 16;
constexpr uint32_t kKindDecor = 0x2000;
constexpr uint8_t kEmitB = 4, kEmitBoth = 6;  // the second channel alone, or with the first (2)
constexpr int kDecorKindLoop = 30;  // decoration kinds from 30 run their own frame step
constexpr int kSweepSettle = 5, kFeaturedSettle = 6;

MatchFlowState& F() { return MatchFlow; }
uint8_t p0() { return F().params[0]; }
uint8_t p1() { return F().params[1]; }
uint8_t p2() { return F().params[2]; }
float secs() { return float(F().phaseSeconds); }
int event() { return mmFlowCurrentEvent(); }
uint32_t decorKind() { return mmPresDecorKindForPhase(0); }
bool shortScript() { return (F().flags & FLOW_SHORT) != 0; }
// Plays shot n over the whole phase length with a random variant, so a set-up that calls this must
// run after phaseSeconds is known.
void shot(int n) { mmFlowStartCameraShot(uint8_t(n), secs(), FLOW_VARIANT_RANDOM); }
void cameraOff() { F().cameraKind = 0, F().cameraActive = 0, F().cameraResult = 0; }
void governor(int on) { sysSetPresentFunction(on); }

// Hooks a skeleton phase fills in; a null hook does nothing.
struct PhaseHooks {
    // Runs once, when the current resources have been committed; the persons of this phase are not
    // placed yet.
    void (*prepare)();        // step 0, after the resources
    // Runs once, after mmPresSetupPhase, so it may look at the placed persons and at the set-up
    // data.
    void (*setup)();          // step 1: officials, camera, effects
    // Called before the step switch, so it also runs in the frame that completes a fade.
    void (*frame)();          // extra work each frame of steps 2-4
    int (*timeUp)();          // the main step's end test; null: mmFlowPhaseTimeUp
    void (*cleanup)();        // after the fade-out
    uint8_t fadeOutSpeed;
    uint8_t settleFrames;     // frames between the set-up and the fade-in
    // Holds the persons still during both fades; the line-up uses it.
    uint8_t personsInMainOnly;
    // Group C sets this; the other skeleton phases wait at the end step for the next phase's
    // resources even after a stop.
    uint8_t endAcceptsStop;   // the end step does not wait for the next phase after a stop
    uint8_t captionsEachFrame;
};

void stepPersons(int phase) { mmPresStepPhase(phase, p0(), p2()); }

// One call does one frame's work of the current step and returns 1 in the call that ends the flow
// event, otherwise 0. Per-frame work is chosen from the step as it stood on entry, so a step
// entered now gets its first frame of work in the next call.
int skeleton(int phase, const PhaseHooks& h) {
    MatchFlowState& f = F();
    const bool stepsPersons = f.phaseStep >= PH_2_FADE_IN && f.phaseStep <= PH_4_FADE_OUT &&
                              (!h.personsInMainOnly || f.phaseStep == PH_3_MAIN);
    if (stepsPersons) stepPersons(phase);
    if (f.phaseStep >= PH_2_FADE_IN && f.phaseStep <= PH_4_FADE_OUT) {
        if (h.frame) h.frame();
        if (h.captionsEachFrame) mmCaptionScheduleFrame();
    }
    switch (f.phaseStep) {
    case PH_0_RESOURCES:
        // The commit is tried only once the loader reports ready; if either answer is no, the step
        // stays put and is tried again in the next call.
        if (!mmPresLoaderCurrentReady() || !mmPresLoaderCommitCurrent()) return 0;
        // The next phase's resources are asked for this early so that they can load while this
        // phase plays; the end step waits for them.
        mmPresLoaderPrefetchNext();
        if (h.prepare) h.prepare();
        f.phaseStep = PH_1_SETUP;
        return 0;
    case PH_1_SETUP:
        // The persons go first: the featured player's hook, for example, looks up a person's
        // object to see whether it is visible.
        mmPresSetupPhase(phase, p0(), p2());
        if (h.setup) h.setup();
        mmPresEndBlendsAll();
        // The phase clock starts here and is not zeroed again at the main step, so the settle and
        // fade-in frames count towards phaseFrame.
        f.phaseFrame = 0;
        mmCaptionScheduleStart(1);
        f.phaseStep = h.settleFrames ? PH_6_SETTLE : PH_2_FADE_IN;
        return 0;
    case PH_6_SETTLE:
        // The clock was zeroed in the set-up, so with settleFrames 5 the fade-in begins once
        // phaseFrame has reached 5.
        if (f.phaseFrame >= h.settleFrames) f.phaseStep = PH_2_FADE_IN;
        return 0;
    case PH_2_FADE_IN:
        // The fade is driven by being called frame after frame; a result of 1 means it has
        // finished and the step may change.
        if (sprScreenFade(0, kFadeSpeed) == 1) f.phaseStep = PH_3_MAIN;
        return 0;
    case PH_3_MAIN:
        if (h.timeUp ? h.timeUp() : mmFlowPhaseTimeUp()) f.phaseStep = PH_4_FADE_OUT;
        return 0;
    case PH_4_FADE_OUT:
        // Tested on every frame of the fade, so a stop or skip that arrives halfway through it
        // still clears params[3].
        if (f.flags & kStopOrSkip) f.params[3] = 0;
        // A zero speed in the hook table stands for the normal speed.
        if (sprScreenFade(1, h.fadeOutSpeed ? h.fadeOutSpeed : kFadeSpeed) != 1) return 0;
        mmCaptionScheduleStart(0);
        // The camera state is cleared before the clean-up hook, so that a hook which requests a
        // camera mode has the last word.
        cameraOff();
        if (h.cleanup) h.cleanup();
        f.phaseStep = PH_5_END;
        return 0;
    case PH_5_END:
        // The phase stays here, faded out and with its persons still held, until the next phase
        // can start. A stop cuts the wait short only for a phase with endAcceptsStop.
        if (!mmPresLoaderNextReady() && !(h.endAcceptsStop && (f.flags & FLOW_STOP))) return 0;
        mmPresPersonsReset();
        mmFlowHalfRateOff();
        mmFlowEndEvent();
        return 1;
    default:
        return 0;
    }
}

// ---- 1 walk-out ----

void walkOutPrepare() {
    // Scene effects and effect sounds go off for the walk-out and one ball is made active;
    // walkOutCleanup undoes these, so the two must be changed together.
    mmPresPersonsReset();
    mmFlowHalfRateOn();
    fxSetEnabled(0);
    fxSetSoundEnabled(0);
    BallRecord* b = ballSetActive(1);
    if (b) b->secondFlag = 0;
}
// Picks the shot from the decoration kind, the event and whether one side or both walk out. In
// event 2, kind 1 gives shot 4 for both sides and 12 for one. In other events kind 1 gives 0 and
// 8, while kind 5 gives 3 either way. Kind 0 with both sides gives -1 there, which the set-up
// takes as no shot.
int walkOutShot() {
    const uint32_t k = decorKind();
    const bool oneSide = p0() == 1 || p0() == 2;
    if (event() == 2) {
        if (k == 3) return oneSide ? 14 : 6;
        if (k == 5) return oneSide ? 15 : 7;
        return oneSide ? int(k) + 11 : int(k) + 3;
    }
    if (k == 5) return 3;
    return oneSide ? int(k) + 7 : int(k) - 1;
}
}  // namespace

// The walk-out's own light by the decoration's light kind: the stadium at
// day, at dusk, under floodlights, in snow (a white sky) and the special
// stadium's night; preset 4 is the spare the kinds skip. Colours are
// hundredths, as a light set keeps them.
const WalkOutLight mmPresWalkOutLights[PRES_WALKOUT_LIGHTS] = {
    {{46, 46, 50}, {96, 94, 88}, 0, {0, 0, 0}, 0.0f, 0.0f, 0, {150, 190, 235}},
    {{40, 34, 34}, {100, 78, 58}, 1, {120, 86, 70}, 6000.0f, 30000.0f, 60, {120, 86, 70}},
    {{30, 32, 40}, {90, 92, 100}, 1, {12, 16, 30}, 8000.0f, 36000.0f, 80, {8, 10, 24}},
    {{56, 58, 62}, {84, 86, 92}, 1, {230, 232, 236}, 4000.0f, 24000.0f, 96, {255, 255, 255}},
    {{46, 46, 50}, {96, 94, 88}, 0, {0, 0, 0}, 0.0f, 0.0f, 0, {150, 190, 235}},
    {{26, 28, 38}, {96, 96, 104}, 1, {10, 12, 26}, 9000.0f, 40000.0f, 70, {6, 8, 20}},
};

// Kinds 1 to 4 use rows 0 to 3 and kind 5 uses row 5, stepping over the spare row 4. Kind 0 and
// kinds above 5 give -1, meaning the walk-out has no light of its own.
int mmPresWalkOutLightIndex(uint32_t kind) {
    if (kind >= 1 && kind <= 4) return int(kind) - 1;
    return kind == 5 ? 5 : -1;
}

// Rebuilt by mmPresWalkOutLightApply, which hands its address to objSetLights. It is kept at file
// level so that the address stays valid after that function returns.
LightSet mmPresWalkOutLightSet;

// Returns the table row used, or -1 for a kind without one, in which case lights, fog and clear
// colour are left as they were.
int mmPresWalkOutLightApply(uint32_t kind) {
    const int i = mmPresWalkOutLightIndex(kind);
    if (i < 0) return -1;
    const WalkOutLight& w = mmPresWalkOutLights[i];
    // The stadium's own set with the walk-out's ambient and light colours.
    const LightSet* base = fxGetSceneLighting();
    // The whole set is copied first, so whatever the loop below does not overwrite keeps the
    // stadium's values; without stadium lighting the current set is the base.
    mmPresWalkOutLightSet = base ? *base : *lightCurrentSet();
    LightSet& set = mmPresWalkOutLightSet;
    for (int c = 0; c < 3; c++) {
        set.ambient1[c] = set.ambient2[c] = w.ambient[c];
        // Both halves of the set get the same values, and the three lights share one colour.
        for (int l = 0; l < 3; l++) set.lights1[l].colour[c] = set.lights2[l].colour[c] = w.light[c];
    }
    objSetLights(&set);
    if (w.fog) {
        grViewSetFogMax(float(w.fogDensity));
        grViewSetFogColour(float(w.fogColour[0]), float(w.fogColour[1]), float(w.fogColour[2]));
        grViewSetFogRange(w.fogNear, w.fogFar);
        grRequestFogOn();
    } else {
        // Fog has to be turned off explicitly, or a row without fog would keep whatever fog was on
        // before.
        grRequestFogOff();
    }
    sysSetClearColor(w.clear[0], w.clear[1], w.clear[2], 128);
    return i;
}

namespace {

void walkOutSetup() {
    const uint32_t k = decorKind();
    mmPresWalkOutLightApply(k);
    // Officials walk out only if bit 2 or 3 of p1 is set and the kind is neither 1 nor 2. With p1
    // = 4, kind 3 starts them and kind 1 ends them.
    if ((p1() & 0xC) && k != 1 && k != 2) mmPresStartOfficials(1, p1());
    else mmPresEndOfficials(1);
    mtRequestCameraMode(kEndCameraMode);
    const int n = walkOutShot();
    // The long walk-out plays its shot over half the phase, new variants after.
    const float s = event() == 2 ? secs() / 2.0f : secs();
    if (n >= 0) mmFlowStartCameraShot(uint8_t(n), s, FLOW_VARIANT_RANDOM);
}
void walkOutFrame() {
    mmPresBallStep(1);
    // For this event and kind a non-zero cameraResult starts the same shot number again with the
    // next variant, which fills the second half of the phase.
    if (event() == 2 && decorKind() == 3 && F().cameraResult)
        mmFlowStartCameraShot(uint8_t(F().shotNumber), secs() / 2.0f, uint8_t(F().shotVariant + 1));
}
// Runs after the fade-out, so the change back to the stadium's lights is not seen. Decoration,
// effects, sounds, motions and ball are put back here as well.
void walkOutCleanup() {
    // The stadium's own lights and fog come back.
    if (const LightSet* own = fxGetSceneLighting()) objSetLights(own);
    else objSetDefaultLights();
    mtApplySceneFog(1);
    mmPresLoaderRelease(kKindDecor);
    fxSetEnabled(1);
    fxSetSoundEnabled(1);
    mmPresResetMotions(3);
    ballSetActive(0);
}
int phaseWalkOut() {
    static const PhaseHooks h = {walkOutPrepare, walkOutSetup, walkOutFrame, nullptr, walkOutCleanup, 0, 0, 0, 0, 1};
    return skeleton(1, h);
}

// ---- 2 stadium view ----

bool stadiumTimeUpReached;
// Event 3 brings up the stadium and works out its effects mask; for other events this only clears
// the latch used by stadiumFrame.
void stadiumPrepare() {
    MatchFlowState& f = F();
    // The latch outlives the phase, so it must be cleared here or the fast intro would work only
    // the first time.
    stadiumTimeUpReached = false;
    if (event() == 3) {
        if (!StadiumLoadedFlag) mtSceneStartMatch();
        fxSetEnabled(1);
        fxSetSoundEnabled(1);
        // The loader waits while the stadium's own files come in.
        f.flags |= FLOW_SKIP_LOADER_STEP;
        // Optional parts are added to bit 3. For example, mode 2 with competition type 8 gives
        // 0x408, and a scene without weather raises that to 0x1C08.
        uint32_t mask = kPartsStadiumEnd;
        const uint32_t gm = mtGameModeWord;
        const int type = cmpGetCompType();
        const bool cupRound = gm >= 1 && gm <= 4 && (f.flags & (FLOW_FIRST_ROUND | FLOW_LAST_ROUND));
        const bool cupType = gm == 2 && (type == 2 || type == 3 || type == 4 || type == 5 || type == 8 ||
                                          type == 9 || type == 10);
        if (cupRound || cupType) {
            mask |= 0x400;
            mtSetMatchOption16(1);
        }
        if (!fxSceneHasWeather()) mask |= 0x1800;
        f.effectsMask = mask;
    }
}
void stadiumSetup() {
    MatchFlowState& f = F();
    f.cameraKind = 3;
    mtRequestCameraMode(kViewCameraMode);
}
void stadiumFrame() {
    MatchFlowState& f = F();
    // The loader is let go again once the file queues are empty; until then the next phase cannot
    // come in.
    if ((f.flags & FLOW_SKIP_LOADER_STEP) && fileQueuesIdle()) f.flags &= ~FLOW_SKIP_LOADER_STEP;
    // With the fast intro the clock jumps to the end once: at 60 frames a second and 10 seconds,
    // phaseFrame becomes 600. The latch keeps this from being repeated on later frames.
    if (mtFastIntroByte && !stadiumTimeUpReached) {
        stadiumTimeUpReached = true;
        f.phaseFrame = uint16_t(int(MatchFrameRate) * f.phaseSeconds);
        if (!mmPresLoaderNextReady()) mtRequestCameraMode(kViewCameraMode);
    }
}
// The view has two halves when the competition format is not above 0. At 60 frames a second and 10
// seconds the half is 300, so an end asked for at frame 100 moves the clock to 301 and the phase
// goes on; the next time-up passes the half test. Without a stop it then still waits for the next
// phase's resources.
int stadiumTimeUp() {
    MatchFlowState& f = F();
    if (!mmFlowPhaseTimeUp()) return 0;
    const uint16_t half = uint16_t(int(MatchFrameRate) * f.phaseSeconds / 2);
    if (cmpGetCompFormat() > 0 || f.phaseFrame >= half || (f.flags & FLOW_STOP)) {
        if (!(f.flags & FLOW_STOP) && !mmPresLoaderNextReady()) return 0;
        return 1;
    }
    // A skip in the first half shows the second half.
    f.phaseFrame = uint16_t(half + 1);
    return 0;
}
void stadiumCleanup() {
    // The stadium extra is kept only when the script is short and FLOW_EXTRAS_OFF is clear; a long
    // script, or a short one with that flag, releases it.
    if (!((F().flags & FLOW_SHORT) && !(F().flags & FLOW_EXTRAS_OFF))) {
        mtStadiumExtraRelease();
        fxScreenSetMode(0);
    }
    mtSetMatchOption16(0);
    fxDisableParts(kPartsStadiumEnd);
    mtRequestCameraMode(kEndCameraMode);
    // Event 4 drops its persons here already, without waiting for the end step.
    if (event() == 4) mmPresPersonsReset();
}
int phaseStadium() {
    static const PhaseHooks h = {stadiumPrepare, stadiumSetup, stadiumFrame, stadiumTimeUp, stadiumCleanup, 0, 0, 0, 0, 1};
    // The empty stadium places nobody.
    if (event() == 3 && F().phaseStep == PH_1_SETUP) {
        // This repeats the skeleton's set-up step without placing persons or ending blends, so a
        // change to that step may be needed here too. The other steps still go through the
        // skeleton.
        stadiumSetup();
        F().phaseFrame = 0;
        mmCaptionScheduleStart(1);
        F().phaseStep = PH_2_FADE_IN;
        return 0;
    }
    return skeleton(2, h);
}

// ---- 3 decoration ----

void decorPrepare() {
    mmFlowHalfRateOn();
    fxSetEnabled(0);
}
// Shot 16 looks at a fixed point 2000 units up, so this phase needs no person as camera target.
void decorSetup() {
    shot(16);
    camSetFixedTargetModel(0.0f, 2000.0f, 0.0f);
    camSetAnchorAngle(0.0f);
    mmPresDecorEffectStart();
}
void decorFrame() { mmPresDecorFrame(); }
void decorCleanup() {
    mmPresLoaderRelease(kKindDecor);
    fxSetEnabled(1);
    fxSetSoundEnabled(1);
}
int phaseDecoration() {
    static const PhaseHooks h = {decorPrepare, decorSetup, decorFrame, nullptr, decorCleanup, 0, 0, 0, 0, 1};
    return skeleton(3, h);
}

// ---- 4 and 5: the groups ----

constexpr uint32_t kGroupRequest[4] = {0, 0x1C, 0xE0, 0x6C};  // by p0 & 3

// The per-frame work of the group phases, which do not use the skeleton. Steps 2 to 8 call it
// themselves, and a new step that shows moving persons has to do so too.
void groupFrame(int phase) {
    stepPersons(phase);
    mmPresBallStep(phase);
    if (decorKind() >= uint32_t(kDecorKindLoop)) mmPresDecorFrame();
    mmCaptionScheduleFrame();
}
// Edits params[0] in place, so p0() gives the changed value afterwards; the reshow depends on
// that. For example, 0x19 becomes 0x01 and 0x03 becomes 0x13, while a value whose low two bits are
// 0 stays as it is.
void groupChangeBits() {
    uint8_t& g = F().params[0];
    if ((g & 3) == 1 || (g & 3) == 2) g = uint8_t(g & ~0x18);
    else if ((g & 3) == 3) g = uint8_t(g | 0x10);
}
// Starts whatever number is in shotNumber, so a caller that wants a new shot raises the number
// first; otherwise just the variant moves on.
void nextShot(uint8_t variantStep) {
    mmFlowStartCameraShot(uint8_t(F().shotNumber), secs(), uint8_t(F().shotVariant + variantStep));
}

// Phases 4 and 5 share this step machine. The usual path is first group, then steps 4 and 5 in
// turn while the loader is busy, then group change, second group, fade-out and end. Group A in a
// short script may instead leave step 5 for the closing shots, which lead straight to the fade-out
// without a group change.
int phaseGroup(int phase) {
    MatchFlowState& f = F();
    const bool groupA = phase == 4;
    switch (f.phaseStep) {
    case PG_0_RESOURCES:
        if (!mmPresLoaderCurrentReady() || !mmPresLoaderCommitCurrent()) return 0;
        // The low two bits of p0 choose the request: p0 = 0x1A gives index 2 and mask 0xE0. Index
        // 0 asks for nothing.
        if (kGroupRequest[p0() & 3]) mmPresLoaderRequest(kGroupRequest[p0() & 3]);
        // Group A keeps the persons already present when script 4 is in use.
        if (!groupA || f.scriptUsed != 4) mmPresPersonsReset();
        if (groupA) {
            pcSetFrameStep(1);
            governor(1);
        }
        f.phaseStep = PG_1_SETUP;
        [[fallthrough]];
    case PG_1_SETUP:
        if (groupA) {
            mmPresDecorEffectStart();
            fxFlashSetChannels(kEmitB);
            fxFlashSetPeriod(2, 4);
            fxEnableParts(kPartsGroupFx);
        }
        mmPresSetupPhase(phase, p0(), p2());
        f.flags |= FLOW_ANIMATE_ALL;
        mmPresStartOfficials(phase, p1());
        mmPresEndBlendsAll();
        // The first shot also fixes the later ones, because the following steps count on from
        // shotNumber.
        if (groupA) shot(mmPresGroupAFirstShot(f.flags, f.scriptUsed, p2(), decorKind()));
        else shot((f.flags & FLOW_LIGHT_A) ? 33 : 35);
        mmCaptionScheduleStart(1);
        f.phaseStep = PG_2_FADE_IN;
        f.phaseFrame = 0;
        return 0;
    case PG_2_FADE_IN:
        groupFrame(phase);
        if (sprScreenFade(0, kFadeSpeed) == 1) f.phaseStep = PG_3_FIRST_GROUP;
        return 0;
    case PG_3_FIRST_GROUP:
    case PG_5_SHOT: {
        groupFrame(phase);
        if (!mmFlowPhaseTimeUp()) return 0;
        // A skip does not end the group: the flag is dropped and the time is tested again in the
        // next call. Because this comes before the stop test, a stop set together with a skip is
        // acted on one call later.
        if (f.flags & FLOW_SKIPPED) {
            f.flags &= ~FLOW_SKIPPED;
            return 0;
        }
        if (f.flags & FLOW_STOP) {
            f.phaseStep = PG_8_FADE_OUT;
            return 0;
        }
        const bool first = f.phaseStep == PG_3_FIRST_GROUP;
        const bool busy = mmPresLoaderBusy() == 1;
        // Group A raises the shot number once, so a first shot of 23 is followed by 24 in one
        // variant after another. Group B raises it every time: 33, 34, 35 and so on for as long as
        // the loader is busy.
        if (!groupA || !shortScript()) {
            if (first || !groupA) f.shotNumber++;
            f.phaseStep = busy ? PG_4_NEXT_SHOT : PG_6_GROUP_CHANGE;
        } else if (busy) {
            // In a short script the second shot keeps the number and changes the variant; if the
            // loader is still busy after that, the closing shots take over.
            f.phaseStep = first ? PG_4_NEXT_SHOT : PG_11_CLOSING_SHOT;
        } else {
            f.shotNumber++;
            f.phaseStep = PG_6_GROUP_CHANGE;
        }
        return 0;
    }
    case PG_4_NEXT_SHOT:
        nextShot(1);
        f.phaseStep = PG_5_SHOT;
        f.phaseFrame = 0;
        groupFrame(phase);
        return 0;
    case PG_6_GROUP_CHANGE:
        groupChangeBits();
        // The next phase is requested only now, because the loader was busy until here with what
        // step 0 had asked for.
        mmPresLoaderPrefetchNext();
        mmPresReshow(phase, p0());
        f.flags &= ~FLOW_ANIMATE_ALL;
        mmPresEndBlendsAll();
        nextShot(1);
        f.phaseStep = PG_7_SECOND_GROUP;
        f.phaseFrame = 0;
        // Group A takes up the second group in the next call, whereas group B also runs its first
        // frame in this one.
        if (groupA) return 0;
        [[fallthrough]];
    case PG_7_SECOND_GROUP:
        groupFrame(phase);
        // The second group plays out its time: skips are not looked at.
        if (int(f.phaseFrame) >= int(MatchFrameRate) * int(f.phaseSeconds) / ((f.flags & FLOW_HALF_RATE) ? 2 : 1) - 12)
            f.phaseStep = PG_8_FADE_OUT;
        return 0;
    case PG_8_FADE_OUT:
        groupFrame(phase);
        if (f.flags & kStopOrSkip) f.params[3] = 0;
        if (sprScreenFade(1, kFadeSpeed) != 1) return 0;
        if (groupA) {
            fxFlashSetChannels(kEmitB);
            fxDisableParts(kPartsGroupFx);
            mmPresLoaderRelease(kKindDecor);
        }
        mmCaptionScheduleStart(0);
        f.phaseStep = PG_9_END;
        cameraOff();
        return 0;
    case PG_9_END:
        // After a stop the end does not wait for the next phase's resources.
        if (!(f.flags & FLOW_STOP) && !mmPresLoaderNextReady()) return 0;
        if (groupA) mmPresResetMotions(4);
        mmPresPersonsReset();
        if (groupA) mmPresEndOfficials(phase);
        fxDisableParts(kPartsEndGroups);
        mmFlowHalfRateOff();
        governor(0);
        mmFlowEndEvent();
        // This step has no case of its own, so a further call returns 0 and cannot end the event a
        // second time.
        f.phaseStep = PG_10_ENDED;
        return 1;
    case PG_11_CLOSING_SHOT:
        mmFlowStartCameraShot(41, secs(), FLOW_VARIANT_RANDOM);
        f.phaseStep = PG_12_CLOSING;
        f.phaseFrame = 0;
        return 0;
    case PG_12_CLOSING:
    case PG_14_LAST:
        // The closing shots step the decoration but not the persons, the ball or the captions; the
        // fade-out takes those up again through groupFrame.
        if (decorKind() >= uint32_t(kDecorKindLoop)) mmPresDecorFrame();
        if (!mmFlowPhaseTimeUp()) return 0;
        if (f.flags & FLOW_SKIPPED) {
            f.flags &= ~FLOW_SKIPPED;
            return 0;
        }
        if (f.phaseStep == PG_14_LAST || (f.flags & FLOW_STOP)) f.phaseStep = PG_8_FADE_OUT;
        else f.phaseStep = mmPresLoaderBusy() == 1 ? PG_11_CLOSING_SHOT : PG_13_LAST_SHOT;
        return 0;
    case PG_13_LAST_SHOT:
        // This path never passes the group change, so the next phase's resources have to be
        // requested here.
        mmPresLoaderPrefetchNext();
        mmFlowStartCameraShot(41, secs(), uint8_t(f.shotVariant + 1));
        f.phaseStep = PG_14_LAST;
        f.phaseFrame = 0;
        return 0;
    default:
        return 0;
    }
}
int phaseGroupA() { return phaseGroup(4); }
int phaseGroupB() { return phaseGroup(5); }

// ---- 6 group C ----

void groupCPrepare() {
    pcSetFrameStep(1);
    // With this flag the flash and the parts are left alone; the frame step above is set in either
    // case.
    if (F().flags & FLOW_STADIUM_ZERO) return;
    const bool lit = (F().flags & FLOW_LIGHT_A) != 0;
    fxFlashSetChannels(lit ? kEmitBoth : kEmitB);
    if (lit) fxFlashSetPeriod(1, 10);
    else fxFlashSetPeriod(2, 4);
    fxFlashSetPeriod(2, 5);
    fxEnableParts(kPartsGroupFx);
}
void groupCCleanup() {
    fxFlashSetChannels(kEmitB);
    fxDisableParts(kPartsGroupFx);
    fxDisableParts(kPartsEndGroups);
}
// No set-up hook is given, so this phase starts no camera shot of its own.
int phaseGroupC() {
    static const PhaseHooks h = {groupCPrepare, nullptr, nullptr, nullptr, groupCCleanup, 0, 0, 0, 1, 1};
    return skeleton(6, h);
}

// ---- 7 line-up, 8 row ----

bool teamClassOf(int side, uint16_t* cls) {
    uint32_t team = mtMatchSetup.teamId[side & 1];
    // These two special team numbers are looked up as team 16; without this the range test below
    // would reject them.
    if (team == 0xFFFC || team == 0xFFFD) team = 16;
    // On failure cls is left untouched, so the caller has to look at the result before using it.
    if (team > 56) return false;
    *cls = mmPresClassWord(team);
    return true;
}
void lineUpPrepare() { mmFlowHalfRateOff(); }
// Turns on the group effects and hides the line-up parts. The clean-up shows those parts again
// under the same flag test, so the two conditions must stay alike.
void effectsForRows() {
    if (F().flags & FLOW_STADIUM_ZERO) return;
    fxFlashSetChannels(kEmitB);
    fxFlashSetPeriod(2, 4);
    fxEnableParts(kPartsGroupFx);
    fxDisableParts(kPartsLineUp);
}
void lineUpSetup() {
    if (p1() & 1) mmPresStartOfficials(7, p1());
    else mmPresEndOfficials(7);
    uint16_t cls = 0;
    // p0 = 1 means side 0; any other value is taken as side 1.
    const bool has = teamClassOf(p0() == 1 ? 0 : 1, &cls);
    const int n = mmPresLineUpShot(p0(), cls, has);
    if (n >= 0) shot(n);
    effectsForRows();
}
void rowsCleanup() {
    if (!(F().flags & FLOW_STADIUM_ZERO)) fxEnableParts(kPartsLineUp);
}
int phaseLineUp() {
    static const PhaseHooks h = {lineUpPrepare, lineUpSetup, nullptr, nullptr, rowsCleanup, 0, 0, 1, 0, 1};
    return skeleton(7, h);
}

void rowPrepare() {
    pcSetFrameStep(1);
    governor(1);
}
void rowSetup() {
    // The row comes from p2 and the column from FLOW_LIGHT_A, set being the first column; p0 other
    // than 1 adds one. With p2 = 5, the flag clear and p0 = 2 the shot is 74 + 1 = 75. A p2 of 6
    // or more uses row 0.
    static constexpr uint8_t kRowShots[6][2] = {{60, 62}, {64, 64}, {66, 66}, {68, 68}, {70, 70}, {72, 74}};
    const uint8_t v = p2() < 6 ? p2() : 0;
    const int base = kRowShots[v][(F().flags & FLOW_LIGHT_A) ? 0 : 1];
    shot(base + (p0() == 1 ? 0 : 1));
    effectsForRows();
}
void rowCleanup() {
    rowsCleanup();
    governor(0);
}
int phaseRow() {
    static const PhaseHooks h = {rowPrepare, rowSetup, nullptr, nullptr, rowCleanup, 0, 0, 0, 0, 1};
    return skeleton(8, h);
}

// ---- 9 photo, 10 huddle ----

bool sideShowsEleven() {
    const uint8_t s = p0();
    // The range test must come first, as p0 = 0 would index before the array.
    return (s == 1 || s == 2) && F().setupBytes[s - 1] == 11;
}
void photoPrepare() {
    mmFlowHalfRateOn();
    fxFlashSetChannels(kEmitB);
    fxDisableParts(kPartsGroupFx);
    fxSnowReset();
}
void photoSetup() {
    int base = -1;
    // The shot has to fit the scene motion that was loaded, so it is chosen by that file's number;
    // with an unlisted file no shot is started.
    switch (mmPresSceneMotionFileForPhase(0)) {
    case 0x100A2: base = 76; break;
    case 0x100A3: base = 78; break;
    case 0x100A4: base = 80; break;
    default: break;
    }
    if (base >= 0) shot(base + (p0() == 1 ? 0 : 1));
}
void huddleSetup() { shot(p0() == 1 ? 82 : 83); }
// Does the set-up step itself and leaves the others to the skeleton. The count of eleven is tested
// after mmPresSetupPhase has run for this phase.
int photoLike(int phase, const PhaseHooks& h) {
    MatchFlowState& f = F();
    // Without a whole side on show there is no photo or huddle: straight to the end.
    if (f.phaseStep == PH_1_SETUP) {
        mmPresSetupPhase(phase, p0(), p2());
        if (!sideShowsEleven()) {
            if (phase == 10) f.flags &= ~FLOW_EVENT16_AS_18;
            // Goes past both fades and the captions, but the end step still waits for the next
            // phase and resets the persons.
            f.phaseStep = PH_5_END;
            return 0;
        }
        if (h.setup) h.setup();
        mmPresEndBlendsAll();
        f.phaseFrame = 0;
        mmCaptionScheduleStart(1);
        f.phaseStep = PH_2_FADE_IN;
        return 0;
    }
    return skeleton(phase, h);
}
int phasePhoto() {
    static const PhaseHooks h = {photoPrepare, photoSetup, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0};
    return photoLike(9, h);
}
int phaseHuddle() {
    static const PhaseHooks h = {photoPrepare, huddleSetup, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0};
    return photoLike(10, h);
}

// ---- 11 take positions ----

void positionsPrepare() {
    mmFlowHalfRateOn();
    fxEnableParts(kPartsPositions);
    fxSnowReset();
}
void positionsSetup() {
    F().cameraKind = 3;
    mtSetCameraFlags(0);
    mtRequestCameraMode(kViewCameraMode);
}
void positionsFrame() {
    // Raises caption 8 once: moving the state from 1 to 2 closes the test for later frames. The
    // argument is a length in frames, so 3 seconds at 60 frames a second gives 180.
    if (sysModeGet(0) == SYS_MODE_9_MATCH_SHELL && mmCaptionState == 1) {
        mmCaptionSetArg(uint32_t(MatchFrameRate) * F().captionSeconds);
        mmCaptionRequest(8, 1);
        mmCaptionState = 2;
    }
}
void positionsCleanup() {
    // Takes down caption 8 if the frame hook raised it, otherwise caption 7.
    mmCaptionRequest(mmCaptionState == 2 ? 8 : 7, 0);
    mtRequestCameraMode(kEndCameraMode);
}
int phasePositions() {
    static const PhaseHooks h = {positionsPrepare, positionsSetup, positionsFrame, nullptr, positionsCleanup,
                                 0, 0, 0, 0, 0};
    return skeleton(11, h);
}

// ---- 12 camera sweep ----

void sweepPrepare() {
    mmFlowHalfRateOff();
    fxSnowReset();
}
void sweepSetup() { mmFlowOrbitCamera(0, 3); }
int phaseSweep() {
    static const PhaseHooks h = {sweepPrepare, sweepSetup, nullptr, nullptr, nullptr, kFadeSpeedSlow, kSweepSettle,
                                 0, 0, 0};
    return skeleton(12, h);
}

// ---- 13 featured player ----

uint32_t gameRoll(uint16_t n) { return sysRandom(n); }
void featuredSetup() {
    const int person = F().setupBlock[0];
    shot(85);
    // Person 0 means nobody was chosen, so the lookup is skipped; the object itself may also be
    // null and is tested before use.
    const EngineObject* obj = person ? mtMotionCtrlObject(mtPerson(uint32_t(person))->motion) : nullptr;
    if (obj && obj->visible) camSetPathFlags(2);
}
int phaseFeatured() {
    static const PhaseHooks h = {nullptr, featuredSetup, nullptr, nullptr, nullptr, 0, kFeaturedSettle, 0, 0, 0};
    MatchFlowState& f = F();
    // Step 0 can last many frames while the loader works. The person is chosen on the first frames
    // alone, so that the choice does not change while the resources are coming in.
    if (f.phaseStep == PH_0_RESOURCES && f.phaseFrame <= 1) {
        int person = 0;
        if (event() == 21) {
            person = mmPresPickFeatured(gameRoll);
            if (!person) {
                // With nobody to feature, the event ends before the skeleton has started anything,
                // so there is no fade or person reset to do.
                mmFlowEndEvent();
                return 1;
            }
        } else {
            static constexpr uint8_t kCandidates[8] = {8, 9, 10, 11, 19, 20, 21, 22};
            person = kCandidates[sysRandom(8)];
        }
        // featuredSetup reads the person back from here.
        f.setupBlock[0] = uint8_t(person);
    }
    return skeleton(13, h);
}

// ---- 14 officials, 15 and 16 kick-off ----

void officialsSetup() {
    // p2 values 1 to 3 give shots 86 to 88; other values start no shot.
    if (p2() >= 1 && p2() <= 3) shot(85 + p2());
}
// Shared clean-up of the officials and kick-off phases: the mask covers bits 0 to 16, so parts
// hidden by earlier phases are on again when these end.
void allPartsOn() { fxEnableParts(kPartsAll); }
int phaseOfficials() {
    static const PhaseHooks h = {nullptr, officialsSetup, nullptr, nullptr, allPartsOn, 0, 0, 0, 0, 0};
    return skeleton(14, h);
}

void kickOffPrepare() {
    mmFlowHalfRateOff();
    fxDisableParts(0);
    fxSnowReset();
}
void kickOffASetup() {
    int n = 0;
    switch (mmPresSceneMotionFileForPhase(0)) {
    case 0x100B1: n = 89; break;
    case 0x100B2: n = 90; break;
    case 0x100B3: n = 91; break;
    case 0x100B4: {
        const int low = p2() & 0xF;
        // A low half of 1 to 4 picks shots 92 to 95 directly; 0 picks one of those four at random.
        n = 92 + (low ? low - 1 : int(sysRandom(256) & 3));
        break;
    }
    default: break;
    }
    shot(n);
}
void kickOffBSetup() { shot(96); }
int phaseKickOffA() {
    static const PhaseHooks h = {kickOffPrepare, kickOffASetup, nullptr, nullptr, allPartsOn, 0, 0, 0, 0, 0};
    return skeleton(15, h);
}
int phaseKickOffB() {
    static const PhaseHooks h = {kickOffPrepare, kickOffBSetup, nullptr, nullptr, allPartsOn, kFadeSpeedSlow, 0, 0, 0, 0};
    return skeleton(16, h);
}

// Fills entry 0 of the table; it always returns 0, so it never ends an event.
int phaseNone() { return 0; }

}  // namespace

// Indexed by phase number, so the order must match the numbers the phase functions pass on to the
// skeleton.
const FlowPhaseFn mmFlowPhaseTable[FLOW_PHASES] = {
    phaseNone,     phaseWalkOut,  phaseStadium,   phaseDecoration, phaseGroupA,     phaseGroupB,
    phaseGroupC,   phaseLineUp,   phaseRow,       phasePhoto,      phaseHuddle,     phasePositions,
    phaseSweep,    phaseFeatured, phaseOfficials, phaseKickOffA,   phaseKickOffB,
};

// Most first shots leave the next number free, because phaseGroup raises shotNumber for the
// follow-up. Without FLOW_LIGHT_A, a long script and p2 = 1 give 23, followed by 24. The
// decoration kinds 10 to 29 matter only with that flag set, a long script and low bits of p2 other
// than 2.
uint8_t mmPresGroupAFirstShot(uint32_t flags, uint16_t script, uint8_t p2, uint32_t kind) {
    const bool bit0 = (p2 & 3) == 1, bit1 = (p2 & 3) == 2;
    const bool shortTable = (flags & FLOW_SHORT) != 0;
    const bool decor = kind >= 10 && kind <= 29;
    (void)script;
    if (!(flags & FLOW_LIGHT_A)) {
        if (shortTable) return 39;
        return bit0 ? 23 : bit1 ? 25 : 27;
    }
    if (shortTable) return 37;
    if (bit0) return decor ? 29 : 17;
    if (bit1) return 19;
    return decor ? 31 : 21;
}

// The top four bits of the class choose a pair of shots: class 0x3000 gives style 3, so 48 for p0
// = 1 and 49 otherwise. Low bits equal to 1 override this with 58 or 59. No class counts as style
// 7, giving 56 or 57, and styles above 7 give -1 for no shot.
int mmPresLineUpShot(uint8_t p0, uint16_t cls, bool hasClass) {
    const bool first = p0 == 1;
    const int style = hasClass ? (cls >> 12) & 0xF : 7;
    if (hasClass && (cls & 3) == 1) return first ? 58 : 59;
    if (style > 7) return -1;
    return (first ? 42 : 43) + 2 * style;
}

// Walks persons 1 to 11 and keeps the best grade, a two-bit value from the squad record. A higher
// grade wins on a roll below 70, an equal one below 40. As best starts at 1, grade 0 is never
// chosen, and if the rolls fail the result is 0, which callers must handle.
int mmPresPickFeatured(uint32_t (*roll)(uint16_t)) {
    int best = 1, person = 0;
    for (int i = 1; i <= 11; i++) {
        const SquadParamRecord* s = mtPersonSquad(mtPerson(uint32_t(i)));
        if (!s) continue;
        const int c = int((s->lead[1] >> 8) & 3);
        // Rolled before the grade is looked at, so every person with a squad record uses up one
        // random number whatever the outcome.
        const uint32_t r = roll(100);
        if ((c > best && r < 70) || (c == best && r < 40)) {
            best = c;
            person = i;
        }
    }
    return person;
}

// ---- routines shared with the loader ----

void mmPresDecorEffectStart() {
    const uint32_t k = decorKind();
    // These kinds have no effect programs, so nothing is started.
    if (k == 0 || (k >= 6 && k <= 9)) return;
    if (k >= uint32_t(kDecorKindLoop)) {
        scnDecorFrameStep();
        return;
    }
    // Two effect program lists: the light kinds share one set, the object kinds two.
    if (k <= 5) {
        scnEffectProgramStart(0, 0, 0, 0);
        scnEffectProgramStart(1, 0, 0, 0);
    } else if (k == 26 || k == 27) {
        scnEffectProgramStart(0, 3, 0, 0);
        scnEffectProgramStart(1, 2, 0, 0);
    } else {
        scnEffectProgramStart(0, 1, 0, 0);
        scnEffectProgramStart(1, 2, 0, 0);
    }
}

void mmPresDecorFrame() {
    if (decorKind() == uint32_t(kDecorKindLoop)) scnDecorFrameStep();
}

void mmPresActorsRelease() {
    // The flag is cleared at the end, so a second call does nothing and the actors are not ended
    // twice.
    if (!(F().flags & FLOW_EXTRA_ACTORS)) return;
    for (int i = 0; i < 3; i++) {
        scnActorSetVisible(i, 0);
        scrExtraActorEnd(i);
    }
    F().flags &= ~FLOW_EXTRA_ACTORS;
}

void mmFlowOrbitCamera(int mode, int preset) {
    camSetShake(0.0f);
    camSetSubject(mode);
    camStartPreset(preset);
    // Mode 0 takes a wider spread of sizes, from 600 upwards within 400, against 700 upwards
    // within 100 for the other modes.
    camSetShotSize(mode != 0 ? 700.0f + float(sysRandom(100)) : 600.0f + float(sysRandom(400)));
    camSetSmoothing(0.7f);
    F().cameraKind = 2;
    F().cameraActive = 1;
    // Clears the result of an earlier camera, so that it is not taken for this one's.
    F().cameraResult = 0;
}
