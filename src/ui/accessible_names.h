#pragma once

#include <QString>

class QLabel;
class QWidget;

// What a screen reader speaks for a control: the text the applicant sees on it or beside it,
// without the spaces that pad it into place. A control's hint (its tool tip) is spoken as its
// description already.
namespace AccessibleNames {

// The text as a screen reader should speak it: trimmed.
QString spoken(const QString& shownText);

// Names the control after its label: the label becomes its buddy, which a screen reader
// follows to the label, and the label's text its name. No mnemonic is added to the label's
// text. A drop-down list box's list is named as the box is (see name()). Call again when the
// label's text changes.
void nameFromLabel(QWidget* control, QLabel* label);

// Names the control with a text the applicant sees; a drop-down list box's list too, which
// must be the box's view by then (a view set later is unnamed).
void name(QWidget* control, const QString& shownText);

// Gives the control a text the applicant sees near it as its description.
void describe(QWidget* control, const QString& shownText);

} // namespace AccessibleNames
