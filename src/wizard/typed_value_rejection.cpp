/*
 * Marks the validation rejected with no error and no display value before emptying the editor,
 * showing the message and refocusing the editor.
 */
#include "typed_value_rejection.h"

#include "step_page.h"
#include "toolkit/mask_edit.h"
#include "ui/frm_doalog.h"

void RejectTypedValue(MaskEdit& editor, EditValidation& validation, const QString& message) {
    if (message.isEmpty())
        return;
    validation.error = false;
    validation.rejected = true;
    validation.displayValue = QString();
    editor.clear();
    ErrorDlg(message);
    StepPage::focusFirst({&editor});
}
