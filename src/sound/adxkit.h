// The audio kit's own entry points (start, server, stop), as the wrappers call them.
#pragma once

using AdxServerCallback = void (*)(void* context);

struct AdxKitState {
    int initialised, serverRunning;
    int serverSteps;
    int readerStopped;
    AdxServerCallback callback;
};
extern AdxKitState adxKit;

void adxKitInit();
void adxKitServerStart();
void adxKitSetServerCallback(AdxServerCallback fn, void* context);
void adxKitServer();
void adxKitStopReader();
void adxKitStop();
void adxKitFinish();
