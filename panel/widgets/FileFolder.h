#pragma once

#include <QString>

class QWidget;

// The panel's file dialogs. Each opens in the folder last used to load or
// save a file, as the system's own dialogs remember it, kept in the per-user
// settings ([Config] FileFolder); the user's documents folder the first time,
// or the home folder where there is none. Never the program's folder.
namespace FileFolder {

// The file the user chooses in a file dialog, modal over owner and centred
// over it, its folder remembered; empty when the user chose none. Open takes
// an existing file; Save proposes proposedName, when given, and asks before
// it lets an existing file be chosen.
QString Open(QWidget* owner, const QString& filter);
QString Save(QWidget* owner, const QString& filter, const QString& proposedName = QString());

} // namespace FileFolder
