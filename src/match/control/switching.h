// Controlled-player switching: the re-deal of the records to persons.
#pragma once

// Re-evaluates which person each pad control record controls after the
// records or the persons changed.
void taiRedealControllers();
