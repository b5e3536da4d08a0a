// The two records that every deliverable passes to corelib by reference:
// the workstation settings (TSystemDef, 506 bytes) and the company record of
// the open data folder (TKaisyaDef, 2,270 bytes). Both are packed, with the
// same byte layout in every deliverable, so a program and a library loaded by
// name read each other's copy field for field.
//
// Field types:
//   text N    char[N], CP932, zero-terminated, at most N-1 bytes of text
//   integer   int32_t, little-endian
//   Boolean   bool, one byte, 0 or 1
//   extended  Extended: the 10 bytes of an x87 80-bit floating-point number
//   currency  int64_t holding the amount times 10,000
//   date      double, days since 1899-12-30 (wd::TDateTime)
//
// A packed member cannot be bound to a reference (int& x = SysDef.Level does
// not compile): read and assign such fields by value. Texts go through
// recordText() and setRecordText().
#pragma once

#include "platform/core/datetime.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace wd {

// An x87 extended-precision number as stored: 64-bit mantissa with an
// explicit integer bit, 15-bit exponent, sign. Every double converts to it
// exactly; converting back rounds to the nearest double.
struct Extended {
    // Bytes 0 to 7 hold the mantissa, lowest byte first. Bytes 8 and 9 hold the exponent, with the
    // sign in the top bit of byte 9.
    unsigned char bytes[10];

    static Extended fromDouble(double value);
    // The mantissa shrinks from 64 bits to 53, so a number read and written back need not give the
    // same ten bytes. Copy the Extended itself where the bytes must stay as they are.
    double toDouble() const;

    // Lets a field stand in arithmetic like a plain number. The conversion runs again at each use.
    operator double() const { return toDouble(); }
    // Takes a double directly, as in rec.WorkTimeDay = 7.5. The inner assignment copies an
    // Extended, so it uses the implicit copy assignment and does not call this one again.
    Extended& operator=(double value)
    {
        *this = fromDouble(value);
        return *this;
    }
};
// Ten bytes without padding and an alignment of 1 let the type sit at odd offsets of the packed
// records.
static_assert(sizeof(Extended) == 10 && alignof(Extended) == 1);

// Currency fields: amounts times 10,000.
constexpr std::int64_t kCurrencyScale = 10000;
// Halves of a ten-thousandth go away from zero; a value no field can hold
// (not finite, beyond about 9.2e14) gives 0.
std::int64_t currencyFromDouble(double amount);
// The raw value 12345000 gives 1234.5. Raw values beyond 2^53 may lose their last digits in the
// double, so add and compare the integers where exactness counts.
inline double currencyToDouble(std::int64_t raw) { return double(raw) / double(kCurrencyScale); }

#pragma pack(push, 1)

// No member has a default value, so a local record holds arbitrary bytes until it is cleared or
// filled. Inserting, resizing or reordering fields moves those behind them and stops the build at
// the offset checks below.
struct TSystemDef {
    // 41 bytes hold 40 bytes of text, which is 20 characters when each takes two bytes in CP932.
    char UserNam[41];
    char UBIN[9];
    char ADD1[31];
    char ADD2[31];
    char TEL[16];
    char OPCode[5];
    char OPName[17];
    // Starts at 150, which is no multiple of 4, so code that reaches it through an address needs
    // memcpy and not an int pointer.
    std::int32_t Level;
    char PCName[21];
    // Four integers in a row, from 175 to 190. Unlike the palette, they have no accessor by
    // number.
    std::int32_t IP1;
    std::int32_t IP2;
    std::int32_t IP3;
    std::int32_t IP4;
    // A bare character without a terminator: compare or assign it directly, as the text helpers
    // take arrays.
    char ServerDrv;  // drive letter, 0 when none
    char ServerNam[33];
    std::int32_t Ibase;
    char DataPas[33];
    std::int32_t PrnScale;
    // A value of 15 stands for 1.5 mm.
    std::int32_t XHosei;  // tenths of a millimetre
    std::int32_t YHosei;
    std::int32_t FontSize;
    // The font face name is not held in the record: FontKind is a handle
    // into corelib's process-wide table of face names (0 = empty). Texts in
    // that table are never released, so a copied record stays valid; read
    // and set it through funcFontKindText() and procFontKindSet() of
    // uFunction.
    std::uint32_t FontKind;
    std::int32_t MenuCol;
    std::int32_t GResizeFG;
    // First of 16 integers that sysPalette reaches by offset. They must stay together, in this
    // order and of this type.
    std::int32_t Palette1;
    std::int32_t Palette2;
    std::int32_t Palette3;
    std::int32_t Palette4;
    std::int32_t Palette5;
    std::int32_t Palette6;
    std::int32_t Palette7;
    std::int32_t Palette8;
    std::int32_t Palette9;
    std::int32_t Palette10;
    std::int32_t Palette11;
    std::int32_t Palette12;
    std::int32_t Palette13;
    std::int32_t Palette14;
    std::int32_t Palette15;
    // The run ends here, at 290 + 15 * 4 = 350. A longer run would need a new count in both
    // sysPalette and setSysPalette.
    std::int32_t Palette16;
    // First of the 20 integers that sysYobi and setSysYobi reach by number; number 10, for
    // instance, is the shade colour of printed forms.
    std::int32_t Yobi1;   // menu background colour
    std::int32_t Yobi2;   // menu panel colour
    std::int32_t Yobi3;   // grid colour of odd rows
    std::int32_t Yobi4;   // grid colour of even rows
    std::int32_t Yobi5;   // grid colour of odd columns
    std::int32_t Yobi6;   // grid colour of even columns
    std::int32_t Yobi7;
    std::int32_t Yobi8;
    std::int32_t Yobi9;
    std::int32_t Yobi10;  // shade colour of printed forms
    std::int32_t Yobi11;  // dot printer: vertical offset
    std::int32_t Yobi12;  // dot printer: horizontal offset
    std::int32_t Yobi13;  // 1 = the designated dot printer is used
    std::int32_t Yobi14;  // 1 = large outgoing mail is split
    std::int32_t Yobi15;  // line-spacing correction, percent
    std::int32_t Yobi16;  // 1 = the start-up notice is no longer shown
    std::int32_t Yobi17;
    std::int32_t Yobi18;
    std::int32_t Yobi19;
    std::int32_t Yobi20;
    // Fills the record from 434 up to its fixed 506 bytes. A field taken out of this space must
    // shrink the array by its own size, so that the total stays the same.
    unsigned char Reserved[72];
};

// Fields of one, four, eight and ten bytes follow each other without padding, so numbers can start
// at odd addresses. The numbered runs in the last part are reached through the accessors below. As
// with TSystemDef, a fresh record holds arbitrary bytes until it is cleared or filled.
struct TKaisyaDef {
    char DataPas[33];  // set by the caller
    std::int32_t Version;
    char Password1[11];
    std::int32_t HonsitenKbn;
    char OpCode[5];
    // The code is kept as text of up to four bytes, so leading zeros survive; setRecordText cuts a
    // longer one without a report.
    char KaisyaCode[5];
    char Content[41];
    char KaisyaMei[41];
    char KaisyaKana[41];
    char PostCode[11];
    char Address1[41];
    char Address2[41];
    char AddressKana1[41];
    char AddressKana2[41];
    char Tel[16];
    char Fax[16];
    char BSyumoku[31];
    std::int32_t BTaikei;
    char BTaikeiNM[21];
    std::int32_t BYakusyoku;
    char BShimei[21];
    char BShimeiKN[21];
    char BAddress1[41];
    char BAddress2[41];
    std::int32_t CSyozokuCode;
    char CSyozokuMei1[11];
    char CSyozokuMei2[11];
    char CShimei[21];
    char ZeimusyoMei[31];
    char ZeimusyoCode[9];
    char ChosyuCode[9];
    char ZeirisiMei[21];
    char ZeirisiTel[16];
    char RoumusiMei[21];
    char YuuseiCode[5];
    char UkeireCode[3];
    char PstOfficeCode[9];
    char PstKouzaCode[8];
    std::int32_t ResiTaxNo;
    // The integer is not in yen: 50,000 yen is stored as 500,000,000. Go through
    // currencyFromDouble and currencyToDouble.
    std::int64_t KurikosiCyouka;  // currency
    std::int32_t KurikosiKanpuMM;
    std::int32_t KurikosiWay;
    // One byte that must be 0 or 1: C++ defines no result for reading another value as a bool,
    // which matters when the record is filled from raw bytes.
    bool PaidKubun;
    std::int32_t PaidMaxDays;
    std::int32_t GengoKubun;
    std::int32_t SyoriNen;
    std::int32_t DonyuNen;
    // Three Extended numbers from 792 to 821. They convert to double when read and take a double
    // when assigned.
    Extended WorkDaysMonth;
    Extended WorkTimeDay;
    Extended WorkTimeMonth;
    std::int32_t KihonKyuHasuu;
    std::int32_t ShikyuHasuu;
    std::int32_t GengakuHasuu;
    std::int32_t KoujoHasuu;
    std::int32_t HasuuWay;
    std::int32_t HasuuTani;
    std::int32_t TimeTani;
    std::int32_t PaperKind;
    std::int32_t HokenryoKind;
    bool KenpoJoin;
    char KenpoBCode[9];
    char KenpoBSign1[7];
    char KenpoBSign2[9];
    // Four Extended numbers in the order SK, BK, SS, BS. The Kounen fields and the Kenpo fields
    // ending in RituT repeat that order.
    Extended KenpoSKRitu;
    Extended KenpoBKRitu;
    Extended KenpoSSRitu;
    Extended KenpoBSRitu;
    bool KounenJoin;
    char KounenBSign1[7];
    char KounenBSign2[9];
    Extended KounenSKRitu;
    Extended KounenBKRitu;
    Extended KounenSSRitu;
    Extended KounenBSRitu;
    bool KoukinJoin;
    char KoukinCode[13];
    char KoukinBCode[9];
    // A cleared record has 0 here, which as a date is 1899-12-30, so test for 0 before showing it.
    double KoukinDate;
    Extended KoukinSRitu;
    Extended KoukinBRitu;
    Extended JidouTeate;
    Extended KaigoSRitu;
    Extended KaigoBRitu;
    std::int32_t KisoNissu;
    std::int32_t KisoTaisyo;
    std::int32_t CyousyuTaisyo;
    char RoudouCode[15];
    std::int32_t SyukeiTaisyo;
    bool KoyouJoin;
    char KoyouBCode[14];
    // First of three blocks of the same shape: a bool, an integer and two Extended numbers. A
    // block takes 1 + 4 + 20 = 25 bytes, so they start at 1108, 1133 and 1158.
    bool IppanUse;
    std::int32_t IppanWay;
    Extended IppanSRitu;
    Extended IppanBRitu;
    bool NourinUse;
    std::int32_t NourinWay;
    Extended NourinSRitu;
    Extended NourinBRitu;
    bool KensetuUse;
    std::int32_t KensetuWay;
    Extended KensetuSRitu;
    Extended KensetuBRitu;
    bool RousaiJoin;
    Extended RousaiBRitu;
    std::int32_t SyotokuWay;
    Extended ShikyuRitu;
    std::int32_t KijyunKubun;
    // Text of up to four bytes, unlike KoukinDate, which is a double: do not read it as a day
    // count.
    char KijyunDate[5];
    bool KaigoKubun;
    // Room for 99 bytes of text, which is 49 two-byte characters; a 50th would leave no byte for
    // the terminator.
    char MeisaiMemo[100];
    char ZaimuRendo[100];
    bool PaidZenKuri;
    // Stands far from KaigoSRitu and KaigoBRitu at 1042 and 1052. Moving it next to them would
    // shift the shared layout in between.
    Extended KaigoSSRitu;
    Extended KaigoBSRitu;
    Extended KoukinSSRitu;
    Extended KoukinBSRitu;
    // Currency, while its neighbours are Extended. A plain 100 assigned here would mean 0.01, so
    // convert it with currencyFromDouble first.
    std::int64_t KoukinSMax;  // currency
    Extended JidouTeateS;
    Extended IkujiRitu;
    // Four integers, then four Extended numbers with the same names plus R, in the same order.
    std::int32_t KenpoHasuu;
    std::int32_t KonenHasuu;
    std::int32_t KikinHasuu;
    std::int32_t KoyouHasuu;
    Extended KenpoHasuuR;
    Extended KonenHasuuR;
    Extended KikinHasuuR;
    Extended KoyouHasuuR;
    Extended KenpoSKRituT;
    Extended KenpoBKRituT;
    Extended KenpoSSRituT;
    Extended KenpoBSRituT;
    Extended ShikyuRituS;
    Extended IkujiRituS;
    std::int32_t Todohuken;
    // Three bytes of text at most, so a single two-byte character and one more byte fill it.
    char NendoNo[4];
    char CShimeiKana[21];
    char ZeirisiCoName[41];
    char ZeirisiCode[8];
    bool MNUse;
    // Readable text, so a byte copy of the record carries it too. clearRecord overwrites it with
    // zeros.
    char MNum[101];  // deciphered
    char MNPW[101];  // deciphered
    std::int32_t Simebi;
    std::int32_t Sikyubi;
    std::int32_t SyahoNen;
    std::int32_t KyuyoKaisiMM;
    // First of twelve doubles that kyuyoSikyu reaches by number. The number is the place in this
    // run; the accessor does not turn a calendar month into a place.
    double KyuyoSikyu01;
    double KyuyoSikyu02;
    double KyuyoSikyu03;
    double KyuyoSikyu04;
    double KyuyoSikyu05;
    double KyuyoSikyu06;
    double KyuyoSikyu07;
    double KyuyoSikyu08;
    double KyuyoSikyu09;
    double KyuyoSikyu10;
    double KyuyoSikyu11;
    double KyuyoSikyu12;
    // The second run of twelve follows directly at 1996. Number 13 of the first run would land
    // here, which is why the accessors check the range.
    double KyuyoSimebi01;
    double KyuyoSimebi02;
    double KyuyoSimebi03;
    double KyuyoSimebi04;
    double KyuyoSimebi05;
    double KyuyoSimebi06;
    double KyuyoSimebi07;
    double KyuyoSimebi08;
    double KyuyoSimebi09;
    double KyuyoSimebi10;
    double KyuyoSimebi11;
    double KyuyoSimebi12;
    std::int32_t SyahoKaisiMM;
    // Twelve integers of four bytes, not eight as in the two runs above, so their accessor steps
    // by 4.
    std::int32_t SyahoMM01;
    std::int32_t SyahoMM02;
    std::int32_t SyahoMM03;
    std::int32_t SyahoMM04;
    std::int32_t SyahoMM05;
    std::int32_t SyahoMM06;
    std::int32_t SyahoMM07;
    std::int32_t SyahoMM08;
    std::int32_t SyahoMM09;
    std::int32_t SyahoMM10;
    std::int32_t SyahoMM11;
    std::int32_t SyahoMM12;
    std::int32_t KyuyoTaisyoMM;
    std::int32_t SyoyoKaisiKai;
    double SyoyoSikyu01;
    double SyoyoSikyu02;
    double SyoyoSikyu03;
    double SyoyoSikyu04;
    // Four texts of 11 bytes each. The step is written as 11 in syoyoMei and setSyoyoMei, so a new
    // width must be changed there as well.
    char SyoyoMei01[11];
    char SyoyoMei02[11];
    char SyoyoMei03[11];
    char SyoyoMei04[11];
    std::int32_t SyoyoKaisuu;
    std::int32_t KyuyoSyoriMM;
    std::int32_t SyoyoSyoriKai;
    // A single byte, which puts the next integer at an odd address: SyoukyuMM starts at 2241.
    bool SyoyoSikyu04Kbn;
    std::int32_t SyoukyuMM;
    std::int32_t NenchoSyori;
    double NenchoSikyubi;
    std::int32_t KabusokuOverKbn;
    bool KabusokuAllClear;
    std::int32_t KabusokuSikyuKbn;
    // The last four bytes, 2266 to 2269, which bring the record to 2270.
    std::int32_t ClearMonth;
};

#pragma pack(pop)

// Standard layout makes offsetof well defined, and trivially copyable types may be filled by
// memset and read by memcpy, as the functions for these records do. A virtual method or a QString
// member would break this.
static_assert(std::is_standard_layout_v<TSystemDef> && std::is_trivially_copyable_v<TSystemDef>);
static_assert(std::is_standard_layout_v<TKaisyaDef> && std::is_trivially_copyable_v<TKaisyaDef>);
// The total also catches a resized last field, which no later offset would show.
static_assert(sizeof(TSystemDef) == 506);
static_assert(sizeof(TKaisyaDef) == 2270);

// The byte layout shared with every other deliverable, field by field.
static_assert(offsetof(TSystemDef, UserNam) == 0);
// An expected offset is the one before it plus the size of the field before it: UserNam has 41
// bytes, so UBIN starts at 41. The first check that fails therefore points at the field just ahead
// of it.
static_assert(offsetof(TSystemDef, UBIN) == 41);
static_assert(offsetof(TSystemDef, ADD1) == 50);
static_assert(offsetof(TSystemDef, ADD2) == 81);
static_assert(offsetof(TSystemDef, TEL) == 112);
static_assert(offsetof(TSystemDef, OPCode) == 128);
static_assert(offsetof(TSystemDef, OPName) == 133);
// 133 + 17 = 150: the first integer follows the texts without padding.
static_assert(offsetof(TSystemDef, Level) == 150);
static_assert(offsetof(TSystemDef, PCName) == 154);
static_assert(offsetof(TSystemDef, IP1) == 175);
static_assert(offsetof(TSystemDef, IP2) == 179);
static_assert(offsetof(TSystemDef, IP3) == 183);
static_assert(offsetof(TSystemDef, IP4) == 187);
static_assert(offsetof(TSystemDef, ServerDrv) == 191);
static_assert(offsetof(TSystemDef, ServerNam) == 192);
static_assert(offsetof(TSystemDef, Ibase) == 225);
static_assert(offsetof(TSystemDef, DataPas) == 229);
static_assert(offsetof(TSystemDef, PrnScale) == 262);
static_assert(offsetof(TSystemDef, XHosei) == 266);
static_assert(offsetof(TSystemDef, YHosei) == 270);
static_assert(offsetof(TSystemDef, FontSize) == 274);
static_assert(offsetof(TSystemDef, FontKind) == 278);
static_assert(offsetof(TSystemDef, MenuCol) == 282);
static_assert(offsetof(TSystemDef, GResizeFG) == 286);
static_assert(offsetof(TSystemDef, Palette1) == 290);
static_assert(offsetof(TSystemDef, Palette2) == 294);
static_assert(offsetof(TSystemDef, Palette3) == 298);
static_assert(offsetof(TSystemDef, Palette4) == 302);
static_assert(offsetof(TSystemDef, Palette5) == 306);
static_assert(offsetof(TSystemDef, Palette6) == 310);
static_assert(offsetof(TSystemDef, Palette7) == 314);
static_assert(offsetof(TSystemDef, Palette8) == 318);
static_assert(offsetof(TSystemDef, Palette9) == 322);
static_assert(offsetof(TSystemDef, Palette10) == 326);
static_assert(offsetof(TSystemDef, Palette11) == 330);
static_assert(offsetof(TSystemDef, Palette12) == 334);
static_assert(offsetof(TSystemDef, Palette13) == 338);
static_assert(offsetof(TSystemDef, Palette14) == 342);
static_assert(offsetof(TSystemDef, Palette15) == 346);
static_assert(offsetof(TSystemDef, Palette16) == 350);
// 350 + 4: this run follows the palette directly, so palette number 17 would be Yobi1 if the range
// were not checked.
static_assert(offsetof(TSystemDef, Yobi1) == 354);
static_assert(offsetof(TSystemDef, Yobi2) == 358);
static_assert(offsetof(TSystemDef, Yobi3) == 362);
static_assert(offsetof(TSystemDef, Yobi4) == 366);
static_assert(offsetof(TSystemDef, Yobi5) == 370);
static_assert(offsetof(TSystemDef, Yobi6) == 374);
static_assert(offsetof(TSystemDef, Yobi7) == 378);
static_assert(offsetof(TSystemDef, Yobi8) == 382);
static_assert(offsetof(TSystemDef, Yobi9) == 386);
static_assert(offsetof(TSystemDef, Yobi10) == 390);
static_assert(offsetof(TSystemDef, Yobi11) == 394);
static_assert(offsetof(TSystemDef, Yobi12) == 398);
static_assert(offsetof(TSystemDef, Yobi13) == 402);
static_assert(offsetof(TSystemDef, Yobi14) == 406);
static_assert(offsetof(TSystemDef, Yobi15) == 410);
static_assert(offsetof(TSystemDef, Yobi16) == 414);
static_assert(offsetof(TSystemDef, Yobi17) == 418);
static_assert(offsetof(TSystemDef, Yobi18) == 422);
static_assert(offsetof(TSystemDef, Yobi19) == 426);
static_assert(offsetof(TSystemDef, Yobi20) == 430);
static_assert(offsetof(TSystemDef, Reserved) == 434);

// The second record starts again at 0, and its offsets add up in the same way.
static_assert(offsetof(TKaisyaDef, DataPas) == 0);
static_assert(offsetof(TKaisyaDef, Version) == 33);
static_assert(offsetof(TKaisyaDef, Password1) == 37);
static_assert(offsetof(TKaisyaDef, HonsitenKbn) == 48);
static_assert(offsetof(TKaisyaDef, OpCode) == 52);
static_assert(offsetof(TKaisyaDef, KaisyaCode) == 57);
static_assert(offsetof(TKaisyaDef, Content) == 62);
static_assert(offsetof(TKaisyaDef, KaisyaMei) == 103);
static_assert(offsetof(TKaisyaDef, KaisyaKana) == 144);
static_assert(offsetof(TKaisyaDef, PostCode) == 185);
static_assert(offsetof(TKaisyaDef, Address1) == 196);
static_assert(offsetof(TKaisyaDef, Address2) == 237);
static_assert(offsetof(TKaisyaDef, AddressKana1) == 278);
static_assert(offsetof(TKaisyaDef, AddressKana2) == 319);
static_assert(offsetof(TKaisyaDef, Tel) == 360);
static_assert(offsetof(TKaisyaDef, Fax) == 376);
static_assert(offsetof(TKaisyaDef, BSyumoku) == 392);
static_assert(offsetof(TKaisyaDef, BTaikei) == 423);
static_assert(offsetof(TKaisyaDef, BTaikeiNM) == 427);
static_assert(offsetof(TKaisyaDef, BYakusyoku) == 448);
static_assert(offsetof(TKaisyaDef, BShimei) == 452);
static_assert(offsetof(TKaisyaDef, BShimeiKN) == 473);
static_assert(offsetof(TKaisyaDef, BAddress1) == 494);
static_assert(offsetof(TKaisyaDef, BAddress2) == 535);
static_assert(offsetof(TKaisyaDef, CSyozokuCode) == 576);
static_assert(offsetof(TKaisyaDef, CSyozokuMei1) == 580);
static_assert(offsetof(TKaisyaDef, CSyozokuMei2) == 591);
static_assert(offsetof(TKaisyaDef, CShimei) == 602);
static_assert(offsetof(TKaisyaDef, ZeimusyoMei) == 623);
static_assert(offsetof(TKaisyaDef, ZeimusyoCode) == 654);
static_assert(offsetof(TKaisyaDef, ChosyuCode) == 663);
static_assert(offsetof(TKaisyaDef, ZeirisiMei) == 672);
static_assert(offsetof(TKaisyaDef, ZeirisiTel) == 693);
static_assert(offsetof(TKaisyaDef, RoumusiMei) == 709);
static_assert(offsetof(TKaisyaDef, YuuseiCode) == 730);
static_assert(offsetof(TKaisyaDef, UkeireCode) == 735);
static_assert(offsetof(TKaisyaDef, PstOfficeCode) == 738);
static_assert(offsetof(TKaisyaDef, PstKouzaCode) == 747);
static_assert(offsetof(TKaisyaDef, ResiTaxNo) == 755);
// Currency takes eight bytes, so the next field is at 767.
static_assert(offsetof(TKaisyaDef, KurikosiCyouka) == 759);
static_assert(offsetof(TKaisyaDef, KurikosiKanpuMM) == 767);
static_assert(offsetof(TKaisyaDef, KurikosiWay) == 771);
static_assert(offsetof(TKaisyaDef, PaidKubun) == 775);
static_assert(offsetof(TKaisyaDef, PaidMaxDays) == 776);
static_assert(offsetof(TKaisyaDef, GengoKubun) == 780);
static_assert(offsetof(TKaisyaDef, SyoriNen) == 784);
static_assert(offsetof(TKaisyaDef, DonyuNen) == 788);
// Extended fields show as steps of 10: 792, 802, 812, 822.
static_assert(offsetof(TKaisyaDef, WorkDaysMonth) == 792);
static_assert(offsetof(TKaisyaDef, WorkTimeDay) == 802);
static_assert(offsetof(TKaisyaDef, WorkTimeMonth) == 812);
static_assert(offsetof(TKaisyaDef, KihonKyuHasuu) == 822);
static_assert(offsetof(TKaisyaDef, ShikyuHasuu) == 826);
static_assert(offsetof(TKaisyaDef, GengakuHasuu) == 830);
static_assert(offsetof(TKaisyaDef, KoujoHasuu) == 834);
static_assert(offsetof(TKaisyaDef, HasuuWay) == 838);
static_assert(offsetof(TKaisyaDef, HasuuTani) == 842);
static_assert(offsetof(TKaisyaDef, TimeTani) == 846);
static_assert(offsetof(TKaisyaDef, PaperKind) == 850);
static_assert(offsetof(TKaisyaDef, HokenryoKind) == 854);
static_assert(offsetof(TKaisyaDef, KenpoJoin) == 858);
static_assert(offsetof(TKaisyaDef, KenpoBCode) == 859);
static_assert(offsetof(TKaisyaDef, KenpoBSign1) == 868);
static_assert(offsetof(TKaisyaDef, KenpoBSign2) == 875);
static_assert(offsetof(TKaisyaDef, KenpoSKRitu) == 884);
static_assert(offsetof(TKaisyaDef, KenpoBKRitu) == 894);
static_assert(offsetof(TKaisyaDef, KenpoSSRitu) == 904);
static_assert(offsetof(TKaisyaDef, KenpoBSRitu) == 914);
static_assert(offsetof(TKaisyaDef, KounenJoin) == 924);
static_assert(offsetof(TKaisyaDef, KounenBSign1) == 925);
static_assert(offsetof(TKaisyaDef, KounenBSign2) == 932);
static_assert(offsetof(TKaisyaDef, KounenSKRitu) == 941);
static_assert(offsetof(TKaisyaDef, KounenBKRitu) == 951);
static_assert(offsetof(TKaisyaDef, KounenSSRitu) == 961);
static_assert(offsetof(TKaisyaDef, KounenBSRitu) == 971);
static_assert(offsetof(TKaisyaDef, KoukinJoin) == 981);
static_assert(offsetof(TKaisyaDef, KoukinCode) == 982);
static_assert(offsetof(TKaisyaDef, KoukinBCode) == 995);
// 995 + 9 = 1004. A double takes eight bytes, so KoukinSRitu is at 1012.
static_assert(offsetof(TKaisyaDef, KoukinDate) == 1004);
static_assert(offsetof(TKaisyaDef, KoukinSRitu) == 1012);
static_assert(offsetof(TKaisyaDef, KoukinBRitu) == 1022);
static_assert(offsetof(TKaisyaDef, JidouTeate) == 1032);
static_assert(offsetof(TKaisyaDef, KaigoSRitu) == 1042);
static_assert(offsetof(TKaisyaDef, KaigoBRitu) == 1052);
static_assert(offsetof(TKaisyaDef, KisoNissu) == 1062);
static_assert(offsetof(TKaisyaDef, KisoTaisyo) == 1066);
static_assert(offsetof(TKaisyaDef, CyousyuTaisyo) == 1070);
static_assert(offsetof(TKaisyaDef, RoudouCode) == 1074);
static_assert(offsetof(TKaisyaDef, SyukeiTaisyo) == 1089);
static_assert(offsetof(TKaisyaDef, KoyouJoin) == 1093);
static_assert(offsetof(TKaisyaDef, KoyouBCode) == 1094);
static_assert(offsetof(TKaisyaDef, IppanUse) == 1108);
static_assert(offsetof(TKaisyaDef, IppanWay) == 1109);
static_assert(offsetof(TKaisyaDef, IppanSRitu) == 1113);
static_assert(offsetof(TKaisyaDef, IppanBRitu) == 1123);
static_assert(offsetof(TKaisyaDef, NourinUse) == 1133);
static_assert(offsetof(TKaisyaDef, NourinWay) == 1134);
static_assert(offsetof(TKaisyaDef, NourinSRitu) == 1138);
static_assert(offsetof(TKaisyaDef, NourinBRitu) == 1148);
static_assert(offsetof(TKaisyaDef, KensetuUse) == 1158);
static_assert(offsetof(TKaisyaDef, KensetuWay) == 1159);
static_assert(offsetof(TKaisyaDef, KensetuSRitu) == 1163);
static_assert(offsetof(TKaisyaDef, KensetuBRitu) == 1173);
static_assert(offsetof(TKaisyaDef, RousaiJoin) == 1183);
static_assert(offsetof(TKaisyaDef, RousaiBRitu) == 1184);
static_assert(offsetof(TKaisyaDef, SyotokuWay) == 1194);
static_assert(offsetof(TKaisyaDef, ShikyuRitu) == 1198);
static_assert(offsetof(TKaisyaDef, KijyunKubun) == 1208);
static_assert(offsetof(TKaisyaDef, KijyunDate) == 1212);
static_assert(offsetof(TKaisyaDef, KaigoKubun) == 1217);
static_assert(offsetof(TKaisyaDef, MeisaiMemo) == 1218);
static_assert(offsetof(TKaisyaDef, ZaimuRendo) == 1318);
static_assert(offsetof(TKaisyaDef, PaidZenKuri) == 1418);
static_assert(offsetof(TKaisyaDef, KaigoSSRitu) == 1419);
static_assert(offsetof(TKaisyaDef, KaigoBSRitu) == 1429);
static_assert(offsetof(TKaisyaDef, KoukinSSRitu) == 1439);
static_assert(offsetof(TKaisyaDef, KoukinBSRitu) == 1449);
static_assert(offsetof(TKaisyaDef, KoukinSMax) == 1459);
static_assert(offsetof(TKaisyaDef, JidouTeateS) == 1467);
static_assert(offsetof(TKaisyaDef, IkujiRitu) == 1477);
static_assert(offsetof(TKaisyaDef, KenpoHasuu) == 1487);
static_assert(offsetof(TKaisyaDef, KonenHasuu) == 1491);
static_assert(offsetof(TKaisyaDef, KikinHasuu) == 1495);
static_assert(offsetof(TKaisyaDef, KoyouHasuu) == 1499);
static_assert(offsetof(TKaisyaDef, KenpoHasuuR) == 1503);
static_assert(offsetof(TKaisyaDef, KonenHasuuR) == 1513);
static_assert(offsetof(TKaisyaDef, KikinHasuuR) == 1523);
static_assert(offsetof(TKaisyaDef, KoyouHasuuR) == 1533);
static_assert(offsetof(TKaisyaDef, KenpoSKRituT) == 1543);
static_assert(offsetof(TKaisyaDef, KenpoBKRituT) == 1553);
static_assert(offsetof(TKaisyaDef, KenpoSSRituT) == 1563);
static_assert(offsetof(TKaisyaDef, KenpoBSRituT) == 1573);
static_assert(offsetof(TKaisyaDef, ShikyuRituS) == 1583);
static_assert(offsetof(TKaisyaDef, IkujiRituS) == 1593);
static_assert(offsetof(TKaisyaDef, Todohuken) == 1603);
static_assert(offsetof(TKaisyaDef, NendoNo) == 1607);
static_assert(offsetof(TKaisyaDef, CShimeiKana) == 1611);
static_assert(offsetof(TKaisyaDef, ZeirisiCoName) == 1632);
static_assert(offsetof(TKaisyaDef, ZeirisiCode) == 1673);
static_assert(offsetof(TKaisyaDef, MNUse) == 1681);
// 1682 + 101 = 1783, and 1783 + 101 = 1884, where the integers start again.
static_assert(offsetof(TKaisyaDef, MNum) == 1682);
static_assert(offsetof(TKaisyaDef, MNPW) == 1783);
static_assert(offsetof(TKaisyaDef, Simebi) == 1884);
static_assert(offsetof(TKaisyaDef, Sikyubi) == 1888);
static_assert(offsetof(TKaisyaDef, SyahoNen) == 1892);
static_assert(offsetof(TKaisyaDef, KyuyoKaisiMM) == 1896);
// The offset kyuyoSikyu counts from: number 12 is 1900 + 11 * 8 = 1988.
static_assert(offsetof(TKaisyaDef, KyuyoSikyu01) == 1900);
static_assert(offsetof(TKaisyaDef, KyuyoSikyu02) == 1908);
static_assert(offsetof(TKaisyaDef, KyuyoSikyu03) == 1916);
static_assert(offsetof(TKaisyaDef, KyuyoSikyu04) == 1924);
static_assert(offsetof(TKaisyaDef, KyuyoSikyu05) == 1932);
static_assert(offsetof(TKaisyaDef, KyuyoSikyu06) == 1940);
static_assert(offsetof(TKaisyaDef, KyuyoSikyu07) == 1948);
static_assert(offsetof(TKaisyaDef, KyuyoSikyu08) == 1956);
static_assert(offsetof(TKaisyaDef, KyuyoSikyu09) == 1964);
static_assert(offsetof(TKaisyaDef, KyuyoSikyu10) == 1972);
static_assert(offsetof(TKaisyaDef, KyuyoSikyu11) == 1980);
static_assert(offsetof(TKaisyaDef, KyuyoSikyu12) == 1988);
static_assert(offsetof(TKaisyaDef, KyuyoSimebi01) == 1996);
static_assert(offsetof(TKaisyaDef, KyuyoSimebi02) == 2004);
static_assert(offsetof(TKaisyaDef, KyuyoSimebi03) == 2012);
static_assert(offsetof(TKaisyaDef, KyuyoSimebi04) == 2020);
static_assert(offsetof(TKaisyaDef, KyuyoSimebi05) == 2028);
static_assert(offsetof(TKaisyaDef, KyuyoSimebi06) == 2036);
static_assert(offsetof(TKaisyaDef, KyuyoSimebi07) == 2044);
static_assert(offsetof(TKaisyaDef, KyuyoSimebi08) == 2052);
static_assert(offsetof(TKaisyaDef, KyuyoSimebi09) == 2060);
static_assert(offsetof(TKaisyaDef, KyuyoSimebi10) == 2068);
static_assert(offsetof(TKaisyaDef, KyuyoSimebi11) == 2076);
static_assert(offsetof(TKaisyaDef, KyuyoSimebi12) == 2084);
static_assert(offsetof(TKaisyaDef, SyahoKaisiMM) == 2092);
// Number 12 is 2096 + 11 * 4 = 2140.
static_assert(offsetof(TKaisyaDef, SyahoMM01) == 2096);
static_assert(offsetof(TKaisyaDef, SyahoMM02) == 2100);
static_assert(offsetof(TKaisyaDef, SyahoMM03) == 2104);
static_assert(offsetof(TKaisyaDef, SyahoMM04) == 2108);
static_assert(offsetof(TKaisyaDef, SyahoMM05) == 2112);
static_assert(offsetof(TKaisyaDef, SyahoMM06) == 2116);
static_assert(offsetof(TKaisyaDef, SyahoMM07) == 2120);
static_assert(offsetof(TKaisyaDef, SyahoMM08) == 2124);
static_assert(offsetof(TKaisyaDef, SyahoMM09) == 2128);
static_assert(offsetof(TKaisyaDef, SyahoMM10) == 2132);
static_assert(offsetof(TKaisyaDef, SyahoMM11) == 2136);
static_assert(offsetof(TKaisyaDef, SyahoMM12) == 2140);
static_assert(offsetof(TKaisyaDef, KyuyoTaisyoMM) == 2144);
static_assert(offsetof(TKaisyaDef, SyoyoKaisiKai) == 2148);
static_assert(offsetof(TKaisyaDef, SyoyoSikyu01) == 2152);
static_assert(offsetof(TKaisyaDef, SyoyoSikyu02) == 2160);
static_assert(offsetof(TKaisyaDef, SyoyoSikyu03) == 2168);
static_assert(offsetof(TKaisyaDef, SyoyoSikyu04) == 2176);
// Round 4 is 2184 + 3 * 11 = 2217, and the texts end before 2228.
static_assert(offsetof(TKaisyaDef, SyoyoMei01) == 2184);
static_assert(offsetof(TKaisyaDef, SyoyoMei02) == 2195);
static_assert(offsetof(TKaisyaDef, SyoyoMei03) == 2206);
static_assert(offsetof(TKaisyaDef, SyoyoMei04) == 2217);
static_assert(offsetof(TKaisyaDef, SyoyoKaisuu) == 2228);
static_assert(offsetof(TKaisyaDef, KyuyoSyoriMM) == 2232);
static_assert(offsetof(TKaisyaDef, SyoyoSyoriKai) == 2236);
static_assert(offsetof(TKaisyaDef, SyoyoSikyu04Kbn) == 2240);
static_assert(offsetof(TKaisyaDef, SyoukyuMM) == 2241);
static_assert(offsetof(TKaisyaDef, NenchoSyori) == 2245);
static_assert(offsetof(TKaisyaDef, NenchoSikyubi) == 2249);
static_assert(offsetof(TKaisyaDef, KabusokuOverKbn) == 2257);
static_assert(offsetof(TKaisyaDef, KabusokuAllClear) == 2261);
static_assert(offsetof(TKaisyaDef, KabusokuSikyuKbn) == 2262);
static_assert(offsetof(TKaisyaDef, ClearMonth) == 2266);

// ---------------------------------------------------------------------------
// Texts of the records

// The text of a field: its bytes up to the terminator (or all width bytes
// when there is none), read as CP932.
QString recordText(const char* field, int width);
// Writes text as CP932, cut to width-1 bytes on a character boundary, and
// fills the rest of the field with zeros.
void setRecordText(char* field, int width, const QString& text);
// The same from bytes already in CP932 (cut to width-1 bytes as they are).
void setRecordBytes(char* field, int width, const QByteArray& cp932);

// Takes the width from the array type, so it cannot disagree with the field. A char array has an
// alignment of 1 and may be bound to a reference even in a packed record. A plain pointer does not
// match and needs the form with a width.
template <std::size_t N>
QString recordText(const char (&field)[N])
{
    // Two arguments pick the function that takes a width, so this does not call itself.
    return recordText(field, int(N));
}
// The same for writing: setRecordText(rec.KaisyaMei, name) leaves at most 40 bytes of text. The
// array must be writable, so a const record is refused by the compiler.
template <std::size_t N>
void setRecordText(char (&field)[N], const QString& text)
{
    setRecordText(field, int(N), text);
}

// Zero-fills a record, as its owner does before the first read.
void clearRecord(TSystemDef& rec);
// Each record type has its own overload, so the size cleared comes from the type and not from the
// caller.
void clearRecord(TKaisyaDef& rec);

// ---------------------------------------------------------------------------
// Numbered fields by their number. Outside the range the getters give 0
// (or "") and the setters do nothing.

std::int32_t sysPalette(const TSystemDef& rec, int n);  // Palette1-Palette16
// Changes the record in memory and nothing else; saving it is left to the caller.
void setSysPalette(TSystemDef& rec, int n, std::int32_t value);
// A 0 can be a stored value or the answer to a number outside 1 to 20, so check the number first
// where the two must differ.
std::int32_t sysYobi(const TSystemDef& rec, int n);  // Yobi1-Yobi20
void setSysYobi(TSystemDef& rec, int n, std::int32_t value);

TDateTime kyuyoSikyu(const TKaisyaDef& rec, int month);  // KyuyoSikyu01-12
void setKyuyoSikyu(TKaisyaDef& rec, int month, TDateTime value);
TDateTime kyuyoSimebi(const TKaisyaDef& rec, int month);  // KyuyoSimebi01-12
void setKyuyoSimebi(TKaisyaDef& rec, int month, TDateTime value);
std::int32_t syahoMM(const TKaisyaDef& rec, int month);  // SyahoMM01-12
// The value is stored as given, without a check that it is a month.
void setSyahoMM(TKaisyaDef& rec, int month, std::int32_t value);
TDateTime syoyoSikyu(const TKaisyaDef& rec, int round);  // SyoyoSikyu01-04
// round counts from 1, so a loop from 0 to 3 would lose its first value and leave the fourth slot
// untouched.
void setSyoyoSikyu(TKaisyaDef& rec, int round, TDateTime value);
// Gives a new QString decoded from the 11 bytes, so later changes to rec do not reach it.
QString syoyoMei(const TKaisyaDef& rec, int round);  // SyoyoMei01-04
// A name over ten bytes is cut without a report, so a caller that must keep it whole has to check
// its CP932 length first.
void setSyoyoMei(TKaisyaDef& rec, int round, const QString& name);

}  // namespace wd
