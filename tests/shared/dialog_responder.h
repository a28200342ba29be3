#pragma once

#include "ui/frm_doalog.h"

// Answers every message dialog through `responder` for the lifetime of a scope.
class DialogResponder {
public:
    explicit DialogResponder(TfrmDoalog::Responder responder) {
        TfrmDoalog::setTestResponder(std::move(responder));
    }
    ~DialogResponder() { TfrmDoalog::setTestResponder({}); }
    DialogResponder(const DialogResponder&) = delete;
    DialogResponder& operator=(const DialogResponder&) = delete;
};
