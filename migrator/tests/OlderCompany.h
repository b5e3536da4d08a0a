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

}  // namespace wd::migrator::test
