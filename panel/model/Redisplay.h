#pragma once

// The windows show the device image through this interface; the communication
// code calls the DataDef functions below after it has stored a range of words.
namespace DataDef {

// Receives ranges already clipped to the area's addresses, first <= last.
class ImageDisplay {
public:
    virtual ~ImageDisplay() = default;
    virtual void Vars2Form(int first, int last) = 0;
    virtual void Pars2Form(int first, int last) = 0;
    virtual void AggiornaDiagnostica(int first, int last) = 0;
};

// Installs the display the windows provide; nullptr removes it. The caller
// keeps ownership and must remove the display before destroying it.
void InstallImageDisplay(ImageDisplay* display);

// Redisplay of live words, parameters and diagnostic words first..last.
// A last below first becomes first, a negative first becomes 0, a last past
// the area's end becomes its last address; an empty range, or no display
// installed, shows nothing.
void Vars2Form(int first, int last);
void Pars2Form(int first, int last);
void AggiornaDiagnostica(int first, int last);

} // namespace DataDef
