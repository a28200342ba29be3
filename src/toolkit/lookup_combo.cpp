#include "lookup_combo.h"

#include "data/mem_table.h"
#include "data/table_model.h"
#include "empty_list_text.h"
#include "field_binding.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// Menu-like pop-ups (the answer of Fusion and other styles for a non-editable box) show every
// row and ignore the number of visible rows; a plain list with a scroll bar honours it. The
// platform style for everything else. One instance serves every box and ends with the
// application.
class ListPopupStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    static QStyle* instance() {
        static QPointer<ListPopupStyle> style;
        if (!style) {
            style = new ListPopupStyle;
            style->setParent(QCoreApplication::instance());
        }
        return style;
    }
};

} // namespace

LookupCombo::LookupCombo(TMemTable* table, const QString& keyField, const QString& listField,
                         QWidget* parent)
    : LookupCombo(new TableModel(table, {listField, keyField}), 1, parent) {
}

LookupCombo::LookupCombo(TableModel* model, int keyColumn, QWidget* parent)
    : QComboBox(parent), fTable(model->table()), fModel(model), fKeyColumn(keyColumn),
      fBinding(new FieldBinding(this)) {
    setStyle(ListPopupStyle::instance()); // before the list exists: it is set up by the style
    fModel->setParent(this);
    setModel(fModel);
    setModelColumn(0);
    setEditable(false);
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, &LookupCombo::onActivated);
    // A reset of the list (the table re-filtered or reloaded) loses the shown row.
    connect(fModel, &QAbstractItemModel::modelReset, this, [this] {
        fChosenRow = -1;
        showHeldValue();
    });
    connect(fBinding, &FieldBinding::fieldChanged, this, [this](const QVariant& value) {
        fShowingField = true;
        setValue(value);
        fShowingField = false;
    });
    connect(this, &LookupCombo::valueChanged, this, [this](const QVariant& value) {
        if (!fShowingField)
            fBinding->post(value);
    });
}

void LookupCombo::bind(TMemTable* table, const QString& field) {
    fBinding->bind(table, field);
}

void LookupCombo::unbind() {
    fBinding->unbind();
}

bool LookupCombo::isBound() const {
    return fBinding->isBound();
}

LookupCombo::~LookupCombo() = default;

void LookupCombo::setDropDownRows(int rows) {
    setMaxVisibleItems(rows);
}

QVariant LookupCombo::keyAt(int row) const {
    if (row < 0 || row >= fModel->rowCount())
        return {};
    return fModel->index(row, fKeyColumn).data(Qt::EditRole);
}

int LookupCombo::rowOfKey(const QVariant& key) const {
    if (!key.isValid() || !fTable->isActive())
        return -1;
    const int stored = fTable->findRow(fTable->field(fModel->fieldColumn(fKeyColumn)).name, key);
    return stored < 0 ? -1 : fTable->visibleIndexOf(stored);
}

void LookupCombo::setValue(const QVariant& key) {
    const bool changed = !SameValue(key, fValue);
    fValue = key;
    showHeldValue();
    if (changed)
        emit valueChanged(fValue);
}

void LookupCombo::showHeldValue() {
    setCurrentIndex(rowOfKey(fValue));
}

void LookupCombo::onActivated(int row) {
    fChosenRow = row;
    const QVariant key = keyAt(row);
    if (!key.isValid() || SameValue(key, fValue))
        return;
    fValue = key;
    emit valueChanged(fValue);
}

void LookupCombo::keyPressEvent(QKeyEvent* event) {
    const bool step = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    // An emptied box steps on from the row last chosen, not from the top again.
    if (step && currentIndex() < 0 && fChosenRow >= 0 && fChosenRow < count()) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(fChosenRow);
    }
    QComboBox::keyPressEvent(event);
    if (step && currentIndex() != rowOfKey(fValue))
        showHeldValue(); // no row further on: the box shows what it holds
}

void LookupCombo::showPopup() {
    if (count() > 0) {
        QComboBox::showPopup();
        return;
    }
    // QComboBox opens nothing for an empty list; say that there is nothing to choose.
    if (!fEmptyPopup) {
        fEmptyPopup = new QLabel(EmptyListText(), this, Qt::Popup);
        fEmptyPopup->setObjectName(u"emptyListPopup"_s);
        fEmptyPopup->setAlignment(Qt::AlignCenter);
        fEmptyPopup->setFrameShape(QFrame::Box);
        fEmptyPopup->setAutoFillBackground(true);
        fEmptyPopup->setBackgroundRole(QPalette::Base);
    }
    fEmptyPopup->setText(EmptyListText());
    const QSize size(width(), fontMetrics().height() + 8);
    QPoint below = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (below.y() + size.height() > area.bottom())
            below.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
    }
    fEmptyPopup->setGeometry(QRect(below, size));
    fEmptyPopup->show();
}

void LookupCombo::hidePopup() {
    if (fEmptyPopup && fEmptyPopup->isVisible())
        fEmptyPopup->hide();
    QComboBox::hidePopup();
}
