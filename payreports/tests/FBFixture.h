// The bank-transfer company: its banks and branches filled from the
// installed bank code table, as the bank master fills them.
//   source account 1: 三菱ＵＦＪ (0005) 渋谷 (135), ordinary, 1234567,
//                     consignor code 1234, telegraphic
//   source account 2: 三井住友 (0009) 春日部 (005), current, 7654321
//   employee 1 "A12" 甲: salary row 1 on account 1 to 三井住友 神保町
//                        (0009-001), ordinary 0012345, "ｺｳ ﾀﾛｳ"
// June finalised; the company's kana name "ﾃｽﾄｼﾖｳｼﾞ(ｶ".
#pragma once

#include "masters/Banks.h"
#include "payreports/tests/ReportFixture.h"
#include "payreports/uFBData.h"

#include <QProcess>

namespace wd::payreports::test {

class FBCompany : public ReportCompany {
protected:
    void SetUp() override
    {
        ReportCompany::SetUp();
        setRecordText(KaisyaDef.KaisyaKana, QStringLiteral("ﾃｽﾄｼﾖｳｼﾞ(ｶ"));
        bank(1, "0005", "1234");
        bank(2, "0009");
        branch(1, 1, "135");
        branch(2, 2, "001");
        branch(3, 2, "005");
        account(1, 1, 0, "1234567", 0);
        account(2, 3, 1, "7654321", 1);
        employee(1, "A12", "甲", 0);
        salaryMonthsDone(6);
        transferRow(1, 1, 0, 1, 2, "0012345", "ｺｳ ﾀﾛｳ");
        payslip(1, 0, 6, {{"GokeiKey5", 54}, {"GokeiKin5", 250000}});
    }

    // A bank of the company, filled from the installed table by its code.
    void bank(int key, const char* code, const char* itaku = "")
    {
        TKinyudicRec found;
        ASSERT_TRUE(masters::funcBankCodeFind(db::Database(QStringLiteral("KeltonKubun")), QLatin1String(code), found));
        setFields(QStringLiteral("mKinyuuKikan.db"), QStringLiteral("SearchKey"), key,
                  {{"KinyuuSyubetu", 0}, {"KinyuuCode", found.BankCode}, {"KinyuuMei", found.BankKanji},
                   {"KinyuuKana", found.BankKana}, {"KinyuuRyaku", found.BankKanji}, {"ItakuCode", QLatin1String(itaku)}});
    }
    void branch(int key, int bankKey, const char* code)
    {
        const QString bankCode = value(QStringLiteral("SELECT KinyuuCode FROM mKinyuuKikan WHERE SearchKey = :K"),
                                       {{"K", bankKey}})
                                     .toString();
        TSitendicRec found;
        ASSERT_TRUE(masters::funcBranchCodeFind(db::Database(QStringLiteral("KeltonKubun")), bankCode,
                                                QLatin1String(code), found));
        setFields(QStringLiteral("mKinyuuSiten.db"), QStringLiteral("SearchKey"), key,
                  {{"KinyuuSyubetu", 0}, {"KinyuuKey", bankKey}, {"SitenCode", found.SitenCode},
                   {"SitenMei", found.SitenKanji}, {"SitenKana", found.SitenKana}, {"SitenRyaku", found.SitenKanji}});
    }
    void account(int key, int branchKey, int yokinKind, const char* number, int furikomiKubun)
    {
        setFields(QStringLiteral("tFuriGinkou.db"), QStringLiteral("Searchkey"), key,
                  {{"KikanNo", branchKey}, {"YokinKind", yokinKind}, {"KouzaCode", QLatin1String(number)},
                   {"FurikomiKubun", furikomiKubun}, {"KouzaMei", QStringLiteral("口座%1").arg(key)}});
    }
    // A transfer row of an employee (kind 0 salary, 1 bonus), paid by
    // transfer.
    void transferRow(int syain, int rowID, int kind, int furiMoto, int furiSaki, const QString& number,
                     const QString& kana, int houhou = 0)
    {
        company().execSQL(QStringLiteral("DELETE FROM tSFuri WHERE Syain = %1 AND RowID = %2 AND SikyuKbn = %3")
                              .arg(syain)
                              .arg(rowID)
                              .arg(kind));
        db::Table t(company(), QStringLiteral("tSFuri.DB"));
        t.append();
        t[QStringLiteral("Syain")].setAsInteger(syain);
        t[QStringLiteral("RowID")].setAsInteger(rowID);
        t[QStringLiteral("SikyuKbn")].setAsInteger(kind);
        t[QStringLiteral("SikyuHouhou")].setAsInteger(houhou);
        t[QStringLiteral("FuriMotoCD")].setAsInteger(furiMoto);
        t[QStringLiteral("FuriSakiCD")].setAsInteger(furiSaki);
        t[QStringLiteral("KouzaSyumoku")].setAsInteger(0);
        t[QStringLiteral("KouzaNO")].setAsString(number);
        t[QStringLiteral("KouzaNM")].setAsString(QStringLiteral("名義%1の%2").arg(syain).arg(rowID));
        t[QStringLiteral("KouzaKN")].setAsString(kana);
        t.post();
    }

    TFBChoice choice(int kind = FBSalary, int kai = 6, int furiMoto = 1)
    {
        TFBChoice c;
        c.kind = kind;
        c.kai = kai;
        c.furiMotoCD = furiMoto;
        c.recalc = false;
        c.caption = QStringLiteral("ＦＢデータ作成");
        return c;
    }
};

// The file's records as the format lays them out, read back without the
// writer: every record L bytes, the trailer's count and sum those of the
// data records.
struct FBFileRead {
    QList<QByteArray> records;
    bool lengthsRight = true;
    int dataCount = 0;
    qint64 dataSum = 0;
    int trailerCount = -1;
    qint64 trailerSum = -1;
    bool endMark = false;
};
inline FBFileRead readFBFile(QByteArray bytes, int length, bool crlf)
{
    FBFileRead r;
    if (bytes.endsWith('\x1a')) {
        r.endMark = true;
        bytes.chop(1);
    }
    r.lengthsRight = bytes.size() % length == 0;
    for (qsizetype at = 0; at + length <= bytes.size(); at += length) {
        const QByteArray rec = bytes.mid(at, length);
        if (crlf && !rec.endsWith("\r\n"))
            r.lengthsRight = false;
        r.records << rec;
        if (rec.at(0) == '2') {
            ++r.dataCount;
            r.dataSum += rec.mid(80, 10).toLongLong();
        } else if (rec.at(0) == '8') {
            r.trailerCount = rec.mid(1, 6).toInt();
            r.trailerSum = rec.mid(7, 12).toLongLong();
        }
    }
    return r;
}

// Whether iconv takes the bytes as CP932.
inline bool iconvDecodes(const QByteArray& bytes)
{
    QProcess p;
    p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP932"), QStringLiteral("-t"),
                                      QStringLiteral("UTF-8")});
    p.waitForStarted();
    p.write(bytes);
    p.closeWriteChannel();
    p.waitForFinished();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace wd::payreports::test
