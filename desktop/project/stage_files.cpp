#include "project/stage_files.h"

#include "project/data_file_writer.h"
#include "project/program_data.h"
#include "project/project_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <vector>

namespace {

// A line of a project file that begins the title of stage 2 or later.
// The stage title without its trailing blank, so a hand-edited line still counts.
bool IsStageTitleLine(const QString& line) {
    QString mark = QString::fromLatin1(kStageTitle);
    mark.chop(1);
    return line.contains(mark);
}

// The lines of a text file, whatever its line ends; no empty last line.
QStringList FileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw EFileError(QFileInfo(path).fileName() + QStringLiteral(": ") + file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw EFileError(QFileInfo(path).fileName() + QStringLiteral(": ") + file.errorString());
    QString text = QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QByteArray JoinLines(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) out += line.toUtf8() + "\r\n";
    return out;
}

bool SamePath(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

QString StageFilePath(const QString& projectPath, int stage) {
    const QFileInfo info(projectPath);
    const QString suffix = info.suffix();
    QString base = suffix.isEmpty() ? projectPath : projectPath.left(projectPath.size() - suffix.size() - 1);
    return base + QStringLiteral(".st") + QString::number(stage);
}

void DeleteStageFiles(const QString& projectPath, int from, int to) {
    for (int k = std::max(from, 1); k <= std::min(to, kMaxStages); ++k) QFile::remove(StageFilePath(projectPath, k));
}

void StoreStage(TProgramData& project) {
    project.StageFileName = StageFilePath(project.FileName, project.CurrentStage);
    try {
        project.WriteStageFile(project.StageFileName, project.CurrentStage);
    } catch (const EFileError& error) {
        throw EFileError(QStringLiteral("Stage %1 could not be written to %2:\r%3")
                             .arg(project.CurrentStage)
                             .arg(QDir::toNativeSeparators(project.StageFileName), error.message()));
    }
}

bool LoadStage(TProgramData& project) {
    project.StageFileName = StageFilePath(project.FileName, project.CurrentStage);
    if (!QFileInfo::exists(project.StageFileName)) return false;
    // The count and the stage shown belong to the project, not to the file.
    const int count = project.StageCount;
    const int stage = project.CurrentStage;
    try {
        project.ReadStageFile(project.StageFileName);
    } catch (const TMessageError&) {
        project.StageCount = count;
        project.CurrentStage = stage;
        throw;
    }
    project.StageCount = count;
    project.CurrentStage = stage;
    return true;
}

bool SwitchToStage(TProgramData& project, int stage) {
    if (stage == project.CurrentStage || stage < 1 || stage > project.StageCount) return true;
    const bool modified = project.IsModified();
    StoreStage(project);  // a failure leaves the stage shown as it is
    project.CurrentStage = stage;
    bool found = false;
    try {
        found = LoadStage(project);
    } catch (const TMessageError&) {
        project.SetModified();  // what was read differs from every file
        throw;
    }
    if (modified || !found) project.SetModified();
    return found;
}

void CopyPreviousStage(TProgramData& project) {
    const int stage = project.CurrentStage;
    if (stage < 2) return;
    project.CurrentStage = stage - 1;
    const int count = project.StageCount;
    try {
        if (!LoadStage(project))
            throw EFileError(QStringLiteral("The stage file %1 is missing: it has been deleted or moved outside TORVEX.\r"
                                            "Stage %2 has been left as it is.")
                                 .arg(QDir::toNativeSeparators(project.StageFileName))
                                 .arg(stage));
    } catch (...) {
        project.CurrentStage = stage;
        throw;
    }
    project.StageCount = count;
    project.CurrentStage = stage;
    StoreStage(project);
    LoadStage(project);  // shows the copy as stage k, under its own title
    project.SetModified();
}

void SetStageCount(TProgramData& project, int count) {
    const int n = std::clamp(count, 1, kMaxStages);
    const int previous = project.StageCount;
    const int shown = project.CurrentStage;
    // The stage on screen goes to its file first, so that its edits survive
    // the reloading below.
    if (previous > 1 && n != previous) StoreStage(project);
    project.StageCount = n;
    if (n == 1 || previous == 1 || n < previous) project.CurrentStage = 1;

    if (n == 1) {
        if (previous > 1) {
            // The data on screen becomes the project's only problem; it takes
            // the project's title back from stage 1 when a later stage is shown.
            if (shown > 1) {
                try {
                    const QStringList first = FileLines(StageFilePath(project.FileName, 1));
                    if (!first.isEmpty()) project.Title = first.first();
                } catch (const EFileError&) {
                    // The stage title stays; the user sees it in the title dialog.
                }
            }
            project.SetModified();  // the project file still holds the stages
        }
        DeleteStageFiles(project.FileName, 1, kMaxStages);
        return;
    }
    if (n != previous) {
        const int current = project.CurrentStage;
        try {
            for (int k = 1; k <= n; ++k) {
                project.CurrentStage = k;
                // Existing stages keep their data; a new stage starts as a copy
                // of the stage before it (for a project without stages, of the
                // data on screen: stage files left over from elsewhere are
                // ignored and replaced).
                if (previous > 1 && k <= previous) LoadStage(project);
                project.StageCount = n;
                StoreStage(project);
            }
        } catch (const TMessageError&) {
            project.StageCount = previous;
            project.CurrentStage = shown;
            if (previous == 1) {
                DeleteStageFiles(project.FileName, 1, kMaxStages);
            } else {
                try {
                    LoadStage(project);
                } catch (const TMessageError&) {
                }
            }
            project.SetModified();
            throw;
        }
        project.CurrentStage = current;
        LoadStage(project);
        project.SetModified();
    }
    DeleteStageFiles(project.FileName, n + 1, kMaxStages);
}

void AssembleProjectFile(TProgramData& project, const QString& target, const QString& source) {
    // Everything is read before anything is written.
    QByteArray all;
    for (int k = 1; k <= project.StageCount; ++k) {
        const QString stage = StageFilePath(source, k);
        if (!QFileInfo::exists(stage))
            throw EFileError(QStringLiteral("The stage file %1 is missing: it has been deleted or moved outside TORVEX.\r"
                                            "The project file has not been written. Reopen the project to restore "
                                            "its stages from the project file.")
                                 .arg(QDir::toNativeSeparators(stage)));
        all += JoinLines(FileLines(stage));
    }
    if (SamePath(target, source)) {
        WriteWholeFile(target, all);
        return;
    }
    // Stage files under the new name belong to another staged project: they
    // are never replaced.
    QStringList existing;
    for (int k = 1; k <= kMaxStages; ++k)
        if (QFileInfo::exists(StageFilePath(target, k))) existing << QFileInfo(StageFilePath(target, k)).fileName();
    if (!existing.isEmpty())
        throw EFileError(QStringLiteral("The stage files %1 already exist beside %2 and belong to another staged "
                                        "project.\rNothing has been saved. Choose another name, or move those files away first.")
                             .arg(existing.join(QStringLiteral(", ")), QFileInfo(target).fileName()));
    // The stage files are copied first and the originals removed only once
    // the project file is complete, so a failure leaves the old files whole.
    QStringList created;
    const auto undo = [&created] {
        for (const QString& f : created) QFile::remove(f);
    };
    for (int k = 1; k <= project.StageCount; ++k) {
        QFile from(StageFilePath(source, k));
        const QString to = StageFilePath(target, k);
        if (!from.copy(to)) {
            const QString why = from.errorString();
            undo();
            throw EFileError(QStringLiteral("The stage file %1 could not be written:\r%2").arg(QDir::toNativeSeparators(to), why));
        }
        created << to;
    }
    try {
        WriteWholeFile(target, all);
    } catch (const TMessageError&) {
        undo();
        throw;
    }
    DeleteStageFiles(source, 1, project.StageCount);
}

QString SplitProjectFile(TProgramData& project, const QString& path) {
    const QStringList lines = FileLines(path);
    std::vector<QStringList> stages;
    for (int i = 0; i < lines.size(); ++i) {
        if (i == 0 || IsStageTitleLine(lines[i])) stages.emplace_back();
        stages.back() << lines[i];
    }
    const int found = int(stages.size());
    QString notice;
    if (found != project.StageCount) {
        const int usable = std::min(found, kMaxStages);
        notice = QStringLiteral("%1 gives %2 construction stages, but %3 stage(s) were found in it (a stage begins "
                                "with the title line \" Stage No : \" and its number).\rThe project has been opened with %4 stage(s).")
                     .arg(QFileInfo(path).fileName())
                     .arg(project.StageCount)
                     .arg(found)
                     .arg(usable);
        if (found > kMaxStages)
            notice += QStringLiteral("\rTORVEX edits at most %1 stages: stages %2 to %3 are not shown, and saving would "
                                     "drop them. Use Save As to keep the file as it is.")
                          .arg(kMaxStages)
                          .arg(kMaxStages + 1)
                          .arg(found);
        project.StageCount = usable;
    }
    DeleteStageFiles(path, 1, kMaxStages);
    if (project.StageCount < 2) return notice;
    for (int k = 1; k <= project.StageCount; ++k) {
        const QString file = StageFilePath(path, k);
        try {
            WriteWholeFile(file, JoinLines(stages[k - 1]));
        } catch (const EFileError& error) {
            throw EFileError(QStringLiteral("The stage files of %1 could not be written beside it:\r%2\rOnly stage 1 can be "
                                            "shown; the project file has been left as it is. Copy the project to a folder "
                                            "you may write to.")
                                 .arg(QFileInfo(path).fileName(), error.message()));
        }
    }
    return notice;
}

void RewriteStageFiles(TProgramData& project, int readLayout) {
    const int count = project.StageCount;
    const int layout = readLayout != 0 ? readLayout : project.StageFileLayout;
    for (int k = 1; k <= count; ++k) {
        project.CurrentStage = k;
        project.StageFileLayout = layout;
        std::exception_ptr failure;
        try {
            LoadStage(project);
        } catch (const EReadError&) {
            failure = std::current_exception();
        }
        project.StageCount = count;
        if (failure) std::rethrow_exception(failure);
        StoreStage(project);
    }
    project.StageFileLayout = kLayout2015;
    project.CurrentStage = 1;
    LoadStage(project);
    project.StageCount = count;
}

int StageLayoutForExtension(const QString& projectPath) {
    const QString suffix = QFileInfo(projectPath).suffix().toLower();
    if (suffix == QLatin1String("txd")) return kLayout30;
    if (suffix == QLatin1String("tx4d")) return kLayout2013;
    return 0;
}
