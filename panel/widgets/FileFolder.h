#pragma once

#include <QString>

// The folder a file dialog opens in: the one last used to load or save a
// file, as the system's own dialogs remember it, kept in the per-user
// settings ([Config] FileFolder); the user's documents folder the first time,
// or the home folder where there is none. Never the program's folder.
namespace FileFolder {

QString Start();

// Remembers the folder of a file the user chose in a dialog.
void Remember(const QString& chosenFile);

} // namespace FileFolder
