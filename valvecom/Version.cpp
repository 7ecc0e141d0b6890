/*
 * Reports the library's version as a fixed float constant.
 */
#include "valvecom.h"

extern "C" float getRcDLLVersion(void) {
    return 1.12f;
}
