// Least body until the transport keeps its own scene wait: the byte alone.
#include "net/transport/scenewait.h"

uint8_t netSceneWaitFlag;
