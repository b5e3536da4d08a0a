/*
 * Writes the chosen fee records as text lines, one per detail row, with the record's columns
 * repeated in each. The recipient's number comes through a reader the caller passes in;
 * funcNumberRead has the signature for it and gets the plain text from an external library. A
 * number that cannot be read becomes an empty column, and the export goes on.
 */
#include "statutory/uCHSText.h"

#include "foundation/core/uGfunc.h"
#include "outside/numseal/numseal.h"
#include "platform/core/cp932.h"
#include "platform/core/dynlib.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <cmath>
#include <cstring>

namespace wd::statutory {

namespace {

// Rounds to the nearest whole number, halves away from zero: 1234.5 gives "1235". No thousands
// separators, which could be taken for column separators.
QString plainAmount(double value)
{
    return QString::number(std::llround(value));
}

}  // namespace

// Gives the same empty text for an empty input, a check function that cannot be found and a
// refused number, so a caller cannot tell these apart.
QString funcNumberRead(const QString& stored)
{
    if (stored.isEmpty())
        return QString();
    DynLib lib{QString::fromLatin1(numseal::kLibraryName)};
    const auto check = lib.function<P_Check1_fn>(numseal::kCheckSymbol);
    if (!check)
        return QString();
    char out[numseal::kOutputSize];
    char keep[numseal::kBuffer2Size];
    std::memset(out, 0, sizeof out);
    std::memset(keep, 0, sizeof keep);
    const QByteArray in = stored.toLatin1();
    const int ok = check(in.constData(), numseal::kDecipher, out, keep);
    // Forces an end within the buffer, since the QByteArray built below reads up to the first zero
    // byte.
    out[sizeof out - 1] = '\0';
    const QString plain = ok ? cp932::decode(QByteArray(out)) : QString();
    // explicit_bzero and not memset, because clearing a buffer that is not read again may be
    // optimised away.
    explicit_bzero(out, sizeof out);
    return plain;
}

TTextLines funcChoHouText(const db::Database& company, const QList<int>& keys, bool withNumbers,
                          const TNumberReader& reader)
{
    TTextLines t;
    // The captions stand in the same order as the chain of values in the loop below; a column
    // added to one must be added to the other. This line is written even when no key is chosen.
    t.AddLine({QStringLiteral("提出有無"), QStringLiteral("郵便番号"), QStringLiteral("住所１"), QStringLiteral("住所２"),
               QStringLiteral("氏名"), QStringLiteral("法人／個人番号"), QStringLiteral("国外住所"),
               QStringLiteral("個人区分"), QStringLiteral("摘要"), QStringLiteral("各国住所"),
               QStringLiteral("1号～8号該当"), QStringLiteral("10号該当"), QStringLiteral("区分"), QStringLiteral("細目"),
               QStringLiteral("支払金額"), QStringLiteral("源泉徴収税額"), QStringLiteral("未払額"),
               QStringLiteral("未徴収税額")});
    // Nothing chosen is nothing to write.
    if (keys.isEmpty())
        return t;
    // The order of the selected columns is the order of enum Col, which reads them by position: a
    // change here needs the same change there. The keys go in as one JSON array, so the statement
    // stays the same for any number of them.
    db::Query q(company, QStringLiteral("SELECT H.TeisyutuKbn, H.Yubin, H.JyusyoA, H.JyusyoB, H.Simei, H.MNum, "
                                        "H.KokugaiKbn, H.KojinKbn, H.Tekiyou, H.PrnKbn1, M.Kbn, M.Kbn2, M.Kubun, "
                                        "M.Saimoku, M.Shiharai, M.Gensen, M.Shiharai_uchi, M.Gensen_uchi, H.SearchKey "
                                        "FROM \"tChoHouM.DB\" M JOIN \"tChoHou.DB\" H ON H.SearchKey = M.SearchKey "
                                        "WHERE M.SearchKey IN (SELECT value FROM json_each(:Keys)) ORDER BY M.SearchKey, M.RowNo"));
    q.bind(QStringLiteral("Keys"), funcBoundArray(keys));
    // Columns by their place in the statement: the name of each looked up
    // once, not per row.
    enum Col { Teisyutu, Yubin, JyusyoA, JyusyoB, Simei, MNum, Kokugai, Kojin, Tekiyou, PrnKbn1, Kbn, Kbn2, Kubun,
               Saimoku, Shiharai, Gensen, ShiharaiUchi, GensenUchi, Key };
    // The number of a record is read once for all of its rows.
    int lastKey = -1;
    QString number;
    for (q.open(); !q.eof(); q.next()) {
        const int key = q.field(Key).asInteger();
        // Works because the rows are sorted by key, so those of one record follow each other. An
        // empty reader is tested first, as calling an empty std::function throws.
        if (key != lastKey) {
            lastKey = key;
            number = withNumbers && reader ? reader(q.field(MNum).asString()) : QString();
        }
        QString tekiyou = q.field(Tekiyou).asString();
        // A line break inside the remarks would split the row into two lines of text.
        tekiyou.remove(QLatin1Char('\r'));
        tekiyou.remove(QLatin1Char('\n'));
        // 0 and 1 have their own wording; any other value leaves the column empty. Kbn, by
        // contrast, counts from 0, so a stored 0 is written as "1号該当" and 7 as "8号該当".
        const int kbn2 = q.field(Kbn2).asInteger();
        t.Number(q.field(Teisyutu).asInteger() == 1 ? QStringLiteral("提出する") : QStringLiteral("提出しない"))
            .Text(q.field(Yubin).asString())
            .Text(q.field(JyusyoA).asString())
            .Text(q.field(JyusyoB).asString())
            .Text(q.field(Simei).asString())
            .Number(number)
            .Number(q.field(Kokugai).asBoolean() ? QStringLiteral("国外に住所がある") : QStringLiteral("国外に住所がない"))
            .Number(q.field(Kojin).asInteger() == 1 ? QStringLiteral("個人である") : QStringLiteral("個人でない"))
            .Text(tekiyou)
            .Number(q.field(PrnKbn1).asInteger() == 1 ? QStringLiteral("各国に住所がある")
                                                     : QStringLiteral("各国に住所がない"))
            .Number(QString::number(q.field(Kbn).asInteger() + 1) + QStringLiteral("号該当"))
            .Number(kbn2 == 0 ? QStringLiteral("該当なし") : kbn2 == 1 ? QStringLiteral("10号該当") : QString())
            .Text(q.field(Kubun).asString())
            .Text(q.field(Saimoku).asString())
            .Number(plainAmount(q.field(Shiharai).asCurrency()))
            .Number(plainAmount(q.field(Gensen).asCurrency()))
            .Number(plainAmount(q.field(ShiharaiUchi).asCurrency()))
            .Number(plainAmount(q.field(GensenUchi).asCurrency()));
        t.EndLine();
    }
    explicit_bzero(number.data(), size_t(number.size()) * sizeof(QChar));
    return t;
}

}  // namespace wd::statutory
