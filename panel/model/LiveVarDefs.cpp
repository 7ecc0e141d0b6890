// Live variables: read cyclically, never written by the panel.
#include "DefRows.h"

namespace DataDef::Rows {

// clang-format off
void DefineLiveChannel1() {
    // Rows are addressed by index, and each chained call sets one property of that row, so rows
    // differ only in the calls they list.
    var(0).name("Stato").label("Stato").tip("System Status").kind(OwnRule).type(1);
    // Through FormatScaled, scale 0.001f with raw 12345 is 12.345000586... and shows "12.35" with
    // "0.00", because the cut digit 5 rounds up.
    var(1).name("Input").label("Input").tip("Input Signal").unit("mA").scale(0.001f).fmt("0.00").kind(ReadOnly).page(MainAndAdvanced);
    // With scale 0.01f and "0.00", raw 5000 is 49.9999988... and shows "50.00", and raw 5 shows
    // "0.05".
    var(2).name("Request Position").label("ReqPos").tip("Request Position").unit("%").scale(0.01f).fmt("0.00").kind(OwnRule);
    var(3).name("Actual Posistion").label("ActPos").tip("Actual Position").unit("%").scale(0.01f).fmt("0.00").kind(OwnRule);
    // Actual and last error differ only in index and texts: both are ErrorCode rows of type(1).
    var(4).name("Actual Error").label("Actual").tip("Actual Error").kind(ErrorCode).type(1);
    var(5).name("Last Error").label("Last").tip("Last Error").kind(ErrorCode).type(1);
    // AI1 to AI3 show tenths: raw 123 is 12.3000001... and shows "12.3" with "0.0".
    var(6).name("AI1").label("AI1").tip("Analog Input 1").scale(0.1f).fmt("0.0").kind(ReadOnly).page(MainAndAdvanced);
    var(7).name("AI2").label("AI2").tip("Analog Input 2").scale(0.1f).fmt("0.0").kind(ReadOnly).page(MainAndAdvanced);
    var(8).name("AI3").label("AI3").tip("Analog Input 3").scale(0.1f).fmt("0.0").kind(ReadOnly).page(MainAndAdvanced);
    var(9).name("Probe Avg").label("Probe Avg").tip("Probe Avg Value").kind(ReadOnly).page(Advanced).type(1);
    var(10).name("ma PV1").label("ma PV1").tip("m PropValve1").unit("[mA]").scale(0.01f).fmt("0.00").kind(ReadOnly).page(Advanced).type(1);
    var(11).name("ma PV2").label("ma PV2").tip("ma PropValve2").unit("[mA]").scale(0.01f).fmt("0.00").kind(ReadOnly).page(Advanced).type(1);
    var(12).name("AD_PV1").label("AD_PV1").tip("AD_PV1").type(1);
    var(13).name("AD_PV2").label("AD_PV2").tip("AD_PV2").type(1);
    var(14).name("Probe").label("Probe").tip("Probe Point Position").kind(ReadOnly).page(Advanced).type(1);
    var(15).name("Warning Nr").label("Warn. Nr").tip("Warning Number").kind(OwnRule).type(1);
    var(16).name("PercAzio").label("PercAzio").tip("PEV Aperture %").unit("%").kind(ReadOnly).page(Advanced);
    var(17).name("FisicAzio").label("FisicAzio").tip("PEV Aperture ").kind(ReadOnly).page(Advanced);
    var(18).name("ma ReqPos ").label("ma ReqPos ").tip("Requested Position From ma Input");
    var(19).name("ReqManPos").label("ReqManPos").tip("Manual Requested Position");
    var(20).name("PAConv").label("PAConv").kind(ReadOnly).page(Advanced).type(1);
    var(21).name("PBConv").label("PBConv").kind(ReadOnly).page(Advanced).type(1);
    var(22).name("PIConv").label("PIConv").kind(ReadOnly).page(Advanced).type(1);
    var(23).name("mA PA").label("mA PA").scale(0.001f).fmt("0.00").kind(ReadOnly).page(Advanced);
    var(24).name("mA PB").label("mA PB").scale(0.001f).fmt("0.00").kind(ReadOnly).page(Advanced).type(1);
    var(25).name("mA PI").label("mA PI").scale(0.001f).fmt("0.00").kind(ReadOnly).page(Advanced).type(1);
    var(26).name("mA Conv").label("mA Conv").kind(ReadOnly).page(Advanced).type(1);
    // Index 82 is listed with the channel-1 rows, although it sits well past the 0 to 26 run
    // above.
    var(82).name("Calib. Status").label("Calib. Status").kind(ReadOnly).page(Advanced).type(1);
}

void DefineLiveCommon() {
    // Temperature in tenths: raw 235 is 23.5000003... and shows "23.5".
    var(548).name("Temp").label("Temp").tip("Temperatura").unit("[°C]").scale(0.1f).fmt("0.0").kind(OwnRule).type(1);
    var(549).name("EVs Status").label("EVs Status").kind(OwnRule).page(Advanced).type(1);
    var(550).name("TRIPs Status").label("TRIPs Status").kind(OwnRule).type(1);
    var(569).name("DIGOUTs Status").label("DIGOUTs Status").kind(OwnRule).type(1);
    // 570 and 571 are both type(3) and share the "Date & Time" label; only 570 has a name.
    var(570).name("Date & Time").label("Date & Time").kind(OwnRule).type(3);
    var(571).label("Date & Time").kind(OwnRule).type(3);
    var(572).name("DSP Sw Version").label("DSP Sw Version").tip("SW Version").scale(0.01f).fmt("0.00").kind(ReadOnly).page(About).type(1);
    var(573).name("Warn. Nr").label("Warn. Nr").tip("Warning Number").kind(OwnRule).type(1);
    // 580 to 583 are four consecutive type(1) rows, and only the first is named.
    var(580).name("Unique ID").label("Unique ID").kind(OwnRule).type(1);
    var(581).type(1);
    var(582).type(1);
    var(583).type(1);
    var(594).name("Event").label("Event ID").kind(OwnRule).type(1);
    // After the event ID at 594, rows 595 and 596 repeat the type(3) pair pattern of 570 and 571.
    var(595).label("Event Date & Time").kind(OwnRule).type(3);
    var(596).kind(OwnRule).type(3);
    var(597).kind(OwnRule);
    var(598).kind(OwnRule);
    var(600).name("AnOutADC1").kind(ReadOnly).page(Advanced);
    var(601).name("AnOutADC2").kind(ReadOnly).page(Advanced);
    var(602).name("SDCardStatus").kind(OwnRule).page(Advanced);
    var(603).name("Num Reg").kind(ReadOnly).page(Advanced).type(1);
    // Quarter steps: raw 10 is 2.5 and shows "2.50" with "0.00".
    var(610).name("Max Main Time").scale(0.25f).fmt("0.00").kind(ReadOnly).page(Advanced).type(1);
    var(611).name("WDErrCnt").kind(ReadOnly).page(Advanced).type(1);
    var(612).name("ErrSov").kind(OwnRule).type(1);
    var(613).name("MemDiag").kind(OwnRule).page(Advanced).type(1);
    var(614).name("MCP_Present").kind(OwnRule).page(Advanced).type(1);
}
// clang-format on

} // namespace DataDef::Rows
