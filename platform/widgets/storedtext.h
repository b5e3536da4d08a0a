// The edit's side of the stored-text rule of platform/core: a validator
// that takes a text whole or not at all.
#pragma once

#include "platform/core/storedtext.h"

#include <QValidator>

namespace wd {

// Refuses (Invalid) a text funcStoredTextFits turns down: what a paste, the
// input method or a key would make of the text does not go in at all.
class StoredTextValidator : public QValidator {
public:
    StoredTextValidator(int maxBytes, bool leadingBlank, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    int maxBytes_;
    bool leadingBlank_;
};

}  // namespace wd
