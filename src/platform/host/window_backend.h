// What a window back end supplies to the shared window and queue code.
#pragma once
#include "platform/host/window.h"

struct HostWindow {
    bool live;
    char className[64];
    char title[64];
    uint32_t style, exStyle;
    int width, height;  // client area
    int x, y;           // top-left corner of the outer rectangle
    bool visible, iconic, topmost;
    HostWndProc proc;  // a subclass in place of the class's, or null
    void* native;      // back end's own window
};

struct HostWindowOps {
    bool (*available)();
    bool (*open)(HostWindow* window);
    void (*close)(HostWindow* window);
    void (*pump)();  // gathers the back end's events into the queue
    void (*show)(HostWindow* window, bool visible);
    void (*raise)(HostWindow* window);
    void (*present)(HostWindow* window);
    void (*showPixels)(HostWindow* window, const uint32_t* argb, int width, int height);
    void (*messageBox)(const char* text, const char* caption);
    void (*place)(HostWindow* window);  // style, position or size changed
    void (*screenSize)(int* width, int* height);
};

extern const HostWindowOps hostHeadlessOps;
extern const HostWindowOps hostSdlOps;  // available() is false without SDL

// For back ends: queue a message for the game window.
void hostQueueForGameWindow(uint32_t message, uintptr_t wParam, intptr_t lParam);
HostWindow* hostGameWindow();
// The game window's key message for a key the keyboard state has just taken:
// a registered hot key instead when one matches, a system key with Alt.
void hostQueueKeyMessage(uint32_t vk, bool down, bool repeat);
