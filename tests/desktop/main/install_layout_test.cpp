// Where the desktop program finds its parts: the engine library and the
// Help menu's files, in an installed tree and in the build tree.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "install_layout.h"
#include "main/engine_call.h"
#include "main/help_files.h"
#include "main/main_form.h"
#include "main/ui_seam.h"

namespace torvex {
namespace {

// Creates any missing parent folders and then an empty file. A failed open records the failure and
// returns from this helper only.
void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(HelpFiles, LookedUpNameFirstThenShippedFileBesideTheProgramThenInTheHelpFolder) {
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("bin"));
    // The help folder is TORVEX_HELP_DIR_FROM_PROGRAM taken relative to the program folder, with
    // the path cleaned.
    const QString help = QDir::cleanPath(bin + QStringLiteral("/" TORVEX_HELP_DIR_FROM_PROGRAM));
    QDir().mkpath(bin);
    const QString manual = QStringLiteral("TORVEX 2015 Users Manual.pdf");

    // Each step adds a more preferred file: the shipped name in the help folder, then the shipped
    // name beside the program, then the looked-up name beside the program. Each new file wins over
    // the ones before it.
    EXPECT_EQ(FindHelpFile(manual, bin), QString()) << "nothing installed: nothing to open";
    Touch(help + QStringLiteral("/torvex-users-manual.pdf"));
    EXPECT_EQ(FindHelpFile(manual, bin), help + QStringLiteral("/torvex-users-manual.pdf"));
    Touch(bin + QStringLiteral("/torvex-users-manual.pdf"));
    EXPECT_EQ(FindHelpFile(manual, bin), bin + QStringLiteral("/torvex-users-manual.pdf"));
    Touch(bin + QLatin1Char('/') + manual);
    EXPECT_EQ(FindHelpFile(manual, bin), bin + QLatin1Char('/') + manual);

    // Each command has its own file; a folder of the right name is no file.
    QDir().mkpath(help + QStringLiteral("/torvex-technical-manual.pdf"));
    // A folder carrying the technical manual's file name does not count, so the lookup gives an
    // empty string.
    EXPECT_EQ(FindHelpFile(QStringLiteral("TorvexTechnicalManual.bat"), bin), QString());
    Touch(help + QStringLiteral("/torvex-user-guide.html"));
    // The .chm name leads to the HTML user guide.
    EXPECT_EQ(FindHelpFile(QStringLiteral("TORVEX_2015.chm"), bin), help + QStringLiteral("/torvex-user-guide.html"));
    EXPECT_EQ(FindHelpFile(QStringLiteral("unknown.pdf"), bin), QString());
}

TEST(EngineLibrary, BesideTheProgramElseInThePrivateFolderRelativeToIt) {
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString beside = bin + QStringLiteral("/libTorvex2015_DLL.so");
    const QString installed =
        QDir::cleanPath(bin + QStringLiteral("/" TORVEX_ENGINE_DIR_FROM_PROGRAM "/libTorvex2015_DLL.so"));
    // The installed place must differ from the program folder, or the two lookups below would test
    // the same path.
    EXPECT_NE(QFileInfo(installed).path(), bin);
    EXPECT_EQ(EngineLibraryIn(bin), beside) << "neither exists: the message names the place beside the program";
    Touch(installed);
    EXPECT_EQ(EngineLibraryIn(bin), installed);
    Touch(beside);
    EXPECT_EQ(EngineLibraryIn(bin), beside) << "a build tree's library beside the program wins";
}

// From the build folder the three commands open the files the build wrote.
TEST(HelpFiles, MenuOpensTheGeneratedFilesOfTheBuildTree) {
    QTemporaryDir settings;
    // Both settings formats point at a temporary folder, so starting the window neither reads nor
    // changes the user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    ResetUi();
    QStringList opened, messages;
    // Records each target and reports success, so nothing is really opened.
    Ui().openDocument = [&opened](const QString& target) {
        opened << target;
        return true;
    };
    Ui().information = [&messages](QWidget*, const QString& t) { messages << t; };
    {
        // The window lives in this block, so it is destroyed before ResetUi drops the hooks that
        // capture opened and messages.
        TMainForm form;
        form.startUp(QString());
        for (const char* name : {"HelpContents", "HelpUsers", "HelpTechnical"}) form.action(QString::fromLatin1(name))->trigger();
    }
    ResetUi();
    // The paths are resolved from the test program's own folder in the build tree.
    const QString help = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" TORVEX_HELP_DIR_FROM_PROGRAM));
    ASSERT_EQ(opened.size(), 3) << opened.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(opened[0], help + QStringLiteral("/torvex-user-guide.html"));
    EXPECT_EQ(opened[1], help + QStringLiteral("/torvex-users-manual.pdf"));
    EXPECT_EQ(opened[2], help + QStringLiteral("/torvex-technical-manual.pdf"));
    // More than 1000 bytes each, so these are the generated documents and not empty files like the
    // ones Touch makes.
    for (const QString& path : opened) EXPECT_GT(QFileInfo(path).size(), 1000) << path.toStdString();
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace torvex
