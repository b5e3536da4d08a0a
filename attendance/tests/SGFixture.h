// A new company for each test (the installation's initial data, as the
// set-up makes it) with the attendance control row set to the year and
// closing settings a test names; the attendance module is freed after each
// test, so no table stays open on the company.
#pragma once

#include "attendance/dmSG.h"
#include "attendance/uSGRec.h"
#include "masters/tests/CompanyFixture.h"

namespace wd::attendance::test {

class SGFixture : public wd::test::CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        KaisyaDef.SyoriNen = 2024;
        KaisyaDef.KyuyoKaisiMM = 1;
        setControl(2024, encodeDate(2024, 1, 20), 20);
    }
    void TearDown() override
    {
        procSGModuleFree();
        SGPeriod = TSGPeriod{};
        SGKLink = TSGKLink{};
        CompanyFixture::TearDown();
    }

    // The attendance year, its first closing date (the end of month 1) and
    // the closing day; the first pay date five days after it.
    void setControl(int year, TDateTime firstSimebi, int simebiDD)
    {
        exec(QStringLiteral("UPDATE tSGCont SET SyoriYY = :Y, FirstSimebi = :S, FirstSikyuu = :P, SimebiDD = :D"),
             {{QStringLiteral("Y"), year},
              {QStringLiteral("S"), toIsoDateTime(firstSimebi)},
              {QStringLiteral("P"), toIsoDateTime(firstSimebi + 5)},
              {QStringLiteral("D"), simebiDD}});
    }
};

}  // namespace wd::attendance::test
