/*
 * Forwards link-label captions, status check boxes and the exit from file mode to one installed
 * CommView. With no view installed, each call does nothing and Caption returns an empty string.
 */
#include "CommView.h"

#include "General.h"
#include "NumberFormat.h"

namespace Comm {

namespace {
CommView* installed = nullptr;
}

void InstallView(CommView* view) {
    installed = view;
}

CommView* InstalledView() {
    return installed;
}

std::string Caption(LinkLabel label) {
    return installed ? installed->Caption(label) : std::string();
}

void SetCaption(LinkLabel label, const std::string& text) {
    if (installed) installed->SetCaption(label, text);
}

void IncreaseCounter(LinkLabel label) {
    // The count exists only as the caption's text, which is read back as a number and written one
    // higher.
    SetCaption(label, General::FormatNumber(General::ValDbl(Caption(label)) + 1, ""));
}

void SetChkStato(int index, bool ticked) {
    if (installed) installed->SetChkStato(index, ticked);
}

void EsciModoFile() {
    if (installed) installed->EsciModoFile();
}

} // namespace Comm
