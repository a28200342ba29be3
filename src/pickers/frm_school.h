#pragma once

#include "picker_dialog.h"

#include <QVariant>

class GridView;
class QSplitter;
class TreeList;

// The school picker: a place in the tree of upper territorial units (mdKOATUU, filter mode 1)
// on the left, and the institutions of the focused place (mdSchools, by SchoolTerMask) on the
// right.
class TfrmSchool : public PickerDialog {
    Q_OBJECT
public:
    // Lets the applicant choose an institution and returns its EOID (null when "Обрати" is
    // pressed on an empty list); "Відмовитися" returns AValue unchanged. AValue is the
    // institution held (EOID) or null; ARegID a two-digit region code to open on when AValue is
    // null ("00" or any other text positions nothing). The picker opens on AValue's place and
    // institution wherever the previous visit left the catalogues. Leaves KOATUUFilterMode 1,
    // SchoolTerMask of the place last focused and the institution catalogue on the chosen
    // institution. Errors while the catalogues are filtered or positioned reach the caller,
    // with the window destroyed and the wait notice hidden. Needs the data module with its
    // catalogues loaded.
    static QVariant GetSchool(const QVariant& AValue, const QString& ARegID);

    TfrmSchool();

    TreeList* tlKOATUU;
    GridView* viewSchools; // the list (grdSchools)
    QSplitter* splitter;

    // Territory focus changed: the list is filled with the institutions of the focused place.
    void tlKOATUUFocusedNodeChanged(const QModelIndex& AFocusedNode);

protected:
    // Enter in the list chooses the focused institution; Enter in the tree, whose places are
    // not chosen themselves, moves on to the list of the focused place.
    void enterPressed(QWidget* focused) override;

private:
    void positionTerritory(const QVariant& AValue, const QString& ARegID);
    void finishOpening(const QVariant& AValue, const QString& ARegID);
};
