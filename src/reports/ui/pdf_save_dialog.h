#pragma once

#include <QString>
#include <functional>

class QWidget;

// The save dialog SVD of the PDF export: "Файли PDF" (*.pdf), default suffix .pdf, an existing
// folder, resizable, starting in a folder that exists with the name proposed for the report's
// tag.
class PdfSaveDialog {
public:
    // The chosen path, or an empty text when the user cancelled.
    static QString ask(QWidget* parent, int tag);
    // The folder the dialog starts in: the program's folder when the user can write there,
    // else the user's documents folder when it exists, else the home folder.
    static QString startFolder();
    static QString startFolder(const QString& programFolder, const QString& documentsFolder,
                               const QString& homeFolder);

    // Tests answer instead of the user: the function gets the proposed path and returns the
    // chosen one ("" to cancel). An empty function shows the dialog again.
    static void setTestChooser(std::function<QString(const QString& proposed)> chooser);
};
