// What an input back end supplies to the shared input stand-in code.
#pragma once
#include "platform/host/input.h"

struct HostInputDevice {
    bool live;
    int backend;  // index into the back-end table
    int slot;     // the back end's own device number
    bool acquired;
    HostGuid guid;
};

struct HostInputOps {
    bool (*start)();
    void (*stop)();
    void (*enumDevices)(uint32_t devClass, HostEnumDevicesFn fn, void* user);
    bool (*open)(HostInputDevice* dev);  // fills slot from dev->guid
    void (*close)(HostInputDevice* dev);
    int (*info)(HostInputDevice* dev, HostDevInstance* out);
    int (*objects)(HostInputDevice* dev, HostEnumObjectsFn fn, void* user);
    int (*acquire)(HostInputDevice* dev);
    int (*keys)(HostInputDevice* dev, uint8_t keys[256]);
    int (*joy)(HostInputDevice* dev, HostJoyState* out);
    void (*mouse)(HostMouse* out);
};

extern const HostInputOps hostInputScriptedOps;
extern const HostInputOps hostInputSdlOps;  // start() is false without SDL

// Copies a byte string into a terminated wide name.
void hostWideName(char16_t* dst, const char* src);
// Decodes UTF-8 into a terminated wide name (characters past 0xffff become '?').
void hostWideNameUtf8(char16_t* dst, const char* src);
