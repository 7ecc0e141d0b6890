#include "ImageBinding.h"

#include "LiveDisplay.h"
#include "ParameterDisplay.h"
#include "Redisplay.h"

namespace ImageBinding {

namespace {

class WindowDisplay : public DataDef::ImageDisplay {
public:
    void Vars2Form(int first, int last) override { LiveDisplay::Show(first, last); }
    void Pars2Form(int first, int last) override { ParameterDisplay::Show(first, last); }
    // No window shows the diagnostic counters yet.
    void AggiornaDiagnostica(int, int) override {}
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
