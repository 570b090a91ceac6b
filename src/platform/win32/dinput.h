// Input devices: one manager keeping a device object per attached keyboard or
// game controller, keyed by instance id. Every device has numbered controls
// with a name, a pressed state, a level 0..1 and a threshold.
#pragma once
#include <cstdint>

#include "platform/host/input.h"
#include "platform/host/window.h"

enum : uint32_t { INPUT_TYPE_OTHER = 0, INPUT_TYPE_KEYBOARD = 1, INPUT_TYPE_GAMECTRL = 3 };
enum : int { INPUT_MAX_FOUND = 8, INPUT_JOY_CONTROLS = 32, INPUT_NAME_LEN = 64 };

struct InputDevice {
    virtual ~InputDevice() = default;
    virtual bool IsValid() { return false; }
    virtual bool GetDeviceName(char16_t* out) { (void)out; return false; }  // out holds INPUT_NAME_LEN
    virtual uint32_t GetType() { return INPUT_TYPE_OTHER; }
    virtual uint32_t GetControlCount() { return 0; }
    virtual bool GetControlName(uint32_t control, char16_t* out) { (void)control; (void)out; return false; }
    virtual bool IsPressed(uint32_t control) { (void)control; return false; }
    virtual float GetLevel(uint32_t control) { (void)control; return 0.0f; }
    virtual void SetThreshold(uint32_t control, float threshold) { (void)control; (void)threshold; }
};

struct DIDevice : InputDevice {
    HostGuid guid{};
    HostInputDevice* device = nullptr;
    bool acquired = false;
    HostDevInstance instance{};
    ~DIDevice() override;
    bool IsValid() override { return device != nullptr; }
    bool GetDeviceName(char16_t* out) override;
    virtual bool Setup() = 0;
    virtual bool Update(float seconds) = 0;
    bool Init(const HostGuid& id);
    void Release();
};

struct DIKeyboardDevice : DIDevice {
    uint8_t keys[256]{};
    char16_t keyNames[256][INPUT_NAME_LEN]{};
    uint32_t keyCount = 0;
    uint32_t GetType() override { return INPUT_TYPE_KEYBOARD; }
    uint32_t GetControlCount() override { return keyCount; }
    bool GetControlName(uint32_t control, char16_t* out) override;
    bool IsPressed(uint32_t control) override;
    float GetLevel(uint32_t control) override;
    bool Setup() override;
    bool Update(float seconds) override;
};

struct DIJoystickDevice : DIDevice {
    uint8_t axisMask = 0;  // bit per axis X, Y, Z, Rx, Ry, Rz
    uint32_t buttonCount = 0, hatCount = 0, sliderCount = 0, controlCount = 0;
    char16_t names[INPUT_JOY_CONTROLS][INPUT_NAME_LEN]{};
    uint32_t pressedBits = 0;
    float levels[INPUT_JOY_CONTROLS]{};
    float thresholds[INPUT_JOY_CONTROLS];
    HostJoyState state{};
    DIJoystickDevice();
    uint32_t GetType() override { return INPUT_TYPE_GAMECTRL; }
    uint32_t GetControlCount() override { return device ? controlCount : 0; }
    bool GetControlName(uint32_t control, char16_t* out) override;
    bool IsPressed(uint32_t control) override;
    float GetLevel(uint32_t control) override;
    void SetThreshold(uint32_t control, float threshold) override;
    bool Setup() override;
    bool Update(float seconds) override;
};

// The devices by instance id, kept in bytewise id order.
struct InputDeviceSet {
    struct Entry {
        HostGuid guid;
        DIDevice* device;
    };
    Entry map[INPUT_MAX_FOUND]{};
    int count = 0;
    virtual ~InputDeviceSet();
    virtual void Refresh() {}
    virtual void UpdateAll(float seconds) { (void)seconds; }
    InputDevice* Find(const HostGuid& guid);
    void DestroyAll();
};

struct DIInputManager : InputDeviceSet {
    HostWindow* window = nullptr;
    bool foreground = true;
    bool haveInput = false;  // the host input layer is started
    HostGuid found[INPUT_MAX_FOUND]{};  // last enumeration, in its order
    int foundCount = 0;
    ~DIInputManager() override;
    void Refresh() override;
    void UpdateAll(float seconds) override;
};

extern DIInputManager pcInputManager;

bool pcInputCreate(HostWindow* window, bool foreground);
// Destroys the devices and gives the input layer back (tests start clean).
void pcInputReset();
