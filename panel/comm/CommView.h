#pragma once

#include <string>

// The labels of the main window that count the Modbus exchanges.
enum class LinkLabel {
    LBCounter, // good reads
    LbErr,     // failed exchanges
    LbError    // the last error text
};

// The main window as the communication code sees it. The main window installs
// it at start-up; tests install a recording fake.
class CommView {
public:
    virtual ~CommView() = default;
    virtual std::string Caption(LinkLabel label) const = 0;
    virtual void SetCaption(LinkLabel label, const std::string& text) = 0;
    // frmMain.ChkStato(index): the "Cal. OK" boxes at the operation-mode parameters.
    virtual void SetChkStato(int index, bool ticked) = 0;
    // DataDef.EsciModoFile: leaves the parameters-from-file mode when it is set.
    virtual void EsciModoFile() = 0;
};

// The installed view; with none installed these do nothing and a caption reads empty.
namespace Comm {

// nullptr removes it. The caller keeps ownership and removes the view before destroying it.
void InstallView(CommView* view);
// The installed view, or nullptr.
CommView* InstalledView();

std::string Caption(LinkLabel label);
void SetCaption(LinkLabel label, const std::string& text);
// Reads the counter's caption as a number (the leading-number parse) and writes back that number plus 1.
void IncreaseCounter(LinkLabel label);
void SetChkStato(int index, bool ticked);
void EsciModoFile();

} // namespace Comm
