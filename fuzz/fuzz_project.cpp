// The project reader on any file, in every layout, and the stage-file
// reader; then the round trip: a project read without error is saved, the
// saved text read again gives the same project, which saves the same text.
// A staged project read without error is split into its stage files, every
// stage read and rewritten as the program does on opening it, and the
// stages assembled into a project file again, which must read back with the
// same number of stages.
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "project/data_file_writer.h"
#include "project/program_data.h"
#include "project/project_errors.h"
#include "project/stage_files.h"

namespace {

// Made once and never destroyed: Qt's own globals may be gone at exit.
// One project object serves every input, as in the program, where Open
// refills the one current project.
QApplication* app = nullptr;
TProgramData* project = nullptr;
TProgramData* again = nullptr;

QByteArray ReadBack(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) torvex::fuzz::Finding("cannot read back " + path.toStdString());
    return file.readAll();
}

// As the program opens a staged project file: split it into stage files and
// rewrite them in the current layout (the file's name is not ".tx5d"); then
// assemble them under a new name, as Save As does.
void StagedRoundTrip() {
    const QString input = QStringLiteral("input.txd");
    const QString assembled = QStringLiteral("assembled.tx5d");
    DeleteStageFiles(assembled, 1, kMaxStages);
    try {
        const int recorded = project->StageFileLayout;
        SplitProjectFile(*project, input);
        if (project->StageCount < 2) return;
        const int byExtension = StageLayoutForExtension(input);
        RewriteStageFiles(*project, byExtension != 0 ? byExtension : recorded);
        StoreStage(*project);
    } catch (const TMessageError&) {
        return;  // a stage refused with a message
    }
    const int stages = project->StageCount;
    try {
        AssembleProjectFile(*project, assembled, input);
    } catch (const TMessageError& error) {
        torvex::fuzz::Finding(std::string("the stages read cannot be assembled: ") + error.what());
    }
    try {
        again->Open(assembled, kLayout2015);
    } catch (const TMessageError& error) {
        torvex::fuzz::Finding(std::string("the assembled project cannot be read back: ") + error.what());
    }
    if (again->StageCount != stages)
        torvex::fuzz::Finding("the assembled project has " + std::to_string(again->StageCount) + " stages, not " +
                              std::to_string(stages));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    torvex::fuzz::EnterPrivateFolder();
    app = new QApplication(*argc, *argv);
    project = new TProgramData();
    again = new TProgramData();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The project's change checks are posted events: run the last input's.
    QCoreApplication::sendPostedEvents();
    if (size == 0) return 0;
    // The first byte picks the layout (2015, 2013, 3.0, 2.0) and whether the
    // rest is read as a project file or as a stage file.
    const int layout = 1 + data[0] % 4;
    const bool stage = (data[0] & 4) != 0;
    torvex::fuzz::WriteFile("input.txd", data + 1, size - 1);

    try {
        if (stage) {
            project->New();
            project->StageFileLayout = layout == kLayout2015 ? kLayout2015 : kLayout2013;
            project->ReadStageFile(QStringLiteral("input.txd"));
        } else {
            project->Open(QStringLiteral("input.txd"), layout);
        }
    } catch (const TMessageError&) {
        return 0;  // refused with a message: the project keeps what was read
    }
    if (!stage && project->StageCount >= 2) {
        StagedRoundTrip();
        return 0;
    }

    // Saving may refuse a value it cannot write; it must never write one
    // that the reader refuses.
    try {
        project->Save(QStringLiteral("saved.tx5d"));
    } catch (const TMessageError&) {
        return 0;
    }
    const QByteArray first = ReadBack(QStringLiteral("saved.tx5d"));
    try {
        again->Open(QStringLiteral("saved.tx5d"), kLayout2015);
    } catch (const TMessageError& error) {
        torvex::fuzz::Finding(std::string("the saved file cannot be read back: ") + error.what());
    }
    try {
        again->Save(QStringLiteral("again.tx5d"));
    } catch (const TMessageError& error) {
        torvex::fuzz::Finding(std::string("the project read back cannot be saved: ") + error.what());
    }
    if (ReadBack(QStringLiteral("again.tx5d")) != first) torvex::fuzz::Finding("the round trip changed the project");
    return 0;
}
