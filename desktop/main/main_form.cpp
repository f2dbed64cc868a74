/*
 * Builds the main window (an MDI area as the central widget, a status label, the input windows,
 * menus and toolbar) and carries its window-level plumbing. Commands and menus are kept in
 * name-keyed maps, so later code and tests reach them by object name or title. Child windows are
 * shown or raised through showChild. The text editor and the recent files are kept in the
 * program's settings group. Closing the window and dropping a file both store pending entries
 * before asking to save, so the last typed value counts in that decision.
 */
#include "main/main_form.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "grid/message_box.h"
#include "main/about_dialog.h"
#include "main/caption.h"
#include "main/icons.h"
#include "main/input_windows.h"
#include "main/ui_seam.h"

namespace torvex {

// Used as the editor whenever no editor is stored, an empty one is chosen, or the settings fail to
// read.
QString DefaultTextEditor() { return QStringLiteral("xdg-open"); }

// The query is the fixed prefix followed by today's date as two-digit month, day and year
// separated by slashes.
QString UpdateCheckUrl(const QDate& today) {
    return QStringLiteral("https://www.torvex.org/checkupdates/check/check.php?TORVEX;2015.5.5;05/20/16;") +
           today.toString(QStringLiteral("MM/dd/yy"));
}

namespace {

// The program's settings, opened on its version group.
class ProgramSettings : public QSettings {
public:
    // Every instance starts inside the program's settings group, the same group the feedback code
    // opens with OpenSettings, so keys from both places sit side by side.
    ProgramSettings() : QSettings(QString::fromLatin1(kSettingsOrganization), QString::fromLatin1(kSettingsApplication)) {
        beginGroup(QString::fromLatin1(kSettingsGroup));
    }
};

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    mdi_ = new QMdiArea(this);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    statusText_ = new QLabel(this);
    // The stretch factor of 1 lets the label take the free width of the bar; updateStageDisplay
    // writes the stage number into it.
    statusBar()->addWidget(statusText_, 1);
    // A starting value only: readSettings replaces it when a non-empty editor is stored.
    editor_ = DefaultTextEditor();
    // windows_ must exist before createMenus, whose Data commands call it when triggered.
    windows_ = new TInputWindows(mdi_, this);
    // createToolBar runs after createMenus because several buttons reuse menu actions looked up by
    // name, and action returns nullptr for a name not yet made.
    createActions();
    createMenus();
    createToolBar();
    setAcceptDrops(true);
    resize(1100, 760);
}

TMainForm::~TMainForm() {
    // Child windows go with the frame; their activation must not reach a
    // half-destroyed main window.
    disconnect(mdi_, nullptr, this, nullptr);
}

// Returns nullptr for an unknown name without inserting anything into the map.
QAction* TMainForm::action(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

// Keys are the registered titles, with their '&' marks for top-level menus and short keys such as
// "SoilSub" for submenus.
QMenu* TMainForm::menu(const QString& title) const {
    const auto it = menus_.find(title);
    return it == menus_.end() ? nullptr : it->second;
}

QAction* TMainForm::addCommand(QMenu* menu, const QString& name, const QString& text, std::function<void()> run,
                               const QKeySequence& shortcut) {
    // Reusing a name returns the existing action. Its text is left unchanged and a non-empty
    // shortcut replaces the old one. A given run adds a further triggered connection, so the
    // earlier slots still run too. The action is added again to any menu passed.
    QAction* a = actions_.count(name) ? actions_[name] : new QAction(text, this);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    if (run) connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    if (menu != nullptr) menu->addAction(a);
    actions_[name] = a;
    return a;
}

// The tooltip and status tip both read the fixed not-yet-available prefix followed by the reason;
// passing no run means triggering the action does nothing.
QAction* TMainForm::addUnavailable(QMenu* menu, const QString& name, const QString& text, const QString& why) {
    QAction* a = addCommand(menu, name, text, nullptr);
    a->setEnabled(false);
    a->setToolTip(QString::fromLatin1(kNotYetAvailable) + why);
    a->setStatusTip(a->toolTip());
    a->setProperty("unavailable", true);
    return a;
}

// Subwindows made by AddSized delete their widgets on close; those made by showChild only hide, so
// their widgets survive this call.
void TMainForm::closeChildWindows() {
    for (QMdiSubWindow* w : mdi_->subWindowList()) w->close();
}

// An existing subwindow holding the widget is raised and activated. Otherwise a new one is made
// with delete-on-close off, so closing it hides it and the same widget can be shown again later.
QMdiSubWindow* TMainForm::showChild(QWidget* widget) {
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
        if (w->widget() == widget) {
            w->show();
            mdi_->setActiveSubWindow(w);
            return w;
        }
    }
    QMdiSubWindow* w = mdi_->addSubWindow(widget);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    mdi_->setActiveSubWindow(w);
    return w;
}

// Passed to the recent-files list when building menu texts.
QString TMainForm::currentFolder() const { return QDir::currentPath(); }

void TMainForm::setTextEditor(const QString& editor) {
    // The choice is written to settings at once, together with the recent files.
    editor_ = editor.isEmpty() ? DefaultTextEditor() : editor;
    writeSettings();
}

// An empty stored editor keeps the current one. Any settings error discards what was read and
// returns to the default editor and an empty recent list.
void TMainForm::readSettings() {
    ProgramSettings settings;
    const QString editor = settings.value(QString::fromLatin1(kWordProcessorKey)).toString();
    if (!editor.isEmpty()) editor_ = editor;
    recent_.read(settings);
    if (settings.status() != QSettings::NoError) {
        editor_ = DefaultTextEditor();
        recent_.clear();
    }
}

void TMainForm::writeSettings() const {
    ProgramSettings settings;
    settings.setValue(QString::fromLatin1(kWordProcessorKey), editor_);
    recent_.write(settings);
    settings.sync();  // a failure leaves the defaults in force
}

// The list is written to settings right away, not only when the window closes.
void TMainForm::addRecentFile(const QString& path) {
    recent_.add(path);
    writeSettings();
}

// The editor gets the file as its only argument; any start failure shows one generic message.
void TMainForm::startEditor(const QString& file) {
    if (!Ui().startProgram(editor_, {file}))
        Ui().information(this, QStringLiteral("An error occurred in running the Word Processor"));
}

// Recent actions beyond the stored count are hidden. Item k is labelled with number k+1, and the
// separator shows only when there is at least one file.
void TMainForm::updateFileMenu() {
    const int n = recent_.count();
    for (int k = 0; k < recentActions_.size(); ++k) {
        QAction* a = recentActions_[k];
        a->setVisible(k < n);
        if (k < n) a->setText(recent_.menuText(k + 1, currentFolder()));
    }
    recentSeparator_->setVisible(n > 0);
}

// windowTargets_ is rebuilt on every opening in the same order as the items, so item i activates
// the subwindow it was labelled for. Windows beyond the number of items get no item.
void TMainForm::updateWindowMenu() {
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
    windowSeparator_->setVisible(!windows.isEmpty());
    windowTargets_.clear();
    for (QMdiSubWindow* w : windows) windowTargets_.append(w);
    for (int i = 0; i < windowActions_.size(); ++i) {
        QAction* a = windowActions_[i];
        const bool shown = i < windows.size();
        a->setVisible(shown);
        if (!shown) continue;
        a->setText(windows[i]->windowTitle());
        a->setChecked(windows[i] == mdi_->currentSubWindow());
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The child windows store their pending entries before the question, so
    // that an entry typed last counts as a change; an invalid entry keeps the
    // program open for the user to mend it.
    if (!storePendingEntry()) {
        event->ignore();
        return;
    }
    // Deactivating the active child and clearing its focus lets a control that stores its value on
    // focus loss do so before the save question.
    if (QMdiSubWindow* active = mdi_->activeSubWindow()) {
        mdi_->setActiveSubWindow(nullptr);
        if (active->widget() != nullptr) active->widget()->clearFocus();
    }
    if (!askToSave()) {
        event->ignore();
        return;
    }
    // Settings are written and children closed only after the user agreed; a cancel leaves
    // everything open.
    writeSettings();
    closeChildWindows();
    event->accept();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted here; whether the first one is a local file is checked
    // only on drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL is used. A refused entry or a cancelled save stops the open even though
    // the drop was accepted.
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    if (!storePendingEntry() || !askToSave()) return;
    openByName(urls.first().toLocalFile(), false);
}

}  // namespace torvex
