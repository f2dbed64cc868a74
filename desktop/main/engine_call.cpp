/*
 * Runs the engine library once on a saved data file and turns the outcome into a status and a
 * message for the user. CallEngine makes a private temporary run folder, writes NAMES.dat into it
 * from NamesFileText, loads the library that EngineLibraryPath names, resolves _ITORVEX, calls it
 * with the run folder current, and then unloads the library. The run folder goes away when its
 * QTemporaryDir leaves scope. A process-wide flag refuses a new run while a library is loaded, and
 * a process-wide override path set by SetEngineLibraryPath replaces the library lookup.
 */
#include "main/engine_call.h"

#include "install_layout.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>

namespace torvex {

namespace {

// Empty means there is no override, and EngineLibraryPath then looks for the library relative to
// the program folder.
QString& LibraryOverride() {
    static QString path;
    return path;
}

// The library object exists only during a run.
bool& EngineLoaded() {
    // Set only between a successful load and the unload in CallEngine; a CallEngine made while it
    // is set returns AlreadyLoaded.
    static bool loaded = false;
    return loaded;
}

// Makes a folder current for the lifetime of the object.
class CurrentFolder {
public:
    // The previous folder is captured before switching, so the destructor restores it however the
    // scope is left.
    explicit CurrentFolder(const QString& folder) : previous_(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

}  // namespace

// Lines are separated by a bare CR, and the support contact follows on a line of its own.
QString InconsistentFilesMessage() {
    return QStringLiteral(
               "Computations can not be performed. Executable files are not consistent.\r"
               "You may need to reinstall the program.\r"
               "If problem persist please contact KAVREL support at") +
           QStringLiteral("\r") + QString::fromLatin1(kSupportAddress);
}

// Replaces what follows the file name's last dot, and the extension passed must bring its own dot:
// "wall.tx5" with ".tx5o" gives "wall.tx5o", and "wall", which has no suffix, gives "wall.tx5o"
// too.
QString ChangeExtension(const QString& path, const QString& extension) {
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    if (suffix.isEmpty()) return path + extension;
    return path.left(path.size() - suffix.size() - 1) + extension;
}

QString ReportPath(const QString& dataPath) { return ChangeExtension(dataPath, QStringLiteral(".tx5o")); }
QString PlotPath(const QString& dataPath) { return ChangeExtension(dataPath, QStringLiteral(".tx5p")); }
QString RunNotesPath(const QString& dataPath) { return ChangeExtension(dataPath, QStringLiteral(".tx5r")); }

// The data path is the fifth line, followed by the report, plot and run-notes paths derived from
// it, and every line ends in CR LF.
QByteArray NamesFileText(const QString& dataPath) {
    const QStringList lines = {QStringLiteral("2015.5.5"),
                               QStringLiteral("TORVEX file-name list"),
                               QStringLiteral("written by TORVEX 2015"),
                               QStringLiteral("0"),
                               dataPath,
                               ReportPath(dataPath),
                               PlotPath(dataPath),
                               RunNotesPath(dataPath)};
    QByteArray text;
    for (const QString& line : lines) text += line.toUtf8() + "\r\n";
    return text;
}

QString EngineLibraryPath() {
    if (!LibraryOverride().isEmpty()) return LibraryOverride();
    return EngineLibraryIn(QCoreApplication::applicationDirPath());
}

// The installed path is chosen only when nothing lies beside the program and the installed file
// exists; in every other case the beside path is returned, even when it is missing.
QString EngineLibraryIn(const QString& programFolder) {
    const QDir folder(programFolder);
    const QString beside = folder.filePath(QStringLiteral("libTorvex2015_DLL.so"));
    const QString installed = QDir::cleanPath(folder.filePath(
        QStringLiteral(TORVEX_ENGINE_DIR_FROM_PROGRAM "/libTorvex2015_DLL.so")));
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed)) return installed;
    return beside;
}

// Uses its own QLibrary and unloads it again, so the loaded-engine flag is never touched.
QString CheckEngineLibrary() {
    QLibrary library(EngineLibraryPath());
    if (!library.load()) return library.errorString();
    const bool found = library.resolve("_ITORVEX") != nullptr;
    library.unload();
    return found ? QString() : QStringLiteral("the library exports no _ITORVEX");
}

void SetEngineLibraryPath(const QString& path) { LibraryOverride() = path; }

EngineCallResult CallEngine(const QString& dataPath, bool showBusyCursor) {
    EngineCallResult result;
    // The XXXXXX template gives each run a folder of its own.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/torvex-run-XXXXXX"));
    if (!folder.isValid()) {
        result.status = EngineCallResult::Status::NamesNotWritten;
        result.message = QStringLiteral("Cannot create a run folder: ") + folder.errorString();
        return result;
    }
    QFile names(folder.filePath(QStringLiteral("NAMES.dat")));
    // A failure to open, write or flush ends the run with the file's error text before any library
    // is loaded.
    if (!names.open(QIODevice::WriteOnly) || names.write(NamesFileText(dataPath)) < 0 || !names.flush()) {
        result.status = EngineCallResult::Status::NamesNotWritten;
        result.message = names.errorString();
        return result;
    }
    names.close();

    if (EngineLoaded()) {
        result.status = EngineCallResult::Status::AlreadyLoaded;
        result.message = QString::fromLatin1(kMsgReinitialize);
        return result;
    }
    QLibrary library(EngineLibraryPath());
    using Entry = int (*)(int);
    Entry entry = nullptr;
    // entry stays null when either the load or the lookup fails, so the single test below covers
    // both cases.
    if (library.load()) entry = reinterpret_cast<Entry>(library.resolve("_ITORVEX"));
    if (entry == nullptr) {
        library.unload();
        result.status = EngineCallResult::Status::LoadFailed;
        result.message = QString::fromLatin1(kMsgInitializeFailed);
        return result;
    }
    EngineLoaded() = true;
    {
        // The inner scope restores the previous current folder, and the cursor is restored before
        // the library is unloaded.
        CurrentFolder here(folder.path());
        if (showBusyCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
        result.entryResult = entry(5);
        if (showBusyCursor) QApplication::restoreOverrideCursor();
    }
    library.unload();
    EngineLoaded() = false;
    // Only an entry result of 1 is reported as inconsistent files; any other value counts as
    // completed.
    if (result.entryResult == 1) {
        result.status = EngineCallResult::Status::Inconsistent;
        result.message = InconsistentFilesMessage();
    } else {
        result.status = EngineCallResult::Status::Completed;
        result.message = QString::fromLatin1(kMsgCompleted);
    }
    return result;
}

}  // namespace torvex
