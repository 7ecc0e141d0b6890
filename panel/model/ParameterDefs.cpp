// Parameters: configuration and tuning of the controller, edited by the panel.
#include "DefRows.h"

#include <string>

namespace DataDef::Rows {

namespace {

// Decimal text of n, used to number the names and labels built in the loops below.
std::string num(int n) {
    return std::to_string(n);
}

// A trip: its error-mode word, then the two actuator positions it drives to.
void defineTrip(int addr, int trip) {
    // clang-format off
    par(addr).name("Trip " + num(trip) + " Err Mode").label("ErrMode").kind(TripErrMode).modes(-1).acc(1).flags(C | M);
    // Covers addr + 1 and addr + 2, so each trip takes three consecutive addresses; the callers
    // space trips by 3 for that reason.
    for (int a = addr + 1; a <= addr + 2; ++a)
        par(a).name("Trip Error Actuator Position").label("Position").unit("[%]").scale(0.01f).fmt("0.0").lim(0, 100).step(10).kind(Editable);
    // clang-format on
}

} // namespace

// clang-format off
void DefineParChannel1() {
    // Address 0 gets only a name and a label.
    par(0).name("Data Version").label("Data Version");
    // LowLimit and HighLimit show tenths: raw 505 is 50.5000007... and shows "50.5" with "0.0".
    par(1).name("LowLimit").label("LowLimit").scale(0.1f).fmt("0.0").lim(0, 50).step(10).kind(OwnRule).mask(1023).modes(-1).acc(1).flags(C | M);
    par(2).name("HighLimit").label("HighLimit").scale(0.1f).fmt("0.0").lim(50, 100).step(10).kind(OwnRule).mask(1023).modes(-1).acc(1).flags(C | M);
    // The IN rows at 3, 5 and 7 each name with pair() the OUT row that follows them; the OUT rows
    // name no pair of their own.
    par(3).name("KpIn").label("Kp IN").scale(0.1f).fmt("0.0").lim(0.1f, 100).step(10).kind(Editable).acc(1).flags(C | M).pair(4);
    par(4).name("KpOut").label("Kp OUT").scale(0.1f).fmt("0.0").lim(0.1f, 100).step(10).kind(Editable).acc(1).flags(C);
    par(5).name("StrokeIn").label("Stroke Time IN").scale(0.1f).fmt("0.0").lim(0, 300).kind(Editable).acc(1).flags(C | M).pair(6);
    par(6).name("StrokeOut").label("Stroke Time OUT").scale(0.1f).fmt("0.0").lim(0, 300).kind(Editable).acc(1).flags(C);
    par(7).name("ApproachIn").label("Approach IN").lim(0, 100).kind(Editable).acc(1).flags(C | M).pair(8);
    par(8).name("ApproachOut").label("Approach OUT").lim(0, 100).kind(Editable).acc(1).flags(C);
    // Dead band in hundredths: raw 5 is 0.0499999988... and shows "0.05" with "0.00".
    par(9).name("Dead Band").label("Dead Band (%)").scale(0.01f).fmt("0.00").lim(0.05f, 20).step(20).kind(Editable).acc(1).flags(C | M);
    // Thousandths shown with one decimal: raw 4000 is 4.0000001899... and shows "4.0".
    par(10).name("Input Range Low").label("Input Range Low").scale(0.001f).fmt("0.0").lim(0, 10).step(20).kind(Editable).acc(1).flags(C | M);
    par(11).name("Input Range High").label("Input Range High").scale(0.001f).fmt("0.0").lim(1, 30).step(20).kind(Editable).acc(1).flags(C | M);
    par(12).name("Charat. Curve").label("Charat_curve").kind(Choice).acc(1).flags(C | M);
    // X points 1 to 11 fill addresses 13 to 23, right after the curve choice at 12.
    for (int n = 1; n <= 11; ++n)
        par(12 + n).name("XCurvePoint " + num(n)).label("X(" + num(n) + ")").scale(0.01f).fmt("0.00").lim(0, 100).step(100).kind(Editable).page(Table);
    // Y points are numbered 2 to 12 at 22 + n, so they fill 24 to 34, and Act Lim Inf at 35
    // follows.
    for (int n = 2; n <= 12; ++n)
        par(22 + n).name("YCurvePoint " + num(n)).label("Y(" + num(n) + ")").scale(0.01f).fmt("0.00").lim(0, 100).step(100).kind(Editable).page(Table);
    // lim(0, 65535) spans every value of an unsigned 16-bit word.
    par(35).name("Act Lim Inf").label("ActLimInf").lim(0, 65535).kind(Editable).page(Advanced).acc(1).flags(C | M);
    par(36).name("Act Lim Sup").label("ActLimSup").lim(0, 65535).kind(Editable).page(Advanced).acc(1).flags(C | M);
    par(37).name("HW Cfg").label("HW Cfg").kind(OwnRule).page(Advanced);
    par(38).name("Operation Mode").label("OpMode").kind(OwnRule);
    par(39).name("Position Err Mode").label("ErrMode").kind(PositionErrMode).modes(15).acc(1).flags(C | M);
    par(40).name("Error Position Tolerance").label("Error").unit("%").scale(0.01f).fmt("0.0").lim(1, 100).step(10).kind(Editable).acc(1).flags(C | M);
    par(41).name("Error Position Time (sec)").label("Time").unit("sec").lim(1, 50).kind(Editable).acc(1).flags(C | M);
    // The warning rows use the same labels, scale, format and limits as the error rows at 40 and
    // 41.
    par(44).name("Warning Position Tolerance").label("Error").unit("%").scale(0.01f).fmt("0.0").lim(1, 100).step(10).kind(Editable).acc(1).flags(C | S | M);
    par(45).name("Warning Position Time (sec)").label("Time").unit("sec").lim(1, 50).kind(Editable).acc(1).flags(C | S | M);
    par(47).name("Signal Limit Err Mode").label("ErrMode").kind(LimitErrMode).modes(63).acc(1).flags(C | M);
    par(48).name("Signal Error Limit (min)").label("SignalLimLow").unit("mA").scale(0.001f).fmt("0.0").lim(0, 10).step(10).kind(Editable).acc(1).flags(C | M);
    par(49).name("Signal Error Limit (max)").label("SignalLimHigh").unit("mA").scale(0.001f).fmt("0.0").lim(15, 30).step(10).kind(Editable).acc(1).flags(C | M);
    par(50).name("Signal Error Actuator Position").label("Position").unit("[%]").scale(0.01f).fmt("0.0").lim(0, 100).step(10).kind(Editable).acc(1).flags(C | M);
    par(51).name("Probe Err Mode").label("ErrMode").kind(LimitErrMode).modes(15).acc(1).flags(C | M);
    par(61).name("PWM_1A P1").label("PWM_1A P1").kind(ReadOnly).page(Advanced).type(0);
    par(62).name("PWM_1A P2").label("PWM_1A P2").kind(ReadOnly).page(Advanced).type(0);
    par(63).name("FisicAzioMan").label("FisicAzioMan").type(0);
    par(68).name("DescChan1").label("Channel 1 Description");
    par(75).kind(OwnRule);
    // a takes the values 76, 79 and 82, so the three booster blocks cover 76 to 84 and ZBLEnable
    // at 85 follows directly.
    for (int a = 76; a <= 82; a += 3) { // three boosters
        par(a).name("Booster Cfg").kind(OwnRule).page(EVCfg);
        par(a + 1).name("ActThresh").label("Activation Threshold").scale(0.01f).fmt("0.00").lim(0, 100).step(20).kind(Editable).page(EVCfg).acc(1).flags(C | M);
        par(a + 2).name("DisActThresh").label("DisActivation Threshold").scale(0.01f).fmt("0.00").lim(0, 100).step(20).kind(Editable).page(EVCfg).acc(1).flags(C | M);
    }
    par(85).name("ZBLEnable").label("Zero Bleed Enabled").lim(0, 65535).kind(BitOptions).page(EVCfg).acc(2).flags(C | M);
    par(86).name("ZBLTime").label("Zero Bleed Time (sec)").lim(0, 600).kind(Editable).page(EVCfg).acc(2).flags(C | M);
    par(96).name("AD4mA").label("Ad Converter at 4mA").lim(0, 65535).kind(Editable).page(Advanced).acc(2).flags(C | M);
    par(97).name("AD20mA").label("Ad Converter at 20mA").lim(0, 65535).kind(Editable).page(Advanced).acc(2).flags(C | M);
    par(98).name("PwmMinP").label("PWM_min").lim(0, 6000).kind(Editable).page(Advanced).acc(2).flags(C | M);
    par(99).name("PwmMaxP").label("PWM_Max").lim(0, 8000).kind(Editable).page(Advanced).acc(2).flags(C | M);
    par(100).name("PwmMinN").label("PWM_min").lim(0, 6000).kind(Editable).page(Advanced).acc(2).flags(C | M);
    par(101).name("PwmMaxP").label("PWM_Max").lim(0, 8000).kind(Editable).page(Advanced).acc(2).flags(C | M);
    par(102).name("AD4mAPA").label("AD4mAPA").lim(0, 4095).kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    par(103).name("AD20mAPA").label("AD20mAPA").lim(0, 4095).kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    par(104).name("AD4mAPB").label("AD4mAPB").lim(0, 4095).kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    par(105).name("AD20mAPB").label("AD20mAPB").lim(0, 4095).kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    par(106).lim(0, 4095).kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    par(107).name("AD20mAPI").label("AD20mAPI").lim(0, 4095).kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    // Calibration points in tenths: raw 5000 is 500.0000074... and shows "500.0".
    par(108).name("AI1_4mA").label("AI1_4mA").scale(0.1f).fmt("0.0").lim(0, 5000).kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    par(109).name("AI1_20mA").label("AI1_20mA").scale(0.1f).fmt("0.0").lim(0, 5000).kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    par(110).name("AI2_4mA").label("AI2_4mA").scale(0.1f).fmt("0.0").lim(0, 5000).kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    par(111).name("AI2_20mA").label("AI2_20mA").scale(0.1f).fmt("0.0").lim(0, 5000).kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    par(112).name("AI3_4mA").label("AI3_4mA").scale(0.1f).fmt("0.0").lim(0, 5000).kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    par(113).name("AI3_20mA").label("AI3_20mA").scale(0.1f).fmt("0.0").lim(0, 5000).kind(Editable).page(Advanced).acc(2).flags(C | S | M);
}

// Set over the copies of the channel-1 block; what a row does not name stays copied.
void DefineParChannel2() {
    par(202).name("DescChan2").label("Channel 2 Description");
    par(258).name("SOV7").kind(OwnRule);
    par(259).name("SOV8").kind(OwnRule);
    // Trips 7 and 8 take 260 to 262 and 263 to 265, right after SOV7 and SOV8, in the same
    // three-word layout that defineTrip gives trips 1 to 6.
    defineTrip(260, 7);
    defineTrip(263, 8);
}

void DefineParCommon() {
    par(268).name("Min Temp").label("Min Temp").kind(ReadOnly).page(Diagno);
    par(269).name("Max Temp").label("Max Temp").kind(ReadOnly).page(Diagno);
    par(270).name("Average Temp").label("Average Temp").kind(ReadOnly).page(Diagno);
    // SOV1 to SOV6 sit at 271 to 276, and their power rows follow at 277 to 282, one for each.
    for (int n = 1; n <= 6; ++n)
        par(270 + n).name("SOV" + num(n)).kind(OwnRule);
    // Worked numbers: scale 100/8576 turns raw 2144 into about 25 and raw 4288 into about 50.
    for (int a = 277; a <= 282; ++a) // raw 8576 is full power
        par(a).name("SOV PWM").label("SOV Power Reduction").scale(100.0f / 8576.0f).lim(25, 100).kind(Editable).page(Advanced);
    par(284).name("Use Sov FB").label("Use Feedback Control").kind(OwnRule);
    par(285).name("Force EVs Status").label("Force EVs Status").kind(OwnRule).page(Advanced);
    for (int trip = 1; trip <= 6; ++trip)
        defineTrip(286 + 3 * (trip - 1), trip);
    par(304).name("Log Time").label("Log Time").unit("min").lim(1, 1440).kind(Editable).page(Advanced).flags(C | S | M);
    // Hundredths shown with one decimal: raw 1250 is 12.4999997... and shows "12.5", because the
    // cut digit 9 rounds up.
    par(305).name("Pre Trigger Time").label("Pre Trigger Time").unit("sec").scale(0.01f).fmt("0.0").lim(0, 20).step(10).kind(Editable).page(Advanced).flags(C | S | M);
    par(306).name("Analog Output A").label("AnaOut A").kind(Choice).acc(1).flags(C | S | M);
    par(307).name("Analog Output B").label("AnaOut B").kind(Choice).acc(1).flags(C | S | M);
    par(308).name("Trips Detection Time").label("Trips Detection Time").unit("msec").lim(0, 1000).kind(Editable).page(Advanced).flags(C | S | M);
    // a takes the values 312, 314 and 316; each mask is the LSW row followed by the MSW row, and
    // the last mask ends at 317.
    for (int a = 312; a <= 316; a += 2) { // three 32-bit digital-output masks
        par(a).name("Digital Outputs").label("DIGOUTs LSW").kind(OwnRule);
        par(a + 1).label("DIGOUTs MSW").kind(OwnRule);
    }
    // Rows 318 to 321 alternate the 4 mA and 20 mA points for outputs 0 and 1.
    par(318).name("DA4mAOut 0").label("DA4mAOut 0").kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    par(319).name("DA20mAOut 0").label("DA20mAOut 0").kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    par(320).name("DA4mAOut 1").label("DA4mAOut 1").kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    par(321).name("DA20mAOut 1").label("DA20mAOut 1").kind(Editable).page(Advanced).acc(2).flags(C | S | M);
    for (int n = 1; n <= 6; ++n) { // analog input n: name in three words, unit in two
        // n = 1 gives 322 to 326 and n = 6 gives 347 to 351, ending just before the identifier at
        // 352. The name words are a to a + 2, but a + 1 gets no call here. At two characters a
        // word, the name field holds six characters and the unit field four.
        const int a = 322 + 5 * (n - 1);
        par(a).name("AI" + num(n) + " Name").label("AI " + num(n) + "  Name").kind(OwnRule);
        par(a + 2).kind(OwnRule);
        par(a + 3).name("AI " + num(n) + " Meas. Unit").label("AI " + num(n) + "  Meas. Unit").kind(OwnRule);
        par(a + 4).kind(OwnRule);
    }
    // The upper limit 16777215 is above 65535, so the identifier spans this row and the MSW row at
    // 353, both type(2).
    par(352).name("Device Identifier").label("DEVICE ID").lim(1, 16777215).kind(OwnRule).type(2);
    par(353).label("DEVICE ID MSW").kind(OwnRule).type(2);
    // The polling address is limited to 0 to 63.
    par(354).name("Polling Address").label("Polling Address").lim(0, 63).kind(Editable);
}
// clang-format on

} // namespace DataDef::Rows
