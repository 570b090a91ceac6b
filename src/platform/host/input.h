// Input device stand-in: keyboards and game controllers, enumerated by class,
// opened by instance id, each with a list of objects (keys, axes, buttons,
// hats, sliders) and a state read on demand. Keys are given as the game's key
// codes (0x01 Escape, 0x1c Enter, 0xc8 Up ...), axes as 0..65535 with 32768 at
// rest, hats in hundredths of a degree clockwise from north (65535 centred).
// Back ends: SDL (keyboard from the window's key events, SDL joysticks and game
// controllers) and a scripted one for tests, chosen at hostInputCreate.
#pragma once
#include <cstddef>
#include <cstdint>

struct HostGuid {
    uint8_t b[16];
};
bool operator==(const HostGuid& a, const HostGuid& b);
int hostGuidCompare(const HostGuid& a, const HostGuid& b);  // bytewise, <0, 0, >0

// Instance id of the system keyboard, as the settings file stores it.
extern const HostGuid hostSysKeyboardGuid;

enum : uint32_t { HOST_DEVCLASS_KEYBOARD = 1, HOST_DEVCLASS_GAMECTRL = 3 };
enum : int { HOST_MAX_DEVICES = 8, HOST_NAME_LEN = 64, HOST_MAX_BUTTONS = 128, HOST_MAX_HATS = 4, HOST_MAX_SLIDERS = 2 };

struct HostDevInstance {
    HostGuid guid;
    uint32_t devClass;
    char16_t name[HOST_NAME_LEN];  // terminated
};

// Object kinds of a device.
enum HostObjKind : uint32_t {
    HOST_OBJ_XAXIS,
    HOST_OBJ_YAXIS,
    HOST_OBJ_ZAXIS,
    HOST_OBJ_RXAXIS,
    HOST_OBJ_RYAXIS,
    HOST_OBJ_RZAXIS,
    HOST_OBJ_SLIDER,
    HOST_OBJ_BUTTON,
    HOST_OBJ_HAT,
    HOST_OBJ_KEY,
};
struct HostDevObject {
    HostObjKind kind;
    uint32_t offset;  // key code for keys; index within its kind otherwise
    char16_t name[HOST_NAME_LEN];
};

// State of a game controller: axes X, Y, Z, Rx, Ry, Rz, two sliders, four hats, 128 buttons.
struct HostJoyState {
    int32_t axis[6];
    int32_t slider[HOST_MAX_SLIDERS];
    uint32_t hat[HOST_MAX_HATS];
    uint8_t button[HOST_MAX_BUTTONS];  // 0x80 pressed
};

struct HostInputDevice;  // an opened device

// Result codes of the calls below.
enum : int { HOST_IN_OK = 0, HOST_IN_FALSE = 1, HOST_IN_FAIL = -1 };

// Starts the input layer for the game window; HOST_IN_FAIL when it cannot.
int hostInputCreate();
void hostInputRelease();
// Calls back each attached device of a class in order; the callback returns false to stop.
using HostEnumDevicesFn = bool (*)(const HostDevInstance* inst, void* user);
void hostInputEnumDevices(uint32_t devClass, HostEnumDevicesFn fn, void* user);
HostInputDevice* hostInputOpen(const HostGuid& guid);  // null when it cannot
void hostInputClose(HostInputDevice* dev);
int hostInputDeviceInfo(HostInputDevice* dev, HostDevInstance* out);
using HostEnumObjectsFn = bool (*)(const HostDevObject* obj, void* user);
int hostInputEnumObjects(HostInputDevice* dev, HostEnumObjectsFn fn, void* user);
int hostInputAcquire(HostInputDevice* dev);    // OK, FALSE (already acquired) or FAIL
int hostInputUnacquire(HostInputDevice* dev);
int hostInputPoll(HostInputDevice* dev);
int hostInputKeyboardState(HostInputDevice* dev, uint8_t keys[256]);  // 0x80 per pressed key
int hostInputJoyState(HostInputDevice* dev, HostJoyState* out);

// The mouse over the game window: client position, buttons (bit 0 left, 1 right,
// 3 middle), whether the window is the active one and whether the cursor is over it.
struct HostMouse {
    int32_t x, y;
    uint32_t buttons;
    bool windowActive;
    bool overWindow;
};
void hostMouseRead(HostMouse* out);

// --- scripted back end (tests) ---
// Devices attached to the script; a change shows at the next enumeration.
struct HostScriptDevice {
    HostDevInstance inst;
    int buttons, hats, sliders;
    uint8_t axes;  // bit per axis X, Y, Z, Rx, Ry, Rz
    bool attached;
    bool openFails;     // the device cannot be opened
    bool acquireFails;  // it never acquires
    bool readFails;     // state reads fail
    uint8_t keys[256];  // keyboards: 0x80 pressed
    uint32_t keyCount;  // keyboards: keys 0..keyCount-1 have objects
    HostJoyState joy;
};
struct HostInputScript {
    bool createFails;
    HostScriptDevice dev[16];
    HostMouse mouse;
};
extern HostInputScript hostInputScript;
// Adds a keyboard (key objects 0..keyCount-1) or a controller; returns its record.
HostScriptDevice* hostScriptAddKeyboard(const HostGuid& guid, uint32_t keyCount = 256);
HostScriptDevice* hostScriptAddController(const HostGuid& guid, int buttons, uint8_t axes, int hats, int sliders,
                                          const char* name = "Scripted pad");
HostGuid hostScriptGuid(uint8_t n);  // a distinct id per n
void hostInputReset();               // forgets the script and every opened device

// --- SDL back end ---
// Key code of an SDL scancode (0 for none) and the window back end's hooks.
uint8_t hostKeyCodeOfScancode(int scancode);
int hostScancodeOfKeyCode(uint8_t code);  // the scancode that gives a key code (0 for none)
void hostInputSdlKey(int scancode, bool down);
void hostInputSdlFocusLost();
// Test hooks of the SDL back end: a key event as the window would receive it,
// and virtual joysticks (handle >= 0, or -1 when SDL cannot make one; a pad
// attached before hostInputCreate starts SDL's joystick layer for it).
bool hostSdlInjectKey(int scancode, bool down);
int hostSdlVirtualPadAttach(int buttons, int axes, int hats);
void hostSdlVirtualPadDetach(int handle);
// The instance id the game sees a virtual pad under (false for no such pad).
bool hostSdlVirtualPadGuid(int handle, HostGuid* out);
void hostSdlVirtualPadButton(int handle, int button, bool down);
void hostSdlVirtualPadAxis(int handle, int axis, int16_t value);
void hostSdlVirtualPadHat(int handle, int hat, uint8_t sdlHatBits);  // 1 up, 2 right, 4 down, 8 left
