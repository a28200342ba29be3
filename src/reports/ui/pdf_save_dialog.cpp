#include "pdf_save_dialog.h"

#include "data/tdm.h"
#include "reports/report_engine.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
std::function<QString(const QString&)>& testChooser() {
    static std::function<QString(const QString&)> chooser;
    return chooser;
}
} // namespace

void PdfSaveDialog::setTestChooser(std::function<QString(const QString&)> chooser) {
    testChooser() = std::move(chooser);
}

QString PdfSaveDialog::startFolder() {
    return startFolder(DM ? DM->SVDInitialDir : QString(),
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                       QDir::homePath());
}

QString PdfSaveDialog::startFolder(const QString& programFolder, const QString& documentsFolder,
                                   const QString& homeFolder) {
    const QFileInfo program(programFolder);
    if (!programFolder.isEmpty() && program.isDir() && program.isWritable())
        return programFolder;
    // The documents folder is named even where it was never made (no ~/Documents).
    if (!documentsFolder.isEmpty() && QFileInfo(documentsFolder).isDir())
        return documentsFolder;
    return homeFolder;
}

QString PdfSaveDialog::ask(QWidget* parent, int tag) {
    const QString proposed = QDir(startFolder()).filePath(ReportEngine::proposedFileName(tag));
    if (testChooser())
        return testChooser()(proposed);
    QFileDialog SVD(parent);
    SVD.setObjectName(u"SVD"_s);
    SVD.setAcceptMode(QFileDialog::AcceptSave);
    SVD.setFileMode(QFileDialog::AnyFile);
    SVD.setNameFilter(u"Файли PDF (*.pdf)"_s);
    SVD.setDefaultSuffix(u"pdf"_s);
    // An existing file is replaced without a question, as the export always did.
    SVD.setOption(QFileDialog::DontConfirmOverwrite);
    SVD.setSizeGripEnabled(true);
    SVD.setDirectory(startFolder());
    SVD.selectFile(proposed);
    // A path typed into a folder that does not exist is the export's to refuse, saying why.
    if (SVD.exec() != QDialog::Accepted || SVD.selectedFiles().isEmpty())
        return {};
    return SVD.selectedFiles().first();
}
