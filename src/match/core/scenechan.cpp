// Scene animation channels and the stadium part step.
#include "match/core/scenechan.h"

#include "match/camera/camera.h"
#include "match/camera/camview.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/scene.h"
#include "render/sceneflash.h"
#include "render/scenefx.h"
#include "runtime/view.h"
#include "sound/crowd.h"

// Each frame the crowd situation code drives two things: picture sequences for the stands' crowd
// channels, and the flashes, flags, big screen, rain and snow around them. mtSceneFrameStep turns
// the code into pattern requests, and mtChannelsStep then walks each channel through a table of
// timed pictures and hands the current one to the renderer. Separately, mtStadiumPartsStep shows
// the whole stadium again and lets a rule chosen by the camera mode hide the parts unwanted in
// that view. The two halves share no state beyond the scene options and the camera. mtChannelsInit
// has to run after the stadium is chosen, because the channels' variants come from its number.
SceneChannel mtChannels[SCENE_CHANNELS];
// The value 1 mutes: the channels then send picture 0 while their sequences keep running
// underneath.
uint16_t mtChannelsMute;

namespace {

// ---- channels

struct Step {
    uint8_t value, duration;  // duration in fiftieths of a second
};
// Marks the end of a pattern and is no picture. stepChannel replaces it within the same call, so
// it does not reach the renderer. Rows hold eleven steps, and the ten-picture pattern 8 fills its
// row completely, end mark included.
constexpr uint8_t kEnd = 255;
// Every pattern ends with value 255.
constexpr Step kPatterns[SCENE_PATTERNS][11] = {
    {{0, 8}, {kEnd, 0}},
    {{1, 8}, {kEnd, 0}},
    {{2, 5}, {3, 5}, {4, 5}, {kEnd, 0}},
    {{2, 8}, {1, 8}, {kEnd, 0}},
    {{5, 8}, {6, 8}, {7, 8}, {kEnd, 0}},
    {{7, 8}, {kEnd, 0}},
    {{7, 8}, {6, 8}, {5, 8}, {kEnd, 0}},
    {{8, 8}, {9, 8}, {10, 40}, {11, 8}, {kEnd, 0}},
    {{12, 6}, {13, 6}, {14, 6}, {15, 6}, {16, 6}, {17, 6}, {18, 6}, {19, 6}, {20, 6}, {21, 6}, {kEnd, 0}},
    {{22, 8}, {kEnd, 0}},
    {{23, 8}, {kEnd, 0}},
    {{24, 8}, {25, 8}, {26, 8}, {27, 8}, {kEnd, 0}},
    {{28, 8}, {29, 24}, {30, 8}, {31, 8}, {kEnd, 0}},
    {{0, 8}, {kEnd, 0}},
};

// Patterns that start with a few repeats drawn from the counter.
constexpr bool kRepeats[SCENE_PATTERNS] = {true, false, true, false, false, true, false,
                                           false, true, false, false, true, false, false};

// Puts a channel at the first step of a pattern. The pattern must be below SCENE_PATTERNS, since
// kRepeats is indexed here without a check.
void startPattern(SceneChannel& c, uint8_t pattern) {
    c.pattern = pattern;
    c.step = 0;
    c.value = mtPatternValue(pattern, 0);
    c.ticks = mtPatternFrames(pattern, 0);
    c.extra = 0;
    // The counter's low two bits give 0 to 3 extra runs, so a counter of 6 plays the pattern three
    // times in all. Channels whose counters differ drift apart this way.
    c.repeats = kRepeats[pattern] ? static_cast<uint8_t>(c.counter & 3) : 0;
}

// Advances one frame. A step with n ticks lasts n calls; when the last tick goes, the next step is
// loaded in the same call. At the end mark the pattern is either run again or followed by the one
// mtPatternNext names, so a new request waits until the current pattern and its repeats are over.
void stepChannel(SceneChannel& c) {
    if (c.ticks > 0) {
        c.ticks--;
        if (c.ticks == 0) {
            c.step++;
            // The end mark has duration 0, so ticks stays 0 here and the test below picks the end
            // up at once.
            c.ticks = mtPatternFrames(c.pattern, c.step);
        }
    }
    c.value = mtPatternValue(c.pattern, c.step);
    if (c.value != kEnd) return;
    // A repeat rewinds by hand instead of calling startPattern, which would draw a new repeat
    // count and could keep the pattern going indefinitely.
    if (c.repeats > 0) {
        c.repeats--;
        c.step = 0;
        c.value = mtPatternValue(c.pattern, 0);
        c.ticks = mtPatternFrames(c.pattern, 0);
    } else {
        startPattern(c, mtPatternNext(c.pattern, c.request));
    }
}

}  // namespace

uint8_t mtPatternValue(int pattern, int step) {
    // Outside the table the answer is the end mark, with 0 frames from mtPatternFrames, so a stray
    // step index ends the pattern instead of reading past the row.
    if (pattern < 0 || pattern >= SCENE_PATTERNS || step < 0 || step >= 11) return kEnd;
    return kPatterns[pattern][step].value;
}

uint8_t mtPatternFrames(int pattern, int step) {
    if (pattern < 0 || pattern >= SCENE_PATTERNS || step < 0 || step >= 11) return 0;
    // Fiftieths of a second into 60 Hz frames.
    return static_cast<uint8_t>(kPatterns[pattern][step].duration * 60 / 50);
}

// The transitions between patterns, looked up when one has run out. Lead-in and lead-out patterns
// follow each other whatever is requested. With request 8, a channel in pattern 0 goes 0, 4, 5, 7,
// 8 and stays in 8 until the request changes, then returns through 9 to 5.
uint8_t mtPatternNext(uint8_t current, uint8_t request) {
    switch (current) {
    case 0: return request == 0 ? 0 : request == 2 ? 1 : 4;
    case 1: return 2;
    case 2: return request == 2 ? 2 : 3;
    case 3: return 0;
    case 4: return 5;
    // Pattern 5 is the hub from which the longer sequences branch. Requests 8, 11 and 13 enter
    // through their lead-ins 7, 10 and 12, and requests 0 and 2 leave through 6. Other valid
    // requests are entered directly, so request 5 simply holds pattern 5.
    case 5:
        switch (request) {
        case 0:
        case 2: return 6;
        case 8: return 7;
        case 11: return 10;
        case 13: return 12;
        default: return request < SCENE_PATTERNS ? request : 5;
        }
    case 6: return 0;
    case 7: return 8;
    case 8: return request == 8 ? 8 : 9;
    case 9: return 5;
    case 10: return 11;
    case 11: return request == 11 ? 11 : 5;
    case 12: return 13;
    case 13: return request == 13 ? 13 : 0;
    default: return 0;
    }
}

void mtChannelsInit() {
    const uint8_t stadium = mtSceneOptions.stadium;
    for (int i = 0; i < SCENE_CHANNELS; i++) {
        SceneChannel& c = mtChannels[i];
        c = SceneChannel{};
        // Neighbouring channels get different variants, so they answer the same request
        // differently. Stadium 4 gives channels 0, 1 and 2 the variants 1, 2 and 0.
        c.variant = static_cast<uint8_t>((stadium + i) % 3);
        startPattern(c, 0);
        // Shortens the opening picture to a single tick instead of its usual 9 frames, so the
        // first stepChannel call already runs it out.
        c.ticks = 1;
    }
    fxScreenSetMode(0);
    mtChannelsMute = 0;
}

// Returns the channels to pattern 0 at once, without the lead-out patterns. Variant and counter
// are kept, so the differences between channels survive the reset.
void mtChannelsReset() {
    for (SceneChannel& c : mtChannels) {
        c.request = 0;
        startPattern(c, 0);
    }
}

// Stores a request if the channel's variant accepts it at this moment. A refusal leaves the
// earlier request standing. As mtSceneFrameStep asks again every frame, a refused pattern is
// mostly just delayed until the counter reaches an accepting value.
void mtChannelRequest(int channel, uint8_t pattern) {
    // A pattern past the table would start a sequence that is not there.
    if (channel < 0 || channel >= SCENE_CHANNELS || pattern >= SCENE_PATTERNS) return;
    SceneChannel& c = mtChannels[channel];
    bool take = false;
    switch (c.variant) {
    case 0: take = true; break;
    case 1:
        // Patterns 0 and 2 and the long pattern 8 are taken at once. Patterns 5, 11 and 13 wait
        // for counter bit 0x10, which is set for 16 counts out of every 32.
        take = pattern == 0 || pattern == 2 || pattern == 8 ||
               ((pattern == 5 || pattern == 11 || pattern == 13) && (c.counter & 0x10));
        break;
    case 2:
        // Patterns 5 and 8 pass during 16 counts out of 64, while 11 and 13 pass on odd counts, so
        // they are at most one step late.
        take = pattern == 0 || pattern == 2 || ((pattern == 5 || pattern == 8) && (c.counter & 0x30) == 0) ||
               ((pattern == 11 || pattern == 13) && (c.counter & 1));
        break;
    default: break;
    }
    if (take) c.request = pattern;
}

void mtChannelsStep() {
    // While animation is off the counters stand still too, so the sequences and the variants'
    // accepting windows resume where they stopped.
    if (!fxIsAnimating()) return;
    for (int i = 0; i < SCENE_CHANNELS; i++) {
        SceneChannel& c = mtChannels[i];
        stepChannel(c);
        fxSetCrowdFrame(i, mtChannelsMute == 1 ? 0 : c.value);
        // Counted after the step, so all the requests made before the next step see the same
        // value.
        c.counter++;
    }
}

namespace {

// What a crowd situation does to the stands: the period of the forced stand
// flashes (0 none) and which halves' supporters wave their flags.
struct SituationFx {
    uint8_t flashPeriod;
    uint8_t waving;  // bit 0 the home half, bit 1 the away half
};
constexpr uint8_t kHome = 1, kAway = 2;

// Codes not listed give neither flashes nor waving flags.
SituationFx situationFx(uint32_t code) {
    switch (code) {
    case 13: case 14: case 18: case 19: return {1, 0};  // near a goal: the stands flash on every frame
    case 29: case 30: case 31: return {1, kHome};       // the home side's goal
    case 32: case 33: case 34: return {1, kAway};
    case 43: case 46: case 49: case 61: case 64: case 74: return {8, 0};
    case 62: return {4, kHome};
    case 63: return {4, kAway};
    default: return {0, 0};
    }
}

enum class ScreenAct : uint8_t { Off, On, Keep };
// The big screen's picture: shown through the goal situations; the kick-off
// and the period ends keep whatever it shows.
ScreenAct screenFx(uint32_t code) {
    if (code >= 29 && code <= 34) return ScreenAct::On;
    if ((code >= 1 && code <= 3) || (code >= 88 && code <= 95)) return ScreenAct::Keep;
    return ScreenAct::Off;
}

// Close camera shots, where a full shower of rain would fill the screen.
bool closeCamera(uint8_t mode) {
    switch (mode) {
    case 7: case 8: case 9: case 11: case 12: case 13: case 18: case 19: return true;
    default: return false;
    }
}
constexpr uint8_t kRestartCamera = 3;

// Flashes, flags and snow are set from scratch on each call, so an effect ends by itself once the
// code or camera changes. The big screen is the exception, as Keep leaves its last mode in place.
void situationEffects(uint32_t code) {
    const SituationFx fx = situationFx(code);
    if (fx.flashPeriod) fxFlashSetForced(fx.flashPeriod);
    else fxFlashClearForced();
    // A half's flags that do not wave finish their swing and hang still.
    fxFlagsSetHold(0, (fx.waving & kHome) ? 0 : 1);
    fxFlagsSetHold(1, (fx.waving & kAway) ? 0 : 1);
    switch (screenFx(code)) {
    case ScreenAct::On: fxScreenSetMode(1); break;
    case ScreenAct::Off: fxScreenSetMode(0); break;
    case ScreenAct::Keep: break;
    }
    // The rain's count cycle runs while the match's scene steps: a shot that
    // thinned it lets it climb back a drop at a time.
    fxRainSetActive(1);
    const uint8_t cam = CameraModeByte;
    // The limit is applied again on every frame of a close shot; a single call would let the count
    // climb back during the shot.
    if (closeCamera(cam)) fxRainLimit7();
    // The restart camera stands low by the line: thin the rain and the snow,
    // unless play is held for a scripted moment.
    const bool restartView = cam == kRestartCamera && mtPlayHoldByte != 1;
    if (restartView) fxRainLimit7();
    // Just the restart view reduces the snow. Close shots thin the rain but restore full snow
    // here.
    fxSnowSetReduced(restartView ? 1 : 0);
}

}  // namespace

void mtSceneFrameStep() {
    // The code is read once, so the crowd patterns and the effects of a frame follow the same
    // situation.
    const uint32_t code = crowdGetCode();
    const uint8_t a = static_cast<uint8_t>(crowdCodePatterns(code, 0));
    const uint8_t b = static_cast<uint8_t>(crowdCodePatterns(code, 1));
    // The reset must come before the requests, because it clears them. Requests in turn precede
    // the step, so a pattern that ends this frame already sees the new one.
    if (crowdTrigger(2)) mtChannelsReset();
    // Channels 0 and 1 follow the first side's pattern, 2 and 3 the second side's.
    mtChannelRequest(0, a);
    mtChannelRequest(1, a);
    mtChannelRequest(2, b);
    mtChannelRequest(3, b);
    mtChannelsStep();
    situationEffects(code);
}

// ---- stadium parts

namespace {

// One entry of a hide list: a whole layer, or one numbered part of it.
struct Bit {
    int8_t part, sub;  // sub -1: the whole part
};
constexpr int8_t W = -1;

template <int N>
void hideList(const Bit (&list)[N]) {
    // Lists can overlap freely, since an entry just hides and hiding twice changes nothing.
    for (const Bit& b : list) {
        if (b.sub < 0) fxLayerShow(b.part, 0);
        else fxLayerShowPart(b.part, b.sub, 0);
    }
}

constexpr float kDeg = 3.14159265f / 180.0f;

float dirX() { return sysViewGetDirX(); }
float dirY() { return sysViewGetDirY(); }
float dirZ() { return sysViewGetDirZ(); }
float pitch() { return sysViewGetPitch(); }

// Parts 9 and 24 stand at the -x end, 8 and 23 at +x, 11 and 26 on +z, 10 and 25 on -z.
constexpr Bit kGroup01[] = {{9, W}, {24, W}, {21, 4}, {21, 5}, {7, 1}};
// The group names are the mask bits of mtStadiumHideGroups. They pair up by side: 0x01 and 0x02
// for the -x end, 0x04 and 0x08 for +x, 0x10 and 0x20 for +z, 0x40 and 0x80 for -z. The second of
// each pair holds that side's part of layer 1.
constexpr Bit kGroup02[] = {{1, 2}};
constexpr Bit kGroup04[] = {{8, W}, {23, W}, {21, 1}, {21, 2}, {7, 0}};
constexpr Bit kGroup08[] = {{1, 1}};
constexpr Bit kGroup10[] = {{11, W}, {26, W}, {21, 8}, {21, 9}, {7, 3}};
constexpr Bit kGroup20[] = {{1, 4}};
constexpr Bit kGroup40[] = {{10, W}, {25, W}, {21, 6}, {21, 7}, {7, 2}};
constexpr Bit kGroup80[] = {{1, 3}};

constexpr Bit kPitchFurniture[] = {{2, W}, {3, W}, {6, 1}};  // hidden by most rules
constexpr Bit kUpperRing[] = {{14, 2}, {15, 2}, {16, 2}, {17, 2}};
constexpr Bit kNearStand[] = {{11, W}, {26, 1}, {21, 8}};
constexpr Bit kNearStandLow[] = {{26, W}, {1, 4}, {21, 9}, {7, 3}};
constexpr Bit kMinusZLow[] = {{10, W}, {25, W}, {1, 3}, {21, 6}, {21, 7}, {7, 2}};
constexpr Bit kMinusXEnd[] = {{9, W}, {24, W}, {1, 2}, {21, 3}, {21, 4}, {21, 5}, {7, 1}};
constexpr Bit kPlusXEnd[] = {{8, W}, {23, W}, {1, 1}, {21, 0}, {21, 1}, {21, 2}, {7, 0}};
// The -x end without its layer 9, for views that decide on that layer separately; kPlusXLow does
// the same with layer 8.
constexpr Bit kMinusXLow[] = {{24, W}, {1, 2}, {21, 3}, {21, 4}, {21, 5}, {7, 1}};
constexpr Bit kPlusXLow[] = {{23, W}, {1, 1}, {21, 0}, {21, 1}, {21, 2}, {7, 0}};
constexpr Bit kPlusZSide[] = {{11, W}, {26, W}, {21, 8}};
constexpr Bit kMinusZSide[] = {{10, W}, {25, W}, {21, 6}};
constexpr Bit kMinusXSide[] = {{9, W}, {24, W}, {21, 4}};
constexpr Bit kPlusXSide[] = {{8, W}, {23, W}, {21, 1}};

// Result of the last parts step: 0 or 1 from the broadcast rule, -1 when the part cache has to be
// cleared each frame.
int gLastResult = -1;

bool hasSecondRoof() { return fxSceneGetFlag8() != 0; }

// The first list goes in any case; the rest of the +z stand goes too while the view's target lies
// below the z limit.
void nearStandStep(float limit) {
    hideList(kNearStand);
    if (sysViewGetTargetZ() < limit) hideList(kNearStandLow);
}

// Chooses the ends to hide from the target's x. With a limit of 7000, a target at 0 hides both
// ends (0x0F), while one at 8000 gives 0x03 and keeps the +x end it is near. For a positive limit
// at least one end is hidden.
uint8_t endMask(float limit) {
    const float tx = sysViewGetTargetX();
    return static_cast<uint8_t>((tx < limit ? 0x0C : 0) | (tx > -limit ? 0x03 : 0));
}

void finalRoofTest() {
    if (pitch() < -6.0f * kDeg) mtStadiumHideRoof();
}

}  // namespace

// Bits add up, and a clear bit leaves its group as it is; it does not show the group again.
void mtStadiumHideGroups(uint8_t mask) {
    if (mask & 0x01) hideList(kGroup01);
    if (mask & 0x02) hideList(kGroup02);
    if (mask & 0x04) hideList(kGroup04);
    if (mask & 0x08) hideList(kGroup08);
    if (mask & 0x10) hideList(kGroup10);
    if (mask & 0x20) hideList(kGroup20);
    if (mask & 0x40) hideList(kGroup40);
    if (mask & 0x80) hideList(kGroup80);
}

void mtStadiumHideRoof() {
    fxLayerShow(0, 0);
    fxLayerShow(13, 0);
    fxLayerShow(22, 0);
    // Layer 12 goes with the roof just in scenes with fewer than three sets.
    if (fxSceneSetCount() < 3) fxLayerShow(12, 0);
    for (int p = 14; p <= 17; p++) fxLayerShowPart(p, 1, 0);
    // This switch outlives the layer flags, so mtStadiumPartsStep turns it on again before each
    // frame's rule.
    fxDisableParts(0x40);
}

void mtStadiumMarkSides() {
    for (int p = 8; p <= 12; p++) fxLayerSetMark(p);
    for (int p = 14; p <= 17; p++) fxLayerSetMark(p);
}

void mtStadiumMarkAllSides() {
    mtStadiumMarkSides();
    for (int p = 23; p <= 26; p++) fxLayerSetMark(p);
}

// Hides parts for the broadcast cameras by the player's camera type. The result is a key for the
// part cache: 0 or 1 lets the cache stay while the same value comes back, -1 clears it. Types 4
// and 12 return early and so skip the final roof test.
int mtStadiumBroadcastRule() {
    hideList(kPitchFurniture);
    const uint8_t v = CameraTypeOption;
    const float tx = sysViewGetTargetX();
    const float tz = sysViewGetTargetZ();
    int result = 0;
    switch (v) {
    case 0:
    case 1:
    case 2: {
        if (v != 0) hideList(kUpperRing);
        nearStandStep(4500.0f);
        uint8_t mask = pitch() < -20.0f * kDeg && tz > 0.0f ? 0xC0 : 0;
        mtStadiumHideGroups(static_cast<uint8_t>(mask | endMask(7000.0f)));
        break;
    }
    case 3: {
        fxLayerClearMark(4);
        fxLayerClearMark(3);
        fxLayerClearMark(21);
        hideList(kUpperRing);
        nearStandStep(3000.0f);
        uint8_t mask = tz > 2500.0f ? 0xC0 : 0;
        mtStadiumHideGroups(static_cast<uint8_t>(mask | endMask(7000.0f)));
        break;
    }
    case 4: {
        hideList(kUpperRing);
        mtStadiumHideRoof();
        // The ranges overlap around the middle. A target at x 0, z 0 gives 0xFF and hides all four
        // sides; x 6000, z 5000 gives 0xC3, the -x end and the -z side.
        uint8_t mask = static_cast<uint8_t>((tz < 4000.0f ? 0x30 : 0) | (tz > -3000.0f ? 0xC0 : 0) |
                                            (tx > -5200.0f ? 0x03 : 0) | (tx < 5200.0f ? 0x0C : 0));
        mtStadiumHideGroups(mask);
        // With a second roof the stand layers are hidden over a wider range than the mask covers:
        // at z -3500 the mask leaves layer 10 shown, and this test hides it.
        if (hasSecondRoof()) {
            if (tz > -4000.0f) fxLayerShow(10, 0);
            if (tx > -8000.0f) fxLayerShow(9, 0);
            if (tx < 8000.0f) fxLayerShow(8, 0);
        }
        return 0;
    }
    case 5:
        nearStandStep(3000.0f);
        if (hasSecondRoof()) {
            // Layer 9 and the lower parts of the same end have separate limits, so at x -10000 the
            // layer can be hidden while the lower parts stay.
            if (tx > -11000.0f && tz > -2000.0f) fxLayerShow(9, 0);
            if (tx > -8600.0f) hideList(kMinusXLow);
            if (tx < 11000.0f && tz > -2000.0f) fxLayerShow(8, 0);
            if (tx < 8600.0f) hideList(kPlusXLow);
        } else {
            mtStadiumHideGroups(endMask(8600.0f));
        }
        break;
    case 6: mtStadiumNearSideRule(); break;
    case 7:
        // In this camera state the +z side alone is hidden; otherwise the type behaves like type
        // 6.
        if (camStandState()) mtStadiumHideGroups(0x30);
        else mtStadiumNearSideRule();
        break;
    case 8: {
        nearStandStep(5500.0f);
        uint8_t mask = pitch() < -13.0f * kDeg && tz > 6000.0f ? 0xC0 : 0;
        mtStadiumHideGroups(static_cast<uint8_t>(mask | endMask(5600.0f)));
        break;
    }
    case 9:
    case 10:
    case 11: {
        if (v != 9) hideList(kUpperRing);
        // These types hide much of the -x end whatever the target; the rest of it follows once the
        // target is past x -6300.
        fxLayerShow(9, 0);
        fxLayerShowPart(24, 1, 0);
        fxLayerShowPart(21, 4, 0);
        if (hasSecondRoof()) {
            fxLayerShow(11, 0);
            fxLayerShowPart(26, 1, 0);
            fxLayerShow(10, 0);
            fxLayerShowPart(25, 1, 0);
        }
        if (tx > -6300.0f) {
            static constexpr Bit kMinusXRest[] = {{24, W}, {1, 2}, {21, 5}, {7, 1}};
            hideList(kMinusXRest);
        }
        uint8_t mask = 0;
        // The mask has no bits for the -x end, which the lines above deal with. Steeply pitched
        // with the target at the centre, it is 0xFC.
        if (pitch() < -14.0f * kDeg)
            mask = static_cast<uint8_t>((tx < 3500.0f ? 0x0C : 0) | (tz < 4000.0f ? 0x30 : 0) |
                                        (tz > -4000.0f ? 0xC0 : 0));
        mtStadiumHideGroups(mask);
        // A value of its own makes the step clear the part cache when the player switches between
        // these types and the others.
        result = 1;
        break;
    }
    case 12: {
        const float dx = dirX(), dz = dirZ();
        // Hides the stands behind the view direction: looking towards -z hides +z. Between -0.4
        // and 0.4 an axis hides nothing, so a direction of x 0.6, z 0.8 gives 0x41.
        uint8_t mask = static_cast<uint8_t>((dz < -0.4f ? 0x10 : 0) | (dz > 0.4f ? 0x40 : 0) |
                                            (dx > 0.4f ? 0x01 : 0) | (dx < -0.4f ? 0x04 : 0));
        mtStadiumHideGroups(mask);
        return -1;
    }
    default: break;
    }
    finalRoofTest();
    return result;
}

void mtStadiumNearSideRule() {
    hideList(kNearStand);
    if (sysViewGetTargetZ() < 3000.0f) hideList(kNearStandLow);
    // This limit is in radians, about 14.3 degrees, unlike the kDeg limits elsewhere.
    if (pitch() < -0.25f) hideList(kMinusZLow);
    if (dirX() >= 0.0f) hideList(kMinusXEnd);
    else hideList(kPlusXEnd);
}

// Works from the eye and the direction, with no target. A stand is hidden when the eye is beyond
// it or the view points away from it.
void mtStadiumFreeCameraRule() {
    const float ex = sysViewGetEyeX(), ey = sysViewGetEyeY(), ez = sysViewGetEyeZ();
    const float dx = dirX(), dz = dirZ();
    // Heights are negative upwards here, so this is an eye well above the pitch looking down.
    if (ey < -2000.0f && dirY() > 0.0f) mtStadiumHideRoof();
    const bool plusZ = ez > 10500.0f || dz < -0.5f;
    const bool minusZ = ez < -8800.0f || dz > 0.5f;
    const bool minusX = ex < -14500.0f || dx > 0.5f;
    const bool plusX = ex > 14500.0f || dx < -0.5f;
    if (plusZ) fxLayerShow(11, 0);
    if (minusZ) fxLayerShow(10, 0);
    if (minusX) fxLayerShow(9, 0);
    if (plusX) fxLayerShow(8, 0);
    // Layer 26 goes from z 8800 on, earlier than layer 11 at 10500. An eye at 9500 looking along x
    // hides the first and still shows the second.
    if (ez > 8800.0f || dz < -0.5f) {
        // High above the near stand only its upper tier is in the way.
        if (ey < -1500.0f && ez > 8800.0f) fxLayerShowPart(26, 1, 0);
        else fxLayerShow(26, 0);
    }
    if (minusZ) fxLayerShow(25, 0);
    if (minusX) fxLayerShow(24, 0);
    if (plusX) fxLayerShow(23, 0);
    fxLayerShow(2, 0);
}

// The preset's group number picks the one side to hide; numbers without a branch hide none. Groups
// 12, 13, 16 and 17 also need the yaw to be more than 10 degrees inside the half turn concerned.
void mtStadiumPresetViewRule() {
    hideList(kPitchFurniture);
    const uint32_t id = camGetGroupNumber();
    const float yaw = sysViewGetYaw();
    if (id <= 7) hideList(kPlusZSide);
    else if (id == 10 || id == 11) hideList(kMinusXSide);
    else if (id == 12 || id == 13) {
        if (yaw > 10.0f * kDeg && yaw < 170.0f * kDeg) hideList(kMinusXSide);
    } else if (id == 14 || id == 15) hideList(kPlusXSide);
    else if (id == 16 || id == 17) {
        if (yaw > -170.0f * kDeg && yaw < -10.0f * kDeg) hideList(kPlusXSide);
    } else if (id >= 18 && id <= 21) hideList(kMinusZSide);
    else if (id == 28) {
        // Here layer 26 stays visible, unlike with kPlusZSide.
        fxLayerShow(11, 0);
        fxLayerShowPart(21, 8, 0);
    }
    // The stadium with the tall stand shows its roof from high eyes.
    if (pitch() < -6.0f * kDeg || (mtSceneOptions.stadium == 23 && sysViewGetEyeY() < -3000.0f)) mtStadiumHideRoof();
    if (camGetFlags() & 0x1000) mtStadiumMarkAllSides();
    else mtStadiumMarkSides();
}

void mtStadiumCameraPathRule() {
    hideList(kPitchFurniture);
    // The low four bits stand for the sides in the order +z, -z, -x, +x, and 0x10 is the roof.
    // mtStadiumSubModeRule reads its byte in the same order.
    const uint32_t m = camCornerMask();
    if (m & 0x01) hideList(kPlusZSide);
    if (m & 0x02) hideList(kMinusZSide);
    if (m & 0x04) hideList(kMinusXSide);
    if (m & 0x08) hideList(kPlusXSide);
    if (m & 0x10) mtStadiumHideRoof();
    mtStadiumMarkAllSides();
}

void mtStadiumShotRule() {
    const float ex = sysViewGetEyeX();
    switch (CameraFollowState) {
    case 0:
    case 3:
        if (pitch() < -15.0f * kDeg) mtStadiumHideRoof();
        break;
    // As the result is dropped, the step keeps -1 and clears the part cache on each such frame.
    case 4: mtStadiumBroadcastRule(); break;  // its result is not the step's
    case 6:
        mtStadiumHideRoof();
        hideList(kPlusZSide);
        break;
    case 7:
    case 8:
        mtStadiumMarkSides();
        mtStadiumHideRoof();
        fxLayerShow(10, 0);
        fxLayerShow(25, 0);
        break;
    case 9:
    case 10:
    case 12:
    case 16:
    case 17:
    case 18: {
        // Hides one end and one long side, those behind the view. Unlike in the camera type 12
        // rule there is no dead zone: a direction of exactly 0 counts as positive.
        uint8_t mask = static_cast<uint8_t>((dirX() < 0.0f ? 0x0C : 0x03) | (dirZ() < 0.0f ? 0x30 : 0xC0));
        mtStadiumHideGroups(mask);
        break;
    }
    case 11:
    case 19:
        if (CameraFollowState == 11) mtStadiumHideRoof();
        hideList(ex >= 0.0f ? kPlusXSide : kMinusXSide);
        break;
    case 14:
    case 15: {
        static constexpr Bit kPlusXWide[] = {{8, W}, {23, W}, {21, 1}, {21, 2}, {7, 0}};
        static constexpr Bit kMinusXWide[] = {{9, W}, {24, W}, {21, 4}, {21, 5}, {7, 1}};
        if (ex >= 0.0f) hideList(kPlusXWide);
        else hideList(kMinusXWide);
        break;
    }
    default: mtStadiumMarkSides(); break;  // 1, 2, 5, 13 and above 19
    }
}

// Hides just the two stand layers of each side, and leaves the matching parts of layer 21 that the
// camera path rule's lists include.
void mtStadiumSubModeRule() {
    const uint8_t m = mtGetCameraSubMode();
    if (m & 0x01) {
        fxLayerShow(11, 0);
        fxLayerShow(26, 0);
    }
    if (m & 0x02) {
        fxLayerShow(10, 0);
        fxLayerShow(25, 0);
    }
    if (m & 0x04) {
        fxLayerShow(9, 0);
        fxLayerShow(24, 0);
    }
    if (m & 0x08) {
        fxLayerShow(8, 0);
        fxLayerShow(23, 0);
    }
    if (m & 0x10) mtStadiumHideRoof();
    // Replaces the mode 1 that mtStadiumPartsStep has set before calling the rule.
    fxPartSetMode(0);
    mtStadiumMarkAllSides();
}

namespace {
// Preset view first, then a camera path, else the fallback (null: nothing).
int presetOrPath(int (*fallback)()) {
    const uint32_t f = camGetFlags();
    // Flag 0x400 wins when both are set. Both rules yield -1, so a value other than -1 can come
    // just from the fallback.
    if (f & 0x400) mtStadiumPresetViewRule();
    else if (f & 0x800) mtStadiumCameraPathRule();
    else if (fallback) return fallback();
    return -1;
}
int standsBehindOneEnd() {
    // Layer 3 is left out of the list and stays visible, unlike with kPitchFurniture.
    static constexpr Bit kAllButMinusX[] = {{8, W},  {23, W},   {21, 1}, {21, 2}, {7, 0},  {11, W},
                                            {26, W}, {21, 8},   {21, 9}, {7, 3},  {10, W}, {25, W},
                                            {21, 6}, {21, 7},   {7, 2},  {2, W},  {6, 1}};
    hideList(kAllButMinusX);
    mtStadiumHideRoof();
    return -1;
}
}  // namespace

// Starts each frame from a fully shown stadium, because the rules hide parts and do not show any.
// Without that reset, whatever one camera hid would stay hidden for the next.
void mtStadiumPartsStep() {
    // Leaves the last result untouched as well, so the first step after a cut compares with the
    // one before it.
    if (fxCutIsActive()) return;  // the cut list shows and hides the parts itself
    fxLayerResetFlags();
    fxLayerShowAll();
    fxEnableParts(0x40);
    fxPartSetMode(1);
    int result = -1;
    switch (CameraModeByte) {
    case 1:
    case 2:
    case 3:
    case 10: result = mtStadiumBroadcastRule(); break;
    case 4:
    case 14:
    case 19:
    case 34:
    case 35: result = presetOrPath(mtStadiumBroadcastRule); break;
    case 7: {
        fxLayerShow(2, 0);
        fxLayerShowPart(6, 1, 0);
        const float dx = dirX(), dz = dirZ();
        mtStadiumHideGroups(static_cast<uint8_t>((dz < -0.24f ? 0x10 : 0) | (dz > 0.24f ? 0x40 : 0) |
                                                 (dx > 0.24f ? 0x03 : 0) | (dx < -0.24f ? 0x0C : 0)));
        break;
    }
    case 8: {
        fxLayerShow(2, 0);
        fxLayerShowPart(6, 1, 0);
        mtStadiumHideRoof();
        const float dx = dirX();
        // The eye's z picks one long side, and its x picks an end; the other end joins when the
        // view turns that way. An eye at x -1000, z 500 with direction x 0.5 gives 0x1F.
        uint8_t mask = sysViewGetEyeZ() > 0.0f ? 0x10 : 0x40;
        if (sysViewGetEyeX() < 0.0f) mask |= static_cast<uint8_t>(0x0C | (dx > 0.24f ? 0x03 : 0));
        else mask |= static_cast<uint8_t>(0x03 | (dx < -0.24f ? 0x0C : 0));
        mtStadiumHideGroups(mask);
        break;
    }
    case 9: {
        hideList(kPitchFurniture);
        static constexpr Bit kMinusX[] = {{9, W}, {24, W}, {1, 2}, {21, 2}, {21, 4}, {21, 5}};
        static constexpr Bit kPlusX[] = {{8, W}, {23, W}, {1, 1}, {21, 1}, {21, 2}, {21, 5}};
        if (dirX() > 0.0f) hideList(kMinusX);
        else hideList(kPlusX);
        break;
    }
    case 11:
    case 32:
    case 33: mtStadiumFreeCameraRule(); break;
    case 12: mtStadiumShotRule(); break;
    case 15:
        if (camGetFlags() & 0x400) mtStadiumPresetViewRule();
        break;
    case 16:
    case 17:
    case 20:
    case 21:
    case 22:
    case 28:
    case 29:
    // With neither camera flag set the whole stadium stays shown.
    case 30: presetOrPath(nullptr); break;
    case 18: presetOrPath(standsBehindOneEnd); break;
    case 23:
        mtStadiumHideRoof();
        // Camera types 9 to 12 lose the -x end's layer, the others the +z stand's.
        fxLayerShow(CameraTypeOption >= 9 && CameraTypeOption <= 12 ? 9 : 11, 0);
        break;
    case 25:
    case 26:
        fxLayerShow(18, 0);
        fxLayerShow(19, 0);
        fxLayerShow(20, 0);
        if (camGetFlags() & 0x400) mtStadiumPresetViewRule();
        else mtStadiumSubModeRule();
        break;
    case 27:
        mtStadiumHideRoof();
        fxLayerShow(9, 0);
        fxLayerShow(11, 0);
        break;
    default: break;  // 5, 6, 13, 24, 31 and the rest change nothing
    }
    // The upper tiers follow their stands.
    for (int i = 0; i < 4; i++) fxLayerCopyShown(14 + i, 8 + i);
    // The cache survives just when the same 0 or 1 comes twice running. A change from 0 to 1
    // clears it, and -1 clears it on every frame.
    if (result != gLastResult || result < 0) fxPartCacheClear();
    gLastResult = result;
}

int mtStadiumLastResult() { return gLastResult; }

// Also drops the variants drawn from the stadium, so mtChannelsInit has to give them out again
// before the next match. The renderer's big screen mode is left as it is.
void mtSceneChanReset() {
    for (SceneChannel& c : mtChannels) c = SceneChannel{};
    mtChannelsMute = 0;
    gLastResult = -1;
}
