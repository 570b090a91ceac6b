/*
 * Runs one crowd reaction at a time on a shared pool of eight props, with CrowdFx recording what
 * runs. Start frees the old pool, fills the state, builds the props from the kind's descriptor and
 * makes their first step. Each later step works out the places again from the person or the fixed
 * layout and passes them to the prop functions. Stop frees the props and then gives back the
 * scene's resource slots.
 */
#include "match/scenes/camera/crowdfx.h"

#include <cmath>

#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/proplook.h"
#include "match/scenes/framework/resources.h"
#include "runtime/motion.h"

CrowdFxStateRecord CrowdFx = {CROWD_FX_NONE, 0, 0, 0, 0, {0, 0, 0}};
ScenePropRecord CrowdFxProps[CROWD_FX_PROPS];

// Model slot 0 (the crowd scene's model set); the parameter's byte 0 is the
// model entry; colour (skinned types) or scale (rigid types) 1.0.
const ScenePropDesc CrowdFxDescs[CROWD_FX_KINDS][CROWD_FX_VARIANTS] = {
    {{0, 3, 0, {0, 0}, {1, 1, 1, 1}}, {0, 3, 1, {0, 0}, {1, 1, 1, 1}}},    // worn
    {{0, 4, 2, {0, 0}, {1, 1, 1, 1}}, {0, 4, 4, {0, 0}, {1, 1, 1, 1}}},    // held
    {{0, 5, 6, {0, 0}, {1, 1, 1, 1}}, {0, 5, 7, {0, 0}, {1, 1, 1, 1}}},    // touchline banner
    {{0, 6, 8, {0, 0}, {1, 1, 1, 1}}, {0, 6, 9, {0, 0}, {1, 1, 1, 1}}},    // stand flags
    {{0, 7, 10, {0, 0}, {1, 1, 1, 1}}, {0, 7, 11, {0, 0}, {1, 1, 1, 1}}},  // end figures
};

namespace {

// These values index CrowdFxDescs, so their order must match its rows.
enum : int { kWorn = 0, kHeld = 1, kBanner = 2, kFlags = 3, kFigures = 4 };

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kModelUnit = 0.2f;  // pitch units to model units
// The pitch ends at 13465 in x and 8729 in z, and a metre is 256 units: 8729 + 256 gives 8985, and
// 13465 x 0.75 gives 10098.75.
constexpr float kBannerX = 10098.75f;  // three quarters of the way to the goal line
constexpr float kBannerZ = 8985.0f;    // a metre beyond the touchline
constexpr float kFlagZ = -10265.0f;    // six metres behind the far touchline
constexpr float kFlagY = -768.0f;      // three metres up the stand
// Six flags 2560 apart run from -6400 to 6400, centred on x 0; another count or gap needs a new
// first x.
constexpr float kFlagFirstX = -6400.0f;
constexpr float kFlagGap = 2560.0f;
constexpr float kFigureX = 14233.0f;  // three metres behind the goal line
// Four figures 1536 apart run from -2304 to 2304, centred behind the goal.
constexpr float kFigureFirstZ = -2304.0f;
constexpr float kFigureGap = 1536.0f;
constexpr int kSceneModelSlot = 0;
constexpr int kSceneAnimSlot = 2;
// The held prop sits at the right hand, chest high (model units).
constexpr ScenePropPos kHeldOffset = {-12.0f, -60.0f, 8.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

// Flags are the one kind that can start without a context, as the celebration camera does.
bool concernsPerson(int kind) { return kind != kFlags; }

// Brings an angle into the half-open range above -pi up to pi: 3pi/2 is 0.75 of a turn, becomes
// -0.25 and returns -pi/2.
float wrap(float v) {
    float t = v / kTwoPi;
    t -= std::floor(t);
    if (t > 0.5f) t -= 1.0f;
    return t * kTwoPi;
}

// A heading (0 toward +x, 16384 toward -z) as a prop's vertical rotation.
float headingRotation(uint32_t heading) { return wrap(-(float(heading & 0xFFFFu) * kTwoPi / 65536.0f + kPi / 2.0f)); }

// Model x runs opposite to pitch x, hence the minus: x 10098.75 becomes -2019.75.
ScenePropPos at(float x, float y, float z, float rotY) { return {-x * kModelUnit, y * kModelUnit, z * kModelUnit, 0.0f, 0.0f, rotY, 0.0f, 0.0f}; }

// The corner follows the person's target, not his place, and is worked out at each step; a target
// of exactly 0 counts as the negative side.
ScenePropPos bannerPlace(const PersonRecord& p) {
    const float x = p.targetX <= 0.0f ? -kBannerX : kBannerX;
    const float z = p.targetZ <= 0.0f ? -kBannerZ : kBannerZ;
    return at(x, 0.0f, z, headingRotation(p.targetZ <= 0.0f ? 16384u : 49152u));
}

ScenePropPos flagPlace(int i) { return at(kFlagFirstX + kFlagGap * float(i), kFlagY, kFlagZ, headingRotation(49152u)); }

// The end was fixed at the start by endSide, so the figures stay there while turning to face the
// person as he moves.
ScenePropPos figurePlace(int i, const PersonRecord& p) {
    const float x = CrowdFx.endSide ? kFigureX : -kFigureX;
    const float z = kFigureFirstZ + kFigureGap * float(i);
    return at(x, 0.0f, z, headingRotation(mtAngleTo(x, z, p.pos[0], p.pos[2])));
}

int personOf(const SceneContext* c) {
    if (c && c->person) return scrScenePersonIndex(c->person->index);
    return CrowdFx.person;
}

// Clearing each record after its free leaves no stale contents for the next build.
void freePool() {
    for (ScenePropRecord& p : CrowdFxProps) {
        scrPropFree(&p);
        p = ScenePropRecord{};
    }
    CrowdFx.props = 0;
}

// A person without a motion leaves the prop's model word as it was.
void followModel(ScenePropRecord* prop, const PersonRecord& p) {
    if (p.motion) scrPropCopyModelWord(prop->model, p.motion->object);
}

void stepKind(int kind, int person) {
    const PersonRecord& p = mtPersons[person];
    ScenePropRecord* first = &CrowdFxProps[0];
    switch (kind) {
    case kWorn:
        followModel(first, p);
        scrPropStep(first, 0, uint8_t(person), nullptr, nullptr, 0.0f, 1);
        break;
    case kHeld:
        followModel(first, p);
        scrPropPlace(first, &kHeldOffset, &p, nullptr);
        scrPropAnimStep(first, 1);
        break;
    case kBanner: {
        const ScenePropPos b = bannerPlace(p);
        scrPropPlace(first, &b, nullptr, nullptr);
        scrPropAnimStep(first, 1);
        break;
    }
    case kFlags:
        for (int i = 0; i < CrowdFx.props; i++) {
            const ScenePropPos f = flagPlace(i);
            scrPropStep(&CrowdFxProps[i], uint8_t(i % 2), SCENE_PROP_NO_REF, nullptr, &f, 0.0f, 1);
        }
        break;
    default:
        for (int i = 0; i < CrowdFx.props; i++) {
            const ScenePropPos f = figurePlace(i, p);
            scrPropStep(&CrowdFxProps[i], uint8_t(i % 2), SCENE_PROP_NO_REF, nullptr, &f, 0.0f, 1);
        }
        break;
    }
}

}  // namespace

void scrCrowdFxStart(int kind, int variant, SceneContext* c) {
    if (kind < 0 || kind >= CROWD_FX_KINDS) return;
    // Tested before freePool, so a refused start leaves the running reaction untouched.
    if (concernsPerson(kind) && !(c && c->person)) return;
    if (variant < 0 || variant >= CROWD_FX_VARIANTS) variant = 0;
    freePool();
    const int person = c && c->person ? scrScenePersonIndex(c->person->index) : 0;
    const PersonRecord& p = mtPersons[person];
    CrowdFx.kind = uint8_t(kind);
    CrowdFx.variant = uint8_t(variant);
    CrowdFx.person = uint8_t(person);
    CrowdFx.endSide = p.pos[0] >= 0.0f ? 1 : 0;
    // At most six props, so the pool of eight holds any layout and a zeroed entry always follows
    // the last one in the list.
    const int count = kind == kFlags ? CROWD_FX_FLAGS : kind == kFigures ? CROWD_FX_FIGURES : 1;
    // The layout's props are copies of the first, numbered within the kind.
    ScenePropDesc list[CROWD_FX_PROPS + 1] = {};
    ScenePropDesc d = CrowdFxDescs[kind][variant];
    // Person 9 with model entry 2 gives 2 + 2304 = 2306.
    d.param |= uint32_t(person) << 8;
    for (int i = 0; i < count; i++) list[i] = d;
    scrPropsBuild(CrowdFxProps, list);
    // Must be set before the first step, whose flag and figure loops run up to it.
    CrowdFx.props = uint8_t(count);
    ScenePropRecord* first = &CrowdFxProps[0];
    switch (kind) {
    case kWorn: stepKind(kind, person); break;  // its first step starts it on him
    case kHeld:
    case kBanner:
        // Starting at the person's current frame puts the prop's animation level with his; it is
        // started before stepKind advances it.
        scrPropPlaySlotAnim(first, kind, p.motion ? p.motion->frame : 0.0f);
        stepKind(kind, person);
        break;
    default: stepKind(kind, person); break;
    }
}

void scrCrowdFxStep(int kind, SceneContext* c) {
    // The test for none is needed too: a call with kind 255 would otherwise match the idle state
    // and be stepped as figures.
    if (CrowdFx.kind == CROWD_FX_NONE || kind != CrowdFx.kind) return;
    stepKind(kind, personOf(c));
}

void scrCrowdFxStop() {
    // The props go before the slots that their models and animations come from.
    freePool();
    CrowdFx.kind = CROWD_FX_NONE;
    scrSlotRelease(kSceneModelSlot);
    scrSlotRelease(kSceneAnimSlot);
}

void scrCrowdFxReset() {
    for (ScenePropRecord& p : CrowdFxProps) p = ScenePropRecord{};
    CrowdFx = CrowdFxStateRecord{CROWD_FX_NONE, 0, 0, 0, 0, {0, 0, 0}};
}
