// A link library that has only some of the functions, as an older one would.
#include "valvecom.h"

extern "C" float getRcDLLVersion(void) {
    return 2.5f;
}
