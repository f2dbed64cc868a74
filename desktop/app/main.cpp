// TORVEX desktop program.
#include <QApplication>
#include <QStringList>

#include "main/main_form.h"
#include "main/ui_seam.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kavrel"));
    QApplication::setApplicationName(QStringLiteral("TORVEX 2015"));
    torvex::ResetUi();
    torvex::TMainForm window;
    const QStringList args = QApplication::arguments();
    // Shown first, so that a read error of the file named on the command
    // line appears over the program's window.
    window.show();
    window.startUp(args.size() > 1 ? args.at(1) : QString());
    return app.exec();
}
