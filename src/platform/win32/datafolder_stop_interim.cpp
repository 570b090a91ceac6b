// Least body until the data folder services are built: finishing the
// file-system kit closes every archive handle and stops the sector streams.
#include "platform/host/sector_stream.h"
#include "platform/win32/datafolder.h"
#include "runtime/adxf.h"

void pcDataFolderStop() {
    adxf_CloseAll();
    hostStmShutdown();
}
