// Staged construction: each construction stage is one complete problem kept
// in a stage file of its own beside the project file (Wall.tx5d has
// Wall.st1 ... Wall.st5). Only the current stage is in memory; the project
// file is the stages one after another.
//
// Every operation throws EFileError (or EReadError from a stage read) with a
// text for the user; what was on screen stays in the tables.
#pragma once

#include <QString>

class TProgramData;

inline constexpr int kMaxStages = 5;

// The stage file of a project file: its extension replaced by ".st" + stage.
QString StageFilePath(const QString& projectPath, int stage);
// Removes the stage files from..to of a project that exist.
void DeleteStageFiles(const QString& projectPath, int from, int to);

// Writes the tables to the current stage's file (clears the modified mark).
void StoreStage(TProgramData& project);
// Reads the current stage's file into the tables; false, with the tables
// untouched, when the file does not exist.
bool LoadStage(TProgramData& project);

// Stores the stage shown, loads stage k and keeps the modified mark as it
// was. False when stage k's file was missing: the tables then still show
// the stage left, and the project is marked as modified.
bool SwitchToStage(TProgramData& project, int stage);
// The current stage (k >= 2) becomes a copy of stage k - 1; the project is
// marked as modified, because the project file does not hold the copy yet.
void CopyPreviousStage(TProgramData& project);
// The staged-construction dialog's OK: sets the number of stages (1 = off)
// and creates, copies and deletes stage files to match.
void SetStageCount(TProgramData& project, int count);

// Writes the project file target from the stage files of source. With
// target != source the stage files move to target's names; stage files that
// already exist under target's name are never replaced (the save is refused
// before anything is written).
void AssembleProjectFile(TProgramData& project, const QString& target, const QString& source);
// After a staged project file has been opened (stage 1 in the tables):
// writes its stages to the stage files. Returns a notice for the user when
// the file's stage titles do not match its number of stages, else empty.
QString SplitProjectFile(TProgramData& project, const QString& path);
// Rewrites every stage file in the current layout (older project files, and
// files whose stages had to be renumbered); ends showing stage 1.
void RewriteStageFiles(TProgramData& project, int readLayout);
// Layout in which the stage files of an opened older project file are read
// (0: the layout recorded by the loader).
int StageLayoutForExtension(const QString& projectPath);
