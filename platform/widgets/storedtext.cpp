/*
 * Checks each candidate text whole against settings fixed at construction.
 */
#include "platform/widgets/storedtext.h"

namespace wd {

StoredTextValidator::StoredTextValidator(int maxBytes, bool leadingBlank, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes), leadingBlank_(leadingBlank)
{
}

QValidator::State StoredTextValidator::validate(QString& input, int&) const
{
    // Never Intermediate, so a QLineEdit undoes a refused change at once.
    return funcStoredTextFits(input, maxBytes_, leadingBlank_) ? Acceptable : Invalid;
}

}  // namespace wd
