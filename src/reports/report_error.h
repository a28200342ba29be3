#pragma once

#include "data/data_error.h"

// A report that cannot be prepared: a template that does not load (file, object and reason
// named), an expression naming an unknown dataset, field or variable, or a barcode value
// that is not a valid EAN-13 number. Reported through the same path as data errors.
class ReportError : public DataError {
public:
    using DataError::DataError;
};
