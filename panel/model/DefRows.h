#pragma once

// Building blocks of the definition tables: one chained call per defined
// word, naming only the fields that differ from the area's defaults, so
// that each line reads like a row of the device's word list.

#include "DataDef.h"

#include <span>
#include <stdexcept>
#include <string>
#include <utility>

namespace DataDef::Rows {

using namespace VarKind;
using namespace VarPage;

// Edit flags of a parameter: while calibrating, while In Service, while MONO is ticked.
enum EditFlags : int { None = 0, C = 1, S = 2, M = 4 };

class Def {
public:
    explicit Def(VarDef& record) : r_(record) {}

    Def& name(std::string v) { return set(&VarDef::Name, std::move(v)); }
    Def& label(std::string v) { return set(&VarDef::Label, std::move(v)); }
    Def& tip(std::string v) { return set(&VarDef::ToolTip, std::move(v)); }
    Def& unit(std::string v) { return set(&VarDef::Unit, std::move(v)); }
    Def& scale(float v) { return set(&VarDef::Scale, v); }
    Def& fmt(std::string v) { return set(&VarDef::Fmt, std::move(v)); }
    Def& lim(float min, float max) { return set(&VarDef::MinVal, min).set(&VarDef::MaxVal, max); }
    Def& step(float v) { return set(&VarDef::Step, v); }
    Def& kind(int32_t v) { return set(&VarDef::Kind, v); }
    Def& page(int32_t v) { return set(&VarDef::Page, v); }
    Def& type(int32_t v) { return set(&VarDef::DataType, v); }
    Def& mask(int32_t v) { return set(&VarDef::BitMask, v); }
    Def& modes(int32_t v) { return set(&VarDef::ModeMask, v); }
    Def& acc(int16_t v) { return set(&VarDef::AccessLevel, v); }
    Def& pair(int16_t v) { return set(&VarDef::MonoPair, v); }
    Def& flags(int f) {
        r_.EditInCalib = (f & C) != 0;
        r_.EditInService = (f & S) != 0;
        r_.EditInMono = (f & M) != 0;
        return *this;
    }

private:
    template <class Field, class V> Def& set(Field VarDef::*field, V v) {
        r_.*field = std::move(v);
        return *this;
    }

    VarDef& r_;
};

// The record of a device word; the spare record at the end is never defined.
inline Def def(std::span<VarDef> table, int addr) {
    if (addr < 0 || addr >= static_cast<int>(table.size()) - 1)
        throw std::out_of_range("definition of a word outside its area");
    return Def(table[addr]);
}

inline Def var(int addr) {
    return def(VarDefs, addr);
}
inline Def par(int addr) {
    return def(ParDefs, addr);
}
inline Def diag(int addr) {
    return def(DiagDefs, addr);
}

// The rows of each area, in the order the build applies them.
void DefineLiveChannel1();
void DefineLiveCommon();
void DefineParChannel1();
void DefineParChannel2();
void DefineParCommon();
void DefineDiagChannel1();
void DefineDiagCommon();

} // namespace DataDef::Rows
