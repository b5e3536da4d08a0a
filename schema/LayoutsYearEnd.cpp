// Year-end adjustment, the employees' declarations and the statutory
// payment records. Every MNum here only ever holds enciphered text.
#include "schema/CompanyLayouts.h"
#include "schema/LayoutBuilder.h"

namespace wd::schema::layouts {

using namespace db;
using namespace build;

// Year-end adjustment result of each employee.
TableDef tNenchoData()
{
    // The key allows one row per employee, so running the adjustment again has to rewrite that
    // row, not add another. '#' in a repeated name stands for the counter, so the repeat gives
    // Tekiyo1, Tekiyo2 and Tekiyo3. Tekiyo4 is written out by hand further down, after
    // NenkinHoken2, so a loop over 1 to 4 finds the names but not neighbouring fields. Apart from
    // its SearchKey, every field of tNenHkn comes back here with the same name, type and length;
    // change such a field in both tables, or a value that fits one may not fit the other.
    return {QStringLiteral("tNenchoData.DB"),
            join({{fInteger("Syain"),
                   fBoolean("InputFlg"),
                   fBoolean("CalcFlg"),
                   fCurrency("KazeiKyuyo"),
                   fCurrency("KazeiSyoyo"),
                   fCurrency("KazeiGenbutsu"),
                   fCurrency("KazeiZensyoku"),
                   fCurrency("SyahoKyuyo"),
                   fCurrency("SyahoSyoyo"),
                   fCurrency("SyahoZensyoku"),
                   fCurrency("GensenKyuyo"),
                   fCurrency("GensenSyoyo"),
                   fCurrency("GensenZensyoku"),
                   fCurrency("GenzeiKyuyo"),
                   fCurrency("GenzeiSyoyo"),
                   fCurrency("HaiguSyotoku"),
                   fCurrency("HaiguTokuKoujyo"),
                   fCurrency("KoujyoGoKingaku"),
                   fCurrency("ISeimeiHoken"),
                   fCurrency("ISeimeiKoujyo"),
                   fCurrency("NenkinHoken"),
                   fCurrency("NenkinKoujyo"),
                   fCurrency("SeimeiKoujyo"),
                   fCurrency("LSongaiHoken"),
                   fCurrency("LSongaiKoujyo"),
                   fCurrency("SSongaiHoken"),
                   fCurrency("SSongaiKoujyo"),
                   fCurrency("SongaiKoujyo"),
                   fCurrency("SyahoSinkoku"),
                   fCurrency("KigyouKyosai"),
                   fCurrency("KisoKoujyo"),
                   fCurrency("HaiguKoujyo"),
                   fCurrency("FuyouKoujyo"),
                   fCurrency("SyogaiKoujyo"),
                   fCurrency("SonotaKoujyo"),
                   fCurrency("SyotokuKoujyo"),
                   fCurrency("SabikiKazei"),
                   fCurrency("Nenzei"),
                   fCurrency("JyutakuKoujyo"),
                   fCurrency("NenchoNenzei"),
                   fCurrency("TeiritsuKoujyo"),
                   fCurrency("KakuteiNenzei"),
                   fCurrency("KabusokuKin"),
                   fCurrency("Kanpu"),
                   fInteger("PrSyubetsuKbn")},
                  repeat(1, 3, {fString("Tekiyo#", 100)}),
                  {fCurrency("KigyouKyosaiK"), fCurrency("KokuminNenkin"),
                   fCurrency("ISeimeiHoken2"), fCurrency("KaigoHoken"), fCurrency("KaigoKoujyo"),
                   fCurrency("NenkinHoken2"), fString("Tekiyo4", 100), fCurrency("Miharaikin"),
                   fCurrency("Michosyukin"), fCurrency("TukinSeisanKin"),
                   fString("TukinSeisan", 78),
                   // Later law: income besides this salary (declared), the
                   // income-amount adjustment and the specific-relative
                   // special deduction (results).
                   fCurrency("SonotaSyotoku"), fCurrency("SyotokuChosei"),
                   fCurrency("TokuteiSinzoku")}}),
            {primaryIndex({"Syain"})}};
}

// Year-end rows of each payment.
TableDef tNenchoMeisai()
{
    // Four fields make up the key, so an employee has as many rows as there are different payments
    // and InputKbn values. Employee 12 with SikyuKbn 1 and SikyuKai 3 can have one row with
    // InputKbn 0 and another with InputKbn 1, and a sum over the payment takes in both unless it
    // filters on InputKbn. As in every keyed table here, the key fields come first in the field
    // list and in key order; keep that when adding a field.
    return {QStringLiteral("tNenchoMeisai.DB"),
            {fInteger("Syain"), fInteger("SikyuKbn"), fInteger("SikyuKai"), fInteger("InputKbn"),
             fCurrency("KazeiSikyu"), fCurrency("SyahoKoujyo"), fInteger("FuyouSu"),
             fCurrency("CalcZeigaku"), fCurrency("Genzei")},
            {primaryIndex({"Syain", "SikyuKbn", "SikyuKai", "InputKbn"})}};
}

// Insurance-premium deduction declaration, with the spouse's special
// deduction: four general life, two nursing-care, three individual pension
// and two earthquake insurance contracts.
TableDef tHokenKoujo()
{
    // The contract blocks look alike but differ: the Kaigo block has no Kubun field, and only the
    // Nenkin block has a second UketoriNM, whose number stands before the last letter, as in
    // NenkinUketoriNM1d. Code that builds names from a prefix and a number has to allow for both.
    // HaiguSyunyu and HaiguKeihi run from 1 to 7, six pairs from the repeat and the seventh by
    // hand, while HaiguSyotoku exists only for 6 and 7, so there is no HaiguSyotoku1 to read.
    // InputKbn is a Boolean here but an integer in tNenchoMeisai.
    return {QStringLiteral("tHokenKoujo.db"),
            join({{fInteger("Syain"), fString("SyochoNM", 16), fString("KaisyaNM", 40),
                   fString("KaisyaAddress1", 40), fString("KaisyaAddress2", 40),
                   fString("SyainKN", 20), fString("SyainNM", 20), fString("SyainAddress1", 40),
                   fString("SyainAddress2", 40)},
                  repeat(1, 4,
                         {fString("IpanHokenNM#", 30), fString("IpanKind#", 20),
                          fInteger("IpanKikan#"), fString("IpanKeiyakuNM#", 20),
                          fString("IpanUketoriNM#", 20), fString("IpanZokugara#", 6),
                          fInteger("IpanKubun#"), fCurrency("IpanKingaku#")}),
                  repeat(1, 2,
                         {fString("KaigoHokenNM#", 30), fString("KaigoKind#", 20),
                          fInteger("KaigoKikan#"), fString("KaigoKeiyakuNM#", 20),
                          fString("KaigoUketoriNM#", 20), fString("KaigoZokugara#", 6),
                          fCurrency("KaigoKingaku#")}),
                  repeat(1, 3,
                         {fString("NenkinHokenNM#", 30), fString("NenkinKind#", 20),
                          fInteger("NenkinKikan#"), fString("NenkinKeiyakuNM#", 20),
                          fString("NenkinUketoriNM#", 20), fString("NenkinUketoriNM#d", 20),
                          fString("NenkinZokugara#", 6), fInteger("NenkinKubun#"),
                          fCurrency("NenkinKingaku#")}),
                  repeat(1, 2,
                         {fString("JisinHokenNM#", 30), fString("JisinKind#", 20),
                          fInteger("JisinKikan#"), fString("JisinKeiyakuNM#", 20),
                          fString("JisinUketoriNM#", 20), fString("JisinZokugara#", 6),
                          fInteger("JisinKubun#"), fCurrency("JisinKingaku#")}),
                  {fCurrency("HaiguMitumori"), fString("HaigusyaKN", 20),
                   fString("HaigusyaNM", 20), fString("HaigusyaAddress1", 40),
                   fString("HaigusyaAddress2", 40)},
                  repeat(1, 6, {fCurrency("HaiguSyunyu#"), fCurrency("HaiguKeihi#")}),
                  {fCurrency("HaiguSyotoku6"), fCurrency("HaiguSyunyu7"), fCurrency("HaiguKeihi7"),
                   fCurrency("HaiguSyotoku7")},
                  repeat(1, 2,
                         {fString("SyahoKind#", 20), fString("SyahoHokenNM#", 30),
                          fString("SyahoSimei#", 20), fString("SyahoZokugara#", 6),
                          fCurrency("SyahoKingaku#")}),
                  repeat(1, 3, {fCurrency("SyokiboKingaku#")}),
                  {fBoolean("InputKbn"), fCurrency("HaiguSokin"),
                   // Later law: the employee's estimated salary receipts and
                   // other income of the year, which choose the spouse column
                   // and the basic deduction.
                   fCurrency("KyuyoMitumori"), fCurrency("SonotaMitumori")}}),
            {primaryIndex({"Syain"})}};
}

// Dependants deduction declaration: header, spouse and the two dependant
// blocks numbered 7 and 8; the other dependants are rows of the two list
// tables below.
TableDef tFuyouKoujo()
{
    // The repeat starts at 7, so the names are FuyouSimei7 to FuyouAddress8B and there is no
    // FuyouSimei1. The variants ending in B cover only name, relationship and address, with no
    // birthday or reason. IpanSyogai and TokuSyogai run from 1 to 3, but DTokuSyogai exists only
    // for 2 and 3, which is why the third set is written out by hand. SyogaiNaiyo and SyogaiJiyu
    // come from two separate repeats, so all five of the first stand before the five of the
    // second. FuyouKana7 and FuyouKana8 belong to the two dependant blocks although they stand at
    // the very end.
    return {QStringLiteral("tFuyouKoujo.db"),
            join({{fInteger("Syain"), fString("SyochoNM", 16), fString("SichoNM", 16),
                   fInteger("SichoKbn"), fString("KaisyaNM", 40), fString("KaisyaAddress1", 40),
                   fString("KaisyaAddress2", 40), fString("SyainKN", 20), fString("SyainNM", 20),
                   fDateTime("BirthDay"), fString("YubinCode", 10), fString("SyainAddress1", 40),
                   fString("SyainAddress2", 40), fString("SetaiSimei", 20),
                   fString("Zokugara", 6), fInteger("HaigusyaKbn"), fInteger("TeisyutuKbn"),
                   fString("HaigusyaSimei", 20), fDateTime("HaigusyaBirthDay"),
                   fInteger("HaigusyaRojinKbn"), fInteger("HaigusyaTokuteiKbn"),
                   fString("HaigusyaAddress", 80), fCurrency("HaigusyaKingaku"),
                   fInteger("HaigusyaKyoju"), fCurrency("HaigusyaJigyo"),
                   fString("HaigusyaJiyu", 60)},
                  repeat(7, 8,
                         {fString("FuyouSimei#", 20), fString("FuyouZokugara#", 6),
                          fDateTime("FuyouBirthDay#"), fString("FuyouAddress#", 80),
                          fString("FuyouJiyu#", 60), fString("FuyouSimei#B", 20),
                          fString("FuyouZokugara#B", 6), fString("FuyouAddress#B", 80)}),
                  repeat(1, 2, {fInteger("IpanSyogai#"), fInteger("TokuSyogai#")}),
                  {fInteger("DTokuSyogai2"), fInteger("IpanSyogai3"), fInteger("TokuSyogai3"),
                   fInteger("DTokuSyogai3"), fInteger("KafuWoman"), fInteger("TKafuWoman"),
                   fInteger("KafuMan"), fInteger("Gakusei")},
                  repeat(1, 5, {fString("SyogaiNaiyo#", 100)}),
                  repeat(1, 5, {fString("SyogaiJiyu#", 30)}),
                  {fString("FuyouKana7", 20), fString("FuyouKana8", 20)}}),
            {primaryIndex({"Syain"})}};
}

// Dependants aged 16 and over on the declaration.
TableDef tFKFuyouList1()
{
    // Row tells the lines of one employee apart, so it needs to be unique only within a Syain:
    // employees 12 and 13 can both have a Row 1. FamilyRowID cannot take its place in the key,
    // because two lines typed by hand for the same employee both hold 0. The name, relationship,
    // address and reason have the same lengths as in the numbered blocks of tFuyouKoujo, so those
    // texts move between the two without being cut.
    return {QStringLiteral("tFKFuyouList1.db"),
            {fInteger("Syain"), fInteger("Row"), fString("FuyouSimei", 20),
             fString("FuyouZokugara", 6), fDateTime("FuyouBirthDay"), fInteger("FuyouRojinKbn"),
             fInteger("FuyouTokuteiKbn"), fString("FuyouAddress", 80), fCurrency("FuyouKingaku"),
             fInteger("FuyouKyoju"), fCurrency("FuyouJigyo"), fString("FuyouJiyu", 60),
             // The family row (tFamily.RowID) the line was made from; 0 when
             // typed by hand.
             fInteger("FamilyRowID")},
            {primaryIndex({"Syain", "Row"})}};
}

// Dependants under 16 on the declaration.
TableDef tFKNensyoList()
{
    // Row is counted apart from tFKFuyouList1, so the same Syain and Row can exist in both tables
    // and name two different people. A line that moves from one list to the other needs a Row that
    // is free in the list it goes to. The fields are not a plain renaming either: there is no
    // counterpart to FuyouRojinKbn, FuyouTokuteiKbn or FuyouJigyo, and NensyoKokugai has none of
    // the same name on the other side.
    return {QStringLiteral("tFKNensyoList.db"),
            {fInteger("Syain"), fInteger("Row"), fString("NensyoSimei", 20),
             fString("NensyoZokugara", 6), fDateTime("NensyoBirthDay"),
             fString("NensyoAddress", 80), fInteger("NensyoKokugai"),
             fCurrency("NensyoKingaku"), fString("NensyoJiyu", 60),
             // The family row the line was made from; 0 when typed by hand.
             fInteger("FamilyRowID")},
            {primaryIndex({"Syain", "Row"})}};
}

// Year-end inputs of each employee; SearchKey is the employee's key.
TableDef tNenHkn()
{
    // SearchKey holds what tNenchoData calls Syain, so match the two tables on SearchKey = Syain
    // and not on a shared field name. The other fields have the same names in both, which lets
    // them be copied by name. Of the three later-law amounts in tNenchoData only SonotaSyotoku is
    // here, because the other two are results and not inputs; a copy in the other direction has to
    // leave them out.
    return {QStringLiteral("tNenHkn.db"),
            join({{fInteger("SearchKey"), fCurrency("HaiguSyotoku"), fCurrency("HaiguTokuKoujyo"),
                   fCurrency("ISeimeiHoken"), fCurrency("ISeimeiKoujyo"), fCurrency("NenkinHoken"),
                   fCurrency("NenkinKoujyo"), fCurrency("SeimeiKoujyo"),
                   fCurrency("LSongaiHoken"), fCurrency("LSongaiKoujyo"),
                   fCurrency("SSongaiHoken"), fCurrency("SSongaiKoujyo"),
                   fCurrency("SongaiKoujyo"), fCurrency("SyahoSinkoku"),
                   fCurrency("KigyouKyosai"), fCurrency("JyutakuKoujyo"),
                   fCurrency("KigyouKyosaiK"), fCurrency("KokuminNenkin")},
                  repeat(1, 3, {fString("Tekiyo#", 100)}),
                  {fCurrency("ISeimeiHoken2"), fCurrency("KaigoHoken"), fCurrency("KaigoKoujyo"),
                   fCurrency("NenkinHoken2"), fString("Tekiyo4", 100), fCurrency("Miharaikin"),
                   fCurrency("Michosyukin"), fCurrency("TukinSeisanKin"),
                   fString("TukinSeisan", 78),
                   // Later law: income besides this salary, as declared.
                   fCurrency("SonotaSyotoku")}}),
            {primaryIndex({"SearchKey"})}};
}

// Counters of the five payment-record kinds. One row and no key: nothing
// stops a second row, so the creator writes the only one.
TableDef tChoReCnt()
{
    // The empty braces are the index list. SearchKey is therefore an ordinary field here, although
    // it is the primary key in the record tables below, and a search that relies on a key index
    // has nothing to use. Each counter bears the name of its record table without the leading t,
    // as ChoTai for tChoTai, so a further kind of record would need its own field here.
    return {QStringLiteral("tChoReCnt.DB"),
            {fInteger("SearchKey"), fInteger("ChoTai"), fInteger("ChoHou"), fInteger("ChoShi"),
             fInteger("ChoJyo"), fInteger("ChoAss")},
            {}};
}

// Retirement income withholding slips: two address blocks, then three
// amount blocks of payment, income tax, municipal and prefectural tax.
TableDef tChoTai()
{
    // The place of '#' decides the name: the address blocks give Yubin1, Jyusyo1A and Jyusyo1B,
    // while the amount blocks put the number first, as in 1_Shiharai to 3_KenZei. Names that begin
    // with a digit have to be quoted in SQL. All amounts of a slip are in this one row, and there
    // is no MNum field, unlike in the other four kinds of record. TaisyokuIndex puts the employee
    // after the date, so slips of the same day come in employee order. The 1 given to the memo is
    // the part kept in the record itself.
    return {QStringLiteral("tChoTai.DB"),
            join({{fInteger("SearchKey"), fInteger("Syain"), fInteger("TeisyutuKbn"),
                   fInteger("PrintKbn")},
                  repeat(1, 2, {fString("Yubin#", 10), fString("Jyusyo#A", 40),
                                fString("Jyusyo#B", 40)}),
                  {fString("Simei", 40), fString("Post", 10)},
                  repeat(1, 3, {fCurrency("#_Shiharai"), fCurrency("#_Gensen"),
                                fCurrency("#_ShiZei"), fCurrency("#_KenZei")}),
                  {fMemo("Tekiyou", 1), fCurrency("TaisyokuKoujyo"), fDateTime("TaisyokuDay"),
                   fDateTime("NyusyaDay"), fDateTime("Keika"), fString("PayYubin", 10),
                   fString("PayJyusyo", 40), fString("PayName", 20), fString("PayTEL", 15),
                   fInteger("PrnKbn1"), fInteger("PrnKbn2"), fBoolean("KokugaiKbn")}}),
            {primaryIndex({"SearchKey"}), caseInsensitiveIndex("SyainIndex", {"Syain"}),
             caseInsensitiveIndex("TaisyokuIndex", {"TaisyokuDay", "Syain"})}};
}

// Payment records for fees, remuneration, contract money and prizes.
TableDef tChoHou()
{
    // This row holds the payee and the payer but no amounts; those are in the tChoHouM rows with
    // the same SearchKey. The 100 characters of MNum have to hold the enciphered text, not the
    // number as typed, so a cipher with longer output needs a wider field here and in the other
    // tables that have an MNum.
    return {QStringLiteral("tChoHou.DB"),
            {fInteger("SearchKey"), fInteger("TeisyutuKbn"), fInteger("PrintKbn"),
             fString("Yubin", 10), fString("JyusyoA", 40), fString("JyusyoB", 40),
             fString("Simei", 40), fInteger("KojinKbn"), fInteger("MeisaiCnt"),
             fMemo("Tekiyou", 1), fString("PayYubin", 10), fString("PayJyusyo", 40),
             fString("PayName", 20), fString("PayTEL", 15), fInteger("PrnKbn1"),
             fBoolean("KokugaiKbn"), fString("MNum", 100)},
            {primaryIndex({"SearchKey"})}};
}

// Lines of a tChoHou record, one row for each kind of payment on it.
TableDef tChoHouM()
{
    // RowNo starts afresh within each SearchKey, and the two together form the key. Nothing in
    // this definition ties a line to its tChoHou row, so code that deletes a record or changes its
    // SearchKey has to do the same to the lines, or they stay behind and turn up under the next
    // record given that number. The two amounts with the ending _uchi are fields of their own
    // beside Shiharai and Gensen.
    return {QStringLiteral("tChoHouM.DB"),
            {fInteger("SearchKey"), fInteger("RowNo"), fInteger("Kbn"), fInteger("Kbn2"),
             fString("Kubun", 20), fString("Saimoku", 20), fCurrency("Shiharai"),
             fCurrency("Gensen"), fCurrency("Shiharai_uchi"), fCurrency("Gensen_uchi")},
            {primaryIndex({"SearchKey", "RowNo"})}};
}

// Payment records for real-estate rents, with the broker's block.
TableDef tChoShi()
{
    // The broker's fields are part of the row, so a record can name one broker at most. Payee and
    // broker each have their own KokugaiKbn, HKKbn and MNum, the broker's with the prefix Ass, and
    // both MNum fields hold enciphered text. The broker's fee AssTesuu is here, while the rents
    // are in the lines of tChoShiM.
    return {QStringLiteral("tChoShi.DB"),
            {fInteger("SearchKey"), fInteger("TeisyutuKbn"), fInteger("PrintKbn"),
             fString("Yubin", 10), fString("JyusyoA", 40), fString("JyusyoB", 40),
             fString("Simei", 40), fInteger("MeisaiCnt"), fMemo("Tekiyou", 1),
             fString("AssName", 40), fString("AssYubin", 10), fString("AssJyusyoA", 40),
             fString("AssJyusyoB", 40), fDateTime("AssShiharaiYMD"), fCurrency("AssTesuu"),
             fString("PayYubin", 10), fString("PayJyusyo", 40), fString("PayName", 20),
             fString("PayTEL", 15), fBoolean("KokugaiKbn"), fInteger("HKKbn"),
             fString("MNum", 100), fBoolean("AssKokugaiKbn"), fInteger("AssHKKbn"),
             fString("AssMNum", 100)},
            {primaryIndex({"SearchKey"})}};
}

// Lines of a tChoShi record, one row for each rented property or kind of rent.
TableDef tChoShiM()
{
    // Jyusyo is a single field of 80 characters, where the record's own address is split into two
    // of 40, so both halves put together just fit. KeisanKiso is text and cannot be calculated
    // with. Unlike tChoHouM, a line has no Gensen amount.
    return {QStringLiteral("tChoShiM.DB"),
            {fInteger("SearchKey"), fInteger("RowNo"), fString("Kubun", 20),
             fString("Jyusyo", 80), fString("Saimoku", 20), fString("KeisanKiso", 40),
             fCurrency("Shiharai")},
            {primaryIndex({"SearchKey", "RowNo"})}};
}

// Payment records for real-estate purchases, with the broker's block.
TableDef tChoJyo()
{
    // The fields are those of tChoShi in the same order, less HKKbn and AssHKKbn. Code shared by
    // the two tables must not ask for these two here.
    return {QStringLiteral("tChoJyo.DB"),
            {fInteger("SearchKey"), fInteger("TeisyutuKbn"), fInteger("PrintKbn"),
             fString("Yubin", 10), fString("JyusyoA", 40), fString("JyusyoB", 40),
             fString("Simei", 40), fInteger("MeisaiCnt"), fMemo("Tekiyou", 1),
             fString("AssName", 40), fString("AssYubin", 10), fString("AssJyusyoA", 40),
             fString("AssJyusyoB", 40), fDateTime("AssShiharaiYMD"), fCurrency("AssTesuu"),
             fString("PayYubin", 10), fString("PayJyusyo", 40), fString("PayName", 20),
             fString("PayTEL", 15), fBoolean("KokugaiKbn"), fString("MNum", 100),
             fBoolean("AssKokugaiKbn"), fString("AssMNum", 100)},
            {primaryIndex({"SearchKey"})}};
}

// Lines of a tChoJyo record, one row for each property bought.
TableDef tChoJyoM()
{
    // Suuryo is a float because a quantity can be a fraction, such as an area of 120.55, and it
    // means nothing without its unit in Tani, which has room for four characters. SyutokuYMD
    // belongs to the line, so the properties of one record can have different dates.
    return {QStringLiteral("tChoJyoM.DB"),
            {fInteger("SearchKey"), fInteger("RowNo"), fString("Syurui", 20),
             fString("Jyusyo", 80), fString("Saimoku", 20), fFloat("Suuryo"), fString("Tani", 4),
             fDateTime("SyutokuYMD"), fCurrency("Shiharai")},
            {primaryIndex({"SearchKey", "RowNo"})}};
}

// Payment records for real-estate brokerage fees.
TableDef tChoAss()
{
    // The broker is the payee here, so the name, address and enciphered number are in the plain
    // fields Simei, JyusyoA, JyusyoB and MNum, and there are no fields with the prefix Ass as in
    // tChoShi and tChoJyo.
    return {QStringLiteral("tChoAss.DB"),
            {fInteger("SearchKey"), fInteger("TeisyutuKbn"), fInteger("PrintKbn"),
             fString("Yubin", 10), fString("JyusyoA", 40), fString("JyusyoB", 40),
             fString("Simei", 40), fInteger("MeisaiCnt"), fMemo("Tekiyou", 1),
             fString("PayYubin", 10), fString("PayJyusyo", 40), fString("PayName", 20),
             fString("PayTEL", 15), fBoolean("KokugaiKbn"), fInteger("HKKbn"),
             fString("MNum", 100)},
            {primaryIndex({"SearchKey"})}};
}

// Lines of a tChoAss record, one row for each fee paid.
TableDef tChoAssM()
{
    // Kubun has 40 characters here but 20 in tChoHouM and tChoShiM, so a text that fits here can
    // be too long there. A line has two amounts, Shiharai and Torihiki, and a total of the
    // payments must add up only the first. The date of payment is kept for each line, where the
    // broker's block of tChoShi and tChoJyo has one for the whole record.
    return {QStringLiteral("tChoAssM.DB"),
            {fInteger("SearchKey"), fInteger("RowNo"), fString("Kubun", 40),
             fDateTime("ShiharaiYMD"), fCurrency("Shiharai"), fString("Syurui", 20),
             fString("Jyusyo", 80), fFloat("Suuryo"), fString("Tani", 4), fCurrency("Torihiki")},
            {primaryIndex({"SearchKey", "RowNo"})}};
}

// The company's summary table of the statutory records, sections 1 to 6 of
// the printed form. Counts are Currency like the amounts. The remarks are
// memos with nothing kept in the record itself.
TableDef tHouCho()
{
    // The leading number is the section of the form. Section 3 is uneven: rows 1 to 8 come from a
    // repeat, A and B are written out because the counter gives only numbers, and 10 and 11 have
    // Kensuu in place of Kojin and KojinNot. So 3_8_Kojin and 3_10_Kensuu exist, but 3_9_Kojin and
    // 3_10_Kojin do not, and a loop from 1 to 11 has to skip 9 and change names at 10. Sections 4
    // to 6 share one pattern, from 4_A_Jinin to 6_Tekiyou. Kaisya as the key allows one summary
    // per company.
    return {QStringLiteral("tHouCho.DB"),
            join({{fInteger("Kaisya"), fCurrency("1_A_Jinin"), fCurrency("1_A_NoGensenJinin"),
                   fCurrency("1_A_Shiharai"), fCurrency("1_A_Gensen"),
                   fCurrency("1_A_HeiRanShiharai"), fCurrency("1_A_HeiRanGensen"),
                   fCurrency("1_B_Jinin"), fCurrency("1_B_Shiharai"), fCurrency("1_B_Gensen"),
                   fCurrency("1_SaigaiJinin"), fCurrency("1_SaigaiYuuyo"), fInteger("1_Baitai"),
                   fMemo("1_Tekiyou", 0), fCurrency("2_A_Jinin"), fCurrency("2_A_Shiharai"),
                   fCurrency("2_A_Gensen"), fCurrency("2_B_Jinin"), fCurrency("2_B_Shiharai"),
                   fCurrency("2_B_Gensen"), fMemo("2_Tekiyou", 0)},
                  repeat(1, 8, {fCurrency("3_#_Kojin"), fCurrency("3_#_KojinNot"),
                                fCurrency("3_#_Shiharai"), fCurrency("3_#_Gensen")}),
                  {fCurrency("3_A_Kojin"), fCurrency("3_A_KojinNot"), fCurrency("3_A_Shiharai"),
                   fCurrency("3_A_Gensen"), fCurrency("3_B_Kojin"), fCurrency("3_B_KojinNot"),
                   fCurrency("3_B_Shiharai"), fCurrency("3_B_Gensen")},
                  repeat(10, 11, {fCurrency("3_#_Kensuu"), fCurrency("3_#_Shiharai"),
                                  fCurrency("3_#_Gensen")}),
                  {fCurrency("3_SaigaiJinin"), fCurrency("3_SaigaiYuuyo"), fMemo("3_Tekiyou", 0)},
                  repeat(4, 6, {fCurrency("#_A_Jinin"), fCurrency("#_A_Shiharai"),
                                fCurrency("#_B_Jinin"), fCurrency("#_B_Shiharai"),
                                fMemo("#_Tekiyou", 0)}),
                  {fInteger("CompKeiri"), fInteger("CompSyurui"), fInteger("TeisyutuKbn")},
                  repeat(1, 6, {fBoolean("TeisyutuType#")}),
                  repeat(1, 6, {fInteger("TeisyutuBaitai#")}),
                  {fInteger("YouhiKbn"), fInteger("HontenIkatuKbn")}}),
            {primaryIndex({"Kaisya"})}};
}

}  // namespace wd::schema::layouts
