/*
 * Builds the comma-separated CP932 file of the social-insurance notices and keeps the data and
 * settings it is made from. funcFDFileMake checks the path, lets funcFDPrepare recompute the rows
 * in one transaction, has Builder put the whole file together in memory and then writes it. A
 * value the file cannot take does not stop the run: its field stays empty, a message goes into the
 * run and the run is marked as failed. funcFDResult comes after that, turning the outcome into a
 * mode and storing the settings with the next file number. The remaining functions read and store
 * what the user enters for an employee's notices.
 */
#include "socialins/uSyahoFD.h"

#include "foundation/core/SysRecords.h"
#include "foundation/core/uFolder.h"
#include "foundation/core/uGfunc.h"
#include "foundation/core/uGlobal.h"
#include "platform/core/cp932.h"
#include "platform/core/paths.h"
#include "platform/core/safefile.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "socialins/SyahoEra.h"
#include "socialins/SyahoFields.h"
#include "socialins/SyahoReport.h"
#include "socialins/SyoyoNotice.h"
#include "socialins/uSyaho.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <cstdlib>

namespace wd::socialins {

namespace {

const QString kCaption = QStringLiteral("社会保険ＦＤ届書作成");
const QString kFD = QStringLiteral("ＦＤ管理");
const QString kJigyosyo = QStringLiteral("事業所管理");

}  // namespace

// The titles used in the count lines of funcFDResult. The array is indexed by the notice number
// and has to keep that order; a number outside it gives an empty text.
QString funcFDNoticeName(int notice)
{
    static const char* const names[FDNoticeCount] = {"被保険者資格取得届", "被保険者資格喪失届", "被保険者月額変更届",
                                                     "被保険者算定基礎届", "被保険者住所変更届", "被保険者賞与支払届"};
    return notice >= 0 && notice < FDNoticeCount ? QString::fromUtf8(names[notice]) : QString();
}

// The shorter names that open a record's failure messages. Each notice method of Builder puts its
// own into kind_ before it reads a row.
QString funcFDRecordKind(int notice)
{
    static const char* const kinds[FDNoticeCount] = {"資格取得届", "資格喪失届", "月額変更届",
                                                     "算定基礎届", "住所変更届", "賞与支払届"};
    return notice >= 0 && notice < FDNoticeCount ? QString::fromUtf8(kinds[notice]) : QString();
}

// ------------------------------------------------------------- field forms

QString funcZeroStr(const QString& text, int width)
{
    // As the last width characters of sixteen "0" and text.
    if (width <= 0)
        return QString();
    // A longer text loses characters at the front: "12345" at width 4 gives "2345".
    if (text.size() >= width)
        return text.right(width);
    // "7" at width 4 gives "0007". With the limit of sixteen zeros a wide field can stay short:
    // "7" at width 20 has seventeen characters.
    const qsizetype zeros = std::min<qsizetype>(width - text.size(), 16);
    // The buffer starts without contents, so the two copies below have to cover it exactly: first
    // the zeros, then the text.
    QString out(zeros + text.size(), Qt::Uninitialized);
    std::fill_n(out.data(), zeros, QLatin1Char('0'));
    std::copy_n(text.constData(), text.size(), out.data() + zeros);
    return out;
}

namespace {

// Two digits with a leading zero, as every month, day and count is written.
QString two(int n)
{
    // The digit arithmetic below holds for 0 to 99 only; another number is written as it is, so
    // the result is not always two characters long.
    if (n < 0 || n > 99)
        return QString::number(n);
    const QChar digits[2] = {QChar(char16_t(u'0' + n / 10)), QChar(char16_t(u'0' + n % 10))};
    return QString(digits, 2);
}

// Half a yen rounds away from zero: 1000.5 gives 1001. The tests for an amount of zero use this
// value too, so 0.4 yen counts as nothing.
qint64 wholeYen(Currency amount)
{
    return qint64(std::llround(amount.toDouble()));
}

}  // namespace

QString funcFDAmount(Currency amount)
{
    const qint64 yen = wholeYen(amount);
    // Seven digits are the limit of the field, so 10,000,000 yen and more is written as 9,999,999
    // instead of losing its first digit.
    if (yen >= 10000000)
        return QStringLiteral("9999999");
    if (yen < 0)
        return funcZeroStr(QString::number(yen), 7);
    // Seven digits, written from the last: a file holds thousands of them.
    QChar digits[7];
    // The returns above leave 0 to 9,999,999, which fills the seven places exactly: 300000 becomes
    // "0300000".
    qint64 rest = yen;
    for (int i = 6; i >= 0; --i, rest /= 10)
        digits[i] = QChar(char16_t(u'0' + rest % 10));
    return QString(digits, 7);
}

// Standard amounts are written in thousands of yen with four digits: 300,000 gives "0300" and
// 1,390,000 gives "1390".
QString funcFDStandard(Currency amount)
{
    return funcZeroStr(QString::number(std::llround(amount.toDouble() / 1000.0)), 4);
}

// Six digits of era year, month and day: with a hosei of 1988, 2008/04/01 gives "200401". A date
// in no era gives an empty text, which eraDate turns into a failure before it gets here.
QString funcFDEraDate(const TEraTable& eras, TDateTime date)
{
    const TEra* era = funcSyahoEraOf(eras, date);
    if (!era)
        return QString();
    int y, m, d;
    decodeDate(date, y, m, d);
    const int year = y - era->hosei;
    // A year that does not fit two digits would come out of the character arithmetic as something
    // other than digits, so it takes the formatted way.
    if (year < 0 || year > 99)
        return QString::asprintf("%.2d%.2d%.2d", year, m, d);
    const QChar digits[6] = {QChar(char16_t(u'0' + year / 10)), QChar(char16_t(u'0' + year % 10)),
                             QChar(char16_t(u'0' + m / 10)),    QChar(char16_t(u'0' + m % 10)),
                             QChar(char16_t(u'0' + d / 10)),    QChar(char16_t(u'0' + d % 10))};
    return QString(digits, 6);
}

namespace {

bool isTwoByte(QChar c)
{
    return cp932::charBytes(c.unicode()) == 2;
}

}  // namespace

// True for an empty text as well. It says nothing about commas or line ends, so the address and
// kana checks ask funcFDTextCheck too.
bool funcByteCheck(const QString& text)
{
    for (const QChar c : text)
        if (isTwoByte(c))
            return false;
    return true;
}

// Kind 1 is for kana names: single bytes throughout and an ordinary space. Any other kind accepts
// the full-width space (U+3000) as well and leaves the characters to funcFDTextCheck.
bool funcSpaceCheck(const QString& text, int kind)
{
    if (kind == 1)
        return funcByteCheck(text) && text.contains(QLatin1Char(' '));
    return text.contains(QLatin1Char(' ')) || text.contains(QChar(0x3000));
}

// Each character has to belong to one of the classes switched on. An empty text passes, so the
// callers test for a missing value first and give it a message of its own.
bool funcCharCheck(bool letters, bool digits, bool kana, const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool letter = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        const bool digit = u >= u'0' && u <= u'9';
        // Bytes 0xA6-0xDF: from "ｦ" to the semi-voiced mark.
        const bool halfKana = u >= 0xFF66 && u <= 0xFF9F;
        if (!((letters && letter) || (digits && digit) || (kana && halfKana)))
            return false;
    }
    return true;
}

bool funcTelCheck(const QString& text)
{
    // At most twelve bytes, as in "03-1234-5678".
    if (cp932::byteLength(text) >= 13)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Besides digits this takes whatever is coded below ".", such as the space, the
        // parentheses and the hyphen. The comma and the line ends lie there too, but the office
        // line has refused them by funcFDTextCheck before it asks this.
        if (!((u >= u'0' && u <= u'9') || u < 0x2E))
            return false;
    }
    return true;
}

bool funcFDTextCheck(const QString& text)
{
    bool singleBytes = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Fields are written without quotes, so a comma inside one would move all later fields of
        // the record and a line end would break the record in two.
        if (u == u',' || u == u'\r' || u == u'\n')
            return false;
        // The loop goes on after the first other character, because a comma further along must
        // still refuse the text.
        singleBytes = singleBytes && ((u >= 0x20 && u < 0x7F) || (u >= 0xFF61 && u <= 0xFF9F));
    }
    // Printable ASCII and half-width katakana are CP932's single bytes; only
    // other texts need the code page asked.
    return singleBytes || cp932::canCarry(text);
}

// ------------------------------------------------------------- building

namespace {

// One line of the file, field by field, with the failure lines it adds.
// The fields are joined as they come: a file has tens of thousands of lines.
class Line {
public:
    Line() { text_.reserve(320); }
    void add(const QString& field)
    {
        // The count decides, not the text: a record whose first field is empty still needs the
        // comma before its second one.
        if (count_++ > 0)
            text_ += QLatin1Char(',');
        text_ += field;
    }
    // Leaves n fields empty but keeps their places: after one field, empty(2) adds two commas.
    // Every branch that has nothing to write has to call this, or the fields behind it move
    // forward.
    void empty(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            if (count_++ > 0)
                text_ += QLatin1Char(',');
    }
    // The management lines and the remuneration notices end with their last field; the other four
    // notices end with a comma.
    QString text(bool trailingComma) const { return trailingComma ? text_ + QLatin1Char(',') : text_; }
    int size() const { return count_; }

private:
    QString text_;
    int count_ = 0;
};

// The employee of the record being built. Builder keeps one in person_, so the field methods and
// the failure messages need not be given the employee.
struct Person {
    int key = 0;
    QString code, name, kana;
    TDateTime birth = 0;
    int sex = 0;
    QString kenkoNo;
    bool health = false, pension = false, fund = false;  // insured, with the office joined
    QString konenNo1, konenNo2;
};

// The fields of a query found by name once, not once a row.
class Cols {
public:
    explicit Cols(db::Dataset& q) : q_(q) {}
    // The cache compares the address of the name, not its letters. The names passed therefore have
    // to be literals or other texts that stay put; a reused buffer would find the field of an
    // earlier name. A kept field is expected to read the row the query is on, as the loops fetch
    // it once and then move on.
    db::Field operator[](const char* name)
    {
        auto it = cache_.find(name);
        if (it == cache_.end())
            it = cache_.emplace(name, q_.field(QLatin1String(name))).first;
        return it->second;
    }

private:
    db::Dataset& q_;
    std::unordered_map<const char*, db::Field> cache_;
};

// Makes one file. Lines are encoded and appended to out_ as soon as they are complete, so the
// order of the calls is the order in the file.
class Builder {
public:
    Builder(TFDRun& run, const db::Database& company, const TEraTable& eras)
        : run_(run), company_(company), eras_(eras), k_(KaisyaDef)
    {
    }

    QByteArray build();

private:
    // Notes a failure without stopping, so that one run lists every bad value. The four columns
    // are joined by commas, and funcFDErrorList takes them apart again.
    void fail(const QString& kind, const QString& code, const QString& name, const QString& message)
    {
        run_.Messages.append(kind + QLatin1Char(',') + code + QLatin1Char(',') + name + QLatin1Char(',') + message);
        run_.Failed = true;
    }
    void failPerson(const QString& message) { fail(kind_, person_.code, person_.name, message); }
    void write(const QString& line)
    {
        out_.append(cp932::encode(line));
        out_.append("\r\n", 2);
    }

    // A stored text as one field: empty, with its message, when the file
    // cannot carry it.
    QString stored(const QString& text, const QString& message)
    {
        // The same text goes back if it passes; an empty one passes without a message, so a
        // required field needs its own test before this one.
        if (funcFDTextCheck(text))
            return text;
        failPerson(message);
        return QString();
    }

    // A kana address: single bytes the file can carry.
    QString kanaAddress(const QString& text, const QString& message)
    {
        if (funcByteCheck(text) && funcFDTextCheck(text))
            return text;
        failPerson(message);
        return QString();
    }

    void managementLines();
    void sikaGet();
    void sikaLost();
    void santei(bool zuiji);
    void jyuHen();
    void syoyo();

    Person readPerson(Cols& c);
    QString kind() const;
    void birth(Line& line);
    void eraDate(Line& line, TDateTime date, const QString& message);
    void kanaName(Line& line, const QString& emptyMessage);
    void kanjiName(Line& line);
    QString insuredKind() const;
    QString pensionStandard(Currency amount) const;
    QString monthEraYear(int year, int month) const;
    QString monthEraCode(int year, int month) const;

    void open(db::Query& q, const QString& sql, const QList<int>& keys);

    // The run, the era table and the company record are referred to, not copied; they have to
    // outlive the builder, and the failures and counts go straight into the caller's run.
    TFDRun& run_;
    db::Database company_;
    const TEraTable& eras_;
    const TKaisyaDef& k_;
    QByteArray out_;
    // Filled by managementLines and written on every record, which is why those lines have to be
    // made before any notice.
    QString sign1_, sign2_;
    QString kind_;
    Person person_;
};

// 5 and 6 stand for a member of the fund, 1 and 2 for anyone else; the second of each pair is a
// woman. Sex 0 is a man and any other value counts as a woman.
QString Builder::insuredKind() const
{
    const bool woman = person_.sex != 0;
    if (k_.KoukinJoin && person_.fund)
        return woman ? QStringLiteral("6") : QStringLiteral("5");
    return woman ? QStringLiteral("2") : QStringLiteral("1");
}

// In an office that has joined the pension, the employee's pension flag alone decides; the fund
// counts only where the office has not joined it. With both joined, an employee who is in the fund
// alone gets an empty field. An amount of 0 or less is empty too.
QString Builder::pensionStandard(Currency amount) const
{
    if (amount <= Currency())
        return QString();
    if (k_.KounenJoin)
        return person_.pension ? funcFDStandard(amount) : QString();
    if (k_.KoukinJoin)
        return person_.fund ? funcFDStandard(amount) : QString();
    return QString();
}

// A month is placed by its last day, so the month in which an era begins belongs to the new one:
// January 1989 counts as the first year of Heisei.
QString Builder::monthEraYear(int year, int month) const
{
    return funcEraYear2(eras_, funcMonthEnd(year, month));
}

// Asks for the same day as monthEraYear, so that the era code and the year beside it cannot come
// from different eras.
QString Builder::monthEraCode(int year, int month) const
{
    return funcSyahoEraCode(eras_.ofDate(funcMonthEnd(year, month)));
}

// Needs kPersonColumns in the SELECT of the query. A flag counts only if the office has joined
// that insurance, so the notices can test the person alone. A null health number becomes an empty
// text.
Person Builder::readPerson(Cols& c)
{
    Person p;
    p.key = c["SearchKey"].asInteger();
    p.code = c["SyainCD"].asString();
    p.name = c["SyainNM"].asString();
    p.kana = c["SyainKN"].asString();
    p.birth = c["BirthDay"].asDateTime();
    p.sex = c["Sex"].asInteger();
    const db::Field no = c["KenkoNO"];
    p.kenkoNo = no.isNull() ? QString() : QString::number(no.asLargeInt());
    p.health = k_.KenpoJoin && c["KenkoFlg"].asBoolean();
    p.pension = k_.KounenJoin && c["KonenFlg"].asBoolean();
    p.fund = k_.KoukinJoin && c["KikinFlg"].asBoolean();
    p.konenNo1 = c["KonenNO1"].asString();
    p.konenNo2 = c["KonenNO2"].asString();
    return p;
}

void Builder::birth(Line& line)
{
    eraDate(line, person_.birth, QStringLiteral("生年月日が不正です。"));
}

// Writes two fields in either case, the era code and the six-digit date; a date in no era leaves
// both empty and adds the caller's message.
void Builder::eraDate(Line& line, TDateTime date, const QString& message)
{
    const TEra* era = funcSyahoEraOf(eras_, date);
    if (!era) {
        line.empty(2);
        failPerson(message);
        return;
    }
    line.add(funcSyahoEraCode(era));
    line.add(funcFDEraDate(eras_, date));
}

// One field in each of three cases. Only the message for a missing name differs between the
// notices, so the caller passes it in; the one for a missing space or a bad character is shared.
void Builder::kanaName(Line& line, const QString& emptyMessage)
{
    const QString bad = QStringLiteral("氏名カナにスペースが無いか不正な文字が存在します。");
    if (funcTrim(person_.kana).isEmpty()) {
        line.empty();
        failPerson(emptyMessage);
    } else if (!funcSpaceCheck(person_.kana, 1) || !funcFDTextCheck(person_.kana)) {
        line.empty();
        failPerson(bad);
    } else {
        line.add(person_.kana);
    }
}

// An empty name fails here as well, as it has no space. The acquisition notice tests for it
// beforehand because it has a separate message for that case.
void Builder::kanjiName(Line& line)
{
    if (!funcSpaceCheck(person_.name, 3) || !funcFDTextCheck(person_.name)) {
        line.empty();
        failPerson(QStringLiteral("氏名にスペースが無いか不正な文字が存在します。"));
    } else {
        line.add(person_.name);
    }
}

// The statement has to hold :Keys inside json_each, as those of the acquisition, loss and address
// notices do. The rows come in the order of the statement, not in that of the list of keys.
void Builder::open(db::Query& q, const QString& sql, const QList<int>& keys)
{
    // The keys go as one array: a list of a thousand parameters costs more
    // to prepare and bind than the rows cost to read.
    q.setSQL(sql);
    q.bind(QStringLiteral("Keys"), funcBoundArray(keys));
    q.open();
}

// ---- management lines

void Builder::managementLines()
{
    const bool attorney = run_.Teisyutu == 1;
    // The office's codes: the same values on the FD line, the office line and
    // every record; one that the file cannot carry is empty everywhere.
    const QString sign1 = recordText(k_.KenpoBSign1);
    const QString sign2 = recordText(k_.KenpoBSign2);
    // Cleared here without a message; the checks below report a bad code once for each management
    // line that shows it, not again for every record.
    sign1_ = funcFDTextCheck(sign1) ? sign1 : QString();
    sign2_ = funcFDTextCheck(sign2) ? sign2 : QString();

    // Digits only. One field is written whatever the outcome, and kind names the line the message
    // belongs to, since the FD line and the office line both use this.
    auto checkSign1 = [&](const QString& kind, Line& line) {
        if (funcTrim(sign1).isEmpty()) {
            line.empty();
            fail(kind, {}, {}, QStringLiteral("郡市区符号は省略できません。"));
        } else if (!funcByteCheck(sign1) || !funcCharCheck(false, true, false, sign1)) {
            line.empty();
            fail(kind, {}, {}, QStringLiteral("郡市区符号に不正な文字が存在します。"));
        } else {
            line.add(sign1);
        }
    };
    // As above, but letters and half-width kana are accepted along with digits.
    auto checkSign2 = [&](const QString& kind, Line& line) {
        if (funcTrim(sign2).isEmpty()) {
            line.empty();
            fail(kind, {}, {}, QStringLiteral("事業所記号は省略できません。"));
        } else if (!funcByteCheck(sign2) || !funcCharCheck(true, true, true, sign2)) {
            line.empty();
            fail(kind, {}, {}, QStringLiteral("事業所記号に不正な文字が存在します。"));
        } else {
            line.add(sign2);
        }
    };

    // FD management line.
    Line fd;
    // Two fields either way: an empty one and the attorney's number, or the two office codes. The
    // file number is the third field in both cases.
    if (attorney) {
        fd.empty();
        const QString code = run_.RoumusiCD;
        if (funcTrim(code).isEmpty()) {
            fd.empty();
            fail(kFD, {}, {}, QStringLiteral("社会保険労務士番号は省略できません。"));
        } else if (!funcFDTextCheck(code)) {
            fd.empty();
            fail(kFD, {}, {}, QStringLiteral("社会保険労務士番号に不正な文字が存在します。"));
        } else {
            fd.add(code);
        }
    } else {
        checkSign1(kFD, fd);
        checkSign2(kFD, fd);
    }
    // The number as three digits, 7 as "007". funcSyahoFDWrite steps it on from file to file and
    // starts again at 1 after 999.
    fd.add(QString::asprintf("%.3d", run_.FDNo));
    if (run_.MakeDate == 0) {
        fd.empty();
        fail(kFD, {}, {}, QStringLiteral("作成年月日が不正です。"));
    } else {
        int y, m, d;
        decodeDate(run_.MakeDate, y, m, d);
        fd.add(QString::asprintf("%.4d%.2d%.2d", y, m, d));
    }
    fd.add(QStringLiteral("22223"));
    write(fd.text(false));
    // The layout is fixed: the FD line, this mark, the attorney line, the office line, the data
    // mark and then the records.
    write(QStringLiteral("[kanri]"));

    // Attorney line.
    Line rs;
    // The line is written without an attorney too, with its name field empty. A name needs a space
    // between its parts, half or full width.
    if (attorney) {
        const QString name = recordText(k_.RoumusiMei);
        if (funcTrim(name).isEmpty()) {
            rs.empty();
            fail(kJigyosyo, {}, {}, QStringLiteral("社保労務士名は省略できません。"));
        } else if (!funcSpaceCheck(name, 3) || !funcFDTextCheck(name)) {
            rs.empty();
            fail(kJigyosyo, {}, {}, QStringLiteral("社保労務士名にスペースが無いか不正な文字が存在します。"));
        } else {
            rs.add(name);
        }
    } else {
        rs.empty();
    }
    rs.add(QStringLiteral("001"));
    write(rs.text(false));

    // Office line.
    Line of;
    checkSign1(kJigyosyo, of);
    checkSign2(kJigyosyo, of);
    // For values that may be missing: an empty text passes and is written as an empty field; only
    // a text the file cannot carry gives a message.
    auto carried = [&](const QString& text, const QString& message) {
        if (funcFDTextCheck(text))
            return text;
        fail(kJigyosyo, {}, {}, message);
        return QString();
    };
    of.add(carried(recordText(k_.KenpoBCode).trimmed(), QStringLiteral("事業所番号に不正な文字が存在します。")));
    const QString post = carried(recordText(k_.PostCode), QStringLiteral("郵便番号に不正な文字が存在します。"));
    // A code written like "123-4567" goes out as two fields, "123" and "4567"; the 5 in the next
    // call steps over the hyphen.
    of.add(post.isEmpty() ? QString() : funcLeftStr(post, 3));
    of.add(funcMidByte(post, 5, 9));
    // On false the empty field and its message have already been written, so the caller adds
    // something only on true. Otherwise the line would get one field too many.
    auto required = [&](const QString& text, const QString& missing, const QString& invalid) {
        if (funcTrim(text).isEmpty()) {
            of.empty();
            fail(kJigyosyo, {}, {}, missing);
            return false;
        }
        if (!funcFDTextCheck(text)) {
            of.empty();
            fail(kJigyosyo, {}, {}, invalid);
            return false;
        }
        return true;
    };
    // Both parts are joined before the test, so an address kept in either one of them is enough.
    const QString address = funcTrim(recordText(k_.Address1) + recordText(k_.Address2));
    if (required(address, QStringLiteral("事業所所在地は省略できません。"),
                 QStringLiteral("事業所所在地に不正な文字が存在します。")))
        of.add(address);
    const QString company = funcTrim(recordText(k_.KaisyaMei));
    if (required(company, QStringLiteral("事業所名称は省略できません。"),
                 QStringLiteral("事業所名称に不正な文字が存在します。")))
        of.add(company);
    const QString owner = funcTrim(recordText(k_.BShimei));
    const QString ownerBad = QStringLiteral("事業主氏名にスペースが無いか不正な文字が存在します。");
    if (required(owner, QStringLiteral("事業主氏名は省略できません。"), ownerBad)) {
        // Past the required test the owner's name must also contain a space. Both failures share
        // one text, but each run through here writes a single field.
        if (funcSpaceCheck(owner, 3)) {
            of.add(owner);
        } else {
            of.empty();
            fail(kJigyosyo, {}, {}, ownerBad);
        }
    }
    const QString tel = recordText(k_.Tel);
    const QString telBad = QStringLiteral("電話番号が不正です。");
    if (required(tel, QStringLiteral("電話番号は省略できません。"), telBad)) {
        if (funcTelCheck(tel)) {
            of.add(tel);
        } else {
            of.empty();
            fail(kJigyosyo, {}, {}, telBad);
        }
    }
    write(of.text(false));
    write(QStringLiteral("[data]"));
}

// ---- records

const QString kPersonColumns = QStringLiteral(
    "S.SearchKey, S.SyainCD, S.SyainNM, S.SyainKN, S.BirthDay, S.Sex, S.KenkoNO, S.KenkoFlg, S.KonenFlg, "
    "S.KikinFlg, S.KonenNO1, S.KonenNO2");

void Builder::sikaGet()
{
    kind_ = funcFDRecordKind(FDSikaGet);
    db::Query q(company_);
    open(q,
         QStringLiteral("SELECT ") + kPersonColumns +
             QStringLiteral(", S.KenkoGetDay, S.KonenGetDay, S.KikinGetDay, S.SGKbn, S.SGDateKbn, S.SGKokugai, "
                            "S.SGYubin, S.SGJyusho, S.SGJyushoKN, S.SGKouKaSyo, S.SGKouHiHoken, S.SGKokKaSyo, "
                            "S.SGKokHiHoken, S.SGSenKaSyo, S.SGSenHiHoken, S.SGKinsen, S.SGGenbutu, S.SGFuyou "
                            "FROM \"mSyain.DB\" S WHERE S.SearchKey IN (SELECT value FROM json_each(:Keys)) "
                            "ORDER BY S.SearchKey"),
         run_.SikaGetKeys);
    Cols c(q);
    for (; !q.eof(); q.next()) {
        person_ = readPerson(c);
        const int sgKbn = c["SGKbn"].asInteger();
        // These three kinds carry neither a pension number nor an address, even if the employee is
        // insured in the pension.
        const bool noPension = sgKbn == 1 || sgKbn == 4 || sgKbn == 5;
        Line l;
        l.add(QStringLiteral("22007041"));
        l.add(sign1_);
        l.add(sign2_);
        l.add(funcLeftStr(recordText(k_.KenpoBCode), 5));
        l.empty();
        kanaName(l, QStringLiteral("氏名カナは省略できません。"));
        // A missing name is reported in its own words here; kanjiName would call it a name without
        // a space.
        if (person_.name.isEmpty()) {
            l.empty();
            failPerson(QStringLiteral("氏名は省略できません。"));
        } else {
            kanjiName(l);
        }
        birth(l);
        l.add(insuredKind());
        // The stored choice counts from 1 and the file from 0: 3 is written as "2". A value
        // outside 1 to 5 leaves the field empty without a message.
        l.add(sgKbn >= 1 && sgKbn <= 5 ? QString::number(sgKbn - 1) : QString());
        const bool numbers = !noPension && person_.pension;
        const QString numberBad = QStringLiteral("基礎年金番号に不正な文字が存在します。");
        l.add(numbers ? stored(person_.konenNo1, numberBad) : QString());
        l.add(numbers ? stored(person_.konenNo2, numberBad) : QString());
        l.empty();
        // No address for these kinds, nor for one insured in health alone.
        const bool healthOnly = person_.health && !person_.pension && !person_.fund;
        if (noPension || healthOnly) {
            l.empty(4);
        } else if (c["SGKokugai"].asBoolean()) {
            // Abroad the postal code is written in nines and the address in kana alone. Each of
            // the three branches writes four fields: both halves of the code, the kana and the
            // address.
            l.add(QStringLiteral("999"));
            l.add(QStringLiteral("9999"));
            const QString kana = c["SGJyushoKN"].asString();
            l.add(kanaAddress(kana, QStringLiteral("被保険者住所カナに不正な文字が存在します。")));
            l.empty();
        } else {
            const QString post = stored(c["SGYubin"].asString(),
                                        QStringLiteral("被保険者郵便番号に不正な文字が存在します。"));
            l.add(funcTrim(post).isEmpty() ? QString() : funcLeftStr(post, 3));
            l.add(funcTrim(post).isEmpty() ? QString() : funcMidByte(post, 5, 8));
            const QString kana = c["SGJyushoKN"].asString();
            l.add(kanaAddress(kana, QStringLiteral("被保険者住所カナに不正な文字が存在します。")));
            l.add(stored(c["SGJyusho"].asString(),
                         QStringLiteral("被保険者住所に不正な文字が存在します。")));
        }
        struct Pair {
            const char* office;
            const char* number;
            const char* label;
        };
        static const Pair pairs[] = {{"SGKouKaSyo", "SGKouHiHoken", "厚生年金"},
                                     {"SGKokKaSyo", "SGKokHiHoken", "国民年金"},
                                     {"SGSenKaSyo", "SGSenHiHoken", "船員保険"}};
        for (const Pair& p : pairs) {
            const QString office = c[p.office].asString();
            const QString number = c[p.number].asString();
            // Two blank values mean the pair does not apply and give two empty fields. As soon as
            // one is filled both are written as they are, and a blank partner gives no message.
            if (funcTrim(office).isEmpty() && funcTrim(number).isEmpty()) {
                l.empty(2);
                continue;
            }
            const QString label = QString::fromUtf8(p.label);
            l.add(stored(office, label + QStringLiteral("課所符号に不正な文字が存在します。")));
            l.add(stored(number, label + QStringLiteral("被保険者番号に不正な文字が存在します。")));
        }
        // SGDateKbn says which insurance's date is reported, and the employee has to be insured in
        // that one: 1 without the pension ends in the last branch and fails, even if a date is
        // stored.
        const int dateKbn = c["SGDateKbn"].asInteger();
        TDateTime acquired = 0;
        bool chosen = true;
        QString noEra = QStringLiteral("資格取得年月日が不正です。");
        if (dateKbn == 0 && person_.health) {
            acquired = c["KenkoGetDay"].asDateTime();
        } else if (dateKbn == 1 && person_.pension) {
            acquired = c["KonenGetDay"].asDateTime();
        } else if (dateKbn == 2 && person_.fund) {
            acquired = c["KikinGetDay"].asDateTime();
            noEra = QStringLiteral("資格取得年月日が不正です");
        } else {
            chosen = false;
        }
        // A chosen insurance can still have no usable date; eraDate then leaves both fields empty
        // and reports it with the text picked above.
        if (chosen) {
            eraDate(l, acquired, noEra);
        } else {
            l.empty(2);
            failPerson(QStringLiteral("資格取得年月日が不正です。"));
        }
        l.empty(2);
        const Currency kinsen = currencyOf(c["SGKinsen"]);
        const Currency genbutu = currencyOf(c["SGGenbutu"]);
        l.add(funcFDAmount(kinsen));
        l.add(funcFDAmount(genbutu));
        // Added before either part is cut to seven digits: 6,000,000 and 5,000,000 give a sum of
        // 11,000,000, which is then written as "9999999". A sum that rounds to 0 yen is refused.
        const Currency total = kinsen + genbutu;
        if (wholeYen(total) == 0) {
            l.empty();
            failPerson(QStringLiteral("合計が不正です。"));
        } else {
            l.add(funcFDAmount(total));
        }
        // The file has the values the other way round: a stored 0 is written as "1", anything else
        // as "0".
        l.add(c["SGFuyou"].asInteger() == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        l.empty(3);
        write(l.text(true));
        // Counted even if some of its fields failed; funcFDResult reports the counts only for a
        // run without any failure.
        ++run_.Counts[FDSikaGet];
    }
}

void Builder::sikaLost()
{
    kind_ = funcFDRecordKind(FDSikaLost);
    db::Query q(company_);
    open(q,
         QStringLiteral("SELECT ") + kPersonColumns +
             QStringLiteral(", S.SLDate, S.SLGenin, S.KenkoHoken_A, S.KonenHoken_A "
                            "FROM \"mSyain.DB\" S WHERE S.SearchKey IN (SELECT value FROM json_each(:Keys)) "
                            "ORDER BY S.SearchKey"),
         run_.SikaLostKeys);
    Cols c(q);
    for (; !q.eof(); q.next()) {
        person_ = readPerson(c);
        Line l;
        l.add(QStringLiteral("22017041"));
        l.add(sign1_);
        l.add(sign2_);
        l.add(person_.kenkoNo);
        birth(l);
        l.add(insuredKind());
        eraDate(l, c["SLDate"].asDateTime(), QStringLiteral("資格喪失年月日が不正です。"));
        const int cause = c["SLGenin"].asInteger();
        // Only 4, 5 and 6 are accepted as causes and go out unchanged. Anything else, an unset 0
        // included, leaves the field empty and fails the record.
        if (cause >= 4 && cause <= 6) {
            l.add(QString::number(cause));
        } else {
            l.empty();
            failPerson(QStringLiteral("資格喪失原因が不正です。"));
        }
        l.empty(12);
        const Currency kenpo = currencyOf(c["KenkoHoken_A"]);
        // Empty without a message for an employee outside health insurance or with an amount of 0.
        l.add(person_.health && kenpo > Currency() ? funcFDStandard(kenpo) : QString());
        l.add(pensionStandard(currencyOf(c["KonenHoken_A"])));
        const QString numberBad = QStringLiteral("基礎年金番号に不正な文字が存在します。");
        l.add(person_.pension ? stored(person_.konenNo1, numberBad) : QString());
        l.add(person_.pension ? stored(person_.konenNo2, numberBad) : QString());
        kanaName(l, QStringLiteral("氏名カナは省略できません。"));
        kanjiName(l);
        l.empty();
        write(l.text(true));
        ++run_.Counts[FDSikaLost];
    }
}

// What the remuneration notices read of a revision row.
const QString kSyahoColumns = QStringLiteral(
    "Y.SiharaiKiso3MM, Y.SiharaiKiso2MM, Y.SiharaiKiso1MM, Y.SiharaiKiso3DD, Y.SiharaiKiso2DD, Y.SiharaiKiso1DD, "
    "Y.HousyuKinsen3, Y.HousyuKinsen2, Y.HousyuKinsen1, Y.HousyuGenbutu3, Y.HousyuGenbutu2, Y.HousyuGenbutu1, "
    "Y.HeikinTeiji, Y.SyuHeikinTeiji, Y.HeikinZuiji, Y.SyuHeikinZuiji, Y.JyuzenKenpo, Y.JyuzenKounen, "
    "Y.JyuzenYear, Y.JyuzenMonth, Y.SokyuSiharai, Y.SyoukyuSa, Y.SyoukyuMM, Y.SyoukyuSaT, Y.SyoukyuTMM, Y.Bikou");

// Makes the monthly-change and the annual notice, which share most of their fields. Fields that
// belong to one of them hang on zuiji, so a change to the order has to be followed through both.
// The rows are read as funcFDPrepare left them; nothing is recomputed here.
void Builder::santei(bool zuiji)
{
    const int notice = zuiji ? FDZuiji : FDTeiji;
    kind_ = funcFDRecordKind(notice);
    // The working period of the notice, as the preparation recomputed it.
    if (zuiji) {
        // One run can hold both notices, so each sets the period anew instead of relying on what
        // the one before left behind. It stays set after the return.
        int y = 0, m = 0;
        funcKaiteiEntryPeriod(run_.KaiteiEntry, y, m);
        SyahoWorkYY = y;
        SyahoWorkMM = m;
        SyahoRepKind = 2;
    } else {
        procSetTeijiYM(company_);
        SyahoRepKind = 1;
    }
    const int workYY = SyahoWorkYY;
    const int workMM = SyahoWorkMM;
    // The base days a month needs to count: 20 before July 2006, 17 from then on. June 2006
    // compares as 200606 and gives 20, July as 200607 and gives 17.
    const int threshold = workYY * 100 + workMM < 200607 ? 20 : 17;
    const int syoriNen = k_.SyoriNen;

    db::Query q(company_);
    // The employee's own previous month gets an alias, as the revision row has a similar pair that
    // is asked first. The annual notice leaves out rows marked Ikou7Flg, Zuiji8Flg or Zuiji910Flg,
    // with null counting as unmarked; the monthly one asks for its report mark and ZuijiFlg.
    q.setSQL(QStringLiteral("SELECT ") + kPersonColumns +
             QStringLiteral(", S.JyuzenY AS SJyuzenY, S.JyuzenM AS SJyuzenM, S.PartFlg, ") + kSyahoColumns +
             QStringLiteral(" FROM \"tSyaho.db\" Y "
                            "JOIN \"mSyain.DB\" S ON Y.SyainKey = S.SearchKey WHERE Y.KaiteiYY = :YY AND ") +
             (zuiji ? QStringLiteral("Y.KaiteiMM = :MM AND Y.GetuHenRepMakeKbn = 1 AND Y.ZuijiFlg <> 0 ")
                    : QStringLiteral("Y.KaiteiMM = 7 AND Y.SanKisoRepMakeKbn = 1 AND Y.TeijiFlg <> 0 "
                                     "AND COALESCE(Y.Ikou7Flg, 0) = 0 AND COALESCE(Y.Zuiji8Flg, 0) = 0 "
                                     "AND COALESCE(Y.Zuiji910Flg, 0) = 0 ")) +
             QStringLiteral("AND (S.KenkoFlg <> 0 OR S.KonenFlg <> 0) ORDER BY S.KenkoNO, S.SyainCD"));
    q.bind(QStringLiteral("YY"), workYY);
    // Bound for the monthly change alone; the annual statement has its month 7 written in and no
    // such parameter.
    if (zuiji)
        q.bind(QStringLiteral("MM"), workMM);
    q.open();
    Cols c(q);
    // The three months, [n] for month n (3 the earliest).
    static const char* const mmNames[4] = {nullptr, "SiharaiKiso1MM", "SiharaiKiso2MM", "SiharaiKiso3MM"};
    static const char* const ddNames[4] = {nullptr, "SiharaiKiso1DD", "SiharaiKiso2DD", "SiharaiKiso3DD"};
    static const char* const kinNames[4] = {nullptr, "HousyuKinsen1", "HousyuKinsen2", "HousyuKinsen3"};
    static const char* const genNames[4] = {nullptr, "HousyuGenbutu1", "HousyuGenbutu2", "HousyuGenbutu3"};
    for (; !q.eof(); q.next()) {
        person_ = readPerson(c);
        Line l;
        l.add(zuiji ? QStringLiteral("22217041") : QStringLiteral("22257041"));
        l.add(sign1_);
        l.add(sign2_);
        l.add(person_.kenkoNo);
        birth(l);
        if (!zuiji)
            l.empty();
        if (zuiji) {
            l.add(monthEraCode(workYY, workMM));
            l.add(monthEraYear(workYY, workMM));
            l.add(two(workMM));
        } else {
            // The annual determination is reported for September of the processing year, although
            // its rows are kept under month 7.
            l.add(monthEraCode(syoriNen, 9));
            l.add(monthEraYear(syoriNen, 9));
            l.add(QStringLiteral("09"));
        }
        kanaName(l, QStringLiteral("氏名カナは省略できません。"));
        kanjiName(l);
        l.add(insuredKind());
        const Currency jyuzenKenpo = currencyOf(c["JyuzenKenpo"]);
        l.add(person_.health && jyuzenKenpo > Currency() ? funcFDStandard(jyuzenKenpo) : QString());
        l.add(pensionStandard(currencyOf(c["JyuzenKounen"])));
        int jy = c["JyuzenYear"].asInteger();
        int jm = c["JyuzenMonth"].asInteger();
        // A row without a previous month falls back to the one kept with the employee. That one
        // counts only with its year: year 0 sets the month to 0, which leads to the failure below.
        if (jm == 0) {
            jy = c["SJyuzenY"].asInteger();
            jm = c["SJyuzenM"].asInteger();
            if (jy == 0)
                jm = 0;
        }
        if (jm == 0) {
            l.empty(3);
            failPerson(QStringLiteral("従前の改定月は省略できません。"));
        } else {
            l.add(monthEraCode(jy, jm));
            l.add(monthEraYear(jy, jm));
            l.add(two(jm));
        }
        // The monthly change names the months stored in the row. For the annual determination they
        // follow from 7 - n: April, May and June for n = 3, 2, 1.
        for (int n = 3; n >= 1; --n)
            l.add(zuiji ? two(c[mmNames[n]].asInteger()) : two(7 - n));
        // Indexed like the column names, with place 0 unused. The days are kept because the annual
        // average below depends on them.
        int days[4] = {};
        for (int n = 3; n >= 1; --n) {
            days[n] = c[ddNames[n]].asInteger();
            l.add(two(days[n]));
        }
        // The file wants the three cash amounts, then the three amounts in kind, then the three
        // sums, so both sets are kept until the sums are written.
        Currency kinsen[4], genbutu[4];
        for (int n = 3; n >= 1; --n) {
            kinsen[n] = currencyOf(c[kinNames[n]]);
            l.add(funcFDAmount(kinsen[n]));
        }
        for (int n = 3; n >= 1; --n) {
            genbutu[n] = currencyOf(c[genNames[n]]);
            l.add(funcFDAmount(genbutu[n]));
        }
        for (int n = 3; n >= 1; --n)
            l.add(funcFDAmount(kinsen[n] + genbutu[n]));
        const bool part = c["PartFlg"].asBoolean();
        if (zuiji) {
            l.add(funcFDAmount(currencyOf(c["HeikinZuiji"])));
        } else {
            // The average is "0" when all three months fall short: 16, 15 and 10 days against 17.
            // One month that reaches the number is enough to write the stored average. For PartFlg
            // the number is 15 in any year.
            const int need = part ? 15 : threshold;
            const bool none = days[1] < need && days[2] < need && days[3] < need;
            l.add(none ? QStringLiteral("0") : funcFDAmount(currencyOf(c["HeikinTeiji"])));
        }
        const Currency syuHeikin = currencyOf(q[zuiji ? QStringLiteral("SyuHeikinZuiji") : QStringLiteral("SyuHeikinTeiji")]);
        // An average that rounds to 0 yen is left out instead of being written as zeros.
        l.add(wholeYen(syuHeikin) == 0 ? QString() : funcFDAmount(syuHeikin));
        if (!zuiji)
            l.add(part ? QStringLiteral("1") : QStringLiteral("0"));
        l.empty(zuiji ? 4 : 3);
        // Back pay decides over five fields: its size, its direction, the difference, and the year
        // and month of the raise. -12000 gives "0012000" and then "1". Without back pay all five
        // are empty, even if a difference is stored.
        const qint64 sokyu = wholeYen(currencyOf(c["SokyuSiharai"]));
        if (sokyu == 0) {
            l.empty(5);
        } else {
            l.add(funcZeroStr(QString::number(std::llabs(sokyu)), 7));
            l.add(sokyu > 0 ? QStringLiteral("0") : QStringLiteral("1"));
            // The difference as its size: whether it was a raise or a
            // reduction is the field before.
            const qint64 sa = wholeYen(currencyOf(q[zuiji ? QStringLiteral("SyoukyuSa") : QStringLiteral("SyoukyuSaT")]));
            l.add(funcZeroStr(QString::number(std::llabs(sa)), 7));
            const int raiseMM = q[zuiji ? QStringLiteral("SyoukyuMM") : QStringLiteral("SyoukyuTMM")].asInteger();
            // Only the month of the raise is stored, so its year is worked out. For a change in
            // January to March, a raise in October to December lies in the year before: period
            // 2024/2 with month 11 gives 2023.
            int raiseYY = syoriNen;
            if (zuiji && workYY == syoriNen && workMM <= 3 && raiseMM >= 10)
                raiseYY = syoriNen - 1;
            l.add(monthEraYear(raiseYY, raiseMM));
            l.add(two(raiseMM));
        }
        l.add(stored(c["Bikou"].asString(), QStringLiteral("備考に不正な文字が存在します。")));
        write(l.text(false));
        ++run_.Counts[notice];
    }
}

void Builder::jyuHen()
{
    kind_ = funcFDRecordKind(FDJyuHen);
    db::Query q(company_);
    open(q,
         QStringLiteral("SELECT ") + kPersonColumns +
             QStringLiteral(", S.JHGoKokugai, S.JHGoYubin, S.JHGoJyusho, S.JHGoJyushoKN, S.JHDate, S.JHMaeKokugai, "
                            "S.JHMaeJyusho, S.JHMaeJyushoKN "
                            "FROM \"mSyain.DB\" S WHERE S.SearchKey IN (SELECT value FROM json_each(:Keys)) "
                            "ORDER BY S.SearchKey"),
         run_.JyuHenKeys);
    Cols c(q);
    for (; !q.eof(); q.next()) {
        person_ = readPerson(c);
        Line l;
        l.add(QStringLiteral("22187041"));
        l.add(sign1_);
        l.add(sign2_);
        l.add(person_.kenkoNo);
        const QString numberBad = QStringLiteral("基礎年金番号に不正な文字が存在します。");
        l.add(person_.pension ? stored(person_.konenNo1, numberBad) : QString());
        l.add(person_.pension ? stored(person_.konenNo2, numberBad) : QString());
        birth(l);
        const bool newAbroad = c["JHGoKokugai"].asBoolean();
        const QString post = c["JHGoYubin"].asString();
        const QString postBad = QStringLiteral("変更後郵便番号に不正な文字が存在します。");
        // A code the file cannot carry is reported here and then treated as missing, so both
        // halves below stay empty and add their own messages.
        const bool postOk = newAbroad || funcFDTextCheck(post);
        if (!postOk)
            failPerson(postBad);
        const QString upper = newAbroad ? QStringLiteral("999") : postOk ? funcLeftStr(post, 3) : QString();
        if (funcTrim(upper).isEmpty()) {
            l.empty();
            failPerson(QStringLiteral("郵便番号（親）は省略できません。"));
        } else {
            l.add(upper);
        }
        const QString lower = newAbroad ? QStringLiteral("9999") : postOk ? funcMidByte(post, 5, 8) : QString();
        if (funcTrim(lower).isEmpty()) {
            l.empty();
            failPerson(QStringLiteral("郵便番号（子）は省略できません。"));
        } else {
            l.add(lower);
        }
        // The new address in kana is required abroad too, unlike the written address, which is
        // left empty there.
        const QString newKana = c["JHGoJyushoKN"].asString();
        if (funcTrim(newKana).isEmpty()) {
            l.empty();
            failPerson(QStringLiteral("変更後住所カナは省略できません。"));
        } else if (!funcByteCheck(newKana) || !funcFDTextCheck(newKana)) {
            l.empty();
            failPerson(QStringLiteral("変更後住所カナに不正な文字が存在します。"));
        } else {
            l.add(newKana);
        }
        l.add(newAbroad ? QString()
                        : stored(c["JHGoJyusho"].asString(),
                                 QStringLiteral("変更後住所に不正な文字が存在します。")));
        eraDate(l, c["JHDate"].asDateTime(), QStringLiteral("住所変更年月日が不正です。"));
        kanaName(l, QStringLiteral("氏名カナが登録されていません。"));
        kanjiName(l);
        // The old address may be missing: an empty text passes both checks and gives an empty
        // field without a message.
        l.add(kanaAddress(c["JHMaeJyushoKN"].asString(),
                          QStringLiteral("変更前住所カナに不正な文字が存在します。")));
        l.add(c["JHMaeKokugai"].asBoolean()
                  ? QString()
                  : stored(c["JHMaeJyusho"].asString(),
                           QStringLiteral("変更前住所に不正な文字が存在します。")));
        write(l.text(true));
        ++run_.Counts[FDJyuHen];
    }
}

void Builder::syoyo()
{
    kind_ = funcFDRecordKind(FDSyoyo);
    const int round = run_.SyoyoKai;
    // Without a bonus round there is nothing to report; the count stays 0 and the file gets no
    // record of this notice.
    if (round < 1)
        return;
    // One date for the whole round. If it lies in no era, every record of the round gets the
    // failure.
    const TDateTime paid = funcSyoyoPayDate(round);
    // Cash and kind together have to exceed 999 yen, with a null counting as 0: 600 and 400 are
    // reported, 600 and 399 are not. Members of the fund alone are included here, whereas the
    // remuneration notices ask for health or pension.
    db::Query q(company_,
                QStringLiteral("SELECT ") + kPersonColumns +
                    QStringLiteral(", M.HousyuKinsen, M.HousyuGenbutu FROM \"tMeisai.DB\" M "
                                   "JOIN \"mSyain.DB\" S ON M.SyainKey = S.SearchKey "
                                   "WHERE M.ShikyuKubun = 1 AND M.ShikyuKai = :Kai "
                                   "AND (S.KenkoFlg <> 0 OR S.KonenFlg <> 0 OR S.KikinFlg <> 0) "
                                   "AND COALESCE(M.HousyuKinsen, 0) + COALESCE(M.HousyuGenbutu, 0) > 999 "
                                   "ORDER BY S.KenkoNO, S.SyainCD"));
    q.bind(QStringLiteral("Kai"), round);
    q.open();
    Cols c(q);
    for (; !q.eof(); q.next()) {
        person_ = readPerson(c);
        Line l;
        l.add(QStringLiteral("22657041"));
        l.add(sign1_);
        l.add(sign2_);
        l.add(person_.kenkoNo);
        birth(l);
        eraDate(l, paid, QStringLiteral("賞与支払年月日が不正です。"));
        kanaName(l, QStringLiteral("氏名カナが登録されていません。"));
        kanjiName(l);
        l.add(insuredKind());
        const Currency kinsen = currencyOf(c["HousyuKinsen"]);
        const Currency genbutu = currencyOf(c["HousyuGenbutu"]);
        l.add(funcFDAmount(kinsen));
        l.add(funcFDAmount(genbutu));
        l.add(funcFDAmount(kinsen + genbutu));
        l.empty(2);
        write(l.text(true));
        ++run_.Counts[FDSyoyo];
    }
}

QByteArray Builder::build()
{
    // The results of an earlier build are cleared, so the same run can be built again after
    // corrections. The management lines come next because they set the office codes of the
    // records; the notices follow in this fixed order, whatever order they were chosen in.
    run_.Messages.clear();
    run_.Failed = false;
    run_.Counts.fill(0);
    managementLines();
    if (run_.Notice[FDSikaGet])
        sikaGet();
    if (run_.Notice[FDSikaLost])
        sikaLost();
    if (run_.Notice[FDZuiji])
        santei(true);
    if (run_.Notice[FDTeiji])
        santei(false);
    if (run_.Notice[FDJyuHen])
        jyuHen();
    if (run_.Notice[FDSyoyo])
        syoyo();
    return out_;
}

}  // namespace

// Only reads and builds. The caller has to run funcFDPrepare with the same run first, or the
// records show the rows as they were before the recomputation.
QByteArray funcFDFileBuild(TFDRun& run, const db::Database& company, const db::Database& holder)
{
    // The eras are read once: a date is then either in one of them or not,
    // and an unreadable era table fails the run as a whole.
    const TEraTable eras(holder);
    Builder b(run, company, eras);
    return b.build();
}

// Recomputes the rows of the chosen notices, all of them or none: the commit comes after the last
// one. On success the working period stays at that of the last notice prepared, with the annual
// determination after the monthly change.
bool funcFDPrepare(const TFDRun& run, const db::Database& company, GradeTable& grades, const QString& caption)
{
    // Global variables are not part of the transaction, so they are kept here and put back by hand
    // when a database error ends the preparation.
    const int workYY = SyahoWorkYY, workMM = SyahoWorkMM, repKind = SyahoRepKind;
    try {
        db::Transaction tx(company);
        // Leaves without a commit, so no row keeps a change. The working period has not been
        // touched at this point and needs no restoring.
        if (run.Notice[FDSyoyo] && run.SyoyoKai > 0 && !funcSyoyoRoundReCalc(company, run.SyoyoKai, caption))
            return false;
        if (run.Notice[FDZuiji]) {
            int y = 0, m = 0;
            funcKaiteiEntryPeriod(run.KaiteiEntry, y, m);
            SyahoWorkYY = y;
            SyahoWorkMM = m;
            SyahoRepKind = 2;
            procSyahoPeriodReKeisan(company, grades);
        }
        if (run.Notice[FDTeiji]) {
            procSetTeijiYM(company);
            SyahoRepKind = 1;
            procSyahoPeriodReKeisan(company, grades);
        }
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        SyahoWorkYY = workYY;
        SyahoWorkMM = workMM;
        SyahoRepKind = repKind;
        procDBEngineError(e, caption, QStringLiteral("funcFDFileMake"));
        return false;
    }
}

// True means that the file is on the disk, not that its contents passed: a run with failed fields
// is written as well, and run.Failed tells the difference to funcFDResult.
bool funcFDFileMake(TFDRun& run, const db::Database& company, const db::Database& holder, GradeTable& grades)
{
    // Asked before the preparation, so that a refused path leaves the rows and the working period
    // as they were.
    if (const QString refusal = funcOutputRefusal(run.Path); !refusal.isEmpty()) {
        funcMsgDlg(refusal, MsgKind::Error);
        return false;
    }
    if (!funcFDPrepare(run, company, grades, kCaption))
        return false;
    // The file is complete in memory before the disk is touched; a database error during the build
    // therefore leaves a file already at the path alone.
    QByteArray bytes;
    try {
        bytes = funcFDFileBuild(run, company, holder);
    } catch (const db::DbError& e) {
        procDBEngineError(e, kCaption, QStringLiteral("funcFDFileMake"));
        return false;
    }
    try {
        // The recomputed rows were committed earlier and stay so, even if writing the file fails.
        safefile::writeFile(run.Path, bytes);
    } catch (const safefile::Error&) {
        return false;
    }
    return true;
}

// ------------------------------------------------------------- the wizard's data

QList<TFDEmployee> funcFDEmployees(const db::Database& company)
{
    QList<TFDEmployee> out;
    // The key as the second order keeps employees with equal codes in a steady order. The fields
    // are read by position below, so the columns must not be rearranged.
    db::Query q(company, QStringLiteral("SELECT SearchKey, SyainCD, SyainNM FROM \"mSyain.DB\" "
                                        "ORDER BY SyainCD COLLATE NOCASE, SearchKey"));
    for (q.open(); !q.eof(); q.next())
        out.append({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString()});
    return out;
}

// The employee's data for the filing pages, with the insurances and the present address beside
// them. An unknown key gives a TFDFiling with its default values and no error.
TFDFiling funcFDFilingRead(const db::Database& company, int syainKey)
{
    TFDFiling f;
    db::Query q(company, QStringLiteral("SELECT * FROM \"mSyain.DB\" WHERE SearchKey = :Key"));
    q.bind(QStringLiteral("Key"), syainKey);
    q.open();
    if (q.eof())
        return f;
    auto text = [&](const char* name) { return q[QLatin1String(name)].asString(); };
    auto flag = [&](const char* name) { return q[QLatin1String(name)].asBoolean(); };
    f.SGKbn = q[QStringLiteral("SGKbn")].asInteger();
    // Null becomes -1, so that "nothing chosen" stays apart from 0, which stands for the date of
    // the health insurance.
    f.SGDateKbn = q[QStringLiteral("SGDateKbn")].isNull() ? -1 : q[QStringLiteral("SGDateKbn")].asInteger();
    f.SGKokugai = flag("SGKokugai");
    f.SGYubin = text("SGYubin");
    f.SGJyusho = text("SGJyusho");
    f.SGJyushoKN = text("SGJyushoKN");
    f.SGKouKaSyo = text("SGKouKaSyo");
    f.SGKouHiHoken = text("SGKouHiHoken");
    f.SGKokKaSyo = text("SGKokKaSyo");
    f.SGKokHiHoken = text("SGKokHiHoken");
    f.SGSenKaSyo = text("SGSenKaSyo");
    f.SGSenHiHoken = text("SGSenHiHoken");
    f.SGKinsen = currencyOf(q[QStringLiteral("SGKinsen")]);
    f.SGGenbutu = currencyOf(q[QStringLiteral("SGGenbutu")]);
    f.SGFuyou = q[QStringLiteral("SGFuyou")].asInteger();
    f.SLDate = q[QStringLiteral("SLDate")].asDateTime();
    f.SLGenin = q[QStringLiteral("SLGenin")].asInteger();
    f.JHGoKokugai = flag("JHGoKokugai");
    f.JHGoYubin = text("JHGoYubin");
    f.JHGoJyusho = text("JHGoJyusho");
    f.JHGoJyushoKN = text("JHGoJyushoKN");
    f.JHDate = q[QStringLiteral("JHDate")].asDateTime();
    f.JHMaeKokugai = flag("JHMaeKokugai");
    f.JHMaeYubin = text("JHMaeYubin");
    f.JHMaeJyusho = text("JHMaeJyusho");
    f.JHMaeJyushoKN = text("JHMaeJyushoKN");
    const TKaisyaDef& k = KaisyaDef;
    // The same rule as in Builder::readPerson: insured only where the office has joined. These
    // three and the address below are for reading; procFDFilingWrite does not store them.
    f.Health = k.KenpoJoin && flag("KenkoFlg");
    f.Pension = k.KounenJoin && flag("KonenFlg");
    f.Fund = k.KoukinJoin && flag("KikinFlg");
    f.Yubin = text("Yubin");
    f.Addr1 = text("Addr1");
    f.Addr2 = text("Addr2");
    return f;
}

// Stores the fields of one page and leaves those of the others as they are in the table, whatever
// f holds for them. Page 2 is the acquisition, 3 the loss and 5 the change of address. A key that
// is not found ends it without a message.
void procFDFilingWrite(const db::Database& company, int syainKey, int page, const TFDFiling& f)
{
    db::Table t(company, QStringLiteral("mSyain.DB"));
    if (!t.locate(QStringLiteral("SearchKey"), {syainKey}))
        return;
    t.edit();
    auto set = [&](const char* name, const QString& v) { t[QLatin1String(name)].setAsString(v); };
    if (page == 2) {
        t[QStringLiteral("SGKbn")].setAsInteger(f.SGKbn);
        t[QStringLiteral("SGDateKbn")].setAsInteger(f.SGDateKbn);
        t[QStringLiteral("SGKokugai")].setAsBoolean(f.SGKokugai);
        set("SGYubin", f.SGYubin);
        set("SGJyusho", f.SGJyusho);
        set("SGJyushoKN", f.SGJyushoKN);
        set("SGKouKaSyo", f.SGKouKaSyo);
        set("SGKouHiHoken", f.SGKouHiHoken);
        set("SGKokKaSyo", f.SGKokKaSyo);
        set("SGKokHiHoken", f.SGKokHiHoken);
        set("SGSenKaSyo", f.SGSenKaSyo);
        set("SGSenHiHoken", f.SGSenHiHoken);
        t[QStringLiteral("SGKinsen")].setAsCurrency(f.SGKinsen.toDouble());
        t[QStringLiteral("SGGenbutu")].setAsCurrency(f.SGGenbutu.toDouble());
        t[QStringLiteral("SGFuyou")].setAsInteger(f.SGFuyou);
    } else if (page == 3) {
        // A missing date is stored as null, not as the date 0.
        if (f.SLDate > 0)
            t[QStringLiteral("SLDate")].setAsDateTime(f.SLDate);
        else
            t[QStringLiteral("SLDate")].clear();
        t[QStringLiteral("SLGenin")].setAsInteger(f.SLGenin);
    } else if (page == 5) {
        t[QStringLiteral("JHGoKokugai")].setAsBoolean(f.JHGoKokugai);
        set("JHGoYubin", f.JHGoYubin);
        set("JHGoJyusho", f.JHGoJyusho);
        set("JHGoJyushoKN", f.JHGoJyushoKN);
        if (f.JHDate > 0)
            t[QStringLiteral("JHDate")].setAsDateTime(f.JHDate);
        else
            t[QStringLiteral("JHDate")].clear();
        t[QStringLiteral("JHMaeKokugai")].setAsBoolean(f.JHMaeKokugai);
        set("JHMaeYubin", f.JHMaeYubin);
        set("JHMaeJyusho", f.JHMaeJyusho);
        set("JHMaeJyushoKN", f.JHMaeJyushoKN);
    }
    t.post();
}

// ------------------------------------------------------------- settings

QString funcFDDefaultPath()
{
    // The home directory stands in where the system names no documents folder, so the result is a
    // full path in either case.
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    return QDir(docs).filePath(QStringLiteral("SHFD0006.TXT"));
}

// An empty setting gives the default path and a system path is resolved; anything else comes back
// as stored, without a look at whether it exists.
QString funcFDPathOf(const QString& stored)
{
    if (stored.isEmpty())
        return funcFDDefaultPath();
    if (paths::isSystemPath(stored))
        return paths::resolveAsWritten(stored);
    return stored;
}

void procSyahoFDRead(TFDRun& run, const db::Database& company)
{
    db::Table t(company, QStringLiteral("tSyahoFD.db"));
    // The settings are the first row of the table. An empty table is the state before the first
    // file: number 1, no attorney and the default path.
    t.first();
    if (t.eof()) {
        run.Path = funcFDDefaultPath();
        run.FDNo = 1;
        run.Teisyutu = 0;
        run.RoumusiCD.clear();
        return;
    }
    run.Path = funcFDPathOf(t[QStringLiteral("Path")].asString());
    run.FDNo = t[QStringLiteral("FDNo")].asInteger();
    run.Teisyutu = t[QStringLiteral("TEISYUTU")].asInteger();
    run.RoumusiCD = t[QStringLiteral("ROUMUSICD")].asString();
}

void funcSyahoFDWrite(const TFDRun& run, bool failed, const db::Database& company)
{
    // The path is kept whole, to be offered again as it was chosen.
    db::Database(company).widenToHold(QStringLiteral("tSyahoFD.db"), QStringLiteral("Path"), run.Path);
    db::Table t(company, QStringLiteral("tSyahoFD.db"));
    t.first();
    // The first save creates the row, later ones change it, so the table keeps a single row of
    // settings.
    if (t.eof())
        t.append();
    else
        t.edit();
    t[QStringLiteral("Path")].setAsString(run.Path);
    t[QStringLiteral("TEISYUTU")].setAsInteger(run.Teisyutu);
    t[QStringLiteral("ROUMUSICD")].setAsString(run.RoumusiCD);
    // 7 is followed by 8 and 999 by 1. A run passed as failed sets the number back to 1.
    t[QStringLiteral("FDNo")].setAsInteger(failed || run.FDNo >= 999 ? 1 : run.FDNo + 1);
    t.post();
}

// To be called once after funcFDFileMake, with its result in written. If nothing was written the
// settings stay as they were, so the path and the number are offered again.
int funcFDResult(TFDRun& run, bool written, const db::Database& company)
{
    if (!written)
        return FDWriteError;
    int mode = FDCheckFailed;
    // The messages hold either failures or counts: a failed run adds no count line and keeps the
    // mode for a failed check.
    if (!run.Failed) {
        bool any = false;
        for (int n = 0; n < FDNoticeCount; ++n) {
            if (!run.Notice[size_t(n)])
                continue;
            // One line for each chosen notice, an empty one included: 12 records are written as
            // "0012". A single notice with a record is enough for the run to count as written.
            run.Messages.append(funcFDNoticeName(n) + QLatin1Char(',') +
                                QString::asprintf("%.4d", run.Counts[size_t(n)]) + QStringLiteral("件"));
            any = any || run.Counts[size_t(n)] > 0;
        }
        mode = any ? FDWritten : FDNoEmployee;
    }
    try {
        // Any mode other than written is passed on as failed, so a file without an employee sets
        // the number back to 1 as well.
        funcSyahoFDWrite(run, mode != FDWritten, company);
    } catch (const db::DbError& e) {
        // The error is shown, but the mode is still returned: the file is already on the disk, and
        // only its settings were not stored.
        procDBEngineError(e, QString(), QStringLiteral("procMakeFDSyaho"));
    }
    return mode;
}

// The messages as a tab-separated table in CP932, with a heading line first. Each message is split
// at its commas into the columns that Builder::fail joined.
QByteArray funcFDErrorList(const QStringList& messages)
{
    QByteArray out = cp932::encode(QStringLiteral("レコード\t社員コード\t社員名\tメッセージ")) + "\r\n";
    for (const QString& m : messages) {
        QStringList cells;
        int last = 0;
        funcSplit(m, QLatin1Char(','), cells, last, 3);
        out += cp932::encode(cells.join(QLatin1Char('\t'))) + "\r\n";
    }
    return out;
}

}  // namespace wd::socialins
