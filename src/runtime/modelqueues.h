// The per-frame model queues of the 3D scene.
#pragma once

void objClearModelQueues();
