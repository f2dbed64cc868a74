// The calculation package, from the desktop command and from torvex-package:
// page count and page numbers, the title, the maxima and the end of the
// report in the text of the PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "graphs/result_graphs.h"
#include "main/calc_package.h"
#include "main/engine_call.h"
#include "main/main_form.h"
#include "main/ui_seam.h"
#include "project/program_data.h"

namespace torvex {
namespace {

// Outcome of one external program run. status stays -1 when the program does not finish within the
// wait or exits abnormally, and the output then stays empty.
struct Tool {
    int status = -1;
    QString out, err;
};

// Waits up to 120000 ms. If the program cannot start or runs past the wait, it returns at once
// with status -1 and no output read.
Tool RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    Tool t;
    if (!p.waitForFinished(120000)) return t;
    t.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    t.out = QString::fromUtf8(p.readAllStandardOutput());
    t.err = QString::fromUtf8(p.readAllStandardError());
    return t;
}

// Both poppler tools must be found on the search path, and SetUp skips every test otherwise.
bool HavePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Takes N from pdfinfo's "Pages: N" line. It returns -1 when there is no such line, for example
// when pdfinfo failed.
int PageCount(const QString& pdf) {
    const Tool info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Equal -f and -l limit the text to that one page, and "-" sends it to standard output. -layout
// keeps the column spacing that the \s+ in the maxima patterns match.
QString PageText(const QString& pdf, int page) {
    return RunTool(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), pdf, QStringLiteral("-")})
        .out;
}

class CalcPackageTest : public testing::Test {
protected:
    void SetUp() override {
        if (!HavePoppler()) GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
        ASSERT_TRUE(dir_.isValid());
    }
    // Removes any earlier copy first, because QFile::copy does not overwrite an existing file. A
    // failed copy is reported, but the target path is still returned.
    QString Copy(const QString& source, const QString& name) {
        const QString target = dir_.filePath(name);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(source, target));
        return target;
    }
    // Runs the analysis program on the data file. Exit status 0 is required, and its error output
    // is shown otherwise.
    void Analyse(const QString& data) {
        const Tool r = RunTool(QStringLiteral(TORVEX_BIN_DIR "/torvex-run"), {data});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
    }
    QTemporaryDir dir_;
};

// Every page carries "Page n of N" with the PDF's own page count.
void ExpectNumberedPages(const QString& pdf, int pages) {
    for (int n = 1; n <= pages; ++n)
        EXPECT_TRUE(PageText(pdf, n).contains(QStringLiteral("Page %1 of %2").arg(n).arg(pages))) << "page " << n;
}

TEST_F(CalcPackageTest, HeadlessPackageHoldsCoverGraphsMaximaAndTheWholeReport) {
    const QString data = Copy(QStringLiteral(TORVEX_TEST_DATA "/plot/long_term.tx5d"), QStringLiteral("pair.tx5d"));
    Analyse(data);
    const Tool r = RunTool(QStringLiteral(TORVEX_BIN_DIR "/torvex-package"), {data});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString pdf = dir_.filePath(QStringLiteral("pair.pdf"));
    // The tool prints the path of the PDF it wrote, named after the data file with ".pdf" beside
    // it.
    EXPECT_EQ(r.out.trimmed(), pdf);

    // Cover, input, profile, five graphs, maxima, and the report at 60-some lines a page.
    QFile report(ReportPath(data));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    // Counts newline bytes to get the report's line count.
    const int reportLines = static_cast<int>(report.readAll().count('\n'));
    const int pages = PageCount(pdf);
    // Bounds allow 1 to 3 input pages and 50 to 90 report lines a page. For 900 report lines the
    // count must lie between 19 and 30.
    EXPECT_GE(pages, 1 + 1 + 1 + 5 + 1 + reportLines / 90);
    EXPECT_LE(pages, 1 + 3 + 1 + 5 + 1 + reportLines / 50 + 1);
    ExpectNumberedPages(pdf, pages);

    const QString cover = PageText(pdf, 1);
    EXPECT_TRUE(cover.contains(QStringLiteral("Cantilever sheet pile in sand")));
    EXPECT_TRUE(cover.contains(QStringLiteral("every problem converged")));
    EXPECT_TRUE(cover.contains(QStringLiteral("English (lb, in)")));
    const QString all = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).out;
    for (const char* graph : {"Soil and wall profile", "Deflection (in)", "Bending Moment (in-kips)", "Shear (kips)",
                              "Distributed load"})
        EXPECT_TRUE(all.contains(QLatin1String(graph))) << graph;
    // The maxima as the runner reports them: 1.011 in and 264100 lb-in, 1.457 in and 330500 lb-in.
    const QRegularExpression shortTerm(QStringLiteral("1 \\(short-term\\)\\s+5\\s+converged\\s+1\\.011 at 0\\s+264100 at 216"));
    const QRegularExpression longTerm(QStringLiteral("2 \\(long-term\\)\\s+6\\s+converged\\s+1\\.457 at 0\\s+330500 at 222"));
    // The output is cut to 4000 characters to keep a failure message readable.
    EXPECT_TRUE(shortTerm.match(all).hasMatch()) << all.toStdString().substr(0, 4000);
    EXPECT_TRUE(longTerm.match(all).hasMatch());
    // The report's closing line must fall on the PDF's last page.
    EXPECT_TRUE(PageText(pdf, pages).contains(QStringLiteral("END OF ANALYSIS")));
}

TEST_F(CalcPackageTest, HeadlessPackageRefusesResultsThatAreMissingOrStale) {
    const QString data = Copy(QStringLiteral(TORVEX_EXAMPLES "/sand_cantilever.tx5d"), QStringLiteral("wall.tx5d"));
    Tool r = RunTool(QStringLiteral(TORVEX_BIN_DIR "/torvex-package"), {data});
    // Status 1 marks a refused package. No analysis has been run on this copy yet.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Run the analysis first"))) << r.err.toStdString();

    Analyse(data);
    // The data file changed after the analysis.
    QFile touched(data);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // Moves the data file's time a minute ahead, so it is newer than the results without changing
    // its content.
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    touched.close();
    r = RunTool(QStringLiteral(TORVEX_BIN_DIR "/torvex-package"), {data});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("older than the data file"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("wall.pdf"))));

    const QString bad = Copy(QStringLiteral(TORVEX_TEST_DATA "/cli/input_error.tx5d"), QStringLiteral("bad.tx5d"));
    // The run's own status is not checked: the package step must then report the run's error text.
    RunTool(QStringLiteral(TORVEX_BIN_DIR "/torvex-run"), {bad});
    r = RunTool(QStringLiteral(TORVEX_BIN_DIR "/torvex-package"), {bad});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("TOO MUCH DATA FOR AVAILABLE STORAGE"))) << r.err.toStdString();

    // Two arguments give status 2, which keeps a command-line misuse apart from a refusal (1).
    r = RunTool(QStringLiteral(TORVEX_BIN_DIR "/torvex-package"), {data, data});
    EXPECT_EQ(r.status, 2);
}

TEST_F(CalcPackageTest, DesktopCommandWritesThePackageOfTheOpenProject) {
    QTemporaryDir settings;
    // Redirects user settings into a temporary directory, so the form's stored settings do not
    // touch the real ones.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QString data = Copy(QStringLiteral(TORVEX_TEST_DATA "/plot/three_stages.tx5d"), QStringLiteral("staged.tx5d"));
    Analyse(data);
    QStringList informations;
    QString answer = dir_.filePath(QStringLiteral("chosen"));  // no extension: ".pdf" is added
    // Replaces the dialog hooks: notices are collected, and the save dialog returns whatever
    // answer currently holds.
    ResetUi();
    Ui().information = [&](QWidget*, const QString& t) { informations << t; };
    Ui().saveFile = [&](QWidget*, const QString&, const QString&, const QString&) { return answer; };
    {
        TMainForm form;
        form.startUp(QString());
        form.openByName(data, false);
        ASSERT_TRUE(form.graphs()->ResultsLoaded());
        informations.clear();  // the notice that the file was read
        form.action(QStringLiteral("FileExportPackage"))->trigger();
        EXPECT_TRUE(informations.isEmpty()) << informations.join(QLatin1Char('|')).toStdString();
        const QString pdf = answer + QStringLiteral(".pdf");
        const int pages = PageCount(pdf);
        ASSERT_GT(pages, 8);
        ExpectNumberedPages(pdf, pages);
        const QString all = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).out;
        EXPECT_TRUE(all.contains(QStringLiteral("Soft clay sheet-pile wall with a water table")));
        EXPECT_TRUE(all.contains(QStringLiteral("3 (stage 3)")));
        EXPECT_TRUE(all.contains(QStringLiteral("98.18 at 8")));  // the third stage's largest moment, kN-m at m
        EXPECT_TRUE(all.contains(QStringLiteral("END OF ANALYSIS")));

        // A choice of another kind of file is refused, and nothing is written over it.
        answer = data.left(data.size() - 5) + QStringLiteral(".tx5o");
        const QByteArray before = [&] { QFile f(answer); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        form.action(QStringLiteral("FileExportPackage"))->trigger();
        ASSERT_EQ(informations.size(), 1);
        EXPECT_TRUE(informations[0].contains(QStringLiteral("PDF")));
        QFile after(answer);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before);
    }
    // Clears the hooks, which capture this test's locals by reference, so later tests never call
    // into them.
    ResetUi();
}

}  // namespace
}  // namespace torvex
