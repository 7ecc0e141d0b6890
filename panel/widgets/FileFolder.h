#pragma once

#include <QString>

class QWidget;

// The folder a file dialog opens in: the one last used to load or save a
// file, as the system's own dialogs remember it, kept in the per-user
// settings ([Config] FileFolder); the user's documents folder the first time,
// or the home folder where there is none. Never the program's folder.
namespace FileFolder {

QString Start();

// Remembers the folder of a file the user chose in a dialog.
void Remember(const QString& chosenFile);

// The file the user chooses in a file dialog that opens in Start(), modal
// over owner and centred over it, its folder remembered; empty when the
// user chose none. Open takes an existing file; Save asks before it lets an
// existing file be chosen.
QString Open(QWidget* owner, const QString& filter);
QString Save(QWidget* owner, const QString& filter);

} // namespace FileFolder
