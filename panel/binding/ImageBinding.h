#pragma once

// Connects the device image to the windows: after the communication code has
// stored a range of words, DataDef::Vars2Form and DataDef::Pars2Form show it
// in the windows' controls. The start-up installs it once, before the first
// word is stored; tests install and remove it around each case.
namespace ImageBinding {

void Install();
void Uninstall();

} // namespace ImageBinding
