/*
 * Picks the file a Help command opens by trying candidate paths in order and returning the first
 * existing regular file.
 */
#include "main/help_files.h"

#include <QDir>
#include <QFileInfo>

#include "install_layout.h"

namespace torvex {

QString FindHelpFile(const QString& lookedUp, const QString& programFolder) {
    const QDir program(programFolder);
    // The looked-up name beside the program is tried first; a listed name adds its shipped file
    // beside the program, then in the help folder.
    QStringList candidates = {program.filePath(lookedUp)};
    for (const HelpFileName& h : kHelpFiles) {
        if (lookedUp != QLatin1String(h.lookedUp)) continue;
        const QString shipped = QString::fromLatin1(h.shipped);
        candidates << program.filePath(shipped)
                   << QDir::cleanPath(program.filePath(QStringLiteral(TORVEX_HELP_DIR_FROM_PROGRAM "/") + shipped));
    }
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile()) return path;
    return QString();
}

}  // namespace torvex
