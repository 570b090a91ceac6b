// SDL back end of the input stand-in: the keyboard from the window's key
// events, joysticks and game controllers through SDL's joystick layer.
#include <cstring>

#include "platform/host/input_backend.h"
#include "platform/host/window_backend.h"

#if C9_HAVE_SDL
#include <SDL.h>
#endif

namespace {

// SDL scancode (USB usage) to the game's key code, the classic PC set with
// 0x80 added for the extended keys.
struct ScanMap {
    uint16_t scancode;
    uint8_t code;
};
// Searched in both directions with the first match winning, so a scancode or code should appear
// only once. Keypad 8 (96) and the Up arrow (82) share the low bits 0x48 and differ by 0x80: 0x48
// and 0xc8. The order here is also the order in which sdlObjects lists the keys.
const ScanMap kScanMap[] = {
    {41, 0x01},  {30, 0x02},  {31, 0x03},  {32, 0x04},  {33, 0x05},  {34, 0x06},  {35, 0x07},  {36, 0x08},
    {37, 0x09},  {38, 0x0a},  {39, 0x0b},  {45, 0x0c},  {46, 0x0d},  {42, 0x0e},  {43, 0x0f},  {20, 0x10},
    {26, 0x11},  {8, 0x12},   {21, 0x13},  {23, 0x14},  {28, 0x15},  {24, 0x16},  {12, 0x17},  {18, 0x18},
    {19, 0x19},  {47, 0x1a},  {48, 0x1b},  {40, 0x1c},  {224, 0x1d}, {4, 0x1e},   {22, 0x1f},  {7, 0x20},
    {9, 0x21},   {10, 0x22},  {11, 0x23},  {13, 0x24},  {14, 0x25},  {15, 0x26},  {51, 0x27},  {52, 0x28},
    {53, 0x29},  {225, 0x2a}, {49, 0x2b},  {29, 0x2c},  {27, 0x2d},  {6, 0x2e},   {25, 0x2f},  {5, 0x30},
    {17, 0x31},  {16, 0x32},  {54, 0x33},  {55, 0x34},  {56, 0x35},  {229, 0x36}, {85, 0x37},  {226, 0x38},
    {44, 0x39},  {57, 0x3a},  {58, 0x3b},  {59, 0x3c},  {60, 0x3d},  {61, 0x3e},  {62, 0x3f},  {63, 0x40},
    {64, 0x41},  {65, 0x42},  {66, 0x43},  {67, 0x44},  {83, 0x45},  {71, 0x46},  {95, 0x47},  {96, 0x48},
    {97, 0x49},  {86, 0x4a},  {92, 0x4b},  {93, 0x4c},  {94, 0x4d},  {87, 0x4e},  {89, 0x4f},  {90, 0x50},
    {91, 0x51},  {98, 0x52},  {99, 0x53},  {100, 0x56}, {68, 0x57},  {69, 0x58},  {88, 0x9c},  {228, 0x9d},
    {84, 0xb5},  {70, 0xb7},  {230, 0xb8}, {72, 0xc5},  {74, 0xc7},  {82, 0xc8},  {75, 0xc9},  {80, 0xcb},
    {79, 0xcd},  {77, 0xcf},  {81, 0xd0},  {78, 0xd1},  {73, 0xd2},  {76, 0xd3},  {227, 0xdb}, {231, 0xdc},
    {101, 0xdd},
};

// Indexed by key code, not by scancode; an entry is 0x80 while the key is held and 0 otherwise.
uint8_t gKeys[256];    // key state gathered from the window's key events
uint8_t gTapped[256];  // went down since the last read: a tap inside one frame still counts once

}  // namespace

uint8_t hostKeyCodeOfScancode(int scancode) {
    for (const ScanMap& m : kScanMap)
        if (m.scancode == scancode) return m.code;
    return 0;
}

int hostScancodeOfKeyCode(uint8_t code) {
    for (const ScanMap& m : kScanMap)
        if (code && m.code == code) return m.scancode;
    return 0;
}

// A release clears gKeys but leaves gTapped. If Escape goes down and up between two reads,
// gKeys[0x01] is back at 0 while gTapped[0x01] is still 0x80, so the next sdlKeys reports it
// pressed and the one after does not. Scancodes missing from the table are dropped.
void hostInputSdlKey(int scancode, bool down) {
    uint8_t code = hostKeyCodeOfScancode(scancode);
    if (!code) return;
    gKeys[code] = down ? 0x80 : 0;
    if (down) gTapped[code] = 0x80;
}

void hostInputSdlFocusLost() {
    // A key let go while another window has the focus sends its release elsewhere, so without this
    // it would stay held. Pending taps are dropped too.
    std::memset(gKeys, 0, sizeof gKeys);
    std::memset(gTapped, 0, sizeof gTapped);
}

#if C9_HAVE_SDL

namespace {

constexpr int kMaxJoy = 16;

// One attached joystick: its instance id (SDL model id, serial and the ordinal
// among attached pads of the same model and serial) and its SDL handles.
struct SdlJoy {
    bool used;
    // SDL's id for this one attachment; a pad that is unplugged and plugged in again gets a new
    // one. It tells syncJoysticks which devices already have an entry.
    SDL_JoystickID id;
    // When pad is set this handle is borrowed from it, so only pad is closed; otherwise the entry
    // owns it.
    SDL_Joystick* joy;
    SDL_GameController* pad;  // set when SDL knows the layout
    HostGuid guid;
    uint8_t ordinal;
};
// HostInputDevice::slot is an index into this table, so an entry stays where it is while its pad
// is attached.
SdlJoy gJoy[kMaxJoy];
bool gStarted;
// A test's handle is an index into this array. SDL counts opens, so these handles and the ones in
// gJoy can refer to the same joystick and each needs its own close.
SDL_Joystick* gVirtual[4];  // test pads, held open to set their state

// 64-bit FNV-1a, twice with different seeds, for a 16-byte id.
HostGuid hashId(const uint8_t* model, const char* serial, uint8_t ordinal) {
    // Both halves take in the same bytes and differ only through their seeds. Nothing but model,
    // serial and ordinal goes in, so the same three give the same id in every run, which lets a
    // stored id match again.
    uint64_t h[2] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull};
    auto mix = [&](uint8_t b) {
        for (uint64_t& x : h) x = (x ^ b) * 0x100000001b3ull;
    };
    for (int i = 0; i < 16; i++) mix(model[i]);
    // A missing serial adds nothing; such pads of one model are then told apart by the ordinal
    // alone.
    for (const char* s = serial; s && *s; s++) mix(static_cast<uint8_t>(*s));
    mix(ordinal);
    HostGuid g;
    std::memcpy(g.b, &h[0], 8);
    std::memcpy(g.b + 8, &h[1], 8);
    return g;
}

// Brings the table in line with the attached joysticks; a pad keeps its id
// while attached, and the lowest free ordinal of its model when it comes back.
void syncJoysticks() {
    // Lets SDL notice pads that came or went before the table is compared with its list.
    SDL_JoystickUpdate();
    // Detached pads are cleared out first, so their entries and ordinals are free again when new
    // pads are added below.
    for (SdlJoy& j : gJoy) {
        if (j.used && !SDL_JoystickGetAttached(j.joy)) {
            // Closing the controller also releases the joystick it lent to joy, so exactly one of
            // the two closes is made.
            if (j.pad) SDL_GameControllerClose(j.pad);
            else SDL_JoystickClose(j.joy);
            j = SdlJoy{};
        }
    }
    int n = SDL_NumJoysticks();
    for (int i = 0; i < n; i++) {
        // The index i shifts as devices come and go, so entries are matched by instance id.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        bool known = false;
        for (const SdlJoy& j : gJoy) known = known || (j.used && j.id == id);
        if (known) continue;
        SdlJoy* slot = nullptr;
        for (SdlJoy& j : gJoy)
            if (!j.used) { slot = &j; break; }
        // With 16 pads in the table the rest stay unlisted until a later sync finds a free entry.
        if (!slot) return;
        // Built in a local and copied into the table only when complete, so a pad that fails to
        // open leaves the entry free. Until then its own id is also not among those compared
        // below.
        SdlJoy j{};
        if (SDL_IsGameController(i)) {
            j.pad = SDL_GameControllerOpen(i);
            j.joy = j.pad ? SDL_GameControllerGetJoystick(j.pad) : nullptr;
        }
        // Also the fallback when opening it as a game controller failed; pad is then null and the
        // device is shown with its raw axes and buttons.
        if (!j.joy) j.joy = SDL_JoystickOpen(i);
        // No entry is made, so the next sync tries this device again.
        if (!j.joy) continue;
        SDL_JoystickGUID model = SDL_JoystickGetGUID(j.joy);
        const char* serial = SDL_JoystickGetSerial(j.joy);
        // Takes the first ordinal whose id is not in use. Two equal pads without a serial get 0
        // and 1; if the first is unplugged the second keeps 1, and the next one plugged in takes 0
        // and with it the first pad's id.
        for (uint8_t ord = 0; ord < 255; ord++) {
            HostGuid g = hashId(model.data, serial, ord);
            bool taken = false;
            for (const SdlJoy& o : gJoy) taken = taken || (o.used && o.guid == g);
            if (!taken) { j.guid = g; j.ordinal = ord; break; }
        }
        j.id = id;
        j.used = true;
        *slot = j;
    }
}

// An entry may have been given to another pad since the device was opened, so the id is compared
// as well as the slot. Without that an old handle would read the wrong pad. If the same pad
// returns to the same entry under the same id, the old handle works again.
SdlJoy* joyOf(const HostInputDevice* d) {
    if (d->slot < 0 || d->slot >= kMaxJoy) return nullptr;
    SdlJoy* j = &gJoy[d->slot];
    return j->used && j->guid == d->guid && SDL_JoystickGetAttached(j->joy) ? j : nullptr;
}

// Slot -1 lies outside gJoy, so joyOf rejects the keyboard; callers that serve both kinds test for
// it first.
bool isKeyboard(const HostInputDevice* d) { return d->slot == -1; }

bool sdlStart() {
    // The layer may already be running, because hostSdlVirtualPadAttach can start it before
    // hostInputCreate does. A second SDL_InitSubSystem would raise SDL's count, which sdlStop
    // lowers only once.
    if (gStarted) return true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return false;
    gStarted = true;
    return true;
}

void sdlStop() {
    if (!gStarted) return;
    for (SdlJoy& j : gJoy) {
        if (!j.used) continue;
        if (j.pad) SDL_GameControllerClose(j.pad);
        else SDL_JoystickClose(j.joy);
        j = SdlJoy{};
    }
    // Test pads are closed as well, before the subsystem goes down and their handles become
    // invalid. Cleared entries turn later calls with an old handle into no-ops.
    for (SDL_Joystick*& v : gVirtual) {
        if (v) SDL_JoystickClose(v);
        v = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    gStarted = false;
}

void joyInstance(const SdlJoy& j, HostDevInstance* out) {
    *out = HostDevInstance{};
    out->guid = j.guid;
    out->devClass = HOST_DEVCLASS_GAMECTRL;
    // SDL may have no name for a device and return null, which becomes an empty name.
    hostWideNameUtf8(out->name, j.pad ? SDL_GameControllerName(j.pad) : SDL_JoystickName(j.joy));
}

void sdlEnum(uint32_t devClass, HostEnumDevicesFn fn, void* user) {
    if (devClass == HOST_DEVCLASS_KEYBOARD) {
        HostDevInstance k{};
        k.guid = hostSysKeyboardGuid;
        k.devClass = HOST_DEVCLASS_KEYBOARD;
        hostWideName(k.name, "Keyboard");
        // The keyboard is reported without checking that one is attached. As it is the only one,
        // the callback's answer does not matter.
        fn(&k, user);
        return;
    }
    // The table is refreshed here and in hostSdlVirtualPadGuid, not when a device is opened or
    // read.
    syncJoysticks();
    for (const SdlJoy& j : gJoy) {
        if (!j.used) continue;
        HostDevInstance inst;
        joyInstance(j, &inst);
        if (!fn(&inst, user)) return;
    }
}

// Searches the table as the last sync left it, so a pad id remembered from an earlier run is found
// only after controllers have been enumerated. A pad unplugged since that sync can still be
// opened; joyOf then makes acquiring and reading it fail.
bool sdlOpen(HostInputDevice* dev) {
    if (dev->guid == hostSysKeyboardGuid) {
        dev->slot = -1;
        return true;
    }
    for (int i = 0; i < kMaxJoy; i++) {
        if (!gJoy[i].used || !(gJoy[i].guid == dev->guid)) continue;
        dev->slot = i;
        return true;
    }
    return false;
}

// Nothing to close: the SDL handles belong to gJoy and stay open until the pad is detached or the
// layer stops, so other devices opened on the same pad keep working.
void sdlClose(HostInputDevice*) {}

int sdlInfo(HostInputDevice* dev, HostDevInstance* out) {
    if (isKeyboard(dev)) {
        *out = HostDevInstance{};
        out->guid = hostSysKeyboardGuid;
        out->devClass = HOST_DEVCLASS_KEYBOARD;
        hostWideName(out->name, "Keyboard");
        return HOST_IN_OK;
    }
    SdlJoy* j = joyOf(dev);
    if (!j) return HOST_IN_FAIL;
    joyInstance(*j, out);
    return HOST_IN_OK;
}

bool emitObj(HostEnumObjectsFn fn, void* user, HostObjKind kind, uint32_t offset, const char* name) {
    HostDevObject o{};
    o.kind = kind;
    o.offset = offset;
    hostWideNameUtf8(o.name, name);
    return fn(&o, user);
}

// A controller of known layout is shown with its buttons in the order the
// default bindings expect (Start, B, A, X, Y, shoulders, triggers, Back,
// stick presses), the left stick as X/Y and again as Z/Rx, the right stick as
// Ry/Rz and the direction pad as hat 0.
const SDL_GameControllerButton kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_START,        SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_X,            SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_INVALID,   SDL_CONTROLLER_BUTTON_INVALID,
    SDL_CONTROLLER_BUTTON_BACK,         SDL_CONTROLLER_BUTTON_LEFTSTICK,  SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};
// Runs parallel to kPadButtons. Places 7 and 8, marked invalid there, are the triggers, which SDL
// reports as axes; sdlJoy fills those two in separately.
const char* const kPadButtonNames[] = {"Start", "B", "A", "X", "Y", "Left shoulder", "Right shoulder",
                                       "Left trigger", "Right trigger", "Back", "Left stick", "Right stick"};
// The length of both arrays above; it must change with them.
constexpr int kPadButtonCount = 12;

int sdlObjects(HostInputDevice* dev, HostEnumObjectsFn fn, void* user) {
    char name[32];
    if (isKeyboard(dev)) {
        // The offset given is the key code, the same index sdlKeys uses for its state.
        for (const ScanMap& m : kScanMap)
            if (!emitObj(fn, user, HOST_OBJ_KEY, m.code, SDL_GetScancodeName(static_cast<SDL_Scancode>(m.scancode))))
                break;
        return HOST_IN_OK;
    }
    SdlJoy* j = joyOf(dev);
    if (!j) return HOST_IN_FAIL;
    if (j->pad) {
        // In the order X, Y, Z, Rx, Ry, Rz, so the names must match what sdlJoy stores in axis[0]
        // to axis[5]. Z and Rx repeat the left stick with its two directions swapped.
        static const char* const kAxes[6] = {"Left stick X", "Left stick Y", "Left stick Y", "Left stick X",
                                             "Right stick Y", "Right stick X"};
        for (int a = 0; a < 6; a++)
            if (!emitObj(fn, user, static_cast<HostObjKind>(HOST_OBJ_XAXIS + a), 0, kAxes[a])) return HOST_IN_OK;
        for (int n = 0; n < kPadButtonCount; n++)
            if (!emitObj(fn, user, HOST_OBJ_BUTTON, static_cast<uint32_t>(n), kPadButtonNames[n])) return HOST_IN_OK;
        emitObj(fn, user, HOST_OBJ_HAT, 0, "D-pad");
        return HOST_IN_OK;
    }
    static const char* const kAxisNames[6] = {"X Axis", "Y Axis", "Z Axis", "X Rotation", "Y Rotation", "Z Rotation"};
    int axes = SDL_JoystickNumAxes(j->joy);
    for (int a = 0; a < axes && a < 6; a++)
        if (!emitObj(fn, user, static_cast<HostObjKind>(HOST_OBJ_XAXIS + a), 0, kAxisNames[a])) return HOST_IN_OK;
    int buttons = SDL_JoystickNumButtons(j->joy);
    for (int n = 0; n < buttons && n < HOST_MAX_BUTTONS; n++) {
        SDL_snprintf(name, sizeof name, "Button %d", n);
        if (!emitObj(fn, user, HOST_OBJ_BUTTON, static_cast<uint32_t>(n), name)) return HOST_IN_OK;
    }
    // Axes beyond the sixth become sliders: a stick with 7 axes has one, with 8 or more it has
    // two. sdlJoy uses the same condition, so each slider listed here also has a value there.
    for (int s = 0; s + 6 < axes && s < HOST_MAX_SLIDERS; s++) {
        SDL_snprintf(name, sizeof name, "Slider %d", s);
        if (!emitObj(fn, user, HOST_OBJ_SLIDER, static_cast<uint32_t>(s), name)) return HOST_IN_OK;
    }
    int hats = SDL_JoystickNumHats(j->joy);
    for (int h = 0; h < hats && h < HOST_MAX_HATS; h++) {
        SDL_snprintf(name, sizeof name, "Hat %d", h);
        if (!emitObj(fn, user, HOST_OBJ_HAT, static_cast<uint32_t>(h), name)) return HOST_IN_OK;
    }
    return HOST_IN_OK;
}

// Nothing is claimed from SDL; for a pad this only checks that it is still attached.
int sdlAcquire(HostInputDevice* dev) { return isKeyboard(dev) || joyOf(dev) ? HOST_IN_OK : HOST_IN_FAIL; }

int sdlKeys(HostInputDevice* dev, uint8_t keys[256]) {
    if (!isKeyboard(dev)) return HOST_IN_FAIL;
    for (int k = 0; k < 256; k++) keys[k] = gKeys[k] | gTapped[k];
    // Each tap is handed out once. The array is shared by all opened keyboard devices, so the
    // first one to read takes the tap and the others see only keys still held.
    std::memset(gTapped, 0, sizeof gTapped);
    return HOST_IN_OK;
}

// SDL's -32768..32767 onto 0..65535 with 32768 at rest.
int32_t axisValue(int v) { return v + 32768; }

// A physical hat and the direction pad both end up here. Up with right is SDL_HAT_RIGHTUP and
// gives 4500; no direction, or opposite ones such as up with down, match no case and read as
// centred.
uint32_t hatValue(Uint8 h) {
    switch (h) {
        case SDL_HAT_UP: return 0;
        case SDL_HAT_RIGHTUP: return 4500;
        case SDL_HAT_RIGHT: return 9000;
        case SDL_HAT_RIGHTDOWN: return 13500;
        case SDL_HAT_DOWN: return 18000;
        case SDL_HAT_LEFTDOWN: return 22500;
        case SDL_HAT_LEFT: return 27000;
        case SDL_HAT_LEFTUP: return 31500;
        default: return 65535;
    }
}

int sdlJoy(HostInputDevice* dev, HostJoyState* out) {
    // Comes before joyOf, so both the attachment check and the values read below are current.
    SDL_JoystickUpdate();
    SdlJoy* j = joyOf(dev);
    if (!j) return HOST_IN_FAIL;
    *out = HostJoyState{};
    // Controls the device lacks must read as at rest: a stick with two axes leaves axis[2] to
    // axis[5] at 32768, where zero would mean pushed fully over.
    for (int32_t& a : out->axis) a = 32768;
    for (int32_t& s : out->slider) s = 32768;
    for (uint32_t& h : out->hat) h = 65535;
    if (j->pad) {
        SDL_GameController* p = j->pad;
        int lx = axisValue(SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX));
        int ly = axisValue(SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTY));
        // The left stick drives four axes. Pushed fully right, lx is 32767 + 32768 = 65535 and
        // appears in axis[0] and axis[3], while ly stays at 32768 in axis[1] and axis[2].
        out->axis[0] = lx;
        out->axis[1] = ly;
        out->axis[2] = ly;
        out->axis[3] = lx;
        out->axis[4] = axisValue(SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_RIGHTY));
        out->axis[5] = axisValue(SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_RIGHTX));
        // The invalid entries at 7 and 8 are skipped; the trigger tests below set those buttons.
        for (int n = 0; n < kPadButtonCount; n++)
            if (kPadButtons[n] != SDL_CONTROLLER_BUTTON_INVALID && SDL_GameControllerGetButton(p, kPadButtons[n]))
                out->button[n] = 0x80;
        // Triggers run 0..32767; past half travel they count as pressed.
        if (SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16384) out->button[7] = 0x80;
        if (SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16384) out->button[8] = 0x80;
        // The four direction buttons are joined into SDL hat bits so that hatValue can turn them
        // into an angle like a real hat: up and right together are 1 | 2 = 3, which gives 4500.
        Uint8 up = SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_UP);
        Uint8 down = SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        Uint8 left = SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        Uint8 right = SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        out->hat[0] = hatValue(static_cast<Uint8>((up ? SDL_HAT_UP : 0) | (down ? SDL_HAT_DOWN : 0) |
                                                  (left ? SDL_HAT_LEFT : 0) | (right ? SDL_HAT_RIGHT : 0)));
        return HOST_IN_OK;
    }
    int axes = SDL_JoystickNumAxes(j->joy);
    // Raw sticks are taken in SDL's axis order, whatever each axis physically is, matching the
    // kinds sdlObjects gives them.
    for (int a = 0; a < axes && a < 6; a++) out->axis[a] = axisValue(SDL_JoystickGetAxis(j->joy, a));
    for (int s = 0; s + 6 < axes && s < HOST_MAX_SLIDERS; s++) out->slider[s] = axisValue(SDL_JoystickGetAxis(j->joy, 6 + s));
    int buttons = SDL_JoystickNumButtons(j->joy);
    for (int n = 0; n < buttons && n < HOST_MAX_BUTTONS; n++)
        out->button[n] = SDL_JoystickGetButton(j->joy, n) ? 0x80 : 0;
    int hats = SDL_JoystickNumHats(j->joy);
    for (int h = 0; h < hats && h < HOST_MAX_HATS; h++) out->hat[h] = hatValue(SDL_JoystickGetHat(j->joy, h));
    return HOST_IN_OK;
}

void sdlMouse(HostMouse* out) {
    HostWindow* w = hostGameWindow();
    SDL_Window* sw = w ? static_cast<SDL_Window*>(w->native) : nullptr;
    int x = 0, y = 0;
    Uint32 b = SDL_GetMouseState(&x, &y);
    out->x = x;
    out->y = y;
    // The test of sw matters: with no game window and no focused window both sides would be null,
    // and the comparison alone would report an active window.
    out->windowActive = sw && SDL_GetKeyboardFocus() == sw;
    out->overWindow = sw && SDL_GetMouseFocus() == sw;
    // SDL's mask orders the buttons left, middle, right, so the bits are mapped one by one to 1
    // for left, 2 for right and 8 for middle.
    out->buttons = ((b & SDL_BUTTON_LMASK) ? 1u : 0u) | ((b & SDL_BUTTON_RMASK) ? 2u : 0u) |
                   ((b & SDL_BUTTON_MMASK) ? 8u : 0u);
}

}  // namespace

// Filled by position, in the field order of HostInputOps.
const HostInputOps hostInputSdlOps = {sdlStart, sdlStop, sdlEnum, sdlOpen, sdlClose, sdlInfo,
                                      sdlObjects, sdlAcquire, sdlKeys, sdlJoy, sdlMouse};


// The event only joins SDL's queue; the key state changes once the event is handled and
// hostInputSdlKey is called. False when SDL's event subsystem is not running or the event was
// filtered out or could not be queued.
bool hostSdlInjectKey(int scancode, bool down) {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    e.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    HostWindow* w = hostGameWindow();
    if (w && w->native) e.key.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(w->native));
    return SDL_PushEvent(&e) == 1;
}

int hostSdlVirtualPadAttach(int buttons, int axes, int hats) {
    // SDL drops joystick input while no window has the keyboard focus; a
    // test's window on a bare virtual display may not have it yet.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // A pad attached before the game starts its input (an input script's)
    // starts the joystick layer itself, so the game's first enumeration finds it.
    if (!sdlStart()) return -1;
    // The handle returned is the lowest free place in gVirtual, so at most four test pads exist at
    // a time and a fifth attach gives -1.
    for (int h = 0; h < 4; h++) {
        if (gVirtual[h]) continue;
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, axes, buttons, hats);
        if (index < 0) return -1;
        // Opened at once, while the index is still valid, and kept open because the calls that set
        // buttons, axes and hats need the SDL handle.
        gVirtual[h] = SDL_JoystickOpen(index);
        if (!gVirtual[h]) {
            // Without a handle nobody could remove the pad later, so it is taken out again at
            // once.
            SDL_JoystickDetachVirtual(index);
            return -1;
        }
        return h;
    }
    return -1;
}

bool hostSdlVirtualPadGuid(int handle, HostGuid* out) {
    if (handle < 0 || handle >= 4 || !gVirtual[handle] || !out) return false;
    // A pad attached since the last enumeration has no table entry yet and so no id; the sync
    // gives it one.
    syncJoysticks();
    const SDL_JoystickID id = SDL_JoystickInstanceID(gVirtual[handle]);
    for (const SdlJoy& j : gJoy)
        if (j.used && j.id == id) {
            *out = j.guid;
            return true;
        }
    return false;
}

void hostSdlVirtualPadDetach(int handle) {
    if (handle < 0 || handle >= 4 || !gVirtual[handle]) return;
    // The instance id has to be read before the handle is closed. Closing alone leaves the virtual
    // device attached, so it is then looked up by that id, as its device index may have changed
    // since it was attached.
    SDL_JoystickID id = SDL_JoystickInstanceID(gVirtual[handle]);
    SDL_JoystickClose(gVirtual[handle]);
    gVirtual[handle] = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); i++)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

void hostSdlVirtualPadButton(int handle, int button, bool down) {
    if (handle < 0 || handle >= 4 || !gVirtual[handle]) return;
    // SDL applies values set this way at its next joystick update, which sdlJoy makes before it
    // reads.
    SDL_JoystickSetVirtualButton(gVirtual[handle], button, down ? 1 : 0);
}

void hostSdlVirtualPadAxis(int handle, int axis, int16_t value) {
    if (handle >= 0 && handle < 4 && gVirtual[handle]) SDL_JoystickSetVirtualAxis(gVirtual[handle], axis, value);
}

void hostSdlVirtualPadHat(int handle, int hat, uint8_t sdlHatBits) {
    if (handle >= 0 && handle < 4 && gVirtual[handle]) SDL_JoystickSetVirtualHat(gVirtual[handle], hat, sdlHatBits);
}

#else

// Builds without SDL keep these functions so that callers still link; they report failure or do
// nothing.
bool hostSdlInjectKey(int, bool) { return false; }
void hostSdlVirtualPadAxis(int, int, int16_t) {}
void hostSdlVirtualPadHat(int, int, uint8_t) {}
int hostSdlVirtualPadAttach(int, int, int) { return -1; }
bool hostSdlVirtualPadGuid(int, HostGuid*) { return false; }
void hostSdlVirtualPadDetach(int) {}
void hostSdlVirtualPadButton(int, int, bool) {}

namespace {
// As start() fails, hostInputCreate never makes this table the running one, so its null entries
// are not called.
bool noSdl() { return false; }
}  // namespace
const HostInputOps hostInputSdlOps = {noSdl, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr};

#endif
