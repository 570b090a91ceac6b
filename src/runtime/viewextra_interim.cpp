// Least body until the view keeps extra resources for a match: there are none to release.
#include "runtime/view.h"

void viewReleaseExtra() {}
