/*
 * Fills a TKaisyaDef from the first rows of two tables of a data folder, mostly by walking lists
 * that pair a database column with a place in the record. funcGlobalRead is the full path: it
 * checks the folder's version, runs the installed conversion where needed, notes the record as the
 * remembered one and hands over to readRecord. readHeldCompanyRecord goes to the same readRecord
 * over a connection the caller already has, without converting and without touching the remembered
 * pointer. setDataConvert has to be called before a read that may meet an older folder.
 */
#include "corelib/CompanyRecord.h"

#include "corelib/RecordColumns.h"
#include "foundation/core/uFunction.h"
#include "foundation/core/uGfunc.h"
#include "outside/numseal/numseal.h"
#include "platform/core/cp932.h"
#include "platform/core/dynlib.h"
#include "platform/core/paths.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QFile>

#include <cstring>
#include <exception>
#include <optional>
#include <string.h>
#include <vector>

namespace wd::corelib {

namespace {

const QString kRoutine = QStringLiteral("funcGlobalRead");

// Borrowed, not owned: it points at the caller's own record, which has to stay alive and in place
// until another read or forgetCompanyRecord replaces the pointer.
TKaisyaDef* remembered = nullptr;
DataConvert installedConvert = nullptr;

using Kind = ColumnKind;
using Column = RecordColumn;

#define WD_COL(kind, field) WD_RECORD_COLUMN(TKaisyaDef, kind, field)

// mKaisya.DB, Password1 to ZeirisiCode and MNUse, in the order of the record.
// MNum and MNPW are deciphered apart.
const std::vector<Column>& companyColumns()
{
    // Built once, on the first call. The kind given here decides how many bytes readColumn writes
    // at the field's offset (4 for Integer, 8 for Date), so it must agree with the field's type in
    // TKaisyaDef or neighbouring fields are overwritten. Password1 is in the list too;
    // decipherNumbers later replaces it when the stored text is sealed.
    static const std::vector<Column> c = {
        WD_COL(Text, Password1),        WD_COL(Integer, HonsitenKbn),   WD_COL(Text, OpCode),
        WD_COL(Text, KaisyaCode),       WD_COL(Text, Content),          WD_COL(Text, KaisyaMei),
        WD_COL(Text, KaisyaKana),       WD_COL(Text, PostCode),         WD_COL(Text, Address1),
        WD_COL(Text, Address2),         WD_COL(Text, AddressKana1),     WD_COL(Text, AddressKana2),
        WD_COL(Text, Tel),              WD_COL(Text, Fax),              WD_COL(Text, BSyumoku),
        WD_COL(Integer, BTaikei),       WD_COL(Text, BTaikeiNM),        WD_COL(Integer, BYakusyoku),
        WD_COL(Text, BShimei),          WD_COL(Text, BShimeiKN),        WD_COL(Text, BAddress1),
        WD_COL(Text, BAddress2),        WD_COL(Integer, CSyozokuCode),  WD_COL(Text, CSyozokuMei1),
        WD_COL(Text, CSyozokuMei2),     WD_COL(Text, CShimei),          WD_COL(Text, ZeimusyoMei),
        WD_COL(Text, ZeimusyoCode),     WD_COL(Text, ChosyuCode),       WD_COL(Text, ZeirisiMei),
        WD_COL(Text, ZeirisiTel),       WD_COL(Text, RoumusiMei),       WD_COL(Text, YuuseiCode),
        WD_COL(Text, UkeireCode),       WD_COL(Text, PstOfficeCode),    WD_COL(Text, PstKouzaCode),
        WD_COL(Integer, ResiTaxNo),     WD_COL(Currency, KurikosiCyouka), WD_COL(Integer, KurikosiKanpuMM),
        WD_COL(Integer, KurikosiWay),   WD_COL(Boolean, PaidKubun),     WD_COL(Integer, PaidMaxDays),
        WD_COL(Integer, GengoKubun),    WD_COL(Integer, SyoriNen),      WD_COL(Integer, DonyuNen),
        WD_COL(Extended, WorkDaysMonth), WD_COL(Extended, WorkTimeDay), WD_COL(Extended, WorkTimeMonth),
        WD_COL(Integer, KihonKyuHasuu), WD_COL(Integer, ShikyuHasuu),   WD_COL(Integer, GengakuHasuu),
        WD_COL(Integer, KoujoHasuu),    WD_COL(Integer, HasuuWay),      WD_COL(Integer, HasuuTani),
        WD_COL(Integer, TimeTani),      WD_COL(Integer, PaperKind),     WD_COL(Integer, HokenryoKind),
        WD_COL(Boolean, KenpoJoin),     WD_COL(Text, KenpoBCode),       WD_COL(Text, KenpoBSign1),
        WD_COL(Text, KenpoBSign2),      WD_COL(Extended, KenpoSKRitu),  WD_COL(Extended, KenpoBKRitu),
        WD_COL(Extended, KenpoSSRitu),  WD_COL(Extended, KenpoBSRitu),  WD_COL(Boolean, KounenJoin),
        WD_COL(Text, KounenBSign1),     WD_COL(Text, KounenBSign2),     WD_COL(Extended, KounenSKRitu),
        WD_COL(Extended, KounenBKRitu), WD_COL(Extended, KounenSSRitu), WD_COL(Extended, KounenBSRitu),
        WD_COL(Boolean, KoukinJoin),    WD_COL(Text, KoukinCode),       WD_COL(Text, KoukinBCode),
        WD_COL(Date, KoukinDate),       WD_COL(Extended, KoukinSRitu),  WD_COL(Extended, KoukinBRitu),
        WD_COL(Extended, JidouTeate),   WD_COL(Extended, KaigoSRitu),   WD_COL(Extended, KaigoBRitu),
        WD_COL(Integer, KisoNissu),     WD_COL(Integer, KisoTaisyo),    WD_COL(Integer, CyousyuTaisyo),
        WD_COL(Text, RoudouCode),       WD_COL(Integer, SyukeiTaisyo),  WD_COL(Boolean, KoyouJoin),
        WD_COL(Text, KoyouBCode),       WD_COL(Boolean, IppanUse),      WD_COL(Integer, IppanWay),
        WD_COL(Extended, IppanSRitu),   WD_COL(Extended, IppanBRitu),   WD_COL(Boolean, NourinUse),
        WD_COL(Integer, NourinWay),     WD_COL(Extended, NourinSRitu),  WD_COL(Extended, NourinBRitu),
        WD_COL(Boolean, KensetuUse),    WD_COL(Integer, KensetuWay),    WD_COL(Extended, KensetuSRitu),
        WD_COL(Extended, KensetuBRitu), WD_COL(Boolean, RousaiJoin),    WD_COL(Extended, RousaiBRitu),
        WD_COL(Integer, SyotokuWay),    WD_COL(Extended, ShikyuRitu),   WD_COL(Integer, KijyunKubun),
        WD_COL(Text, KijyunDate),       WD_COL(Boolean, KaigoKubun),    WD_COL(Text, MeisaiMemo),
        WD_COL(Text, ZaimuRendo),       WD_COL(Boolean, PaidZenKuri),   WD_COL(Extended, KaigoSSRitu),
        WD_COL(Extended, KaigoBSRitu),  WD_COL(Extended, KoukinSSRitu), WD_COL(Extended, KoukinBSRitu),
        WD_COL(Currency, KoukinSMax),   WD_COL(Extended, JidouTeateS),  WD_COL(Extended, IkujiRitu),
        WD_COL(Integer, KenpoHasuu),    WD_COL(Integer, KonenHasuu),    WD_COL(Integer, KikinHasuu),
        WD_COL(Integer, KoyouHasuu),    WD_COL(Extended, KenpoHasuuR),  WD_COL(Extended, KonenHasuuR),
        WD_COL(Extended, KikinHasuuR),  WD_COL(Extended, KoyouHasuuR),  WD_COL(Extended, KenpoSKRituT),
        WD_COL(Extended, KenpoBKRituT), WD_COL(Extended, KenpoSSRituT), WD_COL(Extended, KenpoBSRituT),
        WD_COL(Extended, ShikyuRituS),  WD_COL(Extended, IkujiRituS),   WD_COL(Integer, Todohuken),
        WD_COL(Text, NendoNo),          WD_COL(Text, CShimeiKana),      WD_COL(Text, ZeirisiCoName),
        WD_COL(Text, ZeirisiCode),      WD_COL(Boolean, MNUse),
    };
    return c;
}

// mSimeSikyu.DB, Simebi to ClearMonth.
const std::vector<Column>& calendarColumns()
{
    static const std::vector<Column> c = [] {
        std::vector<Column> v = {WD_COL(Integer, Simebi), WD_COL(Integer, Sikyubi), WD_COL(Integer, SyahoNen),
                                 WD_COL(Integer, KyuyoKaisiMM)};
        // Adds a run of fields numbered from 01, taking the offset of the first and stepping by
        // width. KyuyoSikyu with width 8 puts KyuyoSikyu03 at first + 2 * 8 = first + 16. This
        // holds only while the fields of a run lie side by side in TKaisyaDef without gaps and
        // width is the exact size of one of them.
        auto numbered = [&](const char* stem, Kind kind, std::size_t first, int width, int count) {
            for (int i = 1; i <= count; ++i)
                v.push_back({QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(i, 2, 10, QLatin1Char('0')), kind,
                             first + std::size_t(i - 1) * std::size_t(width), width});
        };
        numbered("KyuyoSikyu", Kind::Date, offsetof(TKaisyaDef, KyuyoSikyu01), 8, 12);
        numbered("KyuyoSimebi", Kind::Date, offsetof(TKaisyaDef, KyuyoSimebi01), 8, 12);
        v.push_back(WD_COL(Integer, SyahoKaisiMM));
        numbered("SyahoMM", Kind::Integer, offsetof(TKaisyaDef, SyahoMM01), 4, 12);
        v.push_back(WD_COL(Integer, KyuyoTaisyoMM));
        v.push_back(WD_COL(Integer, SyoyoKaisiKai));
        numbered("SyoyoSikyu", Kind::Date, offsetof(TKaisyaDef, SyoyoSikyu01), 8, 4);
        // Each name takes 11 bytes, so SyoyoMei04 starts 33 bytes after SyoyoMei01; clearTexts
        // zeroes by the same width.
        numbered("SyoyoMei", Kind::Text, offsetof(TKaisyaDef, SyoyoMei01), 11, 4);
        for (const Column& last : {WD_COL(Integer, SyoyoKaisuu), WD_COL(Integer, KyuyoSyoriMM),
                                   WD_COL(Integer, SyoyoSyoriKai), WD_COL(Boolean, SyoyoSikyu04Kbn),
                                   WD_COL(Integer, SyoukyuMM), WD_COL(Integer, NenchoSyori),
                                   WD_COL(Date, NenchoSikyubi), WD_COL(Integer, KabusokuOverKbn),
                                   WD_COL(Boolean, KabusokuAllClear), WD_COL(Integer, KabusokuSikyuKbn),
                                   WD_COL(Integer, ClearMonth)})
            v.push_back(last);
        return v;
    }();
    return c;
}

#undef WD_COL

void report(const std::exception& e)
{
    reportError(e, kRoutine);
}

// Moves to the first row and reads its version. A table without a Version column counts as version
// 0, which is below kLibraryDataVersion and so makes the folder a candidate for conversion.
int dataVersionOf(db::Table& kaisya)
{
    kaisya.first();
    const db::Field version = kaisya.findField(QStringLiteral("Version"));
    return version.isValid() ? version.asInteger() : 0;
}

// The communication password is kept sealed. A text that fits the plain
// field it once was (10 bytes; every sealed text is longer) is a password
// stored before that, and is read as it is.
constexpr int kPlainPassword1Bytes = 10;

// Deciphers the stored My Number, My Number password and communication
// password into their fields. numseal is loaded only when there is
// something to decipher, and freed after.
bool decipherNumbers(const QByteArray& storedNumber, const QByteArray& storedPassword,
                     const QByteArray& storedPassword1, TKaisyaDef& rec)
{
    std::memset(rec.MNum, 0, sizeof rec.MNum);
    std::memset(rec.MNPW, 0, sizeof rec.MNPW);
    // The limit itself still counts as plain: 10 bytes stay as readColumn put them in the field,
    // 11 bytes are deciphered.
    const bool sealedPassword1 = storedPassword1.size() > kPlainPassword1Bytes;
    // Empties what readColumn wrote, so that sealed text does not stay in the record when the
    // library fails to load.
    if (sealedPassword1)
        std::memset(rec.Password1, 0, sizeof rec.Password1);
    if (storedNumber.isEmpty() && storedPassword.isEmpty() && !sealedPassword1)
        return true;
    // lib has to outlive every call through check, since the function goes away with the library
    // when lib is destroyed at return.
    DynLib lib{QString::fromLatin1(numseal::kLibraryName)};
    const auto check = lib.function<P_Check1_fn>(numseal::kCheckSymbol);
    if (!check) {
        procErrorMsg(libraryLoadFailureMessage(libraryFileName(QString::fromLatin1(numseal::kLibraryName))));
        return false;
    }
    char out[numseal::kOutputSize];
    char buffer2[numseal::kBuffer2Size];
    std::memset(buffer2, 0, sizeof buffer2);
    // The pair holds the record fields as bare pointers, so sizeof cannot give their width and it
    // is passed as a number. Once the library is loaded both texts go through it, even if one of
    // them is empty. out is zeroed before each call so that nothing of the previous result shows
    // behind a shorter one.
    for (auto [stored, field] : {std::pair{&storedNumber, rec.MNum}, std::pair{&storedPassword, rec.MNPW}}) {
        std::memset(out, 0, sizeof out);
        check(stored->constData(), numseal::kDecipher, out, buffer2);
        out[sizeof out - 1] = '\0';
        setRecordBytes(field, 101, QByteArray(out));
    }
    if (sealedPassword1) {
        std::memset(out, 0, sizeof out);
        check(storedPassword1.constData(), numseal::kDecipher, out, buffer2);
        out[sizeof out - 1] = '\0';
        setRecordBytes(rec.Password1, int(sizeof rec.Password1), QByteArray(out));
    }
    // The plain texts live on only in the caller's record.
    explicit_bzero(out, sizeof out);
    explicit_bzero(buffer2, sizeof buffer2);
    return true;
}

// The record from the company row (kaisya, of db) and the calendar row;
// false after a cipher failure it has told. Raises the layer's errors.
bool readRecord(const db::Database& db, db::Table& kaisya, TKaisyaDef& rec)
{
    db::Table calendar(db, QStringLiteral("mSimeSikyu.db"));
    // The table may come here freshly opened, as it does for a new company or after a conversion,
    // so it cannot be taken to stand on its first row already.
    kaisya.first();
    calendar.first();

    rec.Version = std::int32_t(kaisya.field(QStringLiteral("Version")).asInteger());
    clearTexts(&rec, companyColumns());
    for (const Column& c : companyColumns())
        readColumn(kaisya, c, &rec);
    // The cipher is given CP932 bytes. Password1 is taken from the table once more because the
    // field in rec is limited to its width.
    const QByteArray storedNumber = cp932::encode(kaisya.field(QStringLiteral("MNum")).asString());
    const QByteArray storedPassword = cp932::encode(kaisya.field(QStringLiteral("MNPW")).asString());
    const QByteArray storedPassword1 = cp932::encode(kaisya.field(QStringLiteral("Password1")).asString());
    // Has to come after the company columns: run earlier, its deciphered Password1 would be
    // overwritten by the stored text. On failure the calendar fields of rec are left as they were.
    if (!decipherNumbers(storedNumber, storedPassword, storedPassword1, rec))
        return false;

    clearTexts(&rec, calendarColumns());
    for (const Column& c : calendarColumns())
        readColumn(calendar, c, &rec);
    return true;
}

}  // namespace

QByteArray newCompanyMarker()
{
    return cp932::encode(kNewCompanyMarker);
}

TKaisyaDef* rememberedCompanyRecord()
{
    return remembered;
}

void forgetCompanyRecord()
{
    remembered = nullptr;
}

void setDataConvert(DataConvert convert)
{
    installedConvert = convert;
}

bool funcGlobalRead(TKaisyaDef& rec, const QByteArray& dataPas)
{
    const QByteArray marker = newCompanyMarker();
    // The marker is compared as bytes and cut off by its byte length, before any decoding, since a
    // CP932 character may take two bytes.
    const bool newCompany = dataPas.startsWith(marker);
    const QString folder = paths::resolve(QFile::decodeName(newCompany ? dataPas.mid(marker.size()) : dataPas));

    // The folder is opened once for its version and its record, unless a
    // conversion comes between: that works on the folder alone.
    db::Database db;
    std::optional<db::Table> kaisya;
    if (!newCompany) {
        // An older folder is brought to the program's data version before
        // it is read; nobody is asked.
        try {
            db = db::Database(folder);
            kaisya.emplace(db, QStringLiteral("mKaisya.db"));
            const int folderVersion = dataVersionOf(*kaisya);
            const int programVersion = funcProgramVersion().dataVersion;
            // Both limits must be above the folder's version. With kLibraryDataVersion at 700005
            // and a program at 700004, a folder at 700003 is converted, while one at 700004 is
            // read as it is.
            if (folderVersion < kLibraryDataVersion && folderVersion < programVersion) {
                // The table goes before its database, and both go before the conversion, which
                // works on the folder alone. The empty kaisya also tells the read below to open
                // the folder again, now with the converted tables.
                kaisya.reset();
                db = db::Database();
                if (!(installedConvert && installedConvert(folder, folderVersion))) {
                    forgetCompanyRecord();
                    return false;
                }
            }
        } catch (const std::exception& e) {
            // Reached also when the conversion itself throws. The read is still tried on a new
            // connection, so a lasting database error may be reported twice, once here and once
            // below.
            kaisya.reset();
            db = db::Database();
            report(e);
        }
    }

    // Set before the read, so a record whose read fails midway is still the remembered one; only
    // the refusal above clears it.
    remembered = &rec;

    try {
        if (!kaisya) {
            db = db::Database(folder);
            kaisya.emplace(db, QStringLiteral("mKaisya.db"));
        }
        return readRecord(db, *kaisya, rec);
    } catch (const std::exception& e) {
        report(e);
        return false;
    }
}

// Three results: empty sends the caller to funcGlobalRead, true means rec is filled, and false
// means the cipher library gave no usable function, which has already been told. After an error
// rec may be partly overwritten although the result is empty, so its content counts only once a
// read has given true.
std::optional<bool> readHeldCompanyRecord(const db::Database& held, TKaisyaDef& rec)
{
    try {
        db::Table kaisya(held, QStringLiteral("mKaisya.db"));
        const int folderVersion = dataVersionOf(kaisya);
        if (folderVersion < kLibraryDataVersion && folderVersion < funcProgramVersion().dataVersion)
            return std::nullopt;
        return readRecord(held, kaisya, rec);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace wd::corelib
