#pragma once
// The driver's commands `click NAME` and `set NAME VALUE`, and the values of the settings, the
// profiles and the high-score tables that `print` and `expect` read (texts in UTF-8); and the
// save's test switch VORPEL_TEST_SAVE_ABORT (docs/driver.md).
void RegisterSettingsDriver();
void UnregisterSettingsDriver();
