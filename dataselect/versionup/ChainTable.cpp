#include "dataselect/versionup/ChainTable.h"

#include "dataselect/versionup/VersionUpSteps.h"

namespace wd::versionup {

const std::vector<ChainRow>& chainTable()
{
    static const std::vector<ChainRow> rows = {
        {1, "1.03", 0, 103, "funcTo103cnv", &funcTo103cnv},
        {2, "1.04", 0, 104, "funcTo104cnv", &funcTo104cnv},
        {3, "1.05-01", 10501, 10501, "funcTo10501cnv", &funcTo10501cnv},
        {4, "1.06-02", 10602, 10703, "funcTo10602cnv", &funcTo10602cnv},
        {5, "1.07-03", 10703, 10703, "funcTo10703cnv", &funcTo10703cnv},
        {6, "1.07-04", 10704, 10704, "funcTo10704cnv", &funcTo10704cnv},
        {7, "1.07-05", 10705, 10705, "funcTo10705cnv", &funcTo10705cnv},
        {8, "1.08-06", 10806, 10806, "funcTo10806cnv", &funcTo10806cnv},
        {9, "1.09-07", 10907, 10907, "funcTo10907cnv", &funcTo10907cnv},
        {10, "1.09-08", 10908, 10908, "funcTo10908cnv", &funcTo10908cnv},
        {11, "1.09-09", 10909, 10909, "funcTo10909cnv", &funcTo10909cnv},
        {12, "1.10-10", 11010, 11010, "funcTo11010cnv", &funcTo11010cnv},
        {13, "1.10-11", 11011, 11011, "funcTo11011cnv", &funcTo11011cnv},
        {14, "1.10-12", 11012, 11012, "funcTo11012cnv", &funcTo11012cnv},
        {15, "1.10-13", 11013, 11013, "funcTo11013cnv", &funcTo11013cnv},
        {16, "1.11-14", 11114, 11114, "funcTo11114cnv", &funcTo11114cnv},
        {17, "1.12-15", 11215, 11215, "funcTo11215cnv", &funcTo11215cnv},
        {18, "1.13-16", 11316, 11316, "funcTo11316cnv", &funcTo11316cnv},
        {19, "1.13-17", 11317, 11317, "funcTo11317cnv", &funcTo11317cnv},
        {20, "1.13-18", 11318, 11318, "funcTo11318cnv", &funcTo11318cnv},
        {21, "1.13-19", 11319, 11319, "funcTo11319cnv", &funcTo11319cnv},
        {22, "1.13-20", 11320, 11320, "funcTo11320cnv", &funcTo11320cnv},
        {23, "1.13-21", 11321, 11321, "funcTo11321cnv", &funcTo11321cnv},
        {24, "1.14-22", 11422, 11422, "funcTo11422cnv", &funcTo11422cnv},
        {25, "1.14-23", 11423, 11423, "funcTo11423cnv", &funcTo11423cnv},
        {26, "1.14-24", 11424, 11424, "funcTo11424cnv", &funcTo11424cnv},
        {27, "1.14-25", 11425, 11425, "funcTo11425cnv", &funcTo11425cnv},
        {28, "1.15-26", 11526, 11526, "funcTo11526cnv", &funcTo11526cnv},
        {29, "1.16-27", 11627, 11627, "funcTo11627cnv", &funcTo11627cnv},
        {30, "1.16-28", 11628, 11628, "funcTo11628cnv", &funcTo11628cnv},
        {31, "1.16-29", 11629, 11629, "funcTo11629cnv", &funcTo11629cnv},
        {32, "1.17-30", 11730, 11730, "funcTo11730cnv", &funcTo11730cnv},
        {33, "1.18-31", 11831, 11831, "funcTo11831cnv", &funcTo11831cnv},
        {34, "1.19-32", 11932, 11932, "funcTo11932cnv", &funcTo11932cnv},
        {35, "1.20-33", 12033, 12033, "funcTo12033cnv", &funcTo12033cnv},
        {36, "1.20-34", 12034, 12034, "funcTo12034cnv", &funcTo12034cnv},
        {37, "1.20-35", 12035, 12035, "funcTo12035cnv", &funcTo12035cnv},
        {38, "1.21-36", 12136, 12136, "funcTo12136cnv", &funcTo12136cnv},
        {39, "1.22-37", 12237, 12237, "funcTo12237cnv", &funcTo12237cnv},
        {40, "1.23-38", 12338, 12338, "funcTo12338cnv", &funcTo12338cnv},
        {41, "1.24-39", 12439, 12439, "funcTo12439cnv", &funcTo12439cnv},
        {42, "1.25-40", 12540, 12540, "funcTo12540cnv", &funcTo12540cnv},
        {43, "1.26-41", 12641, 12641, "funcTo12641cnv", &funcTo12641cnv},
        {44, "1.27-42", 12742, 12742, "funcTo12742cnv", &funcTo12742cnv},
        {45, "1.28-43", 12843, 12843, "funcTo12843cnv", &funcTo12843cnv},
        {46, "2.00-44", 20044, 20044, "funcTo20044cnv", &funcTo20044cnv},
        {47, "2.01-45", 20145, 20145, "funcTo20145cnv", &funcTo20145cnv},
        {48, "2.02-46", 20246, 20246, "funcTo20246cnv", &funcTo20246cnv},
        {49, "2.02-47", 20247, 20247, "funcTo20247cnv", &funcTo20247cnv},
        {50, "2.02-48", 20248, 20248, "funcTo20248cnv", &funcTo20248cnv},
        {51, "2.03-49", 20349, 20349, "funcTo20349cnv", &funcTo20349cnv},
        {52, "2.04-50", 20450, 20450, "funcTo20450cnv", &funcTo20450cnv},
        {53, "2.04-51", 20451, 20451, "funcTo20451cnv", &funcTo20451cnv},
        {54, "2.05-52", 20552, 20552, "funcTo20552cnv", &funcTo20552cnv},
        {55, "2.05-53", 20553, 20553, "funcTo20553cnv", &funcTo20553cnv},
        {56, "2.05-54", 20554, 20554, "funcTo20554cnv", &funcTo20554cnv},
        {57, "2.05-55", 20555, 20555, "funcTo20555cnv", &funcTo20555cnv},
        {58, "2.06-56", 20656, 20656, "funcTo20656cnv", &funcTo20656cnv},
        {59, "2.07-57", 20757, 20757, "funcTo20757cnv", &funcTo20757cnv},
        {60, "2.08-58", 20858, 20858, "funcTo20858cnv", &funcTo20858cnv},
        {61, "1.0.0", 100000, 100000, "funcTo010000cnv", &funcTo010000cnv},
        {62, "1.0.2", 100002, 100002, "funcTo010002cnv", &funcTo010002cnv},
        {63, "2.0.0", 200000, 200000, "funcTo020000cnv", &funcTo020000cnv},
        {64, "2.0.3", 200003, 200003, "funcTo020003cnv", &funcTo020003cnv},
        {65, "2.0.5", 200005, 200005, "funcTo020005cnv", &funcTo020005cnv},
        {66, "3.0.0", 300000, 300000, "funcTo030000cnv", &funcTo030000cnv},
        {67, "3.0.2", 300002, 300002, "funcTo030002cnv", &funcTo030002cnv},
        {68, "3.0.3", 300003, 300003, "funcTo030003cnv", &funcTo030003cnv},
        {69, "4.0.0", 400000, 400000, "funcTo040000cnv", &funcTo040000cnv},
        {70, "4.0.2", 400002, 400002, "funcTo040002cnv", &funcTo040002cnv},
        {71, "4.0.3", 400003, 400003, "funcTo040003cnv", &funcTo040003cnv},
        {72, "5.0.0", 500000, 500000, "funcTo050000cnv", &funcTo050000cnv},
        {73, "5.0.1", 500001, 500001, "funcTo050001cnv", &funcTo050001cnv},
        {74, "5.0.2", 500002, 500002, "funcTo050002cnv", &funcTo050002cnv},
        {75, "5.0.3", 500003, 500003, "funcTo050003cnv", &funcTo050003cnv},
        {76, "6.0.0", 600000, 600000, "funcTo060000cnv", &funcTo060000cnv},
        {77, "6.0.1", 600001, 600001, "funcTo060001cnv", &funcTo060001cnv},
        {78, "6.0.2", 600002, 600002, "funcTo060002cnv", &funcTo060002cnv},
        {79, "7.0.0", 700000, 700000, "funcTo070000cnv", &funcTo070000cnv},
        {80, "7.0.1", 700001, 700001, "funcTo070001cnv", &funcTo070001cnv},
        {81, "7.0.5", 700005, 700005, "funcTo070005cnv", &funcTo070005cnv},
    };
    return rows;
}

std::vector<const ChainRow*> dueSteps(int version)
{
    std::vector<const ChainRow*> out;
    for (const ChainRow& r : chainTable())
        if (version < r.runsBelow)
            out.push_back(&r);
    return out;
}

int progressMaximum(int version)
{
    int early = 0, later = 0;
    for (const ChainRow* r : dueSteps(version))
        (r->later() ? later : early) += 1;
    return early + later == 0 ? 0 : early + kLaterStepWeight * later + 1;
}

namespace {
StepRunner runnerInstead;
}

void setStepRunner(StepRunner runner)
{
    runnerInstead = std::move(runner);
}

const StepRunner& stepRunner()
{
    return runnerInstead;
}

}  // namespace wd::versionup
