/*
 * Keeps one device object per attached keyboard or game controller and turns raw host input into
 * numbered controls with a pressed state and a level. pcInputCreate starts the host layer and
 * calls Refresh, which enumerates ids, drops objects whose id is gone, and opens new ones through
 * Init and the type's Setup. UpdateAll then has each device read its state into arrays that
 * IsPressed and GetLevel answer from, so their results are as fresh as the last Update. The
 * objects live in fixed pools shared by newDevice and deleteDevice, and the manager's map holds
 * the pointers to them.
 */
#include "platform/win32/dinput.h"

#include <cstring>
#include <new>

DIInputManager pcInputManager;

namespace {

// Fixed pools: at most eight devices are ever found at once.
constexpr int kPool = INPUT_MAX_FOUND;
// Raw aligned storage: objects are built in it with placement new, so a slot holds a live object
// only while its used flag is set.
alignas(DIKeyboardDevice) unsigned char gKbStore[kPool][sizeof(DIKeyboardDevice)];
alignas(DIJoystickDevice) unsigned char gJoyStore[kPool][sizeof(DIJoystickDevice)];
bool gKbUsed[kPool], gJoyUsed[kPool];

// Takes the first free slot of the pool for that kind. Null means all of its slots are in use, and
// the caller has to cope with that.
DIDevice* newDevice(bool keyboard) {
    bool* used = keyboard ? gKbUsed : gJoyUsed;
    for (int i = 0; i < kPool; i++) {
        if (used[i]) continue;
        used[i] = true;
        if (keyboard) return new (gKbStore[i]) DIKeyboardDevice();
        return new (gJoyStore[i]) DIJoystickDevice();
    }
    return nullptr;
}

// The slot is found by comparing addresses, so d must come from newDevice. The virtual destructor
// runs first and closes the host device through Release; only then is the slot marked free for
// reuse.
void deleteDevice(DIDevice* d) {
    if (!d) return;
    auto* p = reinterpret_cast<unsigned char*>(d);
    d->~DIDevice();
    for (int i = 0; i < kPool; i++) {
        if (p == gKbStore[i]) gKbUsed[i] = false;
        if (p == gJoyStore[i]) gJoyUsed[i] = false;
    }
}

void copyName(char16_t* dst, const char16_t* src) {
    int i = 0;
    for (; src[i] && i < INPUT_NAME_LEN - 1; i++) dst[i] = src[i];
    dst[i] = 0;
}

// Joins base and suffix within INPUT_NAME_LEN, terminator included. A base of 63 or more
// characters leaves no room, so the suffix is dropped.
void nameWithSuffix(char16_t* dst, const char16_t* base, const char* suffix) {
    int i = 0;
    for (; base[i] && i < INPUT_NAME_LEN - 1; i++) dst[i] = base[i];
    for (; *suffix && i < INPUT_NAME_LEN - 1; suffix++) dst[i++] = static_cast<char16_t>(*suffix);
    dst[i] = 0;
}

}  // namespace

// --- DIDevice ---

DIDevice::~DIDevice() { Release(); }

// Can be called repeatedly: a null handle returns at once, so the destructor does nothing after a
// failed Init. An acquired device is unacquired before it is closed.
void DIDevice::Release() {
    if (!device) return;
    if (acquired) hostInputUnacquire(device);
    hostInputClose(device);
    device = nullptr;
    acquired = false;
}

bool DIDevice::GetDeviceName(char16_t* out) {
    if (!out) return false;
    copyName(out, instance.name);
    return true;
}

// Opens the device, reads its description, then lets the derived Setup list its controls. Any
// failure after opening closes the handle again, so IsValid is true only after complete success.
// Acquiring is left to the first Update.
bool DIDevice::Init(const HostGuid& id) {
    device = hostInputOpen(id);
    if (!device) return false;
    if (hostInputDeviceInfo(device, &instance) == HOST_IN_OK) {
        guid = id;
        if (Setup()) {
            acquired = false;
            return true;
        }
    }
    hostInputClose(device);
    device = nullptr;
    return false;
}

// --- keyboard ---

bool DIKeyboardDevice::GetControlName(uint32_t control, char16_t* out) {
    if (control >= keyCount || !out) return false;
    copyName(out, keyNames[control]);
    return true;
}
// The high bit of a key's byte means the key is down, as in DirectInput keyboard data.
bool DIKeyboardDevice::IsPressed(uint32_t control) { return control < keyCount && (keys[control] & 0x80); }
float DIKeyboardDevice::GetLevel(uint32_t control) { return IsPressed(control) ? 1.0f : 0.0f; }

// Control numbers are the key offsets themselves, so gaps are possible and keep the name "?".
// keyCount is the highest offset plus one: keys at offsets 1 and 57 alone give 58.
bool DIKeyboardDevice::Setup() {
    for (auto& n : keyNames) n[0] = u'?', n[1] = 0;
    keyCount = 0;
    return hostInputEnumObjects(
               device,
               [](const HostDevObject* o, void* user) {
                   auto* k = static_cast<DIKeyboardDevice*>(user);
                   if (o->kind == HOST_OBJ_KEY && o->offset < 256) {
                       copyName(k->keyNames[o->offset], o->name);
                       if (o->offset + 1 > k->keyCount) k->keyCount = o->offset + 1;
                   }
                   return true;
               },
               this) == HOST_IN_OK;
}

// Reads all keys at once. A failed read drops the acquisition, and the next call tries to acquire
// again. Returns whether the device is still held.
bool DIKeyboardDevice::Update(float) {
    if (!device) return true;
    if (!acquired) acquired = hostInputAcquire(device) != HOST_IN_FAIL;
    if (acquired) {
        if (hostInputKeyboardState(device, keys) != HOST_IN_OK) {
            acquired = false;
        } else {
            // Lock, system and media keys never reach the game.
            static const uint8_t kIgnored[] = {0x3a, 0x45, 0x46, 0x94, 0x70, 0xdd, 0xde, 0xdf, 0xe3, 0xe5, 0xe6,
                                               0xe7, 0xe8, 0xe9, 0xea, 0xeb, 0xec, 0xed};
            for (uint8_t k : kIgnored)
                if (k < keyCount) keys[k] = 0;
        }
    }
    // Without this, keys held at the moment the device was lost would stay pressed until it came
    // back.
    if (!acquired) std::memset(keys, 0, sizeof keys);
    return acquired;
}

// --- game controller ---

DIJoystickDevice::DIJoystickDevice() {
    for (float& t : thresholds) t = 0.5f;
}

bool DIJoystickDevice::GetControlName(uint32_t control, char16_t* out) {
    if (control >= INPUT_JOY_CONTROLS || !out) return false;
    copyName(out, names[control]);
    return true;
}
bool DIJoystickDevice::IsPressed(uint32_t control) {
    return control < INPUT_JOY_CONTROLS && (pressedBits >> control & 1);
}
float DIJoystickDevice::GetLevel(uint32_t control) { return control < INPUT_JOY_CONTROLS ? levels[control] : 0.0f; }
// Applies to half-axes; buttons and hats do not consult it. 0 switches the half-axis off, and
// values outside 0..1 are ignored, leaving the old threshold in place.
void DIJoystickDevice::SetThreshold(uint32_t control, float threshold) {
    if (control < INPUT_JOY_CONTROLS && threshold >= 0.0f && threshold <= 1.0f) thresholds[control] = threshold;
}

namespace {

// Object names gathered in the first pass, placed by control id afterwards.
struct JoyNames {
    DIJoystickDevice* dev;
    char16_t axis[6][INPUT_NAME_LEN];
    char16_t slider[HOST_MAX_SLIDERS][INPUT_NAME_LEN];
    char16_t hat[HOST_MAX_HATS][INPUT_NAME_LEN];
    uint32_t buttonsSeen;
};

// Controls past INPUT_JOY_CONTROLS have no name slot and are skipped, which lets Setup number a
// large controller without checks of its own.
void setName(DIJoystickDevice* d, uint32_t control, const char16_t* base, const char* suffix) {
    if (control < INPUT_JOY_CONTROLS) nameWithSuffix(d->names[control], base, suffix);
}

}  // namespace

// Works in two passes because the ids after the buttons depend on how many buttons there are,
// known only once enumeration ends. Update walks the same order, so a change to the numbering must
// be made in both.
bool DIJoystickDevice::Setup() {
    axisMask = 0;
    buttonCount = hatCount = sliderCount = controlCount = 0;
    std::memset(names, 0, sizeof names);
    JoyNames jn{};
    jn.dev = this;
    int r = hostInputEnumObjects(
        device,
        [](const HostDevObject* o, void* user) {
            auto* n = static_cast<JoyNames*>(user);
            DIJoystickDevice* d = n->dev;
            // The object kind doubles as the axis number: it selects both the bit in axisMask and
            // the name slot.
            if (o->kind <= HOST_OBJ_RZAXIS) {
                d->axisMask |= static_cast<uint8_t>(1u << o->kind);
                copyName(n->axis[o->kind], o->name);
            } else if (o->kind == HOST_OBJ_BUTTON) {
                if (d->buttonCount < HOST_MAX_BUTTONS) {
                    setName(d, 4 + d->buttonCount, o->name, "");
                    d->buttonCount++;
                }
            } else if (o->kind == HOST_OBJ_HAT) {
                if (d->hatCount < HOST_MAX_HATS) copyName(n->hat[d->hatCount++], o->name);
            } else if (o->kind == HOST_OBJ_SLIDER) {
                if (d->sliderCount < HOST_MAX_SLIDERS) copyName(n->slider[d->sliderCount++], o->name);
            }
            return true;
        },
        &jn);
    if (r != HOST_IN_OK) return false;
    // Control ids: 0/1 Y-/Y+, 2/3 X-/X+, then the buttons, Z, Rx, Ry, Rz, sliders and hats.
    if (axisMask & 2) setName(this, 0, jn.axis[1], " -"), setName(this, 1, jn.axis[1], " +");
    if (axisMask & 1) setName(this, 2, jn.axis[0], " -"), setName(this, 3, jn.axis[0], " +");
    // Example: X, Y, Z, ten buttons and one hat give buttons 4..13, Z 14 and 15, and the hat
    // 16..19.
    uint32_t c = 4 + buttonCount;
    int axes = 0;
    for (int a = 0; a < 6; a++) {
        if (!(axisMask >> a & 1)) continue;
        axes++;
        // X and Y already have the fixed ids 0..3; they are counted in axes but take no id here.
        if (a < 2) continue;
        setName(this, c, jn.axis[a], " -");
        setName(this, c + 1, jn.axis[a], " +");
        c += 2;
    }
    for (uint32_t s = 0; s < sliderCount; s++, c += 2) {
        setName(this, c, jn.slider[s], " -");
        setName(this, c + 1, jn.slider[s], " +");
    }
    static const char* const kDirs[4] = {" N", " E", " S", " W"};
    for (uint32_t h = 0; h < hatCount; h++, c += 4)
        for (uint32_t k = 0; k < 4; k++) setName(this, c + k, jn.hat[h], kDirs[k]);
    controlCount = buttonCount + 2 * static_cast<uint32_t>(axes) + 2 * sliderCount + 4 * hatCount;
    return true;
}

namespace {

// Marks the control pressed and stores its level, capped at 1. Ids past the arrays are dropped,
// which also keeps the shift below 32.
void setControl(DIJoystickDevice* d, uint32_t c, float level) {
    if (c >= INPUT_JOY_CONTROLS) return;
    d->pressedBits |= 1u << c;
    d->levels[c] = level > 1.0f ? 1.0f : level;
}

// One axis as its two half-axis controls c (negative) and c + 1 (positive).
void axisControls(DIJoystickDevice* d, uint32_t c, int32_t v) {
    // Axis values run 0..65535 with the centre near 32768. With threshold 0.5 the bound is 16384:
    // a value of 8192 gives level 0.5, and 0 gives 1. The test for a threshold above 0 also
    // prevents a division by zero.
    if (c < INPUT_JOY_CONTROLS) {
        float t0 = d->thresholds[c];
        float bound = t0 * 32768.0f;
        if (t0 > 0.0f && static_cast<float>(v) < bound) setControl(d, c, (bound - static_cast<float>(v)) / bound);
    }
    if (c + 1 < INPUT_JOY_CONTROLS) {
        float t1 = d->thresholds[c + 1];
        // The upper half mirrors this: threshold 0.5 puts the bound at 49151.5, and 65535 gives
        // level 1. A larger threshold widens the active part of the travel on both sides.
        float bound = (1.0f - t1) * 32767.0f + 32768.0f;
        if (t1 > 0.0f && static_cast<float>(v) > bound)
            setControl(d, c + 1, (static_cast<float>(v) - bound) / (t1 * 32767.0f));
    }
}

}  // namespace

bool DIJoystickDevice::Update(float) {
    if (!device) return true;
    // A failed poll is treated as a lost device, so the next line tries to acquire it again within
    // the same call.
    if (hostInputPoll(device) != HOST_IN_OK) acquired = false;
    if (!acquired) acquired = hostInputAcquire(device) != HOST_IN_FAIL;
    // Cleared before any early return, so a lost controller reads as nothing pressed.
    std::memset(levels, 0, sizeof levels);
    pressedBits = 0;
    if (!acquired) {
        state = HostJoyState{};
        return false;
    }
    if (hostInputJoyState(device, &state) != HOST_IN_OK) {
        acquired = false;
        return false;
    }
    if (axisMask & 2) axisControls(this, 0, state.axis[1]);
    if (axisMask & 1) axisControls(this, 2, state.axis[0]);
    for (uint32_t n = 0; n < buttonCount && 4 + n < INPUT_JOY_CONTROLS; n++)
        if (state.button[n]) setControl(this, 4 + n, 1.0f);
    uint32_t c = 4 + buttonCount;
    for (int a = 2; a < 6; a++) {
        if (!(axisMask >> a & 1)) continue;
        axisControls(this, c, state.axis[a]);
        c += 2;
    }
    for (uint32_t s = 0; s < sliderCount; s++, c += 2) axisControls(this, c, state.slider[s]);
    for (uint32_t h = 0; h < hatCount && c < 28; h++, c += 4) {
        uint32_t v = state.hat[h];
        if (v >= 36001) continue;  // centred
        // The angle is in hundredths of a degree, clockwise from north. The ranges share their end
        // points, so an exact diagonal presses two controls: 4500 gives north and east.
        if (v >= 31500 || v <= 4500) setControl(this, c, 1.0f);
        if (v >= 4500 && v <= 13500) setControl(this, c + 1, 1.0f);
        if (v >= 13500 && v <= 22500) setControl(this, c + 2, 1.0f);
        if (v >= 22500 && v <= 31500) setControl(this, c + 3, 1.0f);
    }
    return true;
}

// --- the set and the manager ---

InputDeviceSet::~InputDeviceSet() { DestroyAll(); }

void InputDeviceSet::DestroyAll() {
    for (int i = 0; i < count; i++) deleteDevice(map[i].device);
    count = 0;
}

InputDevice* InputDeviceSet::Find(const HostGuid& guid) {
    for (int i = 0; i < count; i++)
        if (map[i].guid == guid) return map[i].device;
    return nullptr;
}

DIInputManager::~DIInputManager() {
    DestroyAll();
    if (haveInput) hostInputRelease();
    haveInput = false;
    foundCount = 0;
}

// Brings the set in line with what is attached now. Devices that remain keep their objects, and
// with them their thresholds and acquired state.
void DIInputManager::Refresh() {
    if (!haveInput) return;
    foundCount = 0;
    auto add = [](const HostDevInstance* inst, void* user) {
        auto* m = static_cast<DIInputManager*>(user);
        // Returning false ends the enumeration, here once found is full. Keyboards are listed
        // first and so get their places before controllers.
        if (m->foundCount >= INPUT_MAX_FOUND) return false;
        m->found[m->foundCount++] = inst->guid;
        return m->foundCount < INPUT_MAX_FOUND;
    };
    hostInputEnumDevices(HOST_DEVCLASS_KEYBOARD, add, this);
    if (foundCount < INPUT_MAX_FOUND) hostInputEnumDevices(HOST_DEVCLASS_GAMECTRL, add, this);
    // Devices no longer attached go.
    int kept = 0;
    // Compacts in place: kept never passes i, so no entry is overwritten before it has been looked
    // at. Removal comes before adding so that freed slots can be reused.
    for (int i = 0; i < count; i++) {
        bool still = false;
        for (int f = 0; f < foundCount; f++) still = still || found[f] == map[i].guid;
        if (still) map[kept++] = map[i];
        else deleteDevice(map[i].device);
    }
    count = kept;
    // New ones come, in id order.
    for (int f = 0; f < foundCount; f++) {
        if (Find(found[f])) continue;
        // The id decides the type: the system keyboard's id gets a keyboard object, any other id a
        // controller.
        DIDevice* d = newDevice(found[f] == hostSysKeyboardGuid);
        if (!d) continue;
        if (!d->Init(found[f]) || count >= INPUT_MAX_FOUND) {
            deleteDevice(d);
            continue;
        }
        int at = count;
        // Insertion step: entries with larger ids move up by one until the new id fits.
        while (at > 0 && hostGuidCompare(map[at - 1].guid, found[f]) > 0) {
            map[at] = map[at - 1];
            at--;
        }
        map[at] = Entry{found[f], d};
        count++;
    }
}

void DIInputManager::UpdateAll(float seconds) {
    for (int i = 0; i < count; i++) map[i].device->Update(seconds);
}

// May be called again: the host layer is started only once, while the window and flag are replaced
// and the devices refreshed each time.
bool pcInputCreate(HostWindow* window, bool foreground) {
    pcInputManager.window = window;
    pcInputManager.foreground = foreground;
    if (!pcInputManager.haveInput) {
        if (hostInputCreate() != HOST_IN_OK) return false;
        pcInputManager.haveInput = true;
    }
    pcInputManager.Refresh();
    return true;
}

void pcInputReset() {
    // Devices go first, since closing them still calls into the host layer that is released next.
    pcInputManager.DestroyAll();
    if (pcInputManager.haveInput) hostInputRelease();
    pcInputManager.haveInput = false;
    pcInputManager.foundCount = 0;
    pcInputManager.window = nullptr;
}
