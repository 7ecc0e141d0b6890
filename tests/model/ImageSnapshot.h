#pragma once

#include "DataDef.h"

// Keeps a copy of the device image and puts it back when the test ends, so a
// test may set whatever records it needs.
class ImageSnapshot {
public:
    ImageSnapshot() : vars_(DataDef::VarDefs), pars_(DataDef::ParDefs), diags_(DataDef::DiagDefs) {}
    ~ImageSnapshot() {
        DataDef::VarDefs = vars_;
        DataDef::ParDefs = pars_;
        DataDef::DiagDefs = diags_;
    }
    ImageSnapshot(const ImageSnapshot&) = delete;
    ImageSnapshot& operator=(const ImageSnapshot&) = delete;

private:
    decltype(DataDef::VarDefs) vars_;
    decltype(DataDef::ParDefs) pars_;
    decltype(DataDef::DiagDefs) diags_;
};
