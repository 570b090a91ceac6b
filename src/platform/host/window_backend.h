// What a window back end supplies to the shared window and queue code.
#pragma once
#include "platform/host/window.h"

struct HostWindow {
    bool live;
    char className[64];
    char title[64];
    uint32_t style, exStyle;
    int width, height;
    bool visible;
    void* native;  // back end's own window
    HostWndProc proc;  // set by a subclass; null: the class's procedure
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
};

extern const HostWindowOps hostHeadlessOps;
extern const HostWindowOps hostSdlOps;  // available() is false without SDL

// For back ends: queue a message for the game window.
void hostQueueForGameWindow(uint32_t message, uintptr_t wParam, intptr_t lParam);
HostWindow* hostGameWindow();
