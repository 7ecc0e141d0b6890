#pragma once

#include "HartEngine.h"
#include "ValvecomLoader.h"

// A run-time error while a request is built, sent or decoded ends that step
// with HartError 9 and the error's number; a function missing from valvecom
// gives its number 453, which the log reports as a wrong library version.
template <typename Step> bool clsPacket::Trapped(Step step) {
    try {
        step();
        return true;
    } catch (const HartRunTimeError& error) {
        SetErrorCode(error.Number);
    } catch (const Valvecom::Missing& missing) {
        SetErrorCode(static_cast<int16_t>(missing.number()));
    }
    SetError(HartError::RunTimeError);
    return false;
}
