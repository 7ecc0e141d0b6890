/*
 * Keeps one process-wide record of the library's file name, its starting folder, the loaded
 * library and the functions already resolved. resolve answers from that cache, or else loads the
 * library from the search folders and caches the address. The two setters clear the library and
 * the cache so that the next call searches again.
 */
#include "ValvecomLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <memory>

namespace Valvecom {

namespace {

struct Loaded {
    QString fileName = QStringLiteral("libvalvecom.so");
    QString programFolder; // empty: the running program's
    std::unique_ptr<QLibrary> library;
    QHash<QByteArray, QFunctionPointer> functions;
};

Loaded& loaded() {
    static Loaded state;
    return state;
}

QString programFolder() {
    if (!loaded().programFolder.isEmpty()) return loaded().programFolder;
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Without a QCoreApplication, the folder comes from the target of the link /proc/self/exe.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

// The next call looks the library up again. The old library stays mapped:
// addresses taken from it stay good.
void forget() {
    loaded().library.reset();
    loaded().functions.clear();
}

// Only these absolute paths are tried, never the system's search path, so no
// other library of that name can stand in for ours.
QLibrary& library(const char* function) {
    Loaded& state = loaded();
    // After one successful load, later lookups reuse the library until forget runs.
    if (state.library) return *state.library;
    QStringList tried;
    for (const QString& folder : searchFolders()) {
        const QString path = QDir(folder).filePath(state.fileName);
        tried << path;
        // A path that is not a file is passed over. A file that fails to load ends the search with
        // LoadFailed, and the next folder is not tried.
        if (!QFileInfo(path).isFile()) continue;
        auto candidate = std::make_unique<QLibrary>(path);
        if (!candidate->load()) throw Missing(Missing::LoadFailed, path, function, candidate->errorString());
        state.library = std::move(candidate);
        return *state.library;
    }
    throw Missing(Missing::FileNotFound, state.fileName, function, "not found as " + tried.join(" or "));
}

} // namespace

Missing::Missing(int number, const QString& library, const QString& function, const QString& reason)
    : std::runtime_error(QStringLiteral("%1 for %2: %3").arg(library, function, reason).toStdString()),
      number_(number), library_(library), function_(function) {}

QStringList searchFolders() {
    const QString folder = programFolder();
    // For a program in /opt/p/bin the folders are /opt/p/bin and /opt/p/share/valvepanel, with
    // cleanPath folding the "..".
    return {folder, QDir::cleanPath(folder + "/../share/valvepanel")};
}

void setLibraryFileName(const QString& fileName) {
    loaded().fileName = fileName;
    forget();
}

void setProgramFolder(const QString& folder) {
    loaded().programFolder = folder;
    forget();
}

QString libraryFileName() {
    return loaded().fileName;
}

QFunctionPointer resolve(const char* function) {
    Loaded& state = loaded();
    // Addresses are cached by name. A function that is not found is not cached, so it throws again
    // on each call.
    if (const auto found = state.functions.constFind(function); found != state.functions.cend())
        return *found;
    QLibrary& lib = library(function);
    const QFunctionPointer address = lib.resolve(function);
    if (!address)
        throw Missing(Missing::FunctionNotFound, lib.fileName(), function,
                      QStringLiteral("no such function"));
    state.functions.insert(function, address);
    return address;
}

} // namespace Valvecom
