// Least bodies until the registry's language entries are read: English only.
#include "platform/win32/settings.h"

int pcLangInstalled(int language) { return language == 0 ? 1 : 0; }
int pcLangFromLocale() { return 0; }
