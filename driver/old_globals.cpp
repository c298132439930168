/*
 * Copies the text form once, so a later settings change needs another call.
 */
#include "driver/old_globals.h"

#include "representation/text_form.h"

void CopySettingsIntoOldGlobals(const SETTINGS& settings) { TextForm = settings.textForm; }
