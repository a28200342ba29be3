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
    const QString own = DM ? DM->SVDInitialDir : QString();
    const QFileInfo info(own);
    if (!own.isEmpty() && info.isDir() && info.isWritable())
        return own;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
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
