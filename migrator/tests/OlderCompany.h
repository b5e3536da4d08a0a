// An older company's employees for the conversion tests: the employee
// table with every column the conversion reads, and the year-end persons.
#pragma once

#include "migrator/tests/OlderFixture.h"

#include <vector>

namespace wd::migrator::test {

struct Person {
    QString dept = QStringLiteral("01"), code = QStringLiteral("0012"), name = QStringLiteral("山田　太郎");
    QString title = QStringLiteral("部長"), town = QStringLiteral("131");
    bool male = true, employed = true;
    int payType = 2, zaimu = 1, gensen = 1, retireYear = 0;
    bool koyo = true, kenko = true, kaigo = false, konen = true, kikin = false;
    QString kenkoPremium = QStringLiteral("12345"), konenPremium = QStringLiteral("22000"), kikinPremium = QStringLiteral("0");
    int leaveWhole = 12, leaveFraction = 5;
    QString free = QStringLiteral("0"), taxed = QStringLiteral("0");
    std::vector<int> commuteMonths;
};

// `社員マスターテーブル` with every column the conversion reads; no
// per-person transfers.
JetTable staffTable(const std::vector<Person>& people);
// `年末調整個人テーブル` with no previous employer and no dependants.
JetTable yearEndPersons(const std::vector<Person>& people);

// `給与項目テーブル` by position 1-62 (base pay at 1, calculated items 15-24,
// deductions at 40 and 45-62) and `賞与項目テーブル` by position 1-27.
JetTable salaryItems();
JetTable bonusItems();
// `給与項目名テーブル` with the attendance captions row (code 3), the given
// caption in column 03.
JetTable itemCaptions(const QString& caption03 = QString());
// The employees' fixed salary (amount of code n: n × 100, base pay 250,000)
// and bonus amounts (n × 10).
JetTable salaryAmounts(const std::vector<Person>& people);
JetTable bonusAmounts(const std::vector<Person>& people);
// `年末調整明細テーブル`: 300,000 paid in January for everybody.
JetTable yearEndDetails(const std::vector<Person>& people);

}  // namespace wd::migrator::test
