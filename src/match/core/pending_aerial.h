// The referee and ball-path checks after the ball rebounds off a person,
// not built as a routine of their own yet.
#pragma once

void mtCheckBodyDeflection(int person);
