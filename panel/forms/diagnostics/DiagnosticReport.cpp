/*
 * Builds the diagnostic report's RTF text from a Shown snapshot of the diagnostics window. A
 * Writer collects the lines and formats each row from Shown's Captions and Texts, looked up by
 * diagnostic word. Channel writes one channel's error, system and history blocks, moving to
 * channel 2's words by Ch2DiagOffset. Text writes, in order, the prologue, the report date, one or
 * two channels, the alarm block, the temperatures and the event lines, then the closing. The
 * closing must come last, because it ends the group the prologue leaves open and also ends the
 * document.
 */
#include "DiagnosticReport.h"

#include "DeviceWords.h"
#include "RtfReport.h"
#include "WindowHelpers.h"

#include <QString>

#include <string_view>

namespace DiagnosticReport {

namespace {

// Sets up the document (code page, fonts, colours, styles, an A4 page),
// prints the title and opens the body's group in Courier New 11 pt, which
// the closing line ends together with the document.
constexpr std::string_view Prologue =
    R"rtf({\rtf1\ansi\ansicpg1252\uc1 \deff0\deflang1040\deflangfe1040{\fonttbl{\f0\froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;}{\f2\fmodern\fcharset0\fprq1{\*\panose 02070309020205020404}Courier New;})rtf"
    R"rtf({\f72\froman\fcharset238\fprq2 Times New Roman CE;}{\f73\froman\fcharset204\fprq2 Times New Roman Cyr;}{\f75\froman\fcharset161\fprq2 Times New Roman Greek;}{\f76\froman\fcharset162\fprq2 Times New Roman Tur;})rtf"
    R"rtf({\f77\froman\fcharset177\fprq2 Times New Roman (Hebrew);}{\f78\froman\fcharset178\fprq2 Times New Roman (Arabic);}{\f79\froman\fcharset186\fprq2 Times New Roman Baltic;}{\f88\fmodern\fcharset238\fprq1 Courier New CE;})rtf"
    R"rtf({\f89\fmodern\fcharset204\fprq1 Courier New Cyr;}{\f91\fmodern\fcharset161\fprq1 Courier New Greek;}{\f92\fmodern\fcharset162\fprq1 Courier New Tur;}{\f93\fmodern\fcharset177\fprq1 Courier New (Hebrew);})rtf"
    R"rtf({\f94\fmodern\fcharset178\fprq1 Courier New (Arabic);}{\f95\fmodern\fcharset186\fprq1 Courier New Baltic;}}{\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red0\green255\blue0;\red255\green0\blue255;\red255\green0\blue0;)rtf"
    R"rtf(\red255\green255\blue0;\red255\green255\blue255;\red0\green0\blue128;\red0\green128\blue128;\red0\green128\blue0;\red128\green0\blue128;\red128\green0\blue0;\red128\green128\blue0;\red128\green128\blue128;\red192\green192\blue192;}{\stylesheet{)rtf"
    R"rtf(\ql \li0\ri0\widctlpar\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \fs24\lang1040\langfe1040\cgrid\langnp1040\langfenp1040 \snext0 Normal;}{\s1\ql \li0\ri0\keepn\widctlpar\aspalpha\aspnum\faauto\outlinelevel0\adjustright\rin0\lin0\itap0)rtf"
    R"rtf(\b\fs32\lang1040\langfe1040\cgrid\langnp1040\langfenp1040 \sbasedon0 \snext0 heading 1;}{\*\cs10 \additive Default Paragraph Font;}}{\info{\title Diagnostic Report}{\author Administrator}{\operator Administrator}{\creatim\yr2001\mo4\dy29\hr13\min49})rtf"
    R"rtf({\revtim\yr2001\mo4\dy29\hr13\min49}{\version2}{\edmins0}{\nofpages1}{\nofwords0}{\nofchars0}{\*\company Dravo}{\nofcharsws0}{\vern8203}}\paperw11906\paperh16838\margl1134\margr1134\margt1417\margb1134)rtf"
    R"rtf(\deftab708\widowctrl\ftnbj\aenddoc\hyphhotz283\noxlattoyen\expshrtn\noultrlspc\dntblnsbdb\nospaceforul\hyphcaps0\formshade\horzdoc\dgmargin\dghspace180\dgvspace180\dghorigin1134\dgvorigin1417\dghshow1\dgvshow1)rtf"
    R"rtf(\jexpand\viewkind1\viewscale100\pgbrdrhead\pgbrdrfoot\splytwnine\ftnlytwnine\htmautsp\nolnhtadjtbl\useltbaln\alntblind\lytcalctblwd\lyttblrtgr\lnbrkrule \fet0\sectd \linex0\headery708\footery708\colsx708\endnhere\sectlinegrid360\sectdefaultcl)rtf"
    R"rtf({\*\pnseclvl1\pnucrm\pnstart1\pnindent720\pnhang{\pntxta .}}{\*\pnseclvl2\pnucltr\pnstart1\pnindent720\pnhang{\pntxta .}}{\*\pnseclvl3\pndec\pnstart1\pnindent720\pnhang{\pntxta .}}{\*\pnseclvl4\pnlcltr\pnstart1\pnindent720\pnhang{\pntxta )}}{\*\pnseclvl5)rtf"
    R"rtf(\pndec\pnstart1\pnindent720\pnhang{\pntxtb (}{\pntxta )}}{\*\pnseclvl6\pnlcltr\pnstart1\pnindent720\pnhang{\pntxtb (}{\pntxta )}}{\*\pnseclvl7\pnlcrm\pnstart1\pnindent720\pnhang{\pntxtb (}{\pntxta )}}{\*\pnseclvl8\pnlcltr\pnstart1\pnindent720\pnhang)rtf"
    R"rtf({\pntxtb (}{\pntxta )}}{\*\pnseclvl9\pnlcrm\pnstart1\pnindent720\pnhang{\pntxtb (}{\pntxta )}}\pard\plain \s1\ql \li0\ri0\keepn\widctlpar\aspalpha\aspnum\faauto\outlinelevel0\adjustright\rin0\lin0\itap0)rtf"
    R"rtf(\b\fs32\lang1040\langfe1040\cgrid\langnp1040\langfenp1040 {Diagnostic Report)rtf"
    R"rtf(\par }\pard\plain \ql \li0\ri0\widctlpar\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \fs24\lang1040\langfe1040\cgrid\langnp1040\langfenp1040 {\b\fs32)rtf"
    R"rtf(\par }{\f2\fs22 )rtf";

// The first brace ends the Courier New group that Prologue opens with "{\f2\fs22 ", and the second
// ends the "{\rtf1" document group, so nothing may be written after this.
constexpr std::string_view Closing = " }}";
// CounterBlock pads the block title to 21 characters before this heading; for example, "Error" (5
// characters) gets 16 blanks, so "Counter" starts at column 22.
constexpr std::string_view CounterHeading = "Counter           Date";

// The text without the blanks around it.
std::string trimBlanks(const std::string& text) {
    // Only spaces count as blanks; tabs and other white space stay. A text made only of spaces
    // gives an empty string.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // For "  Probe ", first is 2 and find_last_not_of gives 6, so the call is substr(2, 5), which
    // gives "Probe".
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

class Writer {
public:
    // Keeps a reference, so the Writer must not outlive the Shown it was built from.
    explicit Writer(const Shown& shown) : shown_(shown) {}

    // Every line, including the prologue and the closing, ends with CR LF.
    void Line(std::string_view text) {
        out_ += text;
        out_ += "\r\n";
    }
    // A paragraph end on a line of its own, then an empty line.
    void EndBlock() {
        // The doubled backslash writes a single RTF \par control word.
        Line("\\par");
        Line("");
    }
    void Heading(std::string_view title) { Line(std::string(title) + "\\par\\par"); }
    // "Error", "System", "Alarm": the title, then the columns of counter and date.
    void CounterBlock(std::string_view title) {
        // Assumes the title is at most 21 characters; the titles passed here are 5 or 6 characters
        // long.
        Heading(std::string(title) + std::string(21 - title.size(), ' ') + std::string(CounterHeading));
    }

    // One counter row: the caption padded to 17 columns, the counter text of word, then the text
    // of its date word, all escaped for RTF.
    void CounterRow(int word, int dateWord) {
        Line(Caption(word, 17) + ":    " +
             RtfReport::Text(General::FormatNumberField(shown_.Texts[word], "0", 6)) + "     " +
             RtfReport::Text(shown_.Texts[dateWord]) + "\\par");
    }
    void HistoryRow(int word) {
        // History captions are padded to 27 columns, because they are longer than the counter
        // captions (up to 25 characters once trimmed).
        Line(Caption(word, 27) + ":    " + RtfReport::Text(shown_.Texts[word]) + "\\par");
    }
    void TemperatureRow(int word) {
        Line(Caption(word, 17) + ":    " +
             RtfReport::Text(General::NormalizeNumber(shown_.Texts[word], "")) + "\\par");
    }

    // The text is moved out, so call this once, at the end.
    std::string Result() { return std::move(out_); }

private:
    // The caption without its surrounding blanks, padded to the column.
    std::string Caption(int word, std::size_t column) const {
        const std::string trimmed = trimBlanks(shown_.Captions[word]);
        // The length is counted in QString characters after the UTF-8 conversion, not in bytes, so
        // a caption with accented letters still pads to the same column.
        const auto length = static_cast<std::size_t>(QString::fromStdString(trimmed).size());
        // A caption as long as the column, or longer, gets no padding, and the rest of its row
        // moves right.
        return RtfReport::Text(trimmed) + std::string(length < column ? column - length : 0, ' ');
    }

    const Shown& shown_;
    std::string out_;
};

void Channel(Writer& w, const Shown& shown, int channel) {
    // Channel 2's words are channel 1's words plus Ch2DiagOffset; each date word comes from the
    // shifted word through DateOf.
    const int off = channel * DataDef::Ch2DiagOffset;
    const auto counterRow = [&](int k) { w.CounterRow(k + off, DataDef::Diag::DateOf(k + off)); };
    // The "CHANNEL n" heading appears only on a dual-channel device; a single-channel report
    // starts directly with the error block.
    if (!shown.SingleChannel) w.Heading("CHANNEL " + std::to_string(channel + 1));
    w.CounterBlock("Error");
    // These are the same words as the window's ErrorRows; word 1 has no row.
    for (int k : {0, 2, 3, 4, 5, 6, 7})
        counterRow(k);
    w.EndBlock();
    w.CounterBlock("System");
    for (int k : {8, 9, 10})
        counterRow(k);
    w.EndBlock();
    w.Heading("Position History");
    // Words 34, 36 and so on up to 48 give eight rows, the same as the window's HistoryRows.
    for (int k = 34; k <= 48; k += 2)
        w.HistoryRow(k + off);
    // An extra paragraph end separates a channel from the block after it.
    w.Line("\\par");
}

} // namespace

// Rows hidden in the window are left out of the report, so the report matches the window's layout
// for the device.
std::string Text(const Shown& shown) {
    Writer w(shown);
    w.Line(Prologue);
    w.Line("Report Date : " + shown.Date + " " + shown.Time + "\\par\\par");
    Channel(w, shown, 0);
    // The second channel's words are written only when the device has two channels.
    if (!shown.SingleChannel) Channel(w, shown, 1);

    // A row is written only when RowShown marks it. Rows flagged extended also need HwExt, so that
    // they follow the same rule as the window's layout.
    const auto alarmRows = [&](int first, int last, bool extended) {
        for (int word = first; word <= last; ++word)
            if (shown.RowShown[word] && (!extended || shown.HwExt))
                w.CounterRow(word, DataDef::Diag::DateOf(word));
    };
    using DataDef::Diag::Trip1;
    using DataDef::Diag::Trip7;
    // The memory counters are printed under the "Alarm" block and get no heading of their own.
    w.CounterBlock("Alarm");
    // The calls keep the window's order: trips 1-6, then 7-8, then valve errors 1-6, then 7-8.
    // Extended words sit in a separate range, at Trip7.
    alarmRows(Trip1, Trip1 + 5, false);       // trips 1-6
    alarmRows(Trip7, Trip7 + 1, true);        // trips 7 and 8
    alarmRows(Trip1 + 6, Trip1 + 11, false);  // valve errors 1-6
    alarmRows(Trip7 + 2, Trip7 + 3, true);    // valve errors 7 and 8
    alarmRows(Trip1 + 12, Trip1 + 13, false); // memory
    w.EndBlock();

    // The heading is the temperature frame's caption as the window shows it, escaped for RTF.
    w.Heading(RtfReport::Text(shown.TemperatureCaption));
    for (int word = DataDef::Diag::Temperatures; word < DataDef::Diag::Temperatures + 3; ++word)
        if (shown.RowShown[word]) w.TemperatureRow(word);
    w.EndBlock();

    w.Heading("Events Log");
    // Event lines appear in list order, with their surrounding spaces trimmed.
    for (const std::string& line : shown.Events)
        w.Line(RtfReport::Text(trimBlanks(line)) + "\\par");
    w.Line(Closing);
    return w.Result();
}

} // namespace DiagnosticReport
