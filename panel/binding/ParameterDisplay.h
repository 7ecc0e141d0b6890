#pragma once

// Shows stored parameters in the windows' controls: each valid parameter of
// first..last (addresses already within 0..354, first <= last) by its
// definition's kind and page. Invalid parameters are skipped and keep what
// their controls show. Sends nothing to the device and runs no user handler.
namespace ParameterDisplay {

void Show(int first, int last);

} // namespace ParameterDisplay
