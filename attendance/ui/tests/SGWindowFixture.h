// The attendance windows' tests on the tally fixture's month: processing
// year 2024, salary month 1, Western dates. The approval variant adds an
// operator of level 3 (both approvals) and daily approval, the level put
// back and the registered windows dropped after the test.
#pragma once

#include "attendance/tests/TallyFixture.h"
#include "foundation/core/uGlobal.h"
#include "shell/WindowRegistry.h"

namespace wd::attendance::test {

class SGWindowFixture : public TallyFixture {
protected:
    void SetUp() override
    {
        TallyFixture::SetUp();
        KaisyaDef.SyoriNen = 2024;
        KaisyaDef.KyuyoSyoriMM = 1;
        KaisyaDef.GengoKubun = 1;
    }
};

class SGApprovalFixture : public SGWindowFixture {
protected:
    void SetUp() override
    {
        SGWindowFixture::SetUp();
        level_ = SysDef.Level;
        SysDef.Level = 3;
        exec(QStringLiteral("UPDATE tSGCont SET SyouninUse = 2"));
    }
    void TearDown() override
    {
        SysDef.Level = level_;
        clearRegistry();
        SGWindowFixture::TearDown();
    }

private:
    int level_ = 0;
};

}  // namespace wd::attendance::test
