// The three in-match screens the pause menu opens: each answers 1 once closed.
#pragma once

int mmSettingsScreenAStep();
int mmSettingsScreenBStep();
int mmControllerScreenStep();
