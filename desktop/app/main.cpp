// TORVEX desktop program.
#include <QApplication>
#include <QStringList>

#include <cstdio>

#include "main/engine_call.h"
#include "main/main_form.h"
#include "main/ui_seam.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kavrel"));
    QApplication::setApplicationName(QStringLiteral("TORVEX 2015"));
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && args.at(1) == QStringLiteral("--check-engine")) {
        // For installers and support: is the engine library where the Run
        // command will look for it, and does it export the entry?
        const QString path = torvex::EngineLibraryPath();
        const QString problem = torvex::CheckEngineLibrary();
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "Torvex2015: engine library %s: %s\n", qPrintable(path), qPrintable(problem));
            return 1;
        }
        std::printf("engine library: %s\n", qPrintable(path));
        return 0;
    }
    torvex::ResetUi();
    torvex::TMainForm window;
    window.startUp(args.size() > 1 ? args.at(1) : QString());
    window.show();
    return app.exec();
}
