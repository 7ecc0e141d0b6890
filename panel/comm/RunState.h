#pragma once

// The program-wide state the panel's code changes while it runs: the chosen
// link, the login, the device type, the modes and the steps of the polling
// and of the full read. Each part is put back beside its own definition; a
// new global of the run state goes into its module's reset, which this calls.
// Tests call it so that no case sees what an earlier one left. The link
// objects (the HART engine, the Modbus master) are their owners' to close.
void ResetRunState();
