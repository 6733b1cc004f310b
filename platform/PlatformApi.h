#pragma once
// The platform layer is one shared library used by the host and every
// plug-in; only what carries this macro is exported from it.
#define MV_PLATFORM_API __attribute__((visibility("default")))
