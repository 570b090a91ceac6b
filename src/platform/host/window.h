// Window and message queue stand-in. The game's window procedure sees the
// message codes it was written for; the back end (SDL or headless) turns its
// own events into them.
#pragma once
#include <cstdint>

struct HostWindow;

using HostWndProc = intptr_t (*)(HostWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

struct HostMsg {
    HostWindow* window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

// Message codes, by their numbers.
enum : uint32_t {
    HMSG_CREATE = 0x0001,
    HMSG_DESTROY = 0x0002,
    HMSG_SIZE = 0x0005,
    HMSG_PAINT = 0x000F,
    HMSG_CLOSE = 0x0010,
    HMSG_QUIT = 0x0012,
    HMSG_ERASEBKGND = 0x0014,
    HMSG_SETCURSOR = 0x0020,
    HMSG_GETMINMAXINFO = 0x0024,
    HMSG_WINDOWPOSCHANGING = 0x0046,
    HMSG_NCHITTEST = 0x0084,
    HMSG_NCACTIVATE = 0x0086,
    HMSG_NCMOUSEMOVE = 0x00A0,
    HMSG_KEYDOWN = 0x0100,
    HMSG_KEYUP = 0x0101,
    HMSG_CHAR = 0x0102,
    HMSG_SYSKEYDOWN = 0x0104,
    HMSG_SYSKEYUP = 0x0105,
    HMSG_COMMAND = 0x0111,
    HMSG_SYSCOMMAND = 0x0112,
    HMSG_MOUSEMOVE = 0x0200,
    HMSG_ENTERMENULOOP = 0x0211,
    HMSG_EXITMENULOOP = 0x0212,
    HMSG_DEVICECHANGE = 0x0219,
    HMSG_HOTKEY = 0x0312,
    HMSG_USER = 0x0400,
};

// System commands carried in wParam of HMSG_SYSCOMMAND.
enum : uint32_t { HSC_MAXIMIZE = 0xF030, HSC_SCREENSAVE = 0xF140 };
// Hit-test code in the low word of lParam of HMSG_SETCURSOR: the client area.
enum : int32_t { HHT_CLIENT = 1 };

// Device-change events (wParam of HMSG_DEVICECHANGE) and the broadcast
// record lParam points at; the device type of a device interface is 5.
enum : uint32_t { HDBT_DEVICEARRIVAL = 0x8000, HDBT_DEVICEREMOVECOMPLETE = 0x8004, HDBT_DEVTYP_DEVICEINTERFACE = 5 };
struct HostDeviceBroadcast {
    uint32_t size, deviceType, reserved;
    char name[64];  // the device's own name, as the back end reports it
};

// Window style bits the game's window is created with.
enum : uint32_t {
    HWS_POPUP = 0x80000000,
    HWS_CAPTION = 0x00C00000,
    HWS_CAPTION_SYSMENU_MINMAX = 0x00CB0000,
    HWS_VISIBLE = 0x10000000,
    HWS_CLIPCHILDREN = 0x02000000,
    HWS_MAXIMIZE = 0x01000000,
    HWS_MINIMIZE = 0x20000000,
};

// Minimum tracking size record handed with HMSG_GETMINMAXINFO (lParam).
struct HostMinMaxInfo {
    int32_t minTrackWidth, minTrackHeight;
    int32_t maxTrackWidth, maxTrackHeight;  // 0: no limit
};

// Placement: z-order positions and the flags of hostSetWindowPos.
enum : intptr_t { HHWND_TOP = 0, HHWND_TOPMOST = -1, HHWND_NOTOPMOST = -2 };
enum : uint32_t {
    HSWP_NOSIZE = 0x1, HSWP_NOMOVE = 0x2, HSWP_NOZORDER = 0x4, HSWP_NOACTIVATE = 0x10, HSWP_FRAMECHANGED = 0x20,
    HSWP_SHOWWINDOW = 0x40,
};
enum : int { HSW_RESTORE = 9 };
struct HostRect {
    int32_t left, top, right, bottom;
};

// Virtual key codes the back ends produce (the keyboard's own numbering).
enum : uint32_t {
    HVK_BACK = 0x08, HVK_TAB = 0x09, HVK_RETURN = 0x0D, HVK_SHIFT = 0x10, HVK_CONTROL = 0x11,
    HVK_MENU = 0x12, HVK_ESCAPE = 0x1B, HVK_SPACE = 0x20, HVK_LEFT = 0x25, HVK_UP = 0x26,
    HVK_RIGHT = 0x27, HVK_DOWN = 0x28, HVK_F4 = 0x73,
};

enum HostBackend { HOST_BACKEND_HEADLESS = 0, HOST_BACKEND_SDL = 1 };

// Chooses the back end; SDL is refused (and headless kept) when the program
// was built without it or no display can be opened. Returns the one in use.
HostBackend hostWindowBackendSelect(HostBackend wanted);
HostBackend hostWindowBackend();
bool hostDisplayAvailable();

int hostRegisterClass(const char* className, HostWndProc proc);  // 0 on success
HostWindow* hostCreateWindow(const char* className, const char* title, uint32_t style, uint32_t exStyle,
                             int clientWidth, int clientHeight);
void hostDestroyWindow(HostWindow* window);
bool hostShowWindow(HostWindow* window, int showCommand);
void hostUpdateWindow(HostWindow* window);
void hostSetForeground(HostWindow* window);
void hostInvalidate(HostWindow* window);
const char* hostWindowTitle(HostWindow* window);
uint32_t hostWindowStyle(HostWindow* window);
void hostWindowClientSize(HostWindow* window, int* width, int* height);

// Subclassing: the window's own procedure in place of its class's; returns
// the one it replaces, which the new one forwards to with hostCallWindowProc.
HostWndProc hostSetWindowProc(HostWindow* window, HostWndProc proc);
intptr_t hostCallWindowProc(HostWndProc proc, HostWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Style, placement and frame. The outer rectangle is the client area grown by
// the frame of the style: a caption bar and borders, none for a pop-up.
void hostSetWindowStyle(HostWindow* window, uint32_t style);
uint32_t hostWindowExStyle(HostWindow* window);
bool hostGetWindowRect(HostWindow* window, HostRect* out);  // false without a window
bool hostSetWindowPos(HostWindow* window, intptr_t insertAfter, int x, int y, int width, int height, uint32_t flags);
bool hostAdjustWindowRectEx(HostRect* rect, uint32_t style, uint32_t exStyle);
bool hostIsIconic(HostWindow* window);
bool hostWindowTopmost(HostWindow* window);
void hostScreenSize(int* width, int* height);  // the primary screen
void hostHeadlessSetScreenSize(int width, int height);
void hostHeadlessSetIconic(HostWindow* window, bool iconic);

// Device-interface notifications: a window registered here receives
// HMSG_DEVICECHANGE when a game controller arrives or leaves.
int hostRegisterDeviceNotification(HostWindow* window);  // a handle, 0 on failure
bool hostUnregisterDeviceNotification(int handle);
// For back ends and tests: a controller arrived (HDBT_DEVICEARRIVAL) or left.
void hostQueueDeviceChange(uint32_t event, const char* name);

// Queue: the back end's events are gathered at each peek. Posting is safe from
// any thread; everything else belongs to the main thread.
bool hostPeekMessage(HostMsg* out);  // removes
intptr_t hostDispatchMessage(const HostMsg* msg);
void hostTranslateMessage(const HostMsg* msg);
void hostPostMessage(HostWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t hostSendMessage(HostWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void hostPostQuitMessage(int exitCode);
intptr_t hostDefWindowProc(HostWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

int hostShowCursor(bool show);

// System-wide hot keys (modifiers: 1 Alt, 2 Control, 4 Shift). The SDL back end
// turns a registered combination pressed in the window into HMSG_HOTKEY.
bool hostRegisterHotKey(HostWindow* window, int id, uint32_t modifiers, uint32_t vk);
bool hostUnregisterHotKey(HostWindow* window, int id);
int hostHotKeyFor(uint32_t modifiers, uint32_t vk);  // id, or -1  // returns the display count, as the system keeps it

// Headless scripting for tests: messages appended here are delivered to the
// game window (window field null means the game window) in order.
void hostHeadlessPushMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
// A scripted key at a place (its USB usage id) pressed or released: the
// keyboard state takes it and the game window gets its key messages.
void hostHeadlessKey(uint32_t usage, bool down);
// Forgets every window, class and queued message (tests start clean).
void hostWindowReset();

// Presentation of the window's back buffer (nothing is drawn yet: cleared to black).
void hostWindowPresent(HostWindow* window);
// Shows a picture of width x height A8R8G8B8 words in the window's client
// area, scaled to fit. Counted for tests (the headless back end shows nothing).
void hostWindowShowPixels(HostWindow* window, const uint32_t* argb, int width, int height);
// Where a picture of srcW x srcH goes in an area of dstW x dstH: as large as
// fits with its aspect kept, centred, the rest left black (bars above and
// below, or at the sides). An empty rectangle when either size is empty.
HostRect hostFitPicture(int srcW, int srcH, int dstW, int dstH);
// What the SDL back end's window really is on screen (tests under a display):
// its size, and one pixel of what it shows as A8R8G8B8. False without SDL.
bool hostSdlWindowSize(HostWindow* window, int* width, int* height);
bool hostSdlWindowPosition(HostWindow* window, int* x, int* y);  // of the client area on the screen
bool hostSdlWindowPixel(HostWindow* window, int x, int y, uint32_t* argb);
int hostWindowPicturesShown();
