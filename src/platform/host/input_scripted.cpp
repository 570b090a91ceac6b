// Shared part of the input stand-in and its scripted back end for tests.
#include <cstdio>
#include <cstring>

#include "platform/host/input_backend.h"
#include "platform/host/window.h"

// Little-endian byte form of the system keyboard's instance id.
const HostGuid hostSysKeyboardGuid = {
    {0x61, 0x2b, 0x1d, 0x6f, 0xa0, 0xd5, 0xcf, 0x11, 0xbf, 0xc7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

HostInputScript hostInputScript;

bool operator==(const HostGuid& a, const HostGuid& b) { return std::memcmp(a.b, b.b, 16) == 0; }
int hostGuidCompare(const HostGuid& a, const HostGuid& b) { return std::memcmp(a.b, b.b, 16); }

// Each byte becomes one char16_t. The cast to unsigned char keeps a byte such as 0xe9 at 0x00e9
// where char is signed, instead of sign-extending it to 0xffe9. A null src gives an empty name,
// and longer text is cut at 63 characters so the terminator fits; dst must hold HOST_NAME_LEN
// units.
void hostWideName(char16_t* dst, const char* src) {
    int i = 0;
    for (; src && src[i] && i < HOST_NAME_LEN - 1; i++) dst[i] = static_cast<unsigned char>(src[i]);
    dst[i] = 0;
}

void hostWideNameUtf8(char16_t* dst, const char* src) {
    int n = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(src ? src : "");
    while (*s && n < HOST_NAME_LEN - 1) {
        uint32_t c = *s++;
        // The lead byte tells how many continuation bytes follow, and its marker bits are then
        // masked off. The bytes 0xc3 0xa9 give more = 1 and c = 0x03, then (0x03 << 6) | 0x29 =
        // 0xe9.
        int more = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
        c &= more == 3 ? 0x07 : more == 2 ? 0x0f : more == 1 ? 0x1f : 0x7f;
        // Stops at the first byte that is not a continuation, the terminator included, so a
        // sequence cut short never reads past the end of src. More is then still above 0, which
        // yields one '?', and the byte that stopped the loop is decoded afresh as the next
        // character.
        for (; more > 0 && (*s & 0xc0) == 0x80; more--) c = (c << 6) | (*s++ & 0x3f);
        dst[n++] = c > 0xffff || more > 0 ? u'?' : static_cast<char16_t>(c);
    }
    dst[n] = 0;
}

namespace {

constexpr int kMaxOpen = 16;
// Opened devices are handed out as pointers into this array. An entry is free while live is false,
// and hostInputOpen may then reuse it, so a pointer must not be kept past hostInputClose.
HostInputDevice gOpen[kMaxOpen];
// Table of the running back end, null before a successful hostInputCreate and after
// hostInputRelease. All opened devices share it.
const HostInputOps* gOps;

// Gate of the device calls: a null or closed device, or a layer that is not running, gives null,
// which the callers turn into HOST_IN_FAIL.
const HostInputOps* opsOf(const HostInputDevice* d) { return d && d->live ? gOps : nullptr; }

}  // namespace

int hostInputCreate() {
    // A repeated create keeps the running back end and does not call start() again.
    if (gOps) return HOST_IN_OK;
    const HostInputOps* want = hostWindowBackend() == HOST_BACKEND_SDL ? &hostInputSdlOps : &hostInputScriptedOps;
    if (!want->start()) return HOST_IN_FAIL;
    // Set only once start() has succeeded, so after a failure the layer still counts as not
    // running and a later create tries again.
    gOps = want;
    return HOST_IN_OK;
}

void hostInputRelease() {
    // Devices are closed while gOps is still set, because hostInputClose reaches the back end
    // through it. For free entries opsOf gives null and the back end is not called.
    for (HostInputDevice& d : gOpen) hostInputClose(&d);
    if (gOps) gOps->stop();
    gOps = nullptr;
}

void hostInputEnumDevices(uint32_t devClass, HostEnumDevicesFn fn, void* user) {
    if (gOps && fn) gOps->enumDevices(devClass, fn, user);
}

// Takes the first free entry and clears it, so a reused one does not inherit the acquired flag or
// slot of its former device. Null comes back when the layer is not running, the back end refuses
// the id, or all 16 entries are taken. Opening the same id twice gives two entries, each with its
// own acquired flag.
HostInputDevice* hostInputOpen(const HostGuid& guid) {
    if (!gOps) return nullptr;
    for (HostInputDevice& d : gOpen) {
        if (d.live) continue;
        d = HostInputDevice{};
        d.guid = guid;
        if (!gOps->open(&d)) return nullptr;
        // Marked live only after the back end accepted it; a refused open leaves the entry free.
        d.live = true;
        return &d;
    }
    return nullptr;
}

void hostInputClose(HostInputDevice* dev) {
    if (const HostInputOps* ops = opsOf(dev)) ops->close(dev);
    if (dev) dev->live = false;
}

int hostInputDeviceInfo(HostInputDevice* dev, HostDevInstance* out) {
    const HostInputOps* ops = opsOf(dev);
    return ops && out ? ops->info(dev, out) : HOST_IN_FAIL;
}

int hostInputEnumObjects(HostInputDevice* dev, HostEnumObjectsFn fn, void* user) {
    const HostInputOps* ops = opsOf(dev);
    return ops && fn ? ops->objects(dev, fn, user) : HOST_IN_FAIL;
}

int hostInputAcquire(HostInputDevice* dev) {
    const HostInputOps* ops = opsOf(dev);
    if (!ops) return HOST_IN_FAIL;
    // Answered from the flag without asking the back end, so a device lost since it was acquired
    // is noticed by the next state read, not here.
    if (dev->acquired) return HOST_IN_FALSE;
    if (ops->acquire(dev) != HOST_IN_OK) return HOST_IN_FAIL;
    dev->acquired = true;
    return HOST_IN_OK;
}

// Only the flag changes, as back ends have no hook for this. A live device that was not acquired
// also gets HOST_IN_OK.
int hostInputUnacquire(HostInputDevice* dev) {
    if (!opsOf(dev)) return HOST_IN_FAIL;
    dev->acquired = false;
    return HOST_IN_OK;
}

// Reads nothing from the device. It reports the acquired flag, so an unplugged device still polls
// as OK until a state read fails and clears the flag.
int hostInputPoll(HostInputDevice* dev) {
    if (!opsOf(dev)) return HOST_IN_FAIL;
    return dev->acquired ? HOST_IN_OK : HOST_IN_FAIL;
}

int hostInputKeyboardState(HostInputDevice* dev, uint8_t keys[256]) {
    const HostInputOps* ops = opsOf(dev);
    if (!ops || !dev->acquired || !keys) return HOST_IN_FAIL;
    int r = ops->keys(dev, keys);
    if (r != HOST_IN_OK) dev->acquired = false;  // a lost device must be acquired again
    return r;
}

int hostInputJoyState(HostInputDevice* dev, HostJoyState* out) {
    const HostInputOps* ops = opsOf(dev);
    if (!ops || !dev->acquired || !out) return HOST_IN_FAIL;
    int r = ops->joy(dev, out);
    if (r != HOST_IN_OK) dev->acquired = false;
    return r;
}

void hostMouseRead(HostMouse* out) {
    if (!out) return;
    *out = HostMouse{};
    // With no back end running the caller gets the zeroed record: position 0,0, no buttons, window
    // not active.
    if (gOps) gOps->mouse(out);
}

// --- scripted back end ---

HostGuid hostScriptGuid(uint8_t n) {
    HostGuid g{};
    // A fixed pattern (0x5a, 0x4b, 0x78 ...) fills the id and only the last byte carries n, so two
    // ids differ exactly when their n differ.
    for (int i = 0; i < 16; i++) g.b[i] = static_cast<uint8_t>(0x5a ^ (i * 17));
    g.b[15] = n;
    return g;
}

namespace {

// A record is free only while its class is 0. One that a test has detached by clearing attached
// keeps its class, so a later add does not take its place and the test can attach it again.
HostScriptDevice* freeScriptSlot() {
    for (HostScriptDevice& d : hostInputScript.dev)
        if (!d.attached && d.inst.devClass == 0) return &d;
    return nullptr;
}

// Looks the record up anew on each call and compares the id, so an opened device fails as soon as
// the script detaches it or puts another id in its slot.
HostScriptDevice* scriptOf(const HostInputDevice* d) {
    if (d->slot < 0 || d->slot >= 16) return nullptr;
    HostScriptDevice* s = &hostInputScript.dev[d->slot];
    return s->attached && s->inst.guid == d->guid ? s : nullptr;
}

bool scriptStart() { return !hostInputScript.createFails; }
void scriptStop() {}

void scriptEnum(uint32_t devClass, HostEnumDevicesFn fn, void* user) {
    for (const HostScriptDevice& d : hostInputScript.dev)
        if (d.attached && d.inst.devClass == devClass && !fn(&d.inst, user)) return;
}

bool scriptOpen(HostInputDevice* dev) {
    for (int i = 0; i < 16; i++) {
        const HostScriptDevice& s = hostInputScript.dev[i];
        if (!s.attached || !(s.inst.guid == dev->guid)) continue;
        // The first attached record with the id decides; later ones with the same id are not
        // tried.
        if (s.openFails) return false;
        dev->slot = i;
        return true;
    }
    return false;
}

void scriptClose(HostInputDevice*) {}

int scriptInfo(HostInputDevice* dev, HostDevInstance* out) {
    HostScriptDevice* s = scriptOf(dev);
    if (!s) return HOST_IN_FAIL;
    *out = s->inst;
    return HOST_IN_OK;
}

bool emit(HostEnumObjectsFn fn, void* user, HostObjKind kind, uint32_t offset, const char* name) {
    HostDevObject o{};
    o.kind = kind;
    o.offset = offset;
    hostWideName(o.name, name);
    return fn(&o, user);
}

// Lists axes, buttons, sliders and hats in that order. A callback that stops early still gives
// HOST_IN_OK; only a device gone from the script gives HOST_IN_FAIL.
int scriptObjects(HostInputDevice* dev, HostEnumObjectsFn fn, void* user) {
    HostScriptDevice* s = scriptOf(dev);
    if (!s) return HOST_IN_FAIL;
    char name[32];
    if (s->inst.devClass == HOST_DEVCLASS_KEYBOARD) {
        // The limit of 256 is checked again here because a test can write keyCount straight into
        // the record.
        for (uint32_t k = 0; k < s->keyCount && k < 256; k++) {
            std::snprintf(name, sizeof name, "Key %02X", static_cast<unsigned>(k));
            if (!emit(fn, user, HOST_OBJ_KEY, k, name)) break;
        }
        return HOST_IN_OK;
    }
    static const char* const kAxisNames[6] = {"X Axis", "Y Axis", "Z Axis", "X Rotation", "Y Rotation", "Z Rotation"};
    // Bit a selects kind HOST_OBJ_XAXIS + a, so the order of the enum, the bits and the names must
    // agree: axes = 0x21 lists "X Axis" and "Z Rotation". The offset is 0 since each axis kind
    // occurs once.
    for (int a = 0; a < 6; a++)
        if ((s->axes >> a & 1) && !emit(fn, user, static_cast<HostObjKind>(HOST_OBJ_XAXIS + a), 0, kAxisNames[a]))
            return HOST_IN_OK;
    for (int n = 0; n < s->buttons; n++) {
        std::snprintf(name, sizeof name, "Button %d", n);
        if (!emit(fn, user, HOST_OBJ_BUTTON, static_cast<uint32_t>(n), name)) return HOST_IN_OK;
    }
    for (int n = 0; n < s->sliders; n++) {
        std::snprintf(name, sizeof name, "Slider %d", n);
        if (!emit(fn, user, HOST_OBJ_SLIDER, static_cast<uint32_t>(n), name)) return HOST_IN_OK;
    }
    for (int n = 0; n < s->hats; n++) {
        std::snprintf(name, sizeof name, "Hat %d", n);
        if (!emit(fn, user, HOST_OBJ_HAT, static_cast<uint32_t>(n), name)) return HOST_IN_OK;
    }
    return HOST_IN_OK;
}

int scriptAcquire(HostInputDevice* dev) {
    HostScriptDevice* s = scriptOf(dev);
    return s && !s->acquireFails ? HOST_IN_OK : HOST_IN_FAIL;
}

int scriptKeys(HostInputDevice* dev, uint8_t keys[256]) {
    HostScriptDevice* s = scriptOf(dev);
    if (!s || s->readFails) return HOST_IN_FAIL;
    std::memcpy(keys, s->keys, 256);
    return HOST_IN_OK;
}

int scriptJoy(HostInputDevice* dev, HostJoyState* out) {
    HostScriptDevice* s = scriptOf(dev);
    if (!s || s->readFails) return HOST_IN_FAIL;
    *out = s->joy;
    return HOST_IN_OK;
}

void scriptMouse(HostMouse* out) { *out = hostInputScript.mouse; }

}  // namespace

// Filled by position, so the order must follow the fields of HostInputOps.
const HostInputOps hostInputScriptedOps = {scriptStart,   scriptStop,    scriptEnum,    scriptOpen,
                                           scriptClose,   scriptInfo,    scriptObjects, scriptAcquire,
                                           scriptKeys,    scriptJoy,     scriptMouse};

// The returned record lives in hostInputScript: keys or flags a test changes there show at the
// next read. Null when no record is free.
HostScriptDevice* hostScriptAddKeyboard(const HostGuid& guid, uint32_t keyCount) {
    HostScriptDevice* d = freeScriptSlot();
    if (!d) return nullptr;
    *d = HostScriptDevice{};
    d->inst.guid = guid;
    d->inst.devClass = HOST_DEVCLASS_KEYBOARD;
    hostWideName(d->inst.name, "Keyboard");
    d->keyCount = keyCount > 256 ? 256 : keyCount;
    d->attached = true;
    return d;
}

HostScriptDevice* hostScriptAddController(const HostGuid& guid, int buttons, uint8_t axes, int hats, int sliders,
                                          const char* name) {
    HostScriptDevice* d = freeScriptSlot();
    if (!d) return nullptr;
    *d = HostScriptDevice{};
    d->inst.guid = guid;
    d->inst.devClass = HOST_DEVCLASS_GAMECTRL;
    hostWideName(d->inst.name, name);
    d->buttons = buttons < 0 ? 0 : buttons > HOST_MAX_BUTTONS ? HOST_MAX_BUTTONS : buttons;
    d->axes = axes & 0x3f;
    d->hats = hats < 0 ? 0 : hats > HOST_MAX_HATS ? HOST_MAX_HATS : hats;
    d->sliders = sliders < 0 ? 0 : sliders > HOST_MAX_SLIDERS ? HOST_MAX_SLIDERS : sliders;
    // Controls start at rest. Left at zero, the axes would read as pushed fully to one end and the
    // hats as pointing north.
    for (int32_t& a : d->joy.axis) a = 32768;
    for (int32_t& s : d->joy.slider) s = 32768;
    for (uint32_t& h : d->joy.hat) h = 65535;
    d->attached = true;
    return d;
}

void hostInputReset() {
    // Releasing first leaves no opened device referring to the cleared script, and makes the next
    // hostInputCreate choose and start a back end again.
    hostInputRelease();
    hostInputScript = HostInputScript{};
}
