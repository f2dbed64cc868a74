// torvex-package: writes the calculation package of an analysed project
// without a window (offscreen platform), with the desktop program's own
// tables, graph painting and page layout.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "graphs/result_graphs.h"
#include "main/calc_package.h"
#include "project/program_data.h"
#include "results/run_summary.h"

namespace {

const char* const kHelp =
    "Usage: torvex-package FILE.tx5d [OUT.pdf]\n"
    "\n"
    "Writes the calculation package of an analysed project as one PDF: a cover,\n"
    "the input in tables, the deflection, moment, shear, soil-reaction and\n"
    "earth-pressure graphs, the maxima per problem and the full report with\n"
    "page numbers.  Analyse the file first (torvex-run FILE.tx5d); the report\n"
    "and the plot file beside it must be newer than the data file.\n"
    "OUT.pdf defaults to FILE.pdf beside the data file.\n"
    "\n"
    "Exit status: 0 written; 1 the project or its results cannot be read, or\n"
    "the PDF cannot be written; 2 wrong command line.\n";

// Writes the message to standard error after the program name and returns the given status, so a
// caller can return it directly. Carriage returns become spaces so that a message holding one
// stays on a single terminal line.
int Fail(const QString& message, int status) {
    std::fprintf(stderr, "torvex-package: %s\n", qPrintable(QString(message).replace(QLatin1Char('\r'), QLatin1Char(' '))));
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen only when the user has set none, so an explicit
    // QT_QPA_PLATFORM still wins. It must be set before the QApplication is built, because the
    // platform is picked at construction.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    // Help is looked for anywhere in the arguments and before they are counted, so "FILE -h"
    // prints help and exits 0.
    if (args.contains(QStringLiteral("-h")) || args.contains(QStringLiteral("--help"))) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.isEmpty() || args.size() > 2) return Fail(QStringLiteral("give a data file and, optionally, the PDF (see --help)"), 2);
    const QString data = QFileInfo(args[0]).absoluteFilePath();
    QString pdf = args.size() > 1 ? QFileInfo(args[1]).absoluteFilePath() : QString();
    if (pdf.isEmpty()) {
        const QFileInfo info(data);
        // The default output sits beside the data file: /work/wall.tx5d gives /work/wall.pdf.
        // completeBaseName drops only the last suffix, so a.b.tx5d gives a.b.pdf.
        pdf = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".pdf");
    }
    // The suffix test ignores case, so OUT.PDF passes. A wrong suffix is a command-line error
    // (status 2), while a missing data file is status 1.
    if (!pdf.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return Fail(QStringLiteral("the package must be a .pdf file, not ") + pdf, 2);
    if (!QFileInfo::exists(data)) return Fail(data + QStringLiteral(": no such data file"), 1);

    TProgramData project;
    try {
        project.OpenByName(data);
    } catch (const std::exception& e) {
        return Fail(data + QStringLiteral(": ") + QString::fromUtf8(e.what()), 1);
    }
    // A non-empty text from PackageObstacle stops the program with that text and status 1, before
    // any results are read.
    if (const QString obstacle = torvex::PackageObstacle(project); !obstacle.isEmpty())
        return Fail(data + QStringLiteral(": ") + obstacle, 1);
    // A run that ended at an error in the data has no results to show.
    const torvex::results::RunResults run = torvex::results::ReadRunResults(QFile::encodeName(data).toStdString());
    // Only the InputError verdict stops here. The message quotes the first recorded error, or
    // points to the report when the error list is empty.
    if (torvex::results::Judge(run) == torvex::results::Verdict::InputError)
        return Fail(data + QStringLiteral(": the analysis ended at an error in the data (") +
                        QString::fromStdString(run.errors.empty() ? std::string("see the report") : run.errors.front()) +
                        QStringLiteral("); there are no results to package"),
                    1);
    TResultGraphs graphs;
    if (!graphs.Load(torvex::graphs::PlotFileName(data), false, torvex::PlotFactsOf(project)))
        return Fail(data + QStringLiteral(": the plot file cannot be read"), 1);
    if (const QString error = torvex::WriteCalculationPackage(pdf, project, graphs); !error.isEmpty())
        return Fail(error, 1);
    // On success the PDF's absolute path is the only thing written to standard output, so a script
    // can capture it.
    std::printf("%s\n", qPrintable(pdf));
    return 0;
}
