// The cover sheet "被保険者賞与支払届　総括表" of one bonus round's notices:
// the office's codes, the planned and actual payment year-month, whether a
// bonus was paid, how many insured persons were paid and the total paid,
// how many were insured on the pay date, the bonus's name, the planned
// months before and after a change of the payment schedule, the submission
// date and the office. Its 63 texts are worked out here; the form draws
// the sheet and puts them in place.
#pragma once

#include "foundation/core/uGengo.h"
#include "foundation/core/uGfunc.h"

#include <QString>

#include <array>
#include <vector>

namespace wd::db {
class Database;
}

namespace wd::socialins {

struct TSyoSokaChoice {
    int Kai = 0;
    TDateTime YoteiDate = 0;
    std::array<int, 4> MaeYoteiMM{};
    std::array<int, 4> AtoYoteiMM{};
    bool TodokePrint = true;
    TDateTime TodokeDate = 0;
    int RoumusiCode = 0;
    int Tuban = 0;
};

// The round's figures: recipients and their total, each person's bonus
// cut to whole thousands before it is added; the insured on the pay date.
struct TSyoSokaFigures {
    int Paid = 0;
    qint64 Total = 0;
    int Insured = 0;
};

constexpr int kSyoSokaLabels = 63;
using TSyoSokaTexts = std::array<QString, kSyoSokaLabels + 1>;  // [0] unused

// Raises the table layer's error.
TSyoSokaFigures funcSyoSokaFigures(const db::Database& company, int round);
TSyoSokaTexts funcSyoSokaTexts(const TSyoSokaChoice& choice, const TSyoSokaFigures& figures, const TEraTable& eras);

// A number's digits right-aligned over n boxes, one a box; a value of 0
// leaves them empty.
std::vector<QString> funcAmountToCells(qint64 value, int n);

}  // namespace wd::socialins
