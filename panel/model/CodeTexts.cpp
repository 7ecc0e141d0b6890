#include "CodeTexts.h"

namespace DataDef {

std::array<std::string, 201> ErrText;
std::array<std::string, 6> AckText;
std::array<std::string, 13> DevMsgText;

void InitErrorTexts() {
    static constexpr const char* errors[] = {"No Errors",
                                             "Trip 1",
                                             "Trip 2",
                                             "Trip 3",
                                             "Trip 4",
                                             "Trip 5",
                                             "Trip 6",
                                             "Pressure Error",
                                             "Low Signal Limit Error",
                                             "High Signal Limit Error",
                                             "Position Excess Error",
                                             "Position Excess Warning",
                                             "Probe Error",
                                             "Probe Out Of Range",
                                             "Hard Limits Error",
                                             "15",
                                             "Watch Dog Error",
                                             "Error On SOV 1",
                                             "Error On SOV 2",
                                             "Error On SOV 3",
                                             "Error On SOV 4",
                                             "Error On SOV 5",
                                             "Error On SOV 6",
                                             "Calibration Erased",
                                             "EEprom 0 Not OK",
                                             "EEprom 1 Not OK",
                                             "EEprom 0 and 1 Not OK",
                                             "Err Nr. 27",
                                             "Err Nr. 28",
                                             "Err Nr. 29",
                                             "Err Nr. 30",
                                             "Calibration Aborted",
                                             "Prop. EV Wrong Type",
                                             "Prop. EV Not Connected",
                                             "Trip 7",
                                             "Trip 8",
                                             "Error On SOV 7",
                                             "Error On SOV 8",
                                             "38",
                                             "39",
                                             "40",
                                             "Waiting Ack",
                                             "External SOV Warning",
                                             "Calibration completed",
                                             "System in service",
                                             "System out of service",
                                             "System Turned ON"};
    static_assert(std::size(errors) == 47);
    for (std::size_t i = 0; i < std::size(errors); ++i)
        ErrText[i] = errors[i];
    AckText[0] = "Auto";
    AckText[1] = "Wait Ack";
    AckText[2] = "Wait No Err";
}

void InitDeviceMsgTexts() {
    static constexpr const char* messages[] = {"",
                                               "Calibration 4mA out of Range",
                                               "Calibration 20mA out of Range",
                                               "AO Calibration Refused: out of Range",
                                               "PEV Change Refused",
                                               "Default Calibration Refused",
                                               "Calibration can be erased only Out Of Service",
                                               "Calibration possible only Out Of Service",
                                               "Parameter change refused",
                                               "Default Data Not OK",
                                               "Upload TimeOut",
                                               "Upload Completed"};
    static_assert(std::size(messages) == 12);
    for (std::size_t i = 0; i < std::size(messages); ++i)
        DevMsgText[i] = messages[i];
}

} // namespace DataDef
