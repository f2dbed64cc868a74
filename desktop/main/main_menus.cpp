// The main window's menus and toolbar, and the rules that enable their
// items when a menu opens.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QDate>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "drawings/view3d_commands.h"
#include "graphs/plot_form.h"
#include "grid/table_form.h"
#include "graphs/result_graphs.h"
#include "main/about_dialog.h"
#include "main/calc_package.h"
#include "main/engine_call.h"
#include "drawings/pile_side.h"
#include "main/help_files.h"
#include "main/icons.h"
#include "main/input_dialog.h"
#include "main/input_windows.h"
#include "main/main_form.h"
#include "main/ui_seam.h"
#include "project/program_data.h"

namespace torvex {

namespace {

// The Apply… switches of the Options menu: caption, project field, the
// table window closed when the switch goes off.
struct OptionSwitch {
    // Object name of the checkable Options action.
    const char* action;
    const char* caption;
    // Project flag that the action flips.
    const char* field;
    // Table whose window closes when the switch turns off; an empty string closes none.
    const char* table;
};

// This order is the order of these items in the Options menu, after Generate p-y Curves;
// updateOptionsMenu sets their check marks from the same table.
const OptionSwitch kSwitches[] = {
    {"OptConcentrated", "Apply &Concentrated Loads", "ApplyConcentratedLoads", "BoundCond"},
    {"OptTiebacks", "Apply Tieback (Ground  Anchor)", "ApplyTiebacks", ""},
    {"OptRestraints", "Apply &Restraints on Deflection or Slope", "ApplyRestraints", "SoilLayer"},
    {"OptExternalPy", "Apply User Specified p-y Curves (&External)", "ApplyExternalPy", "PYCurves2"},
    {"OptSprings", "Apply &Lateral Springs and Rotation Restraints", "ApplySprings", "SoilStrength"},
    {"OptPyModifiers", "Apply External p-y &Modification Factors ", "ApplyPyModifiers", "PYMod"},
    {"OptSurcharges", "Apply Additional Surcharge Loads", "ApplySurcharges", "SurchargeTable"},
    {"OptMei", "Apply Nonlinear Moment vs EI Curves", "ApplyMei", "MEICurves2"},
};


}  // namespace

void TMainForm::createMenus() {
    QMenuBar* bar = menuBar();
    // Top-level menus are registered under their full title, '&' included; this is the key menu()
    // and later lookups such as "&Window" and "&Stage Construction" use.
    const auto addMenu = [&](const QString& title) {
        QMenu* m = bar->addMenu(title);
        m->setToolTipsVisible(true);
        menus_[title] = m;
        return m;
    };

    QMenu* file = addMenu(QStringLiteral("&File"));
    addCommand(file, QStringLiteral("FileNew"), QStringLiteral("&New"), [this] { newProject(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    addCommand(file, QStringLiteral("FileOpen"), QStringLiteral("&Open..."), [this] { openProject(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
    // A pending entry of the active window goes into the project first.
    addCommand(file, QStringLiteral("FileSave"), QStringLiteral("&Save"), [this] { if (storePendingEntry()) save(); },
               QKeySequence(Qt::CTRL | Qt::Key_S));
    addCommand(file, QStringLiteral("FileSaveAs"), QStringLiteral("Save &As..."), [this] { if (storePendingEntry()) saveAs(); });
    file->addSeparator();
    addCommand(file, QStringLiteral("FileExportPackage"), QString::fromLatin1(kExportPackageText),
               [this] { exportCalculationPackage(); });
    file->addSeparator();
    // Recent-file items are made once, hidden, and labelled by updateFileMenu. Each reads its path
    // only when triggered, so an index past the list gives an empty path and does nothing.
    for (int k = 0; k < RecentFiles::kMaxFiles; ++k) {
        QAction* a = addCommand(file, QStringLiteral("FileRecent%1").arg(k + 1), QString(), [this, k] {
            const QString path = recent_.paths().value(k);
            if (path.isEmpty() || !storePendingEntry() || !askToSave()) return;
            openByName(path, false);
        });
        a->setVisible(false);
        recentActions_.append(a);
    }
    recentSeparator_ = file->addSeparator();
    addCommand(file, QStringLiteral("FileExit"), QStringLiteral("E&xit"), [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(file, &QMenu::aboutToShow, this, [this] { updateFileMenu(); });

    QMenu* data = addMenu(QStringLiteral("Da&ta"));
    // Builds a slot that opens one dialog kind through the input windows; windows_ is read when
    // the command runs.
    const auto dialog = [this](DialogKind kind) { return [this, kind] { windows_->Open(kind); }; };
    addCommand(data, QStringLiteral("DataTitle"), QStringLiteral("&Title"), dialog(DialogKind::Title));
    addCommand(data, QStringLiteral("DataWallProperties"), QStringLiteral("Wall &Properties"), dialog(DialogKind::WallProperties));
    addCommand(data, QStringLiteral("DataWallConfiguration"), QStringLiteral("&Wall Configuration"), dialog(DialogKind::WallConfiguration));
    // Soil Layer Data exists twice: a plain command and a submenu with the short- and long-term
    // tables. updateDataMenu shows one or the other by the long-term switch, and the distributed
    // pressure below works the same way.
    addCommand(data, QStringLiteral("DataSoil"), QStringLiteral("&Soil Layer Data"), [this] { openTable(QStringLiteral("NewSoil")); });
    QMenu* soilMenu = data->addMenu(QStringLiteral("&Soil Layer Data"));
    menus_[QStringLiteral("SoilSub")] = soilMenu;
    addCommand(soilMenu, QStringLiteral("DataSoilShort"), QStringLiteral("Short-Term"), [this] { openTable(QStringLiteral("NewSoil")); });
    addCommand(soilMenu, QStringLiteral("DataSoilLong"), QStringLiteral("Long-Term"), [this] { openTable(QStringLiteral("LongSoil")); });
    addCommand(data, QStringLiteral("DataDist"), QStringLiteral("&Distributed Active Earth Pressure"), [this] { openTable(QStringLiteral("DistLoad")); });
    QMenu* distMenu = data->addMenu(QStringLiteral("&Distributed Active Earth Pressure"));
    menus_[QStringLiteral("DistSub")] = distMenu;
    addCommand(distMenu, QStringLiteral("DataDistShort"), QStringLiteral("Short-Term"), [this] { openTable(QStringLiteral("DistLoad")); });
    addCommand(distMenu, QStringLiteral("DataDistLong"), QStringLiteral("Long-Term"), [this] { openTable(QStringLiteral("LongDist")); });
    addCommand(data, QStringLiteral("DataSurcharge"), QStringLiteral("&Additional Surcharge Loads"), dialog(DialogKind::Surcharge));
    addCommand(data, QStringLiteral("DataConcentrated"), QStringLiteral("&Concentrated Loads on the Wall"), dialog(DialogKind::ConcentratedLoads));
    addCommand(data, QStringLiteral("DataTieback"), QStringLiteral("Tieback (Ground Anchor) Data"), dialog(DialogKind::Tieback));
    addCommand(data, QStringLiteral("DataRestraints"), QStringLiteral("&Boundary Condition on Deflection or Slope"), [this] { openTable(QStringLiteral("SoilLayer")); });
    addCommand(data, QStringLiteral("DataPyMod"), QStringLiteral("Modification &Factors for p-y Curves"), [this] { openTable(QStringLiteral("PYMod")); });
    addCommand(data, QStringLiteral("DataExternalPy"), QStringLiteral("Sets of &External p-y Curves"), [this] { openTable(QStringLiteral("PYCurves2")); });
    addCommand(data, QStringLiteral("DataSprings"), QStringLiteral("&Lateral Springs and Rotational Restraints"), dialog(DialogKind::Springs));
    addCommand(data, QStringLiteral("DataMei"), QStringLiteral("Sets of Nonlinear Moment vs EI Curves"), [this] { openTable(QStringLiteral("MEICurves2")); });
    connect(data, &QMenu::aboutToShow, this, [this] { updateDataMenu(); });

    QMenu* options = addMenu(QStringLiteral("&Options"));
    QMenu* units = options->addMenu(QStringLiteral("&Units"));
    menus_[QStringLiteral("Units")] = units;
    unitsGroup_ = new QActionGroup(this);
    const char* unitCaptions[] = {"&English Units (lbs, in)", "&SI Units (kN, m)", "&Other Units (F, L)"};
    // The actions are numbered 1 to 3 and made exclusive by the group, and that number is what
    // switchUnits receives. On opening, the item named after projectUnits() is checked; a value
    // outside 1 to 3 finds no action and leaves the old mark.
    for (int n = 1; n <= 3; ++n) {
        QAction* a = addCommand(units, QStringLiteral("Units%1").arg(n), QString::fromLatin1(unitCaptions[n - 1]), [this, n] { switchUnits(n); });
        a->setCheckable(true);
        unitsGroup_->addAction(a);
    }
    connect(units, &QMenu::aboutToShow, this, [this] {
        if (QAction* a = action(QStringLiteral("Units%1").arg(projectUnits()))) a->setChecked(true);
    });
    QMenu* earth = options->addMenu(QStringLiteral("Earth-Pressure Options"));
    menus_[QStringLiteral("Earth")] = earth;
    earthGroup_ = new QActionGroup(this);
    const char* earthCaptions[] = {"Earth-Pressure Specified by User", "Generate Triangular-Distribution Earth-Pressure",
                                   "Generate Trapezoidal-Distribution Pressure (Anchored Walls)"};
    for (int n = 1; n <= 3; ++n) {
        QAction* a = addCommand(earth, QStringLiteral("Earth%1").arg(n), QString::fromLatin1(earthCaptions[n - 1]), [this, n] { setEarthPressureOption(n); });
        a->setCheckable(true);
        earthGroup_->addAction(a);
    }
    connect(earth, &QMenu::aboutToShow, this, [this] {
        // An option of 0 is turned into 1 before the item is checked, so merely opening this menu
        // can change the project.
        if (earthPressureOption() == 0) setEarthPressureOption(1);
        if (QAction* a = action(QStringLiteral("Earth%1").arg(earthPressureOption()))) a->setChecked(true);
    });
    // Flips the flag by reading the project, not the action's own check state.
    QAction* py = addCommand(options, QStringLiteral("OptGeneratePy"), QStringLiteral("Generate &p-y Curves"), [this] {
        setProjectFlag(QStringLiteral("GeneratePyOption"), !projectFlag(QStringLiteral("GeneratePyOption")));
    });
    py->setCheckable(true);
    for (const OptionSwitch& s : kSwitches) {
        const QString field = QString::fromLatin1(s.field);
        const QString table = QString::fromLatin1(s.table);
        // Each switch flips its project flag. Turning it off also closes its table window, so a
        // switch with an empty table closes nothing. The field and table strings are copied into
        // the slot.
        QAction* a = addCommand(options, QString::fromLatin1(s.action), QString::fromLatin1(s.caption), [this, field, table] {
            const bool on = !projectFlag(field);
            setProjectFlag(field, on);
            if (!on && !table.isEmpty()) closeTableWindow(table);
        });
        a->setCheckable(true);
    }
    options->addSeparator();
    // The check marks of this and the staged item are reset from the project each time the menu
    // opens, so the toggle Qt makes on trigger does not last by itself.
    addCommand(options, QStringLiteral("OptLongTerm"), QStringLiteral("Conduct Short-Term and Long-Term &Analyses"), [this] { toggleLongTerm(); })
        ->setCheckable(true);
    addCommand(options, QStringLiteral("OptStaged"), QStringLiteral("Conduct &Staged-Construction Analysis..."), [this] { showStageDialog(true); })
        ->setCheckable(true);
    options->addSeparator();
    // Stored in program settings rather than the project, so the choice holds for every project.
    QAction* summary = addCommand(options, QStringLiteral("OptRunSummary"), QStringLiteral("Show Run Summary after Each &Run"),
                                  [this] { setRunSummaryEnabled(!runSummaryEnabled()); });
    summary->setCheckable(true);
    addCommand(options, QStringLiteral("OptEditor"), QStringLiteral("&Option of Text Editor..."), [this] {
        TControlOptions dialog(editor_, this);
        if (dialog.exec() == QDialog::Accepted) setTextEditor(dialog.editor());
    });
    connect(options, &QMenu::aboutToShow, this, [this] { updateOptionsMenu(); });

    QMenu* stage = addMenu(QStringLiteral("&Stage Construction"));
    createStageCommands(stage);
    // Hidden until updateStageDisplay finds more than one stage.
    stage->menuAction()->setVisible(false);

    QMenu* comp = addMenu(QStringLiteral("&Computation"));
    // The run starts only after every pending entry was stored without refusal.
    addCommand(comp, QStringLiteral("CompRun"), QStringLiteral("&Run Analysis"), [this] { if (storePendingEntry()) runAnalysis(); });
    comp->addSeparator();
    // The three edit commands hand paths derived from the project file to the external editor;
    // updateComputationMenu disables each while its file is missing.
    addCommand(comp, QStringLiteral("CompEditInput"), QStringLiteral("Edit I&nput Text"), [this] { startEditor(projectFileName()); });
    addCommand(comp, QStringLiteral("CompEditNotes"), QStringLiteral("Edit &Processor-Run Notes"), [this] { startEditor(RunNotesPath(projectFileName())); });
    addCommand(comp, QStringLiteral("CompEditOutput"), QStringLiteral("Edit &Output Text"), [this] { startEditor(ReportPath(projectFileName())); });
    comp->addSeparator();
    addCommand(comp, QStringLiteral("CompCheckInput"), QStringLiteral("Check &Input"), [this] { checkInput(); });
    addCommand(comp, QStringLiteral("CompViewReport"), QStringLiteral("&View Output Report"), [this] { viewOutputReport(); });
    addCommand(comp, QStringLiteral("CompRunSummary"), QStringLiteral("Run S&ummary"), [this] { showRunSummary(); });
    comp->addSeparator();
    addCommand(comp, QStringLiteral("CompWallGeometry"), QStringLiteral("&View Wall Geometry"), [this] { windows_->OpenProfile(); });
    // The 3-D view's own action goes into this menu and is registered as "Comp3D"; view3d_ must
    // already exist here.
    comp->addAction(actions_[QStringLiteral("Comp3D")] = view3d_->OpenAction());
    connect(comp, &QMenu::aboutToShow, this, [this] { updateComputationMenu(); });

    // The Graphics menu comes from the graph module and bypasses addMenu, so it is registered by
    // hand under "&Graphics", the title showRunSummary looks up.
    QMenu* graphics = graphs_->BuildGraphicsMenu(this);
    graphics->setToolTipsVisible(true);
    bar->addMenu(graphics);
    menus_[QStringLiteral("&Graphics")] = graphics;

    QMenu* window = addMenu(QStringLiteral("&Window"));
    addCommand(window, QStringLiteral("WindowCascade"), QStringLiteral("&Cascade"), [this] { mdi_->cascadeSubWindows(); });
    addCommand(window, QStringLiteral("WindowArrange"), QStringLiteral("&Arrange Icons"), [this] { mdi_->tileSubWindows(); });
    windowSeparator_ = window->addSeparator();
    // Fifty window items are made up front; any child window beyond the fiftieth gets no item.
    for (int i = 0; i < 50; ++i) {
        QAction* a = addCommand(window, QStringLiteral("Window%1").arg(i + 1), QString(), [this, i] {
            // Graph windows share one caption: bring the window the item was made for.
            QMdiSubWindow* target = windowTargets_.value(i);
            // A deleted window reads as null through the QPointer, and the list check skips one no
            // longer in the frame.
            if (target != nullptr && mdi_->subWindowList().contains(target)) mdi_->setActiveSubWindow(target);
        });
        a->setCheckable(true);
        a->setVisible(false);
        windowActions_.append(a);
    }
    connect(window, &QMenu::aboutToShow, this, [this] { updateWindowMenu(); });

    QMenu* help = addMenu(QStringLiteral("&Help"));
    const auto helpFile = [](const char* name) {
        return [name] {
            // The help file is searched for next to the executable each time the command runs.
            const QString path = FindHelpFile(QString::fromLatin1(name), QCoreApplication::applicationDirPath());
            if (!path.isEmpty()) Ui().openDocument(path);  // a missing help file gives no message
        };
    };
    addCommand(help, QStringLiteral("HelpContents"), QStringLiteral("&Contents"), helpFile("TORVEX_2015.chm"));
    addCommand(help, QStringLiteral("HelpUsers"), QStringLiteral("&User's Manual"), helpFile("TORVEX 2015 Users Manual.pdf"));
    addCommand(help, QStringLiteral("HelpTechnical"), QStringLiteral("&Technical Manual"), helpFile("TorvexTechnicalManual.bat"));
    help->addSeparator();
    addCommand(help, QStringLiteral("HelpAbout"), QStringLiteral("&About..."), [this] {
        TAboutBox about(this);
        about.exec();
    });
    // The query carries the current date, read when the item is chosen.
    addCommand(help, QStringLiteral("HelpUpdates"), QStringLiteral("Check for &Updates"), [] { Ui().openDocument(UpdateCheckUrl(QDate::currentDate())); });
    // "Show 3DView" sits before Help, shown while the 3-D view is open.
    bar->insertMenu(help->menuAction(), view3d_->Menu());
    // Registered so the 3-D menu can be found by its title like the others.
    menus_[QString::fromLatin1(kView3dMenuTitle)] = view3d_->Menu();
}

void TMainForm::createToolBar() {
    toolBar_ = addToolBar(QStringLiteral("Tools"));
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setIconSize(QSize(24, 24));
    // Without `same`, a new action is made and registered under name, and the caller connects its
    // behaviour. With `same`, a separate toolbar action with its own icon and tooltip triggers
    // `same`, so the menu slot does the work. For example, TbNew triggers FileNew, which calls
    // newProject. The returned action is the one on the toolbar.
    const auto button = [&](const QString& name, IconKind icon, const QString& hint, QAction* same = nullptr) {
        QAction* a = same != nullptr ? same : new QAction(hint, this);
        if (same == nullptr) {
            a->setObjectName(name);
            actions_[name] = a;
        }
        QAction* shown = same != nullptr ? new QAction(hint, this) : a;
        if (same != nullptr) {
            shown->setObjectName(name);
            actions_[name] = shown;
            connect(shown, &QAction::triggered, same, &QAction::trigger);
        }
        shown->setIcon(MakeIcon(icon));
        shown->setToolTip(hint);
        toolBar_->addAction(shown);
        return shown;
    };
    // These need createMenus to have run: a name it did not make gives nullptr and so a new action
    // with no connection.
    button(QStringLiteral("TbNew"), IconKind::New, QStringLiteral("New Data File"), action(QStringLiteral("FileNew")));
    button(QStringLiteral("TbOpen"), IconKind::Open, QStringLiteral("Open Data File"), action(QStringLiteral("FileOpen")));
    button(QStringLiteral("TbSave"), IconKind::Save, QStringLiteral("Save Data File"), action(QStringLiteral("FileSave")));
    toolBar_->addSeparator();
    // The toolbar opens the dialogs whatever the Data menu's enabling rules say.
    for (auto [name, icon, hint, kind] : {std::tuple{"TbTitle", IconKind::Title, "Title", DialogKind::Title},
                                          {"TbWallProperties", IconKind::WallProperties, "Wall Properties", DialogKind::WallProperties},
                                          {"TbWallConfiguration", IconKind::WallConfiguration, "Wall Configuration", DialogKind::WallConfiguration}}) {
        QAction* a = button(QString::fromLatin1(name), icon, QString::fromLatin1(hint));
        // The binding is copied into the capture as kind = kind because structured bindings cannot
        // be captured directly before C++20.
        connect(a, &QAction::triggered, this, [this, kind = kind] { windows_->Open(kind); });
    }
    QAction* soil = button(QStringLiteral("TbSoilLayers"), IconKind::SoilLayers, QStringLiteral("Soil Layers"));
    connect(soil, &QAction::triggered, this, [this] { openTable(QStringLiteral("NewSoil")); });
    toolBar_->addSeparator();
    button(QStringLiteral("TbRun"), IconKind::Run, QStringLiteral("Run Analysis"), action(QStringLiteral("CompRun")));
    QAction* stages = button(QStringLiteral("TbStages"), IconKind::Stages, QStringLiteral("Stage Construction Option"));
    // Opens the stage dialog non-modally, unlike the Options item, which passes true.
    connect(stages, &QAction::triggered, this, [this] { showStageDialog(false); });
    QAction* view = button(QStringLiteral("TbViewOutput"), IconKind::ViewOutput, QStringLiteral("View Output File"));
    connect(view, &QAction::triggered, this, [this] { startEditor(ReportPath(projectFileName())); });
    // The button keeps opening the external editor; its menu offers the
    // built-in viewer too.
    auto* viewMenu = new QMenu(this);
    viewMenu->addAction(action(QStringLiteral("CompViewReport")));
    viewMenu->addAction(action(QStringLiteral("CompEditOutput")));
    view->setMenu(viewMenu);
    // The tool button exists only once the action is on the toolbar; if the cast fails, the menu
    // keeps the default popup mode.
    if (auto* b = qobject_cast<QToolButton*>(toolBar_->widgetForAction(view))) b->setPopupMode(QToolButton::MenuButtonPopup);
    QAction* profile = button(QStringLiteral("TbSoilProfile"), IconKind::SoilProfile, QStringLiteral("View Soil Profile"));
    connect(profile, &QAction::triggered, this, [this] { windows_->OpenProfile(); });
    button(QStringLiteral("Tb3D"), IconKind::View3D, QStringLiteral("3D View"), view3d_->OpenAction());
    toolBar_->addSeparator();
    // The graph buttons belong to the result graphs.
    toolBar_->addActions(graphs_->ToolbarButtons());
    toolBar_->addSeparator();
    for (int k = 1; k <= 5; ++k) {
        // Relies on the five stage icons following Stage1 in IconKind. The buttons stay hidden
        // until updateStageDisplay shows them.
        QAction* a = button(QStringLiteral("TbStage%1").arg(k), static_cast<IconKind>(static_cast<int>(IconKind::Stage1) + k - 1),
                            QStringLiteral("Stage Const. %1").arg(k));
        a->setVisible(false);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, k] { switchToStage(k); });
    }
}

void TMainForm::updateComputationMenu() {
    const QString data = projectFileName();
    // Each item is enabled by whether its file exists when the menu opens, and the report alone
    // gates three of them. Wall Geometry also needs results loaded.
    action(QStringLiteral("CompEditInput"))->setEnabled(QFileInfo::exists(data));
    action(QStringLiteral("CompEditNotes"))->setEnabled(QFileInfo::exists(RunNotesPath(data)));
    action(QStringLiteral("CompEditOutput"))->setEnabled(QFileInfo::exists(ReportPath(data)));
    action(QStringLiteral("CompViewReport"))->setEnabled(QFileInfo::exists(ReportPath(data)));
    action(QStringLiteral("CompRunSummary"))->setEnabled(QFileInfo::exists(ReportPath(data)));
    action(QStringLiteral("CompWallGeometry"))->setEnabled(resultsLoaded_ && QFileInfo::exists(PlotPath(data)));
}

// Before a menu or a command acts on the project, the child windows store
// their pending entries: every table window validates its current cell, and
// the active input dialog (or any other active child) stores its own.
bool TMainForm::storePendingEntry() {
    // The first table window whose current cell fails validation is activated and ends the search,
    // so later windows are not checked.
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
        auto* form = qobject_cast<TTableForm*>(w->widget());
        if (form != nullptr && !form->ValidateCurrentCell()) {
            mdi_->setActiveSubWindow(w);
            return false;
        }
    }
    QMdiSubWindow* active = mdi_->currentSubWindow();
    if (active == nullptr) return true;
    // An active input dialog stores through Leave, and its answer becomes the result.
    if (auto* dialog = qobject_cast<TInputDialog*>(active->widget())) return dialog->Leave();
    // Another kind of child stores its entry when its control loses the focus.
    QWidget* focus = QApplication::focusWidget();
    // Clearing the focus lets the control run its own store. Table forms are skipped because their
    // cells were validated above.
    if (focus != nullptr && active->isAncestorOf(focus) && qobject_cast<TTableForm*>(active->widget()) == nullptr)
        focus->clearFocus();
    return true;
}

void TMainForm::updateDataMenu() {
    // Storing first makes the flags read below reflect any entry still being typed.
    storePendingEntry();
    // Wall Configuration and the single Soil item both need earth pressure or p-y curves to be
    // generated.
    const bool generated = projectFlag(QStringLiteral("GenerateEarthPressure")) || projectFlag(QStringLiteral("GeneratePyOption"));
    action(QStringLiteral("DataWallConfiguration"))->setEnabled(generated);
    action(QStringLiteral("DataSurcharge"))->setEnabled(projectFlag(QStringLiteral("ApplySurcharges")));
    action(QStringLiteral("DataConcentrated"))->setEnabled(projectFlag(QStringLiteral("ApplyConcentratedLoads")));
    action(QStringLiteral("DataTieback"))->setEnabled(projectFlag(QStringLiteral("ApplyTiebacks")));
    action(QStringLiteral("DataSprings"))->setEnabled(projectFlag(QStringLiteral("ApplySprings")));
    const bool longTermOn = longTerm();
    action(QStringLiteral("DataSoil"))->setVisible(!longTermOn);
    action(QStringLiteral("DataSoil"))->setEnabled(generated);
    menus_[QStringLiteral("SoilSub")]->menuAction()->setVisible(longTermOn);
    // The short- and long-term soil items show only for a single-stage long-term project; with
    // more stages the submenu is visible but its items hidden.
    action(QStringLiteral("DataSoilShort"))->setVisible(longTermOn && stageCount() == 1);
    action(QStringLiteral("DataSoilLong"))->setVisible(longTermOn && stageCount() == 1);
    // Distributed pressure tables can be edited only when the user specifies the pressure, option
    // 1; in long-term mode the whole submenu is disabled instead.
    const bool user = earthPressureOption() == 1;
    action(QStringLiteral("DataDist"))->setVisible(!longTermOn);
    action(QStringLiteral("DataDist"))->setEnabled(user);
    menus_[QStringLiteral("DistSub")]->menuAction()->setVisible(longTermOn);
    menus_[QStringLiteral("DistSub")]->setEnabled(user);
    action(QStringLiteral("DataRestraints"))->setEnabled(projectFlag(QStringLiteral("ApplyRestraints")));
    action(QStringLiteral("DataPyMod"))->setEnabled(projectFlag(QStringLiteral("ApplyPyModifiers")));
    action(QStringLiteral("DataExternalPy"))->setEnabled(projectFlag(QStringLiteral("ApplyExternalPy")));
    action(QStringLiteral("DataMei"))->setEnabled(projectFlag(QStringLiteral("ApplyMei")));
}

void TMainForm::updateOptionsMenu() {
    storePendingEntry();
    setEarthPressureOption(earthPressureOption());  // refreshes the user-pressure flag
    action(QStringLiteral("OptGeneratePy"))->setChecked(projectFlag(QStringLiteral("GeneratePyOption")));
    for (const OptionSwitch& s : kSwitches)
        action(QString::fromLatin1(s.action))->setChecked(projectFlag(QString::fromLatin1(s.field)));
    action(QStringLiteral("OptRunSummary"))->setChecked(runSummaryEnabled());
    // Stages and the short-/long-term pair exclude each other.
    if (longTerm()) TProgramData::Instance()->NextCode = 9;
    // Long-term is offered only with a single stage, staged construction only with long-term off,
    // and the staged mark shows for more than one stage.
    action(QStringLiteral("OptLongTerm"))->setEnabled(stageCount() == 1);
    action(QStringLiteral("OptLongTerm"))->setChecked(longTerm());
    action(QStringLiteral("OptStaged"))->setEnabled(!longTerm());
    action(QStringLiteral("OptStaged"))->setChecked(stageCount() > 1);
}

void TMainForm::updateLongTermMenus() {
    // Long-term mode disables the Soil Layers and stage buttons and the staged option, then reruns
    // the Data menu rules so its items follow.
    const bool on = longTerm();
    if (QAction* a = action(QStringLiteral("TbSoilLayers"))) a->setEnabled(!on);
    if (QAction* a = action(QStringLiteral("TbStages"))) a->setEnabled(!on);
    if (QAction* a = action(QStringLiteral("OptStaged"))) a->setEnabled(!on);
    if (QAction* a = action(QStringLiteral("OptLongTerm"))) a->setEnabled(stageCount() == 1);
    updateDataMenu();
}

void TMainForm::updateStageDisplay() {
    const bool staged = stageCount() > 1;
    menus_[QStringLiteral("&Stage Construction")]->menuAction()->setVisible(staged);
    // The status text shows the stage number only for a staged project and is empty otherwise.
    statusText_->setText(staged ? QStringLiteral("Construction Stage Number: ") + QString::number(currentStage()) : QString());
    // Five buttons in one group: visible with stages, those beyond the
    // number of stages disabled, the current one down.
    for (int k = 1; k <= 5; ++k) {
        QAction* a = action(QStringLiteral("TbStage%1").arg(k));
        a->setVisible(staged);
        // For example, with 3 stages buttons 1 to 3 are enabled, 4 and 5 disabled, and the button
        // for the current stage is checked.
        a->setEnabled(k == 1 || k <= stageCount());
        a->setChecked(staged && k == currentStage());
    }
}

// A graph window brings its Plot menu into the menu bar while it is active.
void TMainForm::showPlotMenuOf(QMdiSubWindow* window) {
    // The previous Plot menu is removed first, so at most one is in the bar at a time. A null or
    // non-graph window just removes it.
    if (plotMenuAction_) {
        menuBar()->removeAction(plotMenuAction_);
        plotMenuAction_ = nullptr;
    }
    auto* form = window != nullptr ? qobject_cast<TPlotForm*>(window->widget()) : nullptr;
    if (form == nullptr || form->PlotMenu() == nullptr) return;
    // The Plot menu goes right before the Window menu.
    QAction* before = menus_[QStringLiteral("&Window")]->menuAction();
    plotMenuAction_ = form->PlotMenu()->menuAction();
    menuBar()->insertAction(before, plotMenuAction_);
}

void TMainForm::refreshCommands() {
    // Enables View Output by whether the report exists, lets the graph and 3-D modules refresh
    // their own commands, then reruns the Computation rules so its items are current before the
    // menu is opened.
    action(QStringLiteral("TbViewOutput"))->setEnabled(QFileInfo::exists(ReportPath(projectFileName())));
    graphs_->RefreshToolbar();
    view3d_->Refresh();
    updateComputationMenu();
}

}  // namespace torvex
