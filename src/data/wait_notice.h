#pragma once

#include <QString>

// The wait notice the data module shows around long work (re-filtering the large
// catalogues). Implemented by the threaded wait window; tests install their own.
class WaitNotice {
public:
    virtual ~WaitNotice() = default;
    // Shows the notice with the text, without its cancel button.
    virtual void initNotEnabled(const QString& text) = 0;
    // Hides the notice and puts its settings back.
    virtual void reset() = 0;
};
