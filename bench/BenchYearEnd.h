// What the year-end report benchmarks share: a company made on a drive of
// its own with the aliases the reports use, and employees with a year of
// payments, their dependants' summary, year-end rows and family.
#pragma once

#include "bench/BenchCompany.h"
#include "bench/BenchPdf.h"
#include "foundation/core/uGengo.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QString>

#include <functional>

namespace wd::bench {

// The company's folder (empty after saying on stderr what failed), with
// Kelton, KeltonHolder (its era table made) and KeltonTemp set, and the
// company record of 2024 in era dates.
inline QString setUpYearEndBench(const QString& drive)
{
    const QString folder = makeBenchCompanyWithEras(drive, QStringLiteral("bench"), true);
    if (folder.isEmpty())
        return folder;
    QDir().mkpath(drive + QStringLiteral("/Holdra/Kelton/Db/Temp"));
    db::setAlias(QStringLiteral("KeltonTemp"), drive + QStringLiteral("/Holdra/Kelton/Db/Temp"), true);
    setBenchCompanyRecord(0);
    KaisyaDef.GengoKubun = 0;
    return folder;
}

// Employees 1..n, each with twelve salary payments and the bonus rounds
// given, a spouse, a child of 21 and one of 12, in the department bumonOf
// gives.
inline void fillYearEndEmployees(int employees, int bonusRounds, const std::function<int(int)>& bumonOf)
{
    const db::Database company(QStringLiteral("Kelton"));
    db::Transaction tx(company);
    db::Query s(company, QStringLiteral("INSERT INTO \"mSyain.DB\" (SearchKey, SyainCD, SyainNM, SyainKN, Bumon, Post,"
                                        " Town, Yubin, Addr1, Addr2, NyusyaDay, BirthDay, Sex, SyugyoKbn, NenchoSyori,"
                                        " GensenKbn, KabusokuOverKbn) VALUES (:K, :C, :N, 'ｼｬｲﾝ', :B, 0, 0, '100-0001',"
                                        " '東京都千代田区千代田', :A2, '2010-04-01', '1980-06-15', 0, 0, 0, 0, 0)"));
    db::Query f(company, QStringLiteral("INSERT INTO \"tFuyouSet.DB\" (Syain, HaiguKbn, KojoHaiguKbn, Ippan, Nensyo)"
                                        " VALUES (:K, 1, 1, 1, 1)"));
    db::Query n(company, QStringLiteral("INSERT INTO \"tNenchoData.DB\" (Syain, InputFlg, CalcFlg, PrSyubetsuKbn,"
                                        " ISeimeiHoken, Tekiyo1) VALUES (:K, 0, 1, 1, 80000, '前職分なし')"));
    db::Query m(company, QStringLiteral("INSERT INTO \"tNenchoMeisai.DB\" (Syain, SikyuKbn, SikyuKai, InputKbn,"
                                        " KazeiSikyu, SyahoKoujyo, FuyouSu, CalcZeigaku, Genzei)"
                                        " VALUES (:K, :Kind, :M, 0, :P, 45000, 2, 5600, 0)"));
    db::Query fam(company, QStringLiteral("INSERT INTO \"tFamily.DB\" (Syain, GroupKbn, RowID, Name, Kana, BirthDay,"
                                          " FuyoKbn, DokyoKbn, SyogaiKbn, Gensen, KyojuKbn) VALUES"
                                          " (:K, 0, 1, '配偶者', 'ﾊｲｸﾞｳｼｬ', '1982-03-03', 0, 0, 2, 0, 1),"
                                          " (:K, 1, 2, '長男', 'ﾁｮｳﾅﾝ', '2003-05-05', 0, 0, 2, 0, 1),"
                                          " (:K, 1, 3, '次男', 'ｼﾞﾅﾝ', '2012-07-07', 1, 0, 2, 0, 1)"));
    for (int k = 1; k <= employees; ++k) {
        s.bind(QStringLiteral("K"), k);
        s.bind(QStringLiteral("C"), QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')));
        s.bind(QStringLiteral("N"), QStringLiteral("社員%1").arg(k));
        s.bind(QStringLiteral("B"), bumonOf(k));
        s.bind(QStringLiteral("A2"), QStringLiteral("１－１－%1").arg(k));
        s.execSQL();
        for (db::Query* q : {&f, &n, &fam}) {
            q->bind(QStringLiteral("K"), k);
            q->execSQL();
        }
        for (int kind = 0; kind <= 1; ++kind)
            for (int kai = 1; kai <= (kind == 0 ? 12 : bonusRounds); ++kai) {
                m.bind(QStringLiteral("K"), k);
                m.bind(QStringLiteral("Kind"), kind);
                m.bind(QStringLiteral("M"), kai);
                m.bind(QStringLiteral("P"), (kind == 0 ? 300'000 : 500'000) + k);
                m.execSQL();
            }
    }
    tx.commit();
}

}  // namespace wd::bench
