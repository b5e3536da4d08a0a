/*
 * Builds the fixed-width bank transfer file for a salary, a bonus or year-end refunds and writes
 * it to disk. One entry point drives the run: it saves the settings, gathers the transfers, checks
 * them, lays out the records in memory and then writes the file. Gathering may recalculate
 * payslips or year-end results first, and amounts are read back from the database after that, so
 * the order matters. Payments that cannot be placed are collected as message lines and shown after
 * the file is written. The record writer cuts whatever is too wide, so the checks have to pass
 * before the records are built.
 */
#include "payreports/uFBData.h"

#include "engine/EngineData.h"
#include "engine/EngineNotice.h"
#include "engine/uNencho.h"
#include "foundation/core/SysRecords.h"
#include "foundation/core/YearEndMethod.h"
#include "foundation/core/uFolder.h"
#include "foundation/core/uGlobal.h"
#include "payreports/PayslipSlots.h"
#include "platform/core/NumberMask.h"
#include "platform/core/cp932.h"
#include "platform/core/safefile.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QFileDevice>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace wd::payreports {

namespace {

db::Database kelton()
{
    return db::Database(QStringLiteral("Kelton"));
}

// Half-width katakana and ASCII, which is what the file's texts hold, map
// onto CP932 byte for byte (the byte, or -1 for anything else, which goes
// through the converter).
int directByte(char16_t u)
{
    // The half-width block keeps its order in CP932, so a fixed shift is enough: U+FF71 gives
    // 0xFF71 - 0xFF61 + 0xA1 = 0xB1.
    if (u < 0x80)
        return u;
    if (u >= 0xFF61 && u <= 0xFF9F)
        return u - 0xFF61 + 0xA1;
    return -1;
}

// On false, out has its full size but is filled just up to the first character that does not map,
// so a caller must discard it and use the converter.
bool directBytes(QStringView text, QByteArray& out)
{
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = directByte(text[i].unicode());
        if (b < 0)
            return false;
        out[i] = char(b);
    }
    return true;
}

QByteArray encodeText(const QString& text)
{
    QByteArray b;
    return directBytes(text, b) ? b : cp932::encode(text);
}

bool encodable(const QString& text)
{
    // The first character outside the direct range hands the whole text to the converter, whose
    // answer then covers the characters already passed too.
    for (const QChar c : text)
        if (directByte(c.unicode()) < 0)
            return cp932::canEncode(text);
    return true;
}

// The text without the white space at its ends, as trimmed() has it.
QStringView trimmedView(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].isSpace())
        ++b;
    while (e > b && text[e - 1].isSpace())
        --e;
    return QStringView(text).mid(b, e - b);
}

// Accepts ASCII digits with white space around them. A blank text, full-width digits and a space
// between digits all give false, so a missing code is refused along with a malformed one.
bool isDigits(const QString& text)
{
    const QStringView t = trimmedView(text);
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// One record put together in place, field by field, every field exactly
// its width. The records are short (at most 111 bytes of fields).
class Record {
public:
    // Neither put() nor fill() checks the buffer's end. The callers' field widths have to add up
    // to less than buf_; a new field must be counted against that.
    void put(char c) { buf_[n_++] = c; }
    void put(const char* bytes, qsizetype n)
    {
        std::memcpy(buf_ + n_, bytes, std::size_t(n));
        n_ += n;
    }
    void fill(char c, qsizetype n)
    {
        std::memset(buf_ + n_, c, std::size_t(n));
        n_ += n;
    }

    // A text field: CP932 bytes cut to the width on a character boundary
    // (a double-byte character the width would halve gives way to a
    // blank) and padded with blanks.
    void text(const QString& text, int width)
    {
        // The length in characters stands for the length in bytes as long as each character maps
        // to one byte; the loop leaves for the converter at the first that does not.
        const qsizetype n = std::min<qsizetype>(text.size(), width);
        for (qsizetype i = 0; i < n; ++i) {
            const int b = directByte(text[i].unicode());
            if (b < 0) {
                // n_ has not moved yet, so this overwrites the bytes the loop already stored.
                // leftJustified with truncation makes the result exactly width bytes, whatever the
                // conversion returned.
                const QByteArray bytes = encodeText(cp932::leftBytes(text, width)).leftJustified(width, ' ', true);
                std::memcpy(buf_ + n_, bytes.constData(), std::size_t(width));
                n_ += width;
                return;
            }
            buf_[n_ + i] = char(b);
        }
        std::memset(buf_ + n_ + n, ' ', std::size_t(width - n));
        n_ += width;
    }

    // A numeric code: the digits as a number with leading zeros. The check
    // refuses anything else; a value wider than its field keeps its last
    // digits so the record keeps its width (the run is aborted then).
    void numeric(const QString& text, int width)
    {
        QStringView t = trimmedView(text);
        // Stripping zeros first lets a code stored with more zeros than the field still fit:
        // "0005" in three places becomes "5" and is written as "005". One digit is kept, so "000"
        // does not become empty.
        while (t.size() > 1 && t.front() == u'0')
            t = t.mid(1);
        if (t.isEmpty())
            t = u"0";
        if (t.size() > width)
            t = t.last(width);
        fill('0', width - t.size());
        for (const QChar c : t)
            put(c.unicode() < 0x100 ? char(c.unicode()) : '?');
    }

    // A field zero-filled on the left: the text's last width bytes after
    // a run of zeros.
    void zeroFilled(const QString& text, int width)
    {
        // "A12" in a field of 10 comes out as "0000000A12", and a blank text as ten zeros. Unlike
        // numeric(), letters are allowed and the text's own leading zeros stay.
        QByteArray bytes;
        if (!directBytes(trimmedView(text), bytes))
            bytes = cp932::encode(text.trimmed());
        if (bytes.size() > width)
            bytes = bytes.last(width);
        fill('0', width - bytes.size());
        put(bytes.constData(), bytes.size());
    }

    // A number with leading zeros, its last width digits.
    void amount(std::int64_t value, int width)
    {
        // 24 bytes hold any 64-bit number with its sign. Values must not be negative, since a
        // minus sign would land behind the zeros; 7 in two places gives "07".
        char digits[24];
        const qsizetype n = std::to_chars(digits, digits + sizeof digits, value).ptr - digits;
        if (n >= width) {
            put(digits + n - width, width);
        } else {
            fill('0', width - n);
            put(digits, n);
        }
    }

    // A number as it is written, without leading zeros.
    void number(std::int64_t value)
    {
        // The width follows the value, so this suits a one-byte field just for 0 to 9. A second
        // digit would shift every field after it.
        n_ = std::to_chars(buf_ + n_, buf_ + sizeof buf_, value).ptr - buf_;
    }

    // The record ends as long as its content, cut or padded with blanks,
    // and with CR LF when the settings ask for it.
    void endInto(QByteArray& out, int content, bool crlf) const
    {
        // The clamp stops a content length of zero or less from reaching append as a negative
        // count. With a content of 120, a record of 111 bytes gets 9 blanks.
        out.append(buf_, std::clamp<qsizetype>(content, 0, n_));
        if (n_ < content)
            out.append(content - n_, ' ');
        if (crlf)
            out.append("\r\n", 2);
    }

private:
    char buf_[256];
    qsizetype n_ = 0;
};

// Fractions are dropped towards zero, not rounded: 1234.9 becomes 1234.
std::int64_t yenOf(double amount)
{
    return std::int64_t(std::trunc(amount));
}

// The transfer rows of an employee, in RowID order, with their destination
// (empty codes when the branch is not in the masters).
struct Row {
    // RowID and FuriMotoCD repeat what t holds; branchFound is what decides later whether the row
    // becomes a transfer or a message.
    int RowID = 0;
    int FuriMotoCD = 0;
    bool branchFound = false;
    TFBTransfer t;
};

// The outer joins keep a row whose branch or bank is gone, so it can be reported instead of
// vanishing. Giving furiMotoCD narrows the list to one source account and so changes the rows'
// positions; callers that choose an amount by position must leave it out.
QList<Row> transferRows(int syain, int sikyuKbn, int furiMotoCD = -1)
{
    db::Query q(kelton(),
                QStringLiteral("SELECT F.RowID, F.FuriMotoCD, F.FuriSakiCD, F.KouzaSyumoku, F.KouzaNO, F.KouzaNM,"
                               " F.KouzaKN, S.SearchKey AS SitenKey, S.SitenCode, S.SitenKana, S.SitenMei,"
                               " K.KinyuuCode, K.KinyuuKana, K.KinyuuMei"
                               " FROM \"tSFuri.DB\" F"
                               " LEFT JOIN \"mKinyuuSiten.db\" S ON S.SearchKey = F.FuriSakiCD"
                               " LEFT JOIN \"mKinyuuKikan.db\" K ON K.SearchKey = S.KinyuuKey"
                               " AND K.KinyuuSyubetu = S.KinyuuSyubetu"
                               " WHERE F.Syain = :Syain AND F.SikyuKbn = :Kbn AND F.SikyuHouhou = 0")
                    + (furiMotoCD >= 0 ? QStringLiteral(" AND F.FuriMotoCD = :Moto") : QString())
                    + QStringLiteral(" ORDER BY F.RowID"));
    q.bind(QStringLiteral("Syain"), syain);
    q.bind(QStringLiteral("Kbn"), sikyuKbn);
    // The condition must match the one that added :Moto to the statement, as the parameter exists
    // just then.
    if (furiMotoCD >= 0)
        q.bind(QStringLiteral("Moto"), furiMotoCD);
    QList<Row> out;
    for (q.open(); !q.eof(); q.next()) {
        Row r;
        r.RowID = q.field(QStringLiteral("RowID")).asInteger();
        r.FuriMotoCD = q.field(QStringLiteral("FuriMotoCD")).asInteger();
        // Both joins have to succeed: a branch whose bank is missing counts as not found.
        r.branchFound = !q.field(QStringLiteral("SitenKey")).isNull() && !q.field(QStringLiteral("KinyuuCode")).isNull();
        TFBTransfer& t = r.t;
        t.Syain = syain;
        t.RowID = r.RowID;
        t.FuriMotoCD = r.FuriMotoCD;
        t.KinyuuCode = q.field(QStringLiteral("KinyuuCode")).asString();
        t.KinyuuKana = q.field(QStringLiteral("KinyuuKana")).asString();
        t.KinyuuMei = q.field(QStringLiteral("KinyuuMei")).asString();
        t.SitenCode = q.field(QStringLiteral("SitenCode")).asString();
        t.SitenKana = q.field(QStringLiteral("SitenKana")).asString();
        t.SitenMei = q.field(QStringLiteral("SitenMei")).asString();
        t.KouzaSyumoku = q.field(QStringLiteral("KouzaSyumoku")).asInteger();
        t.KouzaNO = q.field(QStringLiteral("KouzaNO")).asString();
        t.KouzaNM = q.field(QStringLiteral("KouzaNM")).asString();
        t.KouzaKN = q.field(QStringLiteral("KouzaKN")).asString();
        out.append(r);
    }
    return out;
}

TFBTotalSlots totalSlots(db::Dataset& q)
{
    TFBTotalSlots s{};
    // The columns are numbered from 1 and the array from 0, so GokeiKey1 lands in slot 0.
    for (int n = 1; n <= 7; ++n)
        s[std::size_t(n - 1)] = {q.field(QStringLiteral("GokeiKey%1").arg(n)).asInteger(),
                                 q.field(QStringLiteral("GokeiKin%1").arg(n)).asFloat()};
    return s;
}

// The payslip's total totals, read again after the recalculation.
TFBTotalSlots payslipSlots(int syain, int kind, int kai)
{
    // A payslip that is not there gives zeroed slots, from which each transfer amount comes out as
    // 0 and no transfer is made.
    db::Query q(kelton(), QStringLiteral("SELECT * FROM \"tMeisai.DB\" WHERE SyainKey = :Syain AND ShikyuKubun = :Kind"
                                         " AND ShikyuKai = :Kai"));
    q.bind(QStringLiteral("Syain"), syain);
    q.bind(QStringLiteral("Kind"), kind);
    q.bind(QStringLiteral("Kai"), kai);
    q.open();
    return q.eof() ? TFBTotalSlots{} : totalSlots(q);
}

QString whoText(const TFBTransfer& t)
{
    return t.SyainCD.trimmed() + QStringLiteral(" ") + t.SyainNM.trimmed();
}

}  // namespace

TFBSettings funcFBSettingsRead()
{
    TFBSettings s;
    db::Query q(kelton(), QStringLiteral("SELECT * FROM \"tFBData.DB\" WHERE SearchKey = 1"));
    q.open();
    // Before the first save there is no row, and the caller gets the settings as TFBSettings
    // initialises them.
    if (q.eof())
        return s;
    s.TesuuRyo1 = q.field(QStringLiteral("TesuuRyo1")).asFloat();
    s.TesuuRyo2 = q.field(QStringLiteral("TesuuRyo2")).asFloat();
    s.TesuuRyo3 = q.field(QStringLiteral("TesuuRyo3")).asFloat();
    s.FileName = q.field(QStringLiteral("FileName")).asString();
    s.RecordLength = q.field(QStringLiteral("RecordLength")).asInteger();
    s.RecordEndKbn = q.field(QStringLiteral("RecordEndKbn")).asBoolean();
    s.DataEndKbn = q.field(QStringLiteral("DataEndKbn")).asBoolean();
    return s;
}

void procFBSettingsWrite(const TFBSettings& s)
{
    // The file name is kept whole, to be offered again as it was chosen.
    kelton().widenToHold(QStringLiteral("tFBData.DB"), QStringLiteral("FileName"), s.FileName);
    db::Transaction tx(kelton());
    db::Table t(kelton(), QStringLiteral("tFBData.DB"));
    // The settings live in the single row with key 1: it is edited when present and created with
    // that key otherwise, so repeated saves do not add rows.
    if (t.findKey({1})) {
        t.edit();
    } else {
        t.append();
        t[QStringLiteral("SearchKey")].setAsInteger(1);
    }
    t[QStringLiteral("TesuuRyo1")].setAsCurrency(s.TesuuRyo1);
    t[QStringLiteral("TesuuRyo2")].setAsCurrency(s.TesuuRyo2);
    t[QStringLiteral("FileName")].setAsString(s.FileName);
    t[QStringLiteral("RecordLength")].setAsInteger(s.RecordLength);
    t[QStringLiteral("RecordEndKbn")].setAsBoolean(s.RecordEndKbn);
    t[QStringLiteral("DataEndKbn")].setAsBoolean(s.DataEndKbn);
    t.post();
    t.close();
    tx.commit();
}

// The source row points to a branch through KikanNo, and the branch to its bank. found needs both
// of them, so a source account alone is not enough for a run; funcFBGather stops at once without
// it.
TFBSource funcFBSourceRead(int furiMotoCD)
{
    TFBSource s;
    s.Searchkey = furiMotoCD;
    db::Query q(kelton(), QStringLiteral("SELECT F.KikanNo, F.YokinKind, F.KouzaCode, F.FurikomiKubun,"
                                         " S.SearchKey AS SitenKey, S.SitenCode, S.SitenKana, S.SitenMei,"
                                         " K.KinyuuCode, K.KinyuuKana, K.KinyuuMei, K.ItakuCode"
                                         " FROM \"tFuriGinkou.db\" F"
                                         " LEFT JOIN \"mKinyuuSiten.db\" S ON S.SearchKey = F.KikanNo"
                                         " LEFT JOIN \"mKinyuuKikan.db\" K ON K.SearchKey = S.KinyuuKey"
                                         " AND K.KinyuuSyubetu = S.KinyuuSyubetu"
                                         " WHERE F.Searchkey = :Key"));
    q.bind(QStringLiteral("Key"), furiMotoCD);
    q.open();
    if (q.eof())
        return s;
    s.KikanNo = q.field(QStringLiteral("KikanNo")).asInteger();
    s.YokinKind = q.field(QStringLiteral("YokinKind")).asInteger();
    s.KouzaCode = q.field(QStringLiteral("KouzaCode")).asString();
    s.FurikomiKubun = q.field(QStringLiteral("FurikomiKubun")).asInteger();
    s.found = !q.field(QStringLiteral("SitenKey")).isNull() && !q.field(QStringLiteral("KinyuuCode")).isNull();
    s.KinyuuCode = q.field(QStringLiteral("KinyuuCode")).asString();
    s.KinyuuKana = q.field(QStringLiteral("KinyuuKana")).asString();
    s.KinyuuMei = q.field(QStringLiteral("KinyuuMei")).asString();
    s.ItakuCode = q.field(QStringLiteral("ItakuCode")).asString();
    s.SitenCode = q.field(QStringLiteral("SitenCode")).asString();
    s.SitenKana = q.field(QStringLiteral("SitenKana")).asString();
    s.SitenMei = q.field(QStringLiteral("SitenMei")).asString();
    return s;
}

// The item number under which a payslip's totals carry the first or second transfer: 54 and 55, or
// 61 and 62 for a bonus. Any which other than 2 means the first, and any kind other than FBBonus
// takes the salary numbers.
int funcFurikomiItem(int kind, int which)
{
    if (kind == FBBonus)
        return which == 2 ? 62 : 61;
    return which == 2 ? 55 : 54;
}

// Looks the item up by its key, not by its slot, since the totals can sit anywhere. With slot 3
// holding key 54 and 250000.75, the first salary transfer is 250000. No match gives 0, and of
// several matches the last counts.
std::int64_t funcFurikomiKin(const TFBTotalSlots& totals, int kind, int which)
{
    const int item = funcFurikomiItem(kind, which);
    std::int64_t out = 0;
    for (const auto& [key, amount] : totals)
        if (key == item)
            out = yenOf(amount);
    return out;
}

// What each transfer row would be paid from the payslips as they stand, without recalculating and
// whatever the source account. A row with nothing to pay has no entry, so a caller must read a
// missing key as zero. The row's place in RowID order picks the item, as in funcFBGather.
QHash<QPair<int, int>, std::int64_t> funcFBRowAmounts(int kind, int kai, const QList<int>& syainKeys)
{
    QHash<QPair<int, int>, std::int64_t> out;
    for (int syain : syainKeys) {
        const TFBTotalSlots totals = payslipSlots(syain, kind, kai);
        const QList<Row> rows = transferRows(syain, kind);
        for (int i = 0; i < std::min<int>(2, int(rows.size())); ++i) {
            const std::int64_t yen = funcFurikomiKin(totals, kind, i + 1);
            if (yen > 0)
                out.insert({syain, rows.at(i).RowID}, yen);
        }
    }
    return out;
}

int funcFBSelectionCount(int kind, int kai)
{
    // The refunds are the year-end recalculation's of every employee, who
    // is given his result row by it whether his year-end data was ever
    // entered or not.
    db::Query q(kelton(), kind == FBRefund
                              ? QStringLiteral("SELECT COUNT(*) FROM \"mSyain.DB\"")
                              : QStringLiteral("SELECT COUNT(*) FROM \"tMeisai.DB\" WHERE ShikyuKubun = :Kind"
                                               " AND ShikyuKai = :Kai"));
    // The refund statement has no parameters, so binding is left to the other kinds.
    if (kind != FBRefund) {
        q.bind(QStringLiteral("Kind"), kind);
        q.bind(QStringLiteral("Kai"), kai);
    }
    // COUNT returns one row even for an empty selection, so the field can be read without testing
    // for the end.
    q.open();
    return q.field(0).asInteger();
}

// Turns the selection into transfers, in candidate order, and messages for what could not be
// placed. With c.recalc set it also changes the database. The caller must test source.found and
// recalcFailed before using the transfers, as both early returns hand back an unfinished result.
TFBGather funcFBGather(const TFBChoice& c, const QString& stepText)
{
    TFBGather g;
    g.source = funcFBSourceRead(c.furiMotoCD);
    if (!g.source.found)
        return g;

    struct Candidate {
        int syain = 0;
        QString code, name;
        int nenchoSyori = 0, kabusoku = 0;
        TDateTime nyusya = 0;
    };
    // The candidates are copied out first, so the query over the payslips is finished before the
    // loop below starts recalculating them.
    QList<Candidate> candidates;
    {
        // A payslip whose employee no longer exists drops out at the inner join, so there can be
        // fewer candidates than funcFBSelectionCount reported. SyugyoKbn and TaisyokuDay are not
        // read by name here, but the query is passed whole to funcNenchoHouhou; look there before
        // shortening the list.
        const bool refund = c.kind == FBRefund;
        db::Query q(kelton(),
                    refund ? QStringLiteral("SELECT S.SearchKey AS Syain, S.SyainCD, S.SyainNM, S.NenchoSyori,"
                                            " S.KabusokuOverKbn, S.NyusyaDay, S.SyugyoKbn, S.TaisyokuDay"
                                            " FROM \"mSyain.DB\" S ORDER BY S.SearchKey")
                           : QStringLiteral("SELECT M.SyainKey AS Syain, S.SyainCD, S.SyainNM, S.NenchoSyori,"
                                            " S.KabusokuOverKbn, S.NyusyaDay, S.SyugyoKbn, S.TaisyokuDay"
                                            " FROM \"tMeisai.DB\" M"
                                            " INNER JOIN \"mSyain.DB\" S ON S.SearchKey = M.SyainKey"
                                            " WHERE M.ShikyuKubun = :Kind AND M.ShikyuKai = :Kai"
                                            " ORDER BY M.SearchKey"));
        if (!refund) {
            q.bind(QStringLiteral("Kind"), c.kind);
            q.bind(QStringLiteral("Kai"), c.kai);
        }
        const TDateTime kijunbi = funcNenchoKijunbi(KaisyaDef);
        for (q.open(); !q.eof(); q.next()) {
            Candidate k;
            k.syain = q.field(QStringLiteral("Syain")).asInteger();
            k.code = q.field(QStringLiteral("SyainCD")).asString();
            k.name = q.field(QStringLiteral("SyainNM")).asString();
            // Refunded on his own by the method his adjustment takes.
            k.nenchoSyori = funcNenchoHouhou(q, kijunbi);
            k.kabusoku = q.field(QStringLiteral("KabusokuOverKbn")).asInteger();
            k.nyusya = engine::dayOf(q.field(QStringLiteral("NyusyaDay")));
            candidates.append(k);
        }
    }
    g.candidates = int(candidates.size());

    // The company's source accounts: a transfer row naming none of them
    // (none chosen on the employee's transfer page) is paid by no run.
    QSet<int> sources;
    {
        db::Query q(kelton(), QStringLiteral("SELECT Searchkey FROM \"tFuriGinkou.db\""));
        for (q.open(); !q.eof(); q.next())
            sources.insert(q.field(0).asInteger());
    }
    // Reports a payment that no run would pick up. With nothing to pay there is nothing to report,
    // so zero and negative amounts pass silently.
    const auto noSource = [&](const Candidate& k, std::int64_t yen) {
        if (yen <= 0)
            return;
        TFBTransfer who;
        who.SyainCD = k.code;
        who.SyainNM = k.name;
        g.leftOut << whoText(who) + QStringLiteral("：振込元口座が設定されていません。");
    };

    // An empty stepText runs without a progress display, and so does an empty selection.
    std::optional<EngineProgress> progress;
    if (!stepText.isEmpty() && !candidates.isEmpty())
        progress.emplace(int(candidates.size()));
    const TDateTime payDay = engine::dayOf(KaisyaDef.NenchoSikyubi);
    const TDateTime kijunbi = funcNenchoKijunbi(KaisyaDef);
    const TNenchoSettling settling = funcNenchoSettlingFinalised(kelton());
    for (const Candidate& k : candidates) {
        // The row is taken by value because it is completed with the employee and the amount. A
        // positive amount ends up either in transfers or in leftOut, so it is not lost unnoticed.
        const auto place = [&](Row r, std::int64_t yen) {
            if (yen <= 0)
                return;
            r.t.SyainCD = k.code;
            r.t.SyainNM = k.name;
            r.t.amount = yen;
            if (r.branchFound)
                g.transfers.append(r.t);
            else
                g.leftOut << whoText(r.t) + QStringLiteral("：振込先の金融機関・支店が登録されていません。");
        };
        if (c.kind == FBRefund) {
            if (c.recalc) {
                // Each employee is committed on his own. If a later one throws, the recalculations
                // made before him stay in the database.
                db::Transaction tx(kelton());
                procNenchoReCalc(k.syain, c.salaryOpen, c.bonusOpen, c.caption);
                tx.commit();
            }
            // Adjusted on his own, or left a refund by his finalised
            // settlement: what the recalculation leaves outstanding.
            const qint64 outstanding =
                k.nenchoSyori == 5
                    ? 0
                    : funcNenchoOutstandingOf(funcNenchoOutstanding(kelton(), kijunbi, {k.syain}, settling), k.syain);
            // Two ways to qualify. For method 5 a pay day must be set and the employee must have
            // joined on or before it; with no pay day none of them qualifies. For the other
            // methods the outstanding amount must be negative, which means money is owed to the
            // employee.
            const bool settledAlone = k.nenchoSyori == 5 ? payDay != 0 && k.nyusya <= payDay : outstanding < 0;
            const bool eligible = settledAlone && (k.kabusoku == 0 || k.kabusoku == 3);
            // Refunds go out through the salary transfer rows (kind 0), here just those drawing on
            // the chosen source account.
            const QList<Row> rows = transferRows(k.syain, 0, c.furiMotoCD);
            // Wrapped in a lambda so the refund is queried just for employees who need it, and
            // after the recalculation above. An employee without a year-end row counts as 0.
            const auto kanpuOf = [&] {
                db::Query q(kelton(), QStringLiteral("SELECT Kanpu FROM \"tNenchoData.DB\" WHERE Syain = :Syain"));
                q.bind(QStringLiteral("Syain"), k.syain);
                q.open();
                return funcNenchoAloneRefund(k.nenchoSyori, q.eof() ? std::int64_t(0) : yenOf(q.field(0).asFloat()),
                                             outstanding);
            };
            // No row for this account can mean that another account pays him. Just when his first
            // row names an account the company does not have is the refund reported; otherwise it
            // is left to that account's own run.
            if (eligible && rows.isEmpty()) {
                const QList<Row> all = transferRows(k.syain, 0);
                if (!all.isEmpty() && !sources.contains(all.first().FuriMotoCD))
                    noSource(k, kanpuOf());
            }
            if (eligible && !rows.isEmpty()) {
                const std::int64_t kanpu = kanpuOf();
                // The refund is not split: with two rows and 12,000 to refund, the first row gets
                // all 12,000 and the second nothing. From three rows on none is chosen and the
                // employee is listed instead.
                if (rows.size() <= 2) {
                    place(rows.first(), kanpu);
                } else if (kanpu > 0) {
                    TFBTransfer who;
                    who.SyainCD = k.code;
                    who.SyainNM = k.name;
                    g.leftOut << whoText(who) + QStringLiteral("：振込先が3件以上あるため還付金を振り込みません。");
                }
            }
        } else {
            // One failure ends the whole gathering, leaving the transfers found so far in g. They
            // are incomplete and must not be written.
            if (c.recalc && !funcReCalcAlone(k.syain, c.kind == FBBonus ? 2 : 1, c.caption)) {
                g.recalcFailed = true;
                return g;
            }
            const TFBTotalSlots totals = payslipSlots(k.syain, c.kind, c.kai);
            // Read without the source filter, because the position decides the amount. If the
            // first row draws on account 1 and the second on account 2, a run for account 2 must
            // pay the second row item 55; a filtered list would make it the first and pay it item
            // 54.
            const QList<Row> rows = transferRows(k.syain, c.kind);
            for (int i = 0; i < int(rows.size()) && i < 2; ++i) {
                const std::int64_t yen = funcFurikomiKin(totals, c.kind, i + 1);
                // A row on another of the company's accounts is passed over without a message,
                // since a run for that account pays it.
                if (rows.at(i).FuriMotoCD == c.furiMotoCD)
                    place(rows.at(i), yen);
                else if (!sources.contains(rows.at(i).FuriMotoCD))
                    noSource(k, yen);
            }
        }
        if (progress)
            progress->step(stepText);
    }
    return g;
}

// Collects every problem instead of stopping at the first, so the user sees them all in one
// message. An empty list means the values can be written; account numbers of eight digits still
// have to pass funcFBAccountAbortText.
QStringList funcFBRecordCheck(const TFBHeader& h, const QList<TFBTransfer>& transfers)
{
    QStringList out;
    // who() names the employee or the account, made only for a refusal.
    const auto code = [&](const auto& who, const QString& what, const QString& value, int width) {
        // A blank code fails here too. The length is taken with leading zeros included, so "0012"
        // is refused for a three-digit branch although numeric() could have shortened it.
        if (!isDigits(value))
            out << QStringLiteral("%1：%2「%3」が数字ではありません。").arg(who(), what, value.trimmed());
        else if (trimmedView(value).size() > width)
            out << QStringLiteral("%1：%2「%3」が%4桁を超えています。").arg(who(), what, value.trimmed()).arg(width);
    };
    const auto text = [&](const auto& who, const QString& what, const QString& value) {
        if (!encodable(value))
            out << QStringLiteral("%1：%2「%3」に使えない文字があります。").arg(who(), what, value);
    };
    const auto source = [] { return QStringLiteral("振込元口座"); };
    if (h.month < 1 || h.month > 12)
        out << QStringLiteral("振込指定日の月「%1」が正しくありません。").arg(h.month);
    if (h.day < 1 || h.day > 31)
        out << QStringLiteral("振込指定日の日「%1」が正しくありません。").arg(h.day);
    // Counted in bytes, because zeroFilled() keeps the last 10 and would drop the front of a
    // longer code without a word. A blank code passes and is written as zeros.
    if (cp932::byteLength(h.ItakuCode.trimmed()) > 10)
        out << QStringLiteral("%1：委託者コード「%2」が10桁を超えています。").arg(source(), h.ItakuCode.trimmed());
    text(source, QStringLiteral("委託者コード"), h.ItakuCode);
    text([] { return QStringLiteral("会社"); }, QStringLiteral("会社名カナ"), h.KaisyaKana);
    code(source, QStringLiteral("銀行コード"), h.KinyuuCode, 4);
    text(source, QStringLiteral("銀行名カナ"), h.KinyuuKana);
    code(source, QStringLiteral("支店コード"), h.SitenCode, 3);
    text(source, QStringLiteral("支店名カナ"), h.SitenKana);
    // Eight digits are the account-number abort's, not a refusal.
    code(source, QStringLiteral("口座番号"), h.KouzaCode, 8);
    std::int64_t total = 0;
    for (const TFBTransfer& t : transfers) {
        const auto who = [&t] { return whoText(t); };
        code(who, QStringLiteral("振込先銀行コード"), t.KinyuuCode, 4);
        text(who, QStringLiteral("振込先銀行名カナ"), t.KinyuuKana);
        code(who, QStringLiteral("振込先支店コード"), t.SitenCode, 3);
        text(who, QStringLiteral("振込先支店名カナ"), t.SitenKana);
        code(who, QStringLiteral("振込先口座番号"), t.KouzaNO, 8);
        text(who, QStringLiteral("口座名義カナ"), t.KouzaKN);
        if (cp932::byteLength(t.SyainCD.trimmed()) > 10 || !encodable(t.SyainCD))
            out << QStringLiteral("%1：社員コードが振込データに書けません。").arg(who());
        // 9,999,999,999 is the most ten digits can hold. One yen more would be written by amount()
        // as ten zeros.
        if (t.amount > 9'999'999'999LL)
            out << QStringLiteral("%1：振込金額が10桁を超えています。").arg(who());
        total += t.amount;
    }
    // The total can overflow the trailer's 12 digits even when each single amount fits its own
    // field.
    if (total > 999'999'999'999LL)
        out << QStringLiteral("振込金額の合計が12桁を超えています。");
    return out;
}

// The account field holds seven digits, so a longer number would lose its front. This must run
// after funcFBRecordCheck, which refuses nine digits or more and non-digits; what remains for this
// text is exactly eight characters, leading zeros included. An empty result means the run may go
// on.
QString funcFBAccountAbortText(const TFBHeader& h, const QList<TFBTransfer>& transfers)
{
    const bool source = h.KouzaCode.trimmed().size() > 7;
    bool dest = false;
    for (const TFBTransfer& t : transfers)
        dest = dest || t.KouzaNO.trimmed().size() > 7;
    if (source && dest)
        return QStringLiteral("振込元と振込先に口座番号が8桁以上のものがありましたので,,ＦＢデータの作成を中止しました。");
    if (source)
        return QStringLiteral("振込元の口座番号が8桁以上でしたので,,ＦＢデータの作成を中止しました。");
    if (dest)
        return QStringLiteral("振込先の口座番号が8桁以上のものがありましたので,,ＦＢデータの作成を中止しました。");
    return QString();
}

QByteArray funcFBRecords(const TFBSettings& s, const TFBHeader& h, const QList<TFBTransfer>& transfers)
{
    // RecordLength includes the line end: 120 with CR LF leaves 118 bytes of content, so each
    // record still takes 120 bytes in the file.
    const int content = s.RecordLength - (s.RecordEndKbn ? 2 : 0);
    QByteArray out;
    // Room for the transfers, the three other records and the closing byte, so appending need not
    // reallocate. The lower bound of 120 keeps the estimate usable when the setting is small.
    out.reserve(qsizetype(std::max(s.RecordLength, 120)) * (transfers.size() + 3) + 1);

    Record r;
    r.put('1');
    // A refund is written with the same code as a salary; just the bonus differs.
    r.put(h.kind == FBBonus ? "12" : "11", 2);
    r.put('0');
    r.zeroFilled(h.ItakuCode, 10);
    r.text(h.KaisyaKana, 40);
    r.amount(h.month, 2);
    r.amount(h.day, 2);
    r.numeric(h.KinyuuCode, 4);
    r.text(h.KinyuuKana, 15);
    r.numeric(h.SitenCode, 3);
    r.text(h.SitenKana, 15);
    // The stored kinds count from 0 and the file's from 1. funcFBHeader has reduced the value to 0
    // or 1, so this stays one digit.
    r.number(h.YokinKind + 1);
    r.numeric(h.KouzaCode, 7);
    r.endInto(out, content, s.RecordEndKbn);

    std::int64_t total = 0;
    for (const TFBTransfer& t : transfers) {
        // A new Record for each transfer, as the class has no way to go back to an empty buffer.
        Record d;
        d.put('2');
        d.numeric(t.KinyuuCode, 4);
        d.text(t.KinyuuKana, 15);
        d.numeric(t.SitenCode, 3);
        d.text(t.SitenKana, 15);
        d.fill(' ', 4);
        d.number(t.KouzaSyumoku + 1);
        d.numeric(t.KouzaNO, 7);
        d.text(t.KouzaKN, 30);
        d.amount(t.amount, 10);
        d.put('0');
        d.zeroFilled(t.SyainCD, 10);
        d.fill('0', 10);
        d.endInto(out, content, s.RecordEndKbn);
        total += t.amount;
    }

    Record trailer;
    trailer.put('8');
    // Count and total come from the same list as the records above, so the trailer agrees with
    // them. Without transfers both are zeros and the file still has its header, trailer and end
    // record.
    trailer.amount(transfers.size(), 6);
    trailer.amount(total, 12);
    trailer.endInto(out, content, s.RecordEndKbn);
    Record last;
    last.put('9');
    last.endInto(out, content, s.RecordEndKbn);
    // The end-of-file byte follows the last record once and is not part of any record's length.
    if (s.DataEndKbn)
        out += '\x1a';
    return out;
}

TFBHeader funcFBHeader(const TFBSource& source, int kind, int month, int day)
{
    TFBHeader h;
    h.kind = kind;
    h.ItakuCode = source.ItakuCode;
    h.KaisyaKana = recordText(KaisyaDef.KaisyaKana);
    h.month = month;
    h.day = day;
    h.KinyuuCode = source.KinyuuCode;
    h.KinyuuKana = source.KinyuuKana;
    h.SitenCode = source.SitenCode;
    h.SitenKana = source.SitenKana;
    // Any kind other than 0 becomes 1, so the header shows either 1 or 2.
    h.YokinKind = source.YokinKind == 0 ? 0 : 1;
    h.KouzaCode = source.KouzaCode;
    return h;
}

// The total goes through a double for the mask; the 12 digits funcFBRecordCheck allows are well
// within what a double holds exactly.
QString funcFBDoneText(int count, std::int64_t total)
{
    // Quoted so that the grouping commas stay on their line.
    return QStringLiteral("ＦＢデータの作成が終了しました。,,振込件数 %1件,\"振込金額 %2円\"")
        .arg(count)
        .arg(formatMask(double(total), QStringLiteral("#,###,###,##0")).trimmed());
}

// Returns true once the file is written, even if some payments were left out and are listed in a
// warning. Each earlier stop shows its own message and returns false, and the file is not touched
// until all checks have passed.
bool procFBDataWrite(const TFBChoice& c, const TFBSettings& settings, int month, int day, const QString& path)
{
    const QString stopped = QStringLiteral("ＦＢデータの作成を中止しました。");
    // Tested before any database work, so an unusable path does not cost a recalculation.
    if (const QString refusal = funcOutputRefusal(path); !refusal.isEmpty()) {
        funcMsgDlg(refusal, MsgKind::Error);
        return false;
    }
    TFBGather g;
    try {
        if (funcFBSelectionCount(c.kind, c.kai) == 0) {
            funcMsgDlg(QStringLiteral("対象データがありません"), MsgKind::Information);
            return false;
        }
        // Kept even when the run stops later: they are what the user chose.
        procFBSettingsWrite(settings);
        g = funcFBGather(c, QStringLiteral("ＦＢデータの作成中です。しばらくお待ち下さい。"));
    } catch (const db::DbError& e) {
        procDBEngineError(e, c.caption, QStringLiteral("procFBDataCreate"));
        return false;
    }
    if (!g.source.found) {
        funcMsgDlg(QStringLiteral("振込元口座の金融機関・支店が登録されていません。,") + stopped, MsgKind::Error);
        return false;
    }
    // This has to come before the transfers are looked at, since a failed recalculation leaves
    // just part of them.
    if (g.recalcFailed) {
        funcMsgDlg(QStringLiteral("明細データの再計算ができませんでした。,") + stopped, MsgKind::Error);
        return false;
    }
    const TFBHeader h = funcFBHeader(g.source, c.kind, month, day);
    const QStringList problems = funcFBRecordCheck(h, g.transfers);
    if (!problems.isEmpty()) {
        QStringList lines{QStringLiteral("次のデータは振込データに書けません。"), QString()};
        // The message text is split into lines at commas, so each problem is quoted to keep a
        // comma in a name or value from breaking it.
        for (const QString& p : problems)
            lines << QLatin1Char('"') + p + QLatin1Char('"');
        lines << QString() << stopped;
        funcMsgDlg(lines.join(QLatin1Char(',')), MsgKind::Error);
        return false;
    }
    if (const QString abort = funcFBAccountAbortText(h, g.transfers); !abort.isEmpty()) {
        funcMsgDlg(abort, MsgKind::Error);
        return false;
    }
    const QByteArray bytes = funcFBRecords(settings, h, g.transfers);
    try {
        safefile::writeFileWith(path, [&](QFileDevice& f) {
            // Account data: readable by its owner only while it is made.
            ::fchmod(f.handle(), S_IRUSR | S_IWUSR);
            // A short write returns false, so an incomplete file is not taken for a finished one.
            return f.write(bytes) == bytes.size();
        });
    } catch (const safefile::Error& e) {
        funcMsgDlg(QStringLiteral("ファイルを作成できませんでした。,\"%1\",%2").arg(path, e.reason()), MsgKind::Error);
        return false;
    }
    std::int64_t total = 0;
    for (const TFBTransfer& t : g.transfers)
        total += t.amount;
    funcMsgDlg(funcFBDoneText(int(g.transfers.size()), total), MsgKind::Information);
    // Shown after the completion message because the file is valid without these payments; the
    // user has to arrange them separately.
    if (!g.leftOut.isEmpty()) {
        QStringList lines{QStringLiteral("次の振込は作成されていません。"), QString()};
        for (const QString& l : g.leftOut)
            lines << QLatin1Char('"') + l + QLatin1Char('"');
        funcMsgDlg(lines.join(QLatin1Char(',')), MsgKind::Warning);
    }
    return true;
}

}  // namespace wd::payreports
