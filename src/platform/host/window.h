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
    HMSG_HOTKEY = 0x0312,
    HMSG_USER = 0x0400,
};

// System commands carried in wParam of HMSG_SYSCOMMAND.
enum : uint32_t { HSC_MAXIMIZE = 0xF030, HSC_SCREENSAVE = 0xF140 };
// Hit-test code in the low word of lParam of HMSG_SETCURSOR: the client area.
enum : int32_t { HHT_CLIENT = 1 };

// Window style bits the game's window is created with.
enum : uint32_t {
    HWS_CAPTION_SYSMENU_MINMAX = 0x00CB0000,
    HWS_VISIBLE = 0x10000000,
    HWS_CLIPCHILDREN = 0x02000000,
    HWS_MAXIMIZE = 0x01000000,
    HWS_MINIMIZE = 0x20000000,
};

// Minimum tracking size record handed with HMSG_GETMINMAXINFO (lParam).
struct HostMinMaxInfo {
    int32_t minTrackWidth, minTrackHeight;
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

// Replaces the window's procedure (a subclass); returns the one it had, null
// when the window is not live or proc is null. The old one is called directly.
HostWndProc hostSetWindowProc(HostWindow* window, HostWndProc proc);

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
// Forgets every window, class and queued message (tests start clean).
void hostWindowReset();

// Presentation of the window's back buffer (nothing is drawn yet: cleared to black).
void hostWindowPresent(HostWindow* window);
// Shows a picture of width x height A8R8G8B8 words in the window's client
// area, scaled to fit. Counted for tests (the headless back end shows nothing).
void hostWindowShowPixels(HostWindow* window, const uint32_t* argb, int width, int height);
int hostWindowPicturesShown();
