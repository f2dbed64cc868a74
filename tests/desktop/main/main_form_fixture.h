// The main window under test: every message and dialog answered by the
// test, settings and run folders in temporary folders of the test alone.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "main/engine_call.h"
#include "main/main_form.h"
#include "main/ui_seam.h"
#include "project/program_data.h"

namespace torvex {

// Records what the window asked and answers as told.
struct Script {
    int openFilter = 1;       // filter chosen in the Open dialog
    QStringList informations, warnings, questions, plausibility;
    QMessageBox::StandardButton answer = QMessageBox::No;
    QString saveAnswer;      // path chosen in the Save dialog; empty = cancel
    QStringList savePresets;  // what the Save dialog was preset with
    QString openAnswer;
    QStringList started;      // programs started
    bool startSucceeds = true;
};

class MainFormTest : public testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
        previousDir_ = QDir::currentPath();
        // Run folders go into a temporary folder of this test alone, so that
        // counting them is not disturbed by tests running beside it.
        previousTmp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp_.path().toLocal8Bit());
        ResetUi();
        UiSeam& ui = Ui();
        ui.information = [this](QWidget*, const QString& t) { script_.informations << t; };
        ui.warning = [this](QWidget*, const QString& t) { script_.warnings << t; };
        ui.question = [this](QWidget*, const QString& t, QMessageBox::StandardButtons) {
            script_.questions << t;
            return script_.answer;
        };
        ui.saveFile = [this](QWidget*, const QString&, const QString& preset, const QString&) {
            script_.savePresets << preset;
            return script_.saveAnswer;
        };
        ui.openFile = [this](QWidget*, const QString&, const QString&, int* filter) {
            if (filter != nullptr) *filter = script_.openFilter;
            return script_.openAnswer;
        };
        ui.openDocument = [](const QString&) { return true; };
        ui.runAnyway = [this](QWidget*, const QString& t, bool*) {
            script_.plausibility << t;
            return true;
        };
        ui.startProgram = [this](const QString& program, const QStringList& args) {
            script_.started << program + QLatin1Char(' ') + args.join(QLatin1Char(' '));
            return script_.startSucceeds;
        };
        SetEngineLibraryPath(QStringLiteral(TORVEX_BIN_DIR "/libTorvex2015_DLL.so"));
        form_ = std::make_unique<TMainForm>();
        form_->startUp(QString());
    }
    void TearDown() override {
        form_.reset();
        SetEngineLibraryPath(QString());
        ResetUi();
        QDir::setCurrent(previousDir_);
        if (previousTmp_.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", previousTmp_);
    }

    QString copyExample(const QString& name) {
        const QString target = work_.filePath(name);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QStringLiteral(TORVEX_EXAMPLES "/") + name, target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    static QStringList RunFolders() {
        return QDir(QDir::tempPath()).entryList({QStringLiteral("torvex-run-*")}, QDir::Dirs);
    }

    QTemporaryDir settingsDir_, work_, tmp_;
    QString previousDir_;
    QByteArray previousTmp_;
    Script script_;
    std::unique_ptr<TMainForm> form_;
};

}  // namespace torvex
