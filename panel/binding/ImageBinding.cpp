/*
 * WindowDisplay forwards the image's three display calls to LiveDisplay, ParameterDisplay and
 * DiagnosticDisplay. Install registers its single static instance with the image, and Uninstall
 * clears the registration with nullptr.
 */
#include "ImageBinding.h"

#include "DiagnosticDisplay.h"
#include "LiveDisplay.h"
#include "ParameterDisplay.h"
#include "Redisplay.h"

namespace ImageBinding {

namespace {

class WindowDisplay : public DataDef::ImageDisplay {
public:
    void Vars2Form(int first, int last) override { LiveDisplay::Show(first, last); }
    void Pars2Form(int first, int last) override { ParameterDisplay::Show(first, last); }
    void AggiornaDiagnostica(int first, int last) override { DiagnosticDisplay::Show(first, last); }
};

WindowDisplay display;

} // namespace

void Install() {
    DataDef::InstallImageDisplay(&display);
}

void Uninstall() {
    DataDef::InstallImageDisplay(nullptr);
}

} // namespace ImageBinding
