#pragma once

class frmMain;

// The one place where the program connects the code below the windows to
// them, at start-up: the prompter of messages, questions and the wait window;
// the redisplay of the device image; the device warning window; the main
// window's views for the HART engine and the Modbus layer; the slow trend on
// the main window, which hears the polling's live cycles; and the factory
// and opener of each window that the redisplay, the rules or a button of the
// main window create or open before it exists. (A window's controls, its part
// of the channel layout and its own enabling are registered by the window
// itself when it is created: ControlRegistry.)
//
// main() installs them before the main window starts; tests that run the
// panel as the program does install them too, then put their recording fakes
// in the places they watch.
namespace StartupHooks {

// Everything, on the main window given.
void Install(frmMain& mainWindow);

// The windows' factories and openers alone, for tests that run the redisplay
// and the rules without the rest.
void InstallWindows();

// Takes every hook out again.
void Uninstall();

} // namespace StartupHooks
