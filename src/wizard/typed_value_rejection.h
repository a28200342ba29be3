#pragma once

#include <QString>

class MaskEdit;
struct EditValidation;

// Rejects a typed value the way every page of the wizard does: no error of the editor's own,
// the editor emptied, the message shown through ErrorDlg, the focus back in the editor when
// it can take it. Nothing when the message is empty.
void RejectTypedValue(MaskEdit& editor, EditValidation& validation, const QString& message);
