#pragma once

#include <QString>
#include <functional>

class QWidget;

// The save dialog SVD of the PDF export: "Файли PDF" (*.pdf), default suffix .pdf, an existing
// folder, resizable, starting in the program's folder (or the user's documents folder when
// the program's folder is not writable) with the name proposed for the report's tag.
class PdfSaveDialog {
public:
    // The chosen path, or an empty text when the user cancelled.
    static QString ask(QWidget* parent, int tag);
    // The folder the dialog starts in.
    static QString startFolder();

    // Tests answer instead of the user: the function gets the proposed path and returns the
    // chosen one ("" to cancel). An empty function shows the dialog again.
    static void setTestChooser(std::function<QString(const QString& proposed)> chooser);
};
