/*
 * Loads the prefecture rates from tHoken.DB, writes an edited set back and carries it into the
 * premium fields of mSyain.DB. One table of field names drives both reading and writing, so a
 * column is always paired with the same member. funcHokenStore owns the transaction: it posts the
 * rates first, because fcSyainUpdate reads them again from the table before it recalculates the
 * employees.
 */
#include "masters/KenkoHokenRates.h"

#include "engine/uMaster.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace wd::masters {

bool HokenRituHenkou = false;

namespace {

struct RateField {
    const char* name;
    double THokenRates::*member;
};
// The size is fixed and the loops visit all eight entries, so an entry left out would hand them a
// null name and member pointer.
const RateField kRateFields[8] = {
    {"KihonKyuyoS", &THokenRates::kihonKyuyoS},     {"KihonKyuyoB", &THokenRates::kihonKyuyoB},
    {"TokuteiKyuyoS", &THokenRates::tokuteiKyuyoS}, {"TokuteiKyuyoB", &THokenRates::tokuteiKyuyoB},
    {"KihonSyoyoS", &THokenRates::kihonSyoyoS},     {"KihonSyoyoB", &THokenRates::kihonSyoyoB},
    {"TokuteiSyoyoS", &THokenRates::tokuteiSyoyoS}, {"TokuteiSyoyoB", &THokenRates::tokuteiSyoyoB},
};

THokenRates ratesOf(db::Table& t)
{
    THokenRates r;
    for (const RateField& f : kRateFields)
        r.*f.member = t.field(QString::fromLatin1(f.name)).asFloat();
    return r;
}

// A premium pair: the amount as calculated always follows; the amount in
// use follows only when it was not set by hand (equal to the old one).
void setPair(db::Table& t, const char* inUse, const char* calculated, double value)
{
    const QString use = QString::fromLatin1(inUse);
    const QString org = QString::fromLatin1(calculated);
    // Compared before the calculated amount is overwritten, since the old one is the only sign of
    // a hand-set value. With 5000 in both fields, a new 5200 goes into both; with 4800 in use
    // against 5000 calculated, 4800 stays and only the calculated field becomes 5200.
    if (t.field(use).asCurrency() == t.field(org).asCurrency())
        t.field(use).setAsCurrency(value);
    t.field(org).setAsCurrency(value);
}

}  // namespace

const std::array<const char*, kPrefectures>& prefectureNames()
{
    static const std::array<const char*, kPrefectures> names = {
        "北海道", "青森県", "岩手県", "宮城県", "秋田県", "山形県", "福島県", "茨城県", "栃木県", "群馬県",
        "埼玉県", "千葉県", "東京都", "神奈川県", "新潟県", "富山県", "石川県", "福井県", "山梨県", "長野県",
        "岐阜県", "静岡県", "愛知県", "三重県", "滋賀県", "京都府", "大阪府", "兵庫県", "奈良県", "和歌山県",
        "鳥取県", "島根県", "岡山県", "広島県", "山口県", "徳島県", "香川県", "愛媛県", "高知県", "福岡県",
        "佐賀県", "長崎県", "熊本県", "大分県", "宮崎県", "鹿児島県", "沖縄県"};
    return names;
}

THokenTable funcHokenRead(const db::Database& database)
{
    THokenTable table;
    db::Table t(database, QStringLiteral("tHoken.DB"));
    for (t.first(); !t.eof(); t.next()) {
        const int code = t.field(QStringLiteral("SearchKey")).asInteger();
        // Codes start at 1 and the array at 0; a row with a code outside the range is skipped, as
        // it would index past the array.
        if (code >= 1 && code <= kPrefectures)
            table[size_t(code - 1)] = ratesOf(t);
    }
    return table;
}

std::optional<THokenRates> funcHokenRatesOf(const db::Database& company, int prefecture)
{
    db::Table t(company, QStringLiteral("tHoken.DB"));
    if (!t.findKey({prefecture}))
        return std::nullopt;
    return ratesOf(t);
}

void fcSyainUpdate(const db::Database& company, const TKaisyaDef& rec, const TSaveProgress& progress)
{
    const THokenTable rates = funcHokenRead(company);
    const int code = rec.KenpoHasuu;
    const double threshold = rec.KenpoHasuuR;
    const double care = rec.KaigoSRitu;
    db::Table syain(company, QStringLiteral("mSyain.DB"));
    if (progress.start)
        progress.start(syain.recordCount());
    for (syain.first(); !syain.eof(); syain.next()) {
        const int prefecture = syain.field(QStringLiteral("Todohuken")).asInteger();
        if (prefecture >= 1 && prefecture <= kPrefectures && rates[size_t(prefecture - 1)]) {
            const THokenRates& r = *rates[size_t(prefecture - 1)];
            const double base = syain.field(QStringLiteral("KenkoHoken_A")).asCurrency();
            const double total = roundPremium(base * (r.kihonKyuyoS + r.tokuteiKyuyoS) / 1000, code, threshold);
            // The basic premium is the rounded total less the rounded specific part, so the two
            // calculated amounts always add up to the total. With base 300000 and rates 30 and 20,
            // the amounts before rounding are 15000 in total, 6000 specific and 9000 basic.
            const double specific = roundPremium(base * r.tokuteiKyuyoS / 1000, code, threshold);
            syain.edit();
            setPair(syain, "KenkoHoken", "KenkoHoken_Org", total - specific);
            setPair(syain, "KenkoHokenT", "KenkoHokenT_Org", specific);
            // The care premium is what the combined rate leaves over the two
            // health premiums in use, hand-set ones included.
            const double all = roundPremium(base * (r.kihonKyuyoS + r.tokuteiKyuyoS + care) / 1000, code, threshold);
            // Must follow the two setPair calls, as it reads the amounts they have just left in
            // the row. Continuing the example with a care rate of 9, the combined 17700 less 15000
            // gives 2700; a basic premium set by hand to 9100 would give 2600.
            const double inUse = syain.field(QStringLiteral("KenkoHokenT")).asCurrency() +
                                 syain.field(QStringLiteral("KenkoHoken")).asCurrency();
            setPair(syain, "KaigoHoken", "KaigoHoken_Org", all - inUse);
            syain.post();
        }
        // Stepped for skipped employees too, so the count reaches the number given to start.
        if (progress.step)
            progress.step(QStringLiteral("データを更新中です。しばらくお待ち下さい。"));
    }
}

bool funcHokenStore(const db::Database& company, const THokenTable& rates, const QString& caption,
                    const TSaveProgress& progress)
{
    // Declared outside the try block, so finish runs after the transaction has been committed or
    // rolled back.
    const TProgressFinish finish(progress);
    bool changed = false;
    QString routine = QStringLiteral("btnOkClick");
    try {
        db::Transaction tx(company);
        db::Table t(company, QStringLiteral("tHoken.DB"));
        for (t.first(); !t.eof(); t.next()) {
            const int code = t.field(QStringLiteral("SearchKey")).asInteger();
            // Rows without an entry in the given set keep their stored rates, and no row is added
            // for a prefecture the table lacks.
            if (code < 1 || code > kPrefectures || !rates[size_t(code - 1)])
                continue;
            const THokenRates& r = *rates[size_t(code - 1)];
            // Has to come before the fields are written, or the row would be compared with itself.
            if (!(ratesOf(t) == r))
                changed = true;
            t.edit();
            for (const RateField& f : kRateFields)
                t.field(QString::fromLatin1(f.name)).setAsFloat(r.*f.member);
            t.post();
        }
        routine = QStringLiteral("fcSyainUpdate");
        fcSyainUpdate(company, KaisyaDef, progress);
        tx.commit();
    } catch (const db::DbError& e) {
        procDBEngineError(e, caption, routine);
        return false;
    }
    // Set only once the commit has succeeded; a save without changes leaves an earlier true
    // standing.
    if (changed)
        HokenRituHenkou = true;
    return true;
}

}  // namespace wd::masters
