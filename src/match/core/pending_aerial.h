// The referee's checks after the ball rebounds off a person.
#pragma once

void mtCheckBodyDeflection(int person);
