// The real program driven with the keyboard on an X server (xdotool), with
// a home and settings folder of its own, through the three ways a user's
// file used to be lost: a damaged file named on the command line, a valid
// file opened through the all-files filter, and Ctrl+S straight after
// typing into a table. The file on disk must stay byte for byte as it was,
// unless the user chose to replace it. The program gets an X server of its
// own, so that tests running beside it cannot take the keyboard focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "main/engine_call.h"
#include "project/program_data.h"

bool HaveDisplay();

namespace torvex {
namespace {

const char kMainWindow[] = "^TORVEX 2015\\.5\\.5 - ";
const char kMessageBox[] = "^TORVEX 2015$";

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DataLossPaths : public testing::Test {
protected:
    void SetUp() override {
        if (!HaveDisplay() || qApp == nullptr) GTEST_SKIP() << "no X display: run under xvfb-run";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is not installed (tools/deps.sh installs it): the program cannot be driven";
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "Xvfb is not installed: the program has no X server of its own";
        QDir().mkpath(home_.filePath(QStringLiteral(".config")));
        QDir().mkpath(QStringLiteral(TORVEX_SHOT_DIR));
        startServer();
        if (display_.isEmpty()) GTEST_SKIP() << "no X server of its own could be started (Xvfb)";
    }
    // Starts a private X server and waits until it answers.
    void startServer() {
        display_.clear();
        // Xvfb picks a free display and writes its number once it is ready.
        // On a machine where other X servers come and go, a display can be
        // lost to a race: try again until one answers.
        for (int attempt = 0; attempt < 3 && display_.isEmpty(); ++attempt) {
            server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                   QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            QElapsedTimer clock;
            clock.start();
            while (!server_.canReadLine() && clock.elapsed() < 10000) server_.waitForReadyRead(200);
            const QByteArray number = server_.readLine().trimmed();
            if (!number.isEmpty()) {
                display_ = QStringLiteral(":") + QString::fromLatin1(number);
                QProcess probe;
                probe.setProcessEnvironment(environment());
                probe.start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
                if (probe.waitForFinished(10000) && probe.exitCode() == 0 && server_.state() == QProcess::Running) break;
                display_.clear();
            }
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
    void TearDown() override {
        for (QProcess* p : {&program_, &server_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("HOME"), home_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    // A copy of an example as the program itself writes it, so that a save
    // of the unchanged project gives the same bytes.
    QString normalisedExample(const QString& name) {
        const QString path = work_.filePath(name);
        TProgramData project;
        try {
            project.Open(QStringLiteral(TORVEX_EXAMPLES "/") + name, kLayout2015);
        } catch (...) {
            ADD_FAILURE() << "example not readable";
        }
        project.Save(path);
        return path;
    }

    void start(const QStringList& arguments) {
        program_.setProcessEnvironment(environment());
        program_.setWorkingDirectory(work_.path());
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A program that ends at once did not get its display (another X
        // server on a busy machine took it): start a new server and try again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            program_.setProcessEnvironment(environment());
            program_.start(QStringLiteral(TORVEX_BIN_DIR "/Torvex2015"), arguments);
            ASSERT_TRUE(program_.waitForStarted(10000));
            if (!program_.waitForFinished(3000)) return;
            server_.kill();
            server_.waitForFinished(5000);
            startServer();
            ASSERT_FALSE(display_.isEmpty()) << "no X server of its own could be restarted";
        }
        FAIL() << "the program ended at once three times";
    }

    QString xdotool(const QStringList& arguments) const {
        QProcess x;
        x.setProcessEnvironment(environment());
        x.start(QStringLiteral("xdotool"), arguments);
        x.waitForFinished(10000);
        return QString::fromLocal8Bit(x.readAllStandardOutput()).trimmed();
    }
    // The first visible window whose title matches, waiting up to 30 s (a
    // sanitizer build on a busy machine starts slowly).
    QString window(const char* title, int milliseconds = 30000) const {
        QElapsedTimer clock;
        clock.start();
        do {
            const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                           QString::fromLatin1(title)});
            if (!found.isEmpty()) return found.split(QLatin1Char('\n')).first();
            QTest::qWait(100);
        } while (clock.elapsed() < milliseconds);
        return {};
    }
    void keys(const QString& target, const QStringList& keyNames) {
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), target});
        for (const QString& k : keyNames) {
            xdotool({QStringLiteral("key"), k});
            QTest::qWait(400);
        }
    }
    void type(const QString& target, const QString& text) {
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), target});
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
        QTest::qWait(200);
    }
    // A picture of the program's screen, taken by this test program run on
    // that display.
    void shot(const char* name) const {
        QTest::qWait(200);
        QProcess grab;
        grab.setProcessEnvironment(environment());
        grab.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--screenshot"), QStringLiteral(TORVEX_SHOT_DIR "/") + QString::fromLatin1(name)});
        grab.waitForFinished(10000);
    }
    // Answers the message box that must be showing with a key.
    void answerBox(const char* shotName, const char* key) {
        const QString box = window(kMessageBox);
        ASSERT_FALSE(box.isEmpty()) << "no message box for " << shotName;
        if (shotName != nullptr) shot(shotName);
        keys(box, {QString::fromLatin1(key)});
    }
    void expectNoBox(const char* after) {
        EXPECT_TRUE(window(kMessageBox, 1500).isEmpty()) << "a further message box after " << after;
    }
    // The program has ended (the waits above may already have seen it go).
    bool ended() { return program_.state() == QProcess::NotRunning || program_.waitForFinished(30000); }
    void quit() {
        const QString main = window(kMainWindow);
        keys(main, {QStringLiteral("ctrl+q")});
        EXPECT_TRUE(ended()) << "the program did not end on Ctrl+Q";
    }

    QTemporaryDir home_, work_;
    QProcess server_, program_;
    QString display_;
};

// A damaged file from the command line: its read error is shown, and Run
// and Save leave it untouched when the user does not choose to replace it.
TEST_F(DataLossPaths, ADamagedFileFromTheCommandLine) {
    const QString path = work_.filePath(QStringLiteral("damaged.tx5d"));
    QByteArray bytes = Bytes(QStringLiteral(TORVEX_EXAMPLES "/mixed_profile.tx5d"));
    bytes.replace("60 12\t", "60 1x\t");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    start({path});
    answerBox("e2e_command_line_read_error.png", "Return");
    expectNoBox("the read error");
    const QString main = window(kMainWindow);
    ASSERT_FALSE(main.isEmpty());
    keys(main, {QStringLiteral("alt+c"), QStringLiteral("r")});       // Computation > Run Analysis
    answerBox("e2e_read_with_errors_question.png", "Escape");        // Cancel
    keys(main, {QStringLiteral("ctrl+s")});
    answerBox(nullptr, "y");                                          // Save under a new name? Yes ...
    const QString saveDialog = window("^Save .* As$");
    ASSERT_FALSE(saveDialog.isEmpty());
    keys(saveDialog, {QStringLiteral("Escape")});                     // ... but cancel the dialog
    expectNoBox("cancelling Save As");
    quit();
    EXPECT_EQ(Bytes(path), bytes);
    EXPECT_FALSE(QFile::exists(ReportPath(path)));
}

// A valid file through the Open dialog's "All Files (*.*)" filter: read as
// the layout of its extension, only the success message, and Run saves the
// same bytes.
TEST_F(DataLossPaths, AValidFileThroughTheAllFilesFilter) {
    const QString path = normalisedExample(QStringLiteral("mixed_profile.tx5d"));
    const QByteArray original = Bytes(path);
    start({});
    const QString main = window(kMainWindow);
    ASSERT_FALSE(main.isEmpty());
    keys(main, {QStringLiteral("ctrl+o")});
    const QString dialog = window("^Open$");
    ASSERT_FALSE(dialog.isEmpty());
    type(dialog, path);
    keys(dialog, {QStringLiteral("Tab"), QStringLiteral("End")});     // Files of type: All Files (*.*)
    shot("e2e_open_all_files.png");
    keys(dialog, {QStringLiteral("Return")});
    answerBox("e2e_open_all_files_read.png", "Return");               // "… has been read by TORVEX 2015"
    expectNoBox("the success message");
    keys(main, {QStringLiteral("alt+c"), QStringLiteral("r")});
    // Return to each box of the run: a question about implausible inputs
    // ("Run anyway"), then "Computations are completed …".
    answerBox("e2e_open_all_files_run.png", "Return");
    for (int more = 0; more < 3 && !window(kMessageBox, 5000).isEmpty(); ++more) answerBox(nullptr, "Return");
    quit();
    EXPECT_EQ(Bytes(path), original);
    EXPECT_TRUE(QFile::exists(ReportPath(path)));
}

// Ctrl+S straight after typing into a table stores the typed entry; an entry
// typed before Exit is asked about, and "No" leaves the file as saved.
TEST_F(DataLossPaths, CtrlSRightAfterTyping) {
    const QString path = normalisedExample(QStringLiteral("mixed_profile.tx5d"));
    const QByteArray original = Bytes(path);
    ASSERT_TRUE(original.contains("\r\n4 240 \r\n"));  // layer 1: sand to 20 ft
    start({path});
    const QString main = window(kMainWindow);
    ASSERT_FALSE(main.isEmpty());
    keys(main, {QStringLiteral("alt+t"), QStringLiteral("s")});       // Data > Soil Layer Data
    shot("e2e_soil_layers_table.png");
    type(main, QStringLiteral("123"));                                // bottom of layer 1, ft
    keys(main, {QStringLiteral("ctrl+s")});
    QByteArray expected = original;
    expected.replace("\r\n4 240 \r\n", "\r\n4 1476 \r\n");
    QElapsedTimer clock;
    clock.start();
    while (Bytes(path) != expected && clock.elapsed() < 10000) QTest::qWait(100);
    EXPECT_EQ(Bytes(path), expected);
    expectNoBox("Ctrl+S");

    type(main, QStringLiteral("77"));  // a further entry, left pending
    keys(main, {QStringLiteral("ctrl+q")});
    answerBox("e2e_exit_asks_to_save.png", "n");                      // Do you want to save any changes? No
    EXPECT_TRUE(ended());
    EXPECT_EQ(Bytes(path), expected);
}

}  // namespace
}  // namespace torvex
