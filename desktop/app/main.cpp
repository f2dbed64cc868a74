// TORVEX desktop program.
#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QStringList>

#include <cstdio>
#include <cstring>

#include "main/engine_call.h"
#include "main/main_form.h"
#include "main/ui_seam.h"

namespace {

// For installers and support, without a display: is the engine library where
// the Run command will look for it, and does it export the entry?
int CheckEngine(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString path = torvex::EngineLibraryPath();
    const QString problem = torvex::CheckEngineLibrary();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "Torvex2015: engine library %s: %s\n", qPrintable(path), qPrintable(problem));
        return 1;
    }
    std::printf("engine library: %s\n", qPrintable(path));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--check-engine") == 0) return CheckEngine(argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kavrel"));
    QApplication::setApplicationName(QStringLiteral("TORVEX 2015"));
    // The desktop entry and the icon theme's drawing, where installed.
    QApplication::setDesktopFileName(QStringLiteral("torvex"));
    if (QIcon::hasThemeIcon(QStringLiteral("torvex"))) QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("torvex")));
    torvex::ResetUi();
    torvex::TMainForm window;
    const QStringList args = QApplication::arguments();
    // Shown first, so that a read error of the file named on the command
    // line appears over the program's window.
    window.show();
    window.startUp(args.size() > 1 ? args.at(1) : QString());
    return app.exec();
}
