#pragma once
// The emulator's headers name a member `slots`, which is one of Qt's keywords (a macro); this
// includes them with the macro set aside, whatever was included before.
#pragma push_macro("slots")
#undef slots
#include "emulator/mouse_emulator.h"
#pragma pop_macro("slots")
