/*
 * Writes the analog-input names and units and the channel descriptions into every control that
 * shows them, looked up by window, family and index. Each function ignores an index outside its
 * range, and the Binding setters skip controls that don't exist and text that hasn't changed.
 */
#include "Captions.h"

#include "ControlWrites.h"
#include "DeviceTexts.h"
#include "PackedParText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace DataDef {

using Binding::Control;
using Binding::Text;

void AggiornaNomeAI(int16_t n) {
    if (n < 0 || n > 5) return;
    // The edit box shows the packed parameter text itself, while the labels and frame titles below
    // use AINameText(n).
    Binding::SetText(Control<QLineEdit>(Window::Advanced, Family::TAIName, n),
                     Text(PackedParText::Read(AINamePar(n), AINameLength / 2)));
    const QString name = Text(AINameText(n));
    Binding::SetCaption(Control<QLabel>(Window::Main, Family::LbAIName, n), name);
    // SetTitle doubles any ampersand, so a name such as "P&T" is not taken as a shortcut marker.
    Binding::SetTitle(Control<QGroupBox>(Window::Advanced, Family::FrameCalibAI, n), name + " Calibration");
    Binding::SetTitle(Control<QGroupBox>(Window::Advanced, Family::FrameActValAI, n),
                      name + " - Actual Value");
    Binding::SetCaption(Control<QLabel>(Window::Main, Family::LbGrafAI, n), name);
    Binding::SetCaption(Control<QLabel>(Window::Graf, Family::LbGrafAI, n), name);
}

void AggiornaUnitaAI(int16_t n) {
    if (n < 0 || n > 5) return;
    Binding::SetText(Control<QLineEdit>(Window::Advanced, Family::TAIUM, n),
                     Text(PackedParText::Read(AIUnitPar(n), AIUnitLength / 2)));
    Binding::SetCaption(Control<QLabel>(Window::Main, Family::LbAIUM, n), Text(AIUnitText(n)));
}

void AggiornaDescrizioneCanale(int16_t channel) {
    if (channel != 0 && channel != 1) return;
    const QString text = Text(ChannelDescriptionText(channel));
    Binding::SetCaption(Control<QLabel>(Window::Main, Family::LbChanDesc, channel), text);
    // The channel-2 tab of a single-channel device is hidden and keeps its
    // caption; setting a tab's text never changes the selected tab.
    auto* tabs = Control<QTabWidget>(Window::Main, Family::SSTabVar);
    // The channel label is already written above; the tab is skipped when it doesn't exist or is
    // hidden.
    if (tabs == nullptr || channel >= tabs->count() || !tabs->isTabVisible(channel)) return;
    // Channel 0 gives "CH 1: " before the text.
    const QString caption = Binding::Literal(QStringLiteral("CH %1: ").arg(channel + 1) + text);
    if (tabs->tabText(channel) != caption) tabs->setTabText(channel, caption);
}

} // namespace DataDef
