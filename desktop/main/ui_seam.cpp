/*
 * Supplies the real implementations behind the UI seam. Each std::function member is filled with a
 * lambda that shows a Qt message box or file dialog, opens a document with the desktop's handler,
 * or starts a detached process. Ui() holds one process-wide seam, built from RealUi on first use.
 * Tests may overwrite its members, and ResetUi puts the real lambdas back. Every message box text
 * passes through MessageText first.
 */
#include "main/ui_seam.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QPushButton>
#include <QFileDialog>
#include <QProcess>
#include <QUrl>

#include "grid/message_box.h"

namespace torvex {

// Each "\r" becomes "\n", so a "\r\n" pair turns into a blank line: "a\r\nb" becomes "a\n\nb".
QString MessageText(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r"), QLatin1String("\n"));
    return t;
}

namespace {

UiSeam RealUi() {
    UiSeam ui;
    ui.information = [](QWidget* parent, const QString& text) {
        QMessageBox::information(parent, QStringLiteral("TORVEX 2015"), MessageText(text));
    };
    ui.warning = [](QWidget* parent, const QString& text) {
        QMessageBox::warning(parent, QStringLiteral("TORVEX 2015"), MessageText(text));
    };
    ui.question = [](QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons) {
        return QMessageBox::question(parent, QStringLiteral("TORVEX 2015"), MessageText(text), buttons);
    };
    // The check box is a child of the box and dies with it. The answer is true only when "Run
    // anyway" was clicked. Cancel, Escape or closing the window give false. In those cases
    // *dontAskAgain is set to false even if the box was ticked.
    ui.runAnyway = [](QWidget* parent, const QString& text, bool* dontAskAgain) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("TORVEX 2015"), MessageText(text), QMessageBox::NoButton, parent);
        QPushButton* run = box.addButton(QStringLiteral("&Run anyway"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(run);
        auto* check = new QCheckBox(QStringLiteral("&Don't ask again for this project"), &box);
        box.setCheckBox(check);
        box.exec();
        const bool yes = box.clickedButton() == run;
        if (dontAskAgain != nullptr) *dontAskAgain = yes && check->isChecked();
        return yes;
    };
    // The 1-based filter index is the position of the chosen name filter in the ";;"-separated
    // list. With "A (*.a);;B (*.b)" and B chosen it is 2. A filter not found in the list gives 0.
    ui.openFile = [](QWidget* parent, const QString& title, const QString& filters, int* filterIndex) {
        QFileDialog dialog(parent, title, QString(), filters);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        if (filterIndex != nullptr) {
            const QStringList all = filters.split(QStringLiteral(";;"));
            *filterIndex = static_cast<int>(all.indexOf(dialog.selectedNameFilter())) + 1;
        }
        return dialog.selectedFiles().first();
    };
    // The preset serves both as the start directory and as the selected file. A name typed without
    // a suffix gets ".tx5d" appended.
    ui.saveFile = [](QWidget* parent, const QString& title, const QString& preset, const QString& filters) {
        QFileDialog dialog(parent, title, preset, filters);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("tx5d"));
        dialog.selectFile(preset);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return dialog.selectedFiles().first();
    };
    // Text containing "://" is taken as a URL, anything else as a local path turned into a file
    // URL.
    ui.openDocument = [](const QString& target) {
        const QUrl url = target.contains(QLatin1String("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
        return QDesktopServices::openUrl(url);
    };
    ui.startProgram = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    return ui;
}

}  // namespace

// The function-local static is built once, on the first call. The returned reference lets callers
// assign single members of the seam.
UiSeam& Ui() {
    static UiSeam ui = RealUi();
    return ui;
}

// The whole seam is replaced, so every member a test swapped is dropped. The handler looks up Ui()
// at each call, so later replacements of the seam's information member still reach the table
// windows.
void ResetUi() {
    Ui() = RealUi();
    // The table windows' messages share the seam.
    SetInformationHandler([](QWidget* parent, const QString& text) { Ui().information(parent, text); });
}

}  // namespace torvex
