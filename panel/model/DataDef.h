#pragma once

#include "DeviceWords.h"
#include "VarDef.h"

#include <array>
#include <cstdint>
#include <string>

// The panel's image of the device memory: one definition record per device
// word of each area, indexed by the word's address, plus one spare record.
namespace DataDef {

inline constexpr int NumVarDefs = 617;  // 616 live words and the spare
inline constexpr int NumParDefs = 356;  // 355 parameters and the spare
inline constexpr int NumDiagDefs = 193; // 192 diagnostic words and the spare

// Last device address of each area (the record after it is the spare).
inline constexpr int LastVarAddr = NumVarDefs - 2;
inline constexpr int LastParAddr = NumParDefs - 2;
inline constexpr int LastDiagAddr = NumDiagDefs - 2;

extern std::array<VarDef, NumVarDefs> VarDefs;
extern std::array<VarDef, NumParDefs> ParDefs;
extern std::array<VarDef, NumDiagDefs> DiagDefs;

// Line break of message texts: line feed, then carriage return.
extern std::string NL;

// Run state of the panel.
extern bool ParDaFile;                 // parameters come from a file, not from the device
extern bool ParFileEdited;             // the file's image was edited since it was loaded or saved
extern bool DownloadInCorso;           // the block-wise read of all parameters is running
extern bool ReloadParRequest;          // a full parameter read is wanted
extern bool SendingFileData;           // the data-group upload is writing file data to the device
extern bool ModoMono;                  // single-channel device (bit 0 of live word 0)
extern std::array<bool, 2> PosInvalid; // per channel: the actual position is not valid
extern int16_t NumEV;                  // solenoid valves of the device: 6, or 8 with extended hardware
extern bool LayoutModoMono;            // the device type the windows were last laid out for
extern bool LayoutHwExt;

// Puts the run state above back as the program starts with it.
void ResetRunState();

// Start-up of the device image: code texts, definition tables, HART polling
// address 0, two-channel device until the status word says otherwise.
void InitDataDef();

// Builds NL and the three definition tables.
void InitDefTables();

// Stores polling address 0 into its parameter, valid, and shows it.
void ResetPollingAddress();

// Stores a parameter value that did not come from a memory read, marks it
// valid and shows it. False, and nothing stored, for an address outside the parameters.
bool MemorizzaValorePar(int32_t address, int32_t value);

} // namespace DataDef
