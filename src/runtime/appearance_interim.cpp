// Least bodies of the person appearance cache the other caches call.
#include "runtime/objcache.h"
#include "runtime/object.h"

void objRebindAppearance(EngineObject*) {}
void appCacheFlush() {}
void appDropBinding(EngineObject*, int) {}
