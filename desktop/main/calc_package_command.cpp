// File > Export Calculation Package: asks where to put the PDF and writes it
// from the saved project and the results of its last analysis.
#include "graphs/result_graphs.h"
#include "main/calc_package.h"
#include "main/engine_call.h"
#include "main/main_form.h"
#include "main/ui_seam.h"
#include "project/program_data.h"

#include <QApplication>
#include <QFileInfo>

namespace torvex {

void TMainForm::exportCalculationPackage() {
    const TProgramData& project = *TProgramData::Instance();
    // The input tables come from the project in memory: they must be what
    // the analysis read.
    if (project.IsModified()) {
        Ui().information(this, QString::fromLatin1(kPackageNeedsSavedInput));
        return;
    }
    if (!graphs_->ResultsLoaded()) {
        Ui().information(this, QString::fromLatin1(kPackageNeedsResults));
        return;
    }
    if (const QString obstacle = PackageObstacle(project); !obstacle.isEmpty()) {
        Ui().information(this, obstacle);
        return;
    }
    const QString chosen = Ui().saveFile(this, QString::fromLatin1(kExportPackageTitle),
                                         ChangeExtension(project.FileName, QStringLiteral(".pdf")),
                                         QStringLiteral("PDF files (*.pdf)"));
    if (chosen.isEmpty()) return;
    QString path = QFileInfo(chosen).absoluteFilePath();
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    // Never over the project or its engine outputs.
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0) {
        Ui().information(this, QStringLiteral("A calculation package is a PDF file.\rChoose a name ending in .pdf."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = WriteCalculationPackage(path, project, *graphs_);
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) Ui().information(this, error);
}

}  // namespace torvex
