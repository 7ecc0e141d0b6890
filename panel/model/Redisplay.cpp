/*
 * Clips each redisplay request to its area's addresses and passes it to the one installed
 * ImageDisplay; with none installed the request is dropped.
 */
#include "Redisplay.h"

#include "DataDef.h"

namespace DataDef {

namespace {

ImageDisplay* installed = nullptr;

using Operation = void (ImageDisplay::*)(int, int);

void forward(Operation operation, int first, int last, int lastAddr) {
    if (last < first) last = first;
    if (first < 0) first = 0;
    if (last > lastAddr) last = lastAddr;
    // The clipping order makes a range wholly past the end empty: with an area ending at L, first
    // = L + 5 and last = 2 becomes last = L + 5, then last = L, and first > last shows nothing.
    if (installed == nullptr || first > last) return;
    (installed->*operation)(first, last);
}

} // namespace

void InstallImageDisplay(ImageDisplay* display) {
    installed = display;
}

void Vars2Form(int first, int last) {
    forward(&ImageDisplay::Vars2Form, first, last, LastVarAddr);
}

void Pars2Form(int first, int last) {
    forward(&ImageDisplay::Pars2Form, first, last, LastParAddr);
}

void AggiornaDiagnostica(int first, int last) {
    forward(&ImageDisplay::AggiornaDiagnostica, first, last, LastDiagAddr);
}

} // namespace DataDef
