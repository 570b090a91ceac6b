/*
 * Keeps a small window system in fixed tables of classes, windows, messages and hot keys. A caller
 * registers a class, creates a window from it, then loops over hostPeekMessage and
 * hostDispatchMessage; posted messages pass through the queue, while hostSendMessage calls the
 * window procedure directly. What concerns a real screen goes through gOps, either the headless
 * table or hostSdlOps. The back end is to be selected before windows are created, because open and
 * close go to whichever table is current. A mutex guards the queue alone, so other threads may
 * post but should leave the rest to the window's thread.
 */
#include "platform/host/window.h"

#include <pthread.h>

#include <cstring>

#include "platform/host/keyboard.h"
#include "platform/host/system.h"
#include "platform/host/window_backend.h"

namespace {

int gPicturesShown;
constexpr int kMaxClasses = 4;
constexpr int kMaxWindows = 4;
constexpr int kQueueSize = 256;

struct HostClass {
    char name[64];
    HostWndProc proc;
};

// A slot is free while its proc is null, and only hostWindowReset empties one again.
HostClass gClasses[kMaxClasses];
HostWindow gWindows[kMaxWindows];
HostMsg gQueue[kQueueSize];
// Head is the index of the oldest message; the next free place is head plus count, modulo the
// size. Both change only under gQueueLock.
int gQueueHead, gQueueCount;
// Quit is a flag, not a queue entry, so a full queue cannot lose it.
bool gQuitPosted;
int gQuitCode;
int gCursorCount;
const HostWindowOps* gOps = &hostHeadlessOps;

// Other threads post into the queue (the movie's end, say).
pthread_mutex_t gQueueLock = PTHREAD_MUTEX_INITIALIZER;

// The first match wins, so a name registered twice keeps its earlier procedure.
HostWndProc registeredProc(const HostWindow* w) {
    for (const HostClass& c : gClasses)
        if (c.proc && std::strcmp(c.name, w->className) == 0) return c.proc;
    return nullptr;
}

// The procedure messages go to: a subclass when one is installed.
HostWndProc classProc(const HostWindow* w) { return w->proc ? w->proc : registeredProc(w); }

int gScreenW = 1024, gScreenH = 768;  // the headless primary screen

// Device-interface notifications and the broadcast records queued messages
// point at (a ring: a record lives until 16 later changes).
constexpr int kNotifications = 4;
constexpr int kBroadcasts = 16;
// Entry i belongs to handle i + 1, and null marks a free one.
HostWindow* gNotify[kNotifications];
HostDeviceBroadcast gBroadcasts[kBroadcasts];
int gBroadcastNext;

void enqueue(HostWindow* w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    pthread_mutex_lock(&gQueueLock);
    if (gQueueCount < kQueueSize) {  // a full queue drops input, as any would
        // Wraps at the end: head 250 with 10 messages waiting writes to slot 260 % 256 = 4.
        gQueue[(gQueueHead + gQueueCount) % kQueueSize] = HostMsg{w, message, wParam, lParam};
        gQueueCount++;
    }
    pthread_mutex_unlock(&gQueueLock);
}

// Leaves out untouched when the queue is empty.
bool dequeue(HostMsg* out) {
    pthread_mutex_lock(&gQueueLock);
    bool any = gQueueCount > 0;
    if (any) {
        *out = gQueue[gQueueHead];
        gQueueHead = (gQueueHead + 1) % kQueueSize;
        gQueueCount--;
    }
    pthread_mutex_unlock(&gQueueLock);
    return any;
}

void copyName(char* dst, const char* src, size_t n) {
    // strncpy writes no terminator when src fills the space, so the last byte is zeroed by hand.
    // Null becomes an empty name.
    std::strncpy(dst, src ? src : "", n - 1);
    dst[n - 1] = 0;
}

}  // namespace

// Picks the live window in the lowest slot, which need not be the one created last. Null when none
// is live.
HostWindow* hostGameWindow() {
    for (HostWindow& w : gWindows)
        if (w.live) return &w;
    return nullptr;
}

void hostQueueForGameWindow(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    enqueue(hostGameWindow(), message, wParam, lParam);
}

// Falls back to headless when SDL is wanted but not available, so the result may differ from what
// was asked.
HostBackend hostWindowBackendSelect(HostBackend wanted) {
    gOps = (wanted == HOST_BACKEND_SDL && hostSdlOps.available()) ? &hostSdlOps : &hostHeadlessOps;
    return hostWindowBackend();
}

HostBackend hostWindowBackend() { return gOps == &hostSdlOps ? HOST_BACKEND_SDL : HOST_BACKEND_HEADLESS; }

bool hostDisplayAvailable() { return gOps == &hostSdlOps; }

// Returns 0 for success and 1 for refusal, which includes a fifth class.
int hostRegisterClass(const char* className, HostWndProc proc) {
    if (hostFaults.registerClassFails || !className || !proc) return 1;
    for (HostClass& c : gClasses) {
        if (!c.proc) {
            copyName(c.name, className, sizeof c.name);
            c.proc = proc;
            return 0;
        }
    }
    return 1;
}

HostWindow* hostCreateWindow(const char* className, const char* title, uint32_t style, uint32_t exStyle,
                             int clientWidth, int clientHeight) {
    if (hostFaults.createWindowFails) return nullptr;
    HostWindow* w = nullptr;
    for (HostWindow& slot : gWindows)
        if (!slot.live) { w = &slot; break; }
    if (!w) return nullptr;
    *w = HostWindow{};
    copyName(w->className, className, sizeof w->className);
    // The slot was just cleared, so no subclass exists and this looks up the registered class. An
    // unknown name is refused before the back end opens anything.
    if (!classProc(w)) return nullptr;
    copyName(w->title, title, sizeof w->title);
    w->style = style;
    w->exStyle = exStyle;
    w->width = clientWidth;
    w->height = clientHeight;
    w->visible = (style & HWS_VISIBLE) != 0;
    w->x = w->y = 0;
    if (!gOps->open(w)) return nullptr;
    // Set before HMSG_CREATE, because the procedure may already call functions that ignore windows
    // which are not live.
    w->live = true;
    // A procedure answering -1 cancels the creation: the back end closes the window and the slot
    // is free again, with no HMSG_DESTROY sent.
    if (classProc(w)(w, HMSG_CREATE, 0, 0) == -1) {
        gOps->close(w);
        w->live = false;
        return nullptr;
    }
    return w;
}

void hostDestroyWindow(HostWindow* window) {
    if (!window || !window->live) return;
    HostWndProc proc = classProc(window);
    // Sent while the window is still live and open, so the procedure can use it for its own
    // clean-up.
    if (proc) proc(window, HMSG_DESTROY, 0, 0);
    gOps->close(window);
    window->live = false;
    // Drops the window's registrations, so that a later window in the same slot does not inherit
    // its device notifications.
    for (HostWindow*& n : gNotify)
        if (n == window) n = nullptr;
}

// Returns the earlier visibility, not success.
bool hostShowWindow(HostWindow* window, int showCommand) {
    if (!window || !window->live) return false;
    bool was = window->visible;
    // Any nonzero command counts as visible, so a minimised window has both visible and iconic
    // set.
    window->visible = showCommand != 0;
    window->iconic = showCommand == 2 || showCommand == 6 || showCommand == 7;  // the minimising commands
    gOps->show(window, window->visible);
    return was;
}

void hostUpdateWindow(HostWindow* window) {
    // Sent, not posted: painting is done when this returns, ahead of whatever is queued.
    if (window && window->live) hostSendMessage(window, HMSG_PAINT, 0, 0);
}

void hostSetForeground(HostWindow* window) {
    if (window && window->live) gOps->raise(window);
}

void hostInvalidate(HostWindow*) {}

const char* hostWindowTitle(HostWindow* window) { return window ? window->title : ""; }
uint32_t hostWindowStyle(HostWindow* window) { return window ? window->style : 0; }

void hostWindowClientSize(HostWindow* window, int* width, int* height) {
    if (width) *width = window ? window->width : 0;
    if (height) *height = window ? window->height : 0;
}

// Returns the procedure in force until now, so that a subclass can pass messages on to it through
// hostCallWindowProc. Null means nothing was changed.
HostWndProc hostSetWindowProc(HostWindow* window, HostWndProc proc) {
    if (!window || !window->live || !proc) return nullptr;
    HostWndProc old = classProc(window);
    window->proc = proc;
    return old;
}

intptr_t hostCallWindowProc(HostWndProc proc, HostWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return proc ? proc(window, message, wParam, lParam) : hostDefWindowProc(window, message, wParam, lParam);
}

void hostSetWindowStyle(HostWindow* window, uint32_t style) {
    if (!window || !window->live) return;
    window->style = style;
    // Visibility follows the new style, so leaving out HWS_VISIBLE hides the window.
    window->visible = (style & HWS_VISIBLE) != 0;
    gOps->place(window);
}

uint32_t hostWindowExStyle(HostWindow* window) { return window ? window->exStyle : 0; }

// Grows a client rectangle to the outer one: 0, 0, 640, 480 with a caption becomes -3, -22, 643,
// 483, which is 646 by 505.
bool hostAdjustWindowRectEx(HostRect* r, uint32_t style, uint32_t exStyle) {
    if (!r) return false;
    // Frame of a captioned window: 3-pixel sizing borders and a 19-pixel
    // caption; the client edge adds 2 on every side.
    int32_t side = (style & HWS_CAPTION) ? 3 : 0, top = (style & HWS_CAPTION) ? 22 : 0;
    if (exStyle & 0x200) side += 2, top += 2;
    r->left -= side;
    r->right += side;
    r->top -= top;
    r->bottom += side;
    return true;
}

bool hostGetWindowRect(HostWindow* window, HostRect* out) {
    if (!window || !window->live || !out) return false;
    HostRect r{0, 0, window->width, window->height};
    // x and y already name the outer corner, so only the size of the adjusted rectangle is used
    // below, not its negative offsets.
    hostAdjustWindowRectEx(&r, window->style, window->exStyle);
    *out = HostRect{window->x, window->y, window->x + (r.right - r.left), window->y + (r.bottom - r.top)};
    return true;
}

bool hostSetWindowPos(HostWindow* window, intptr_t insertAfter, int x, int y, int width, int height, uint32_t flags) {
    if (!window || !window->live) return false;
    if (!(flags & HSWP_NOMOVE)) {
        window->x = x;
        window->y = y;
    }
    if (!(flags & HSWP_NOSIZE)) {
        // The size given is the outer one; the client area is what the frame leaves.
        HostRect frame{0, 0, 0, 0};
        // Adjusting an empty rectangle leaves the frame alone, 6 by 25 with a caption and no
        // client edge, so an outer size of 646 by 505 gives a client area of 640 by 480.
        hostAdjustWindowRectEx(&frame, window->style, window->exStyle);
        int cw = width - (frame.right - frame.left), ch = height - (frame.bottom - frame.top);
        // An outer size smaller than the frame gives an empty client area, not a negative one.
        window->width = cw > 0 ? cw : 0;
        window->height = ch > 0 ? ch : 0;
    }
    if (!(flags & HSWP_NOZORDER)) {
        // Other values of insertAfter leave topmost as it was.
        if (insertAfter == HHWND_TOPMOST) window->topmost = true;
        else if (insertAfter == HHWND_NOTOPMOST) window->topmost = false;
    }
    if (flags & HSWP_SHOWWINDOW) window->visible = true;
    gOps->place(window);
    return true;
}

bool hostIsIconic(HostWindow* window) { return window && window->live && window->iconic; }
bool hostWindowTopmost(HostWindow* window) { return window && window->live && window->topmost; }

void hostScreenSize(int* width, int* height) {
    int w = gScreenW, h = gScreenH;
    // The back end may overwrite the preset size; the headless one leaves it, so
    // hostHeadlessSetScreenSize decides there.
    gOps->screenSize(&w, &h);
    if (width) *width = w;
    if (height) *height = h;
}

void hostHeadlessSetScreenSize(int width, int height) {
    gScreenW = width;
    gScreenH = height;
}

void hostHeadlessSetIconic(HostWindow* window, bool iconic) {
    if (window && window->live) window->iconic = iconic;
}

// Returns a handle from 1 to 4, or 0 on failure. A window registered twice takes two entries and
// gets each device change twice.
int hostRegisterDeviceNotification(HostWindow* window) {
    if (!window || !window->live) return 0;
    for (int i = 0; i < kNotifications; i++) {
        if (gNotify[i]) continue;
        gNotify[i] = window;
        return i + 1;
    }
    return 0;
}

bool hostUnregisterDeviceNotification(int handle) {
    if (handle < 1 || handle > kNotifications || !gNotify[handle - 1]) return false;
    gNotify[handle - 1] = nullptr;
    return true;
}

void hostQueueDeviceChange(uint32_t event, const char* name) {
    for (HostWindow* w : gNotify) {
        if (!w || !w->live) continue;
        // The message carries only a pointer, so the record must outlive this call; that is why it
        // sits in the static ring and not on the stack.
        HostDeviceBroadcast& b = gBroadcasts[gBroadcastNext];
        gBroadcastNext = (gBroadcastNext + 1) % kBroadcasts;
        b = HostDeviceBroadcast{uint32_t(sizeof b), HDBT_DEVTYP_DEVICEINTERFACE, 0, {}};
        copyName(b.name, name, sizeof b.name);
        enqueue(w, HMSG_DEVICECHANGE, event, reinterpret_cast<intptr_t>(&b));
    }
}

bool hostPeekMessage(HostMsg* out) {
    // The signal handler could only set a flag; here the request is served on the thread that
    // reads messages.
    if (hostTakeRaiseRequest()) {
        if (HostWindow* w = hostGameWindow()) gOps->raise(w);
    }
    // Lets the back end queue its new input before the queue is read.
    gOps->pump();
    if (!dequeue(out)) {
        // Quit comes only once the queue is empty, and once per request, because the flag is
        // cleared on delivery.
        if (!gQuitPosted) return false;
        gQuitPosted = false;
        *out = HostMsg{nullptr, HMSG_QUIT, static_cast<uintptr_t>(gQuitCode), 0};
        return true;
    }
    // Messages queued without a window, such as scripted ones, get the window that is live now. If
    // there is none, hostDispatchMessage drops them.
    if (!out->window && out->message != HMSG_QUIT) out->window = hostGameWindow();
    return true;
}

void hostTranslateMessage(const HostMsg*) {}

intptr_t hostDispatchMessage(const HostMsg* msg) {
    // A window may have been destroyed after its message was queued, so live is tested again at
    // delivery.
    if (!msg->window || !msg->window->live) return 0;
    HostWndProc proc = classProc(msg->window);
    return proc ? proc(msg->window, msg->message, msg->wParam, msg->lParam) : 0;
}

void hostPostMessage(HostWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!window || !window->live) return;
    enqueue(window, message, wParam, lParam);
}

// Runs the procedure on the caller's thread and returns its answer, overtaking queued messages.
intptr_t hostSendMessage(HostWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!window || !window->live) return 0;
    HostWndProc proc = classProc(window);
    return proc ? proc(window, message, wParam, lParam) : 0;
}

void hostPostQuitMessage(int exitCode) {
    gQuitPosted = true;
    gQuitCode = exitCode;
}

intptr_t hostDefWindowProc(HostWindow* window, uint32_t message, uintptr_t, intptr_t) {
    // Closing destroys the window by default, so a procedure that wants to ask first must handle
    // HMSG_CLOSE and not pass it on.
    if (message == HMSG_CLOSE) hostDestroyWindow(window);
    if (message == HMSG_DEVICECHANGE || message == HMSG_NCACTIVATE) return 1;
    if (message == HMSG_NCHITTEST) return HHT_CLIENT;
    return 0;
}

namespace {
// A slot is free while window is null.
struct HotKey {
    HostWindow* window;
    int id;
    uint32_t modifiers, vk;
};
HotKey gHotKeys[8];
}  // namespace

// An id must be unique across all windows, not just within one. Ids should not be negative, as
// hostHotKeyFor uses -1 for no match.
bool hostRegisterHotKey(HostWindow* window, int id, uint32_t modifiers, uint32_t vk) {
    for (HotKey& h : gHotKeys)
        if (h.window && h.id == id) return false;
    for (HotKey& h : gHotKeys) {
        if (h.window) continue;
        h = HotKey{window, id, modifiers, vk};
        return true;
    }
    return false;
}

bool hostUnregisterHotKey(HostWindow* window, int id) {
    for (HotKey& h : gHotKeys) {
        if (h.window != window || h.id != id) continue;
        h = HotKey{};
        return true;
    }
    return false;
}

int hostHotKeyFor(uint32_t modifiers, uint32_t vk) {
    for (const HotKey& h : gHotKeys)
        if (h.window && h.modifiers == modifiers && h.vk == vk) return h.id;
    return -1;
}

// A count, not a switch: starting from 0, two hides give -2 and need two shows to return.
int hostShowCursor(bool show) {
    gCursorCount += show ? 1 : -1;
    return gCursorCount;
}

void hostHeadlessPushMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    enqueue(nullptr, message, wParam, lParam);
}

// Turns one key change into either a hot key or a key message, using the modifier state at the
// time of the call.
void hostQueueKeyMessage(uint32_t vk, bool down, bool repeat) {
    const bool ctrl = hostGetKeyState(HVK_CONTROL) < 0, shift = hostGetKeyState(HVK_SHIFT) < 0;
    // Alt with Control is AltGr: its keys come as plain key messages.
    const bool alt = (hostGetKeyState(HVK_MENU) < 0 && !ctrl) || (vk == HVK_MENU && !ctrl);
    if (down) {
        // Alt adds 1, Control 2 and Shift 4, so Control with Shift looks up 6. Alt counts here
        // even with Control held, unlike in alt above. A match replaces the key-down message, but
        // the later release is still queued as usual.
        const int id = hostHotKeyFor((hostGetKeyState(HVK_MENU) < 0 ? 1u : 0u) | (ctrl ? 2u : 0u) | (shift ? 4u : 0u), vk);
        if (id >= 0) {
            hostQueueForGameWindow(HMSG_HOTKEY, static_cast<uintptr_t>(id), 0);
            return;
        }
    }
    const uint32_t msg = down ? (alt ? HMSG_SYSKEYDOWN : HMSG_KEYDOWN) : (alt ? HMSG_SYSKEYUP : HMSG_KEYUP);
    // Bit 30 of lParam tells, as in Windows key messages, that the key was already down.
    hostQueueForGameWindow(msg, vk, repeat ? (1 << 30) : 0);
}

void hostHeadlessKey(uint32_t usage, bool down) {
    // There is room for two codes per usage, and each one filled in becomes its own message.
    uint32_t vks[2];
    const int n = hostKeyboardUsage(usage, down, vks);
    for (int i = 0; i < n; i++) hostQueueKeyMessage(vks[i], down, false);
}

void hostWindowReset() {
    // Closed before the table is wiped, since the back end still needs the slot's contents. No
    // HMSG_DESTROY is sent, and the selected back end stays.
    for (HostWindow& w : gWindows)
        if (w.live) gOps->close(&w);
    std::memset(gClasses, 0, sizeof gClasses);
    std::memset(gWindows, 0, sizeof gWindows);
    pthread_mutex_lock(&gQueueLock);
    gQueueHead = gQueueCount = 0;
    pthread_mutex_unlock(&gQueueLock);
    gQuitPosted = false;
    gQuitCode = 0;
    gCursorCount = 0;
    for (HotKey& h : gHotKeys) h = HotKey{};
    gPicturesShown = 0;
    gScreenW = 1024;
    gScreenH = 768;
    std::memset(gNotify, 0, sizeof gNotify);
    gBroadcastNext = 0;
}

void hostWindowPresent(HostWindow* window) {
    if (window && window->live) gOps->present(window);
}

void hostWindowShowPixels(HostWindow* window, const uint32_t* argb, int width, int height) {
    if (!window || !window->live || !argb || width <= 0 || height <= 0) return;
    // Counted before the back end is called, so the number also rises in headless runs, where
    // nothing is drawn.
    gPicturesShown++;
    gOps->showPixels(window, argb, width, height);
}

int hostWindowPicturesShown() { return gPicturesShown; }

// Gives the largest centred rectangle with the picture's proportions, or an empty one when a size
// is not positive.
HostRect hostFitPicture(int srcW, int srcH, int dstW, int dstH) {
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return HostRect{0, 0, 0, 0};
    // Width-limited unless the area is wider than the picture's aspect; 64-bit
    // products so large screens cannot overflow.
    int64_t w = dstW, h = int64_t{dstW} * srcH / srcW;
    // For 640 by 480 in 1920 by 1080, full width would need a height of 1440, so height becomes
    // 1080 and width 1440. The result is 240, 0, 1680, 1080.
    if (h > dstH) {
        h = dstH;
        w = int64_t{dstH} * srcW / srcH;
    }
    // Halving drops the remainder, so an odd pixel left over falls to the right or bottom.
    const int32_t left = static_cast<int32_t>((dstW - w) / 2), top = static_cast<int32_t>((dstH - h) / 2);
    return HostRect{left, top, left + static_cast<int32_t>(w), top + static_cast<int32_t>(h)};
}

// --- headless back end: no window at all, messages only from the script ---

namespace {
bool headlessAvailable() { return true; }
// Must report success, or hostCreateWindow would give up in headless runs.
bool headlessOpen(HostWindow*) { return true; }
void headlessClose(HostWindow*) {}
void headlessPump() {}
void headlessShow(HostWindow*, bool) {}
void headlessRaise(HostWindow*) {}
void headlessPresent(HostWindow*) {}
void headlessShowPixels(HostWindow*, const uint32_t*, int, int) {}
void headlessBox(const char*, const char*) {}
void headlessPlace(HostWindow*) {}
void headlessScreenSize(int*, int*) {}  // the size set for the run stays
}  // namespace

// The entries are matched by position, so their order has to follow the members of HostWindowOps.
const HostWindowOps hostHeadlessOps = {headlessAvailable, headlessOpen,       headlessClose, headlessPump,
                                       headlessShow,      headlessRaise,      headlessPresent, headlessShowPixels,
                                       headlessBox,       headlessPlace,      headlessScreenSize};

void hostBackendMessageBox(const char* text, const char* caption) { gOps->messageBox(text, caption); }
