/*
 * Puts each module's run state back through its own reset, from General to the Modbus flag.
 */
#include "RunState.h"

#include "ComProc.h"
#include "DataDef.h"
#include "General.h"
#include "ModBusMng.h"
#include "Polling.h"

void ResetRunState() {
    General::ResetRunState();
    DataDef::ResetRunState();
    DataDef::ResetPolling();
    ComProc::ResetRunState();
    ModBusMng::ResetRunState();
}
