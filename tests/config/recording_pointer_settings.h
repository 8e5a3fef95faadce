#pragma once
// The recording double moved to tests/support/; this name stays until its last user switches.
#include "tests/support/recording_pointer_settings.h"
