#pragma once

// Shows stored parameters in the windows' controls: each valid parameter of
// first..last (addresses already within the area, first <= last) by its
// definition's kind and page. Invalid parameters are skipped and keep what
// their controls show. Sends nothing to the device and runs no user handler.
namespace ParameterDisplay {

void Show(int first, int last);

// Shows each parameter of first..last that is not valid as never read: its
// boxes empty, its lists without a choice (their "not read" text), its check
// boxes unticked, its names in their "no text" form, the device identifier
// empty while either of its words is unread. Valid parameters are left as
// they are. For a parameter file that does not hold every word: what the
// controls showed before (the device's values, another file's) must not pass
// for the file's.
void ShowUnread(int first, int last);

} // namespace ParameterDisplay
