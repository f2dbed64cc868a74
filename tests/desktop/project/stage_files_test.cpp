// Construction stages kept in stage files beside the project: creating,
// switching, copying and deleting stages, assembling the project file on
// save and splitting it on open, and the failures that must not lose data.
#include "project/data_file_writer.h"
#include "project/program_data.h"
#include "project/project_errors.h"
#include "project/stage_files.h"
#include "project_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using torvex::test::FileLines;
using torvex::test::MakeSandWall;
using torvex::test::ReadAll;
using torvex::test::WriteAll;

// The CONTROL records (the line after each TITLE) and NEXT values of a
// staged project file.
struct Problems {
    QStringList titles, controls, nexts;
};

Problems ProblemsOf(const QByteArray& bytes, int stages) {
    const QStringList lines = FileLines(bytes);
    Problems p;
    int start = 0;
    for (int k = 1; k <= stages; ++k) {
        int end = k < stages ? int(lines.indexOf(QStringLiteral(" Stage No : %1").arg(k + 1))) : int(lines.size());
        if (end < 0) end = int(lines.size());
        p.titles << lines[start];
        p.controls << lines[start + 1];
        p.nexts << lines[end - 1];
        start = end;
    }
    return p;
}

class StageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        MakeSandWall(d);
        d.Title = "Staged sand wall";
        d.FileName = Path("wall.tx5d");
        d.ClearModified();
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString Stage(int k) const { return StageFilePath(d.FileName, k); }
    bool StageExists(int k) const { return QFileInfo::exists(Stage(k)); }
    // Shows stage k and gives it its own excavation depth.
    void Dig(int k, double freeHeight) {
        SwitchToStage(d, k);
        d.FreeHeight = freeHeight;
    }

    QTemporaryDir dir;
    TProgramData d;
};

TEST_F(StageFiles, StageFilesAreNamedAfterTheProjectFile) {
    EXPECT_EQ(StageFilePath("/a/Wall.tx5d", 1), QStringLiteral("/a/Wall.st1"));
    EXPECT_EQ(StageFilePath("/a/b.c/Wall.tx4d", 5), QStringLiteral("/a/b.c/Wall.st5"));
    EXPECT_EQ(StageFilePath("/a/Wall", 2), QStringLiteral("/a/Wall.st2"));
}

TEST_F(StageFiles, OneToThreeStagesWritesThreeFilesThatDifferOnlyInTitleAndNext) {
    SetStageCount(d, 3);
    EXPECT_EQ(d.StageCount, 3);
    EXPECT_EQ(d.CurrentStage, 1);
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.Title, QStringLiteral("Staged sand wall"));
    ASSERT_TRUE(StageExists(1) && StageExists(2) && StageExists(3));
    EXPECT_FALSE(StageExists(4));
    const QStringList one = FileLines(ReadAll(Stage(1)));
    const QStringList titles = {"Staged sand wall", " Stage No : 2", " Stage No : 3"};
    for (int k = 1; k <= 3; ++k) {
        const QStringList lines = FileLines(ReadAll(Stage(k)));
        EXPECT_EQ(lines.first(), titles[k - 1]);
        EXPECT_EQ(lines.last(), QString::number(k));
        EXPECT_EQ(lines.mid(1, lines.size() - 2), one.mid(1, one.size() - 2)) << "stage " << k;
    }
    EXPECT_TRUE(one[1].endsWith(QStringLiteral(" 0 3 0 0")));  // NSTAGE 3
}

TEST_F(StageFiles, EachStageKeepsItsOwnDataAndSwitchingKeepsTheModifiedMark) {
    SetStageCount(d, 3);
    Dig(2, 180);
    Dig(3, 240);
    SwitchToStage(d, 1);
    EXPECT_DOUBLE_EQ(d.FreeHeight, 144);
    EXPECT_EQ(d.Title, QStringLiteral("Staged sand wall"));
    SwitchToStage(d, 2);
    EXPECT_DOUBLE_EQ(d.FreeHeight, 180);
    EXPECT_EQ(d.Title, QStringLiteral(" Stage No : 2"));
    EXPECT_EQ(d.StageCount, 3);

    // Unmodified before the first switch: unmodified after switching back.
    d.ClearModified();
    SwitchToStage(d, 1);
    SwitchToStage(d, 2);
    EXPECT_FALSE(d.IsModified());
    // Modified before: still modified, though every switch writes a file.
    d.SetModified();
    SwitchToStage(d, 3);
    SwitchToStage(d, 2);
    EXPECT_TRUE(d.IsModified());
}

TEST_F(StageFiles, FewerStagesDeleteTheFilesBeyondAndOneStageKeepsTheDataOnScreen) {
    SetStageCount(d, 4);
    Dig(2, 180);
    Dig(3, 204);  // not yet stored: going to two stages must not lose it ...
    SetStageCount(d, 2);
    EXPECT_EQ(d.CurrentStage, 1);
    EXPECT_TRUE(StageExists(1) && StageExists(2));
    EXPECT_FALSE(StageExists(3) || StageExists(4));
    EXPECT_DOUBLE_EQ(d.FreeHeight, 144);
    SwitchToStage(d, 2);
    EXPECT_DOUBLE_EQ(d.FreeHeight, 180);

    // Back to one stage from stage 2: its data stays on screen as the one
    // problem, under the project's title, and no stage file is left.
    d.ClearModified();
    SetStageCount(d, 1);
    EXPECT_EQ(d.StageCount, 1);
    EXPECT_EQ(d.CurrentStage, 1);
    EXPECT_DOUBLE_EQ(d.FreeHeight, 180);
    EXPECT_EQ(d.Title, QStringLiteral("Staged sand wall"));
    EXPECT_TRUE(d.IsModified());
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(StageExists(k)) << k;
}

TEST_F(StageFiles, MoreStagesKeepTheOldOnesAndStartNewOnesAsCopiesOfTheLast) {
    SetStageCount(d, 2);
    Dig(2, 180);
    SetStageCount(d, 4);
    EXPECT_EQ(d.CurrentStage, 2);  // growing keeps the stage shown
    EXPECT_DOUBLE_EQ(d.FreeHeight, 180);
    const double expected[] = {144, 180, 180, 180};
    for (int k = 1; k <= 4; ++k) {
        SwitchToStage(d, k);
        EXPECT_DOUBLE_EQ(d.FreeHeight, expected[k - 1]) << k;
        EXPECT_EQ(d.StageCount, 4);
    }
}

TEST_F(StageFiles, StageFilesLeftOverFromElsewhereDoNotReplaceTheDataOnScreen) {
    WriteAll(Path("wall.st1"), "Someone else's wall\r\n");
    SetStageCount(d, 2);
    EXPECT_EQ(d.Title, QStringLiteral("Staged sand wall"));
    EXPECT_EQ(FileLines(ReadAll(Stage(1))).first(), QStringLiteral("Staged sand wall"));
}

TEST_F(StageFiles, CopyPreviousStageCopiesAndMarksTheProjectModified) {
    SetStageCount(d, 3);
    Dig(2, 180);
    Dig(3, 240);
    d.ClearModified();
    SwitchToStage(d, 2);
    d.FreeHeight = 200;  // shown but not stored: the copy discards it
    CopyPreviousStage(d);
    EXPECT_EQ(d.CurrentStage, 2);
    EXPECT_DOUBLE_EQ(d.FreeHeight, 144);
    EXPECT_EQ(d.Title, QStringLiteral(" Stage No : 2"));
    EXPECT_TRUE(d.IsModified());  // the project file does not hold the copy yet
    const QStringList two = FileLines(ReadAll(Stage(2)));
    EXPECT_EQ(two.first(), QStringLiteral(" Stage No : 2"));
    EXPECT_EQ(two.last(), QStringLiteral("2"));
}

TEST_F(StageFiles, ASavedProjectHoldsEveryStageAndOpensIntoTheSameStageFiles) {
    d.EarthPressureOption = 3;  // trapezoidal is saved as triangular in stages
    SetStageCount(d, 3);
    Dig(2, 180);
    Dig(3, 240);
    StoreStage(d);
    AssembleProjectFile(d, d.FileName, d.FileName);
    const QByteArray saved = ReadAll(d.FileName);
    const Problems p = ProblemsOf(saved, 3);
    EXPECT_EQ(p.titles, (QStringList{"Staged sand wall", " Stage No : 2", " Stage No : 3"}));
    EXPECT_EQ(p.nexts, (QStringList{"1", "2", "3"}));
    for (const QString& control : p.controls) {
        const QStringList f = control.split(QRegularExpression(QStringLiteral("[ \t]")));
        ASSERT_EQ(f.size(), 10) << control.toStdString();
        EXPECT_EQ(f[4], QStringLiteral("2")) << "KOUTPT";
        EXPECT_EQ(f[7], QStringLiteral("3")) << "NSTAGE";
    }
    QByteArray stages;
    for (int k = 1; k <= 3; ++k) stages += ReadAll(Stage(k));
    EXPECT_EQ(saved, stages);

    // Opening: the stage files are written again from the project file.
    DeleteStageFiles(d.FileName, 1, 5);
    WriteAll(Stage(4), "left over\r\n");
    TProgramData other;
    other.Open(d.FileName, kLayout2015);
    EXPECT_EQ(other.StageCount, 3);
    EXPECT_EQ(SplitProjectFile(other, other.FileName), QString());
    EXPECT_FALSE(StageExists(4));
    QByteArray split;
    for (int k = 1; k <= 3; ++k) split += ReadAll(Stage(k));
    EXPECT_EQ(split, saved);
    EXPECT_EQ(other.CurrentStage, 1);
    EXPECT_DOUBLE_EQ(other.FreeHeight, 144);
    SwitchToStage(other, 3);
    EXPECT_DOUBLE_EQ(other.FreeHeight, 240);
}

TEST_F(StageFiles, SaveAsMovesTheStageFilesAndNeverReplacesAnotherProjectsStages) {
    SetStageCount(d, 2);
    Dig(2, 180);
    StoreStage(d);
    const QString other = Path("other.tx5d");
    AssembleProjectFile(d, other, d.FileName);
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_FALSE(StageExists(1) || StageExists(2));
    EXPECT_TRUE(QFileInfo::exists(Path("other.st1")) && QFileInfo::exists(Path("other.st2")));

    // A third name whose stage 2 file already exists: refused before
    // anything is written, and that file stays as it was.
    const QString third = Path("third.tx5d");
    WriteAll(Path("third.st2"), "another project's stage\r\n");
    try {
        AssembleProjectFile(d, third, other);
        FAIL() << "stage files of another project were replaced";
    } catch (const EFileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("third.st2"))) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(third));
    EXPECT_FALSE(QFileInfo::exists(Path("third.st1")));
    EXPECT_EQ(ReadAll(Path("third.st2")), QByteArray("another project's stage\r\n"));
    EXPECT_TRUE(QFileInfo::exists(Path("other.st1")) && QFileInfo::exists(Path("other.st2")));
}

TEST_F(StageFiles, AStageFileDeletedBehindTheProgramsBackIsReported) {
    SetStageCount(d, 3);
    StoreStage(d);
    AssembleProjectFile(d, d.FileName, d.FileName);
    const QByteArray saved = ReadAll(d.FileName);
    QFile::remove(Stage(3));
    // Saving refuses and keeps the project file as it was.
    try {
        AssembleProjectFile(d, d.FileName, d.FileName);
        FAIL() << "a missing stage was not reported";
    } catch (const EFileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("wall.st3"))) << e.message().toStdString();
    }
    EXPECT_EQ(ReadAll(d.FileName), saved);
    // Switching to it tells the caller; the stage shown stays in the tables.
    d.ClearModified();
    EXPECT_FALSE(SwitchToStage(d, 3));
    EXPECT_EQ(d.CurrentStage, 3);
    EXPECT_TRUE(d.IsModified());
    // Copying from a missing stage leaves the stage as it is.
    QFile::remove(Stage(2));
    EXPECT_THROW(CopyPreviousStage(d), EFileError);
    EXPECT_EQ(d.CurrentStage, 3);
}

TEST_F(StageFiles, AStageFileThatCannotBeWrittenLeavesTheProjectAsItWas) {
    // A folder in the way of stage 2 cannot be replaced, even by root.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("wall.st2")));
    DataFileText(d);  // writing settles the codes; then nothing may change
    const QString before = torvex::test::Snapshot(d).join('\n');
    EXPECT_THROW(SetStageCount(d, 3), EFileError);
    EXPECT_EQ(d.StageCount, 1);
    EXPECT_EQ(d.CurrentStage, 1);
    EXPECT_FALSE(StageExists(1));
    EXPECT_FALSE(QFileInfo::exists(Stage(3)));
    d.ClearModified();
    EXPECT_EQ(torvex::test::Snapshot(d).join('\n').toStdString(), before.toStdString());
}

TEST_F(StageFiles, AReadOnlyProjectFolderRefusesTheSaveAndLosesNothing) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root: a read-only folder does not stop root from writing";
    SetStageCount(d, 2);
    StoreStage(d);
    AssembleProjectFile(d, d.FileName, d.FileName);
    const QByteArray saved = ReadAll(d.FileName);
    const QByteArray stage1 = ReadAll(Stage(1));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    d.FreeHeight = 200;
    d.SetModified();
    EXPECT_THROW(StoreStage(d), EFileError);
    EXPECT_THROW(AssembleProjectFile(d, d.FileName, d.FileName), EFileError);
    EXPECT_THROW(SetStageCount(d, 3), EFileError);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadAll(d.FileName), saved);
    EXPECT_EQ(ReadAll(Stage(1)), stage1);
    EXPECT_DOUBLE_EQ(d.FreeHeight, 200);
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.StageCount, 2);
}

TEST_F(StageFiles, AFileWhoseStageTitlesDoNotMatchItsCountOpensWithTheStagesFound) {
    SetStageCount(d, 3);
    StoreStage(d);
    AssembleProjectFile(d, d.FileName, d.FileName);
    // Cut the third stage off: NSTAGE still says 3.
    QStringList lines = FileLines(ReadAll(d.FileName));
    lines = lines.mid(0, int(lines.indexOf(QStringLiteral(" Stage No : 3"))));
    WriteAll(d.FileName, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    TProgramData other;
    other.Open(d.FileName, kLayout2015);
    const QString notice = SplitProjectFile(other, other.FileName);
    EXPECT_TRUE(notice.contains(QStringLiteral("gives 3 construction stages, but 2"))) << notice.toStdString();
    EXPECT_EQ(other.StageCount, 2);
    RewriteStageFiles(other, 0);
    EXPECT_TRUE(FileLines(ReadAll(Stage(2)))[1].endsWith(QStringLiteral(" 0 2 0 0")));  // NSTAGE now 2
    EXPECT_FALSE(StageExists(3));
}

TEST_F(StageFiles, AStagedFileOfThe2013LayoutIsConvertedTo2015StageFiles) {
    // Two stages of the 2013 layout (no NTIE, five WALL values).
    QStringList one = FileLines(ReadAll(QStringLiteral(TORVEX_TEST_DATA "/project/anchored_2013.tx4d")).replace("\n", "\r\n").replace("\r\r\n", "\r\n"));
    ASSERT_FALSE(one.isEmpty());
    one[1] = QStringLiteral("1 0\t1\t0\t3\t2 2 2 1");
    one.last() = QStringLiteral("1");
    QStringList two = one;
    two[0] = QStringLiteral(" Stage No : 2");
    two[2] = QStringLiteral("40 6\t10\t0.0001\t180");
    two[6] = QStringLiteral("180\t12\t12\t400\t400\t0.036\t1\t0");  // EARTH1 repeats the free height
    two.last() = QStringLiteral("2");
    const QString path = Path("old.tx4d");
    WriteAll(path, ((one + two).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    TProgramData old;
    old.OpenByName(path);
    ASSERT_EQ(old.StageCount, 2);
    EXPECT_EQ(SplitProjectFile(old, path), QString());
    RewriteStageFiles(old, StageLayoutForExtension(path));
    EXPECT_EQ(old.StageFileLayout, kLayout2015);
    EXPECT_EQ(old.CurrentStage, 1);
    EXPECT_EQ(old.Title, QStringLiteral("Anchored wall, 2013 layout"));
    for (int k = 1; k <= 2; ++k) {
        const QStringList lines = FileLines(ReadAll(StageFilePath(path, k)));
        EXPECT_EQ(lines[1].split(QRegularExpression(QStringLiteral("[ \t]"))).size(), 10) << lines[1].toStdString();
        EXPECT_EQ(lines[2].split(QRegularExpression(QStringLiteral("[ \t]"))).size(), 6) << lines[2].toStdString();
    }
    SwitchToStage(old, 2);
    EXPECT_DOUBLE_EQ(old.FreeHeight, 180);
    EXPECT_EQ(old.Tables().PYCurves2->RowCount(), 2);
}

}  // namespace
