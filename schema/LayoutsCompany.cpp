// Company, record counters, operators, processing state and settings.
#include "schema/CompanyLayouts.h"
#include "schema/LayoutBuilder.h"

namespace wd::schema::layouts {

using namespace db;
using namespace build;

// One row; each counter holds the last key handed out for its kind of
// record and is asked for by its field name.
TableDef mReCount()
{
    // The layout brings no row with it, so whoever creates the table must add one before a counter
    // can be read. Renaming a field here breaks the callers that ask for it by name. OPHST and
    // OPTOR also exist in tSGReCnt.db as counters of their own, so a lookup has to go to the right
    // table as well as the right name.
    return {QStringLiteral("mReCount.db"),
            {fInteger("SearchKey"), fInteger("OPHST"), fInteger("OPTOR"), fInteger("KINYUU"),
             fInteger("KSITEN"), fInteger("TESUU"), fInteger("SICHOU"), fInteger("FURIBK"),
             fInteger("SIME"), fInteger("KOMOKU"), fInteger("KOTEITANKA"), fInteger("KEITAN"),
             fInteger("KEIOBJ"), fInteger("MEIDESIGN"), fInteger("BUMON"), fInteger("POST"),
             fInteger("SYAIN"), fInteger("FAMILY"), fInteger("MEISAI"), fInteger("SYAHO"),
             fInteger("BMEISAI")},
            {primaryIndex({"SearchKey"})}};
}

// Operators working in the folder now: one row per operator code.
TableDef mOpInf()
{
    // The unique index is what holds the table to one row per operator code: a second row with the
    // same OpCode is refused, so an old row must be updated or removed first. The group at the end
    // gives Ip1 to Ip4. OpCode, OpName and PcName have the same widths in mOpHist.db and
    // tMNLog.DB; widen them together, or a value that fits here may not fit there.
    return {QStringLiteral("mOpInf.db"),
            join({{fInteger("Searchkey"), fString("OpCode", 4), fString("OpName", 16),
                   fDateTime("LogonTime"), fInteger("JobNo"), fString("Text", 20),
                   fString("PcName", 20)},
                  repeat(1, 4, {fInteger("Ip#")})}),
            {primaryIndex({"Searchkey"}), uniqueIndex("OpCodeIndex", {"OpCode"})}};
}

// Operation history: any number of rows per operator. The address parts
// are 16-bit here, unlike in mOpInf.db.
TableDef mOpHist()
{
    // OpCodeIndex has the same name as in mOpInf.db but must stay non-unique, or an operator's
    // second row would be refused. The two tables agree by position only in their first four
    // fields: JobNo is fifth there and seventh here, after OpenTime and CloseTime. A row carried
    // over from mOpInf.db therefore has to be copied by field name. An address part of up to 255
    // fits the smaller integer type.
    return {QStringLiteral("mOpHist.db"),
            join({{fInteger("Searchkey"), fString("OpCode", 4), fString("OpName", 16),
                   fDateTime("LogonTime"), fDateTime("OpenTime"), fDateTime("CloseTime"),
                   fInteger("JobNo"), fString("Text", 20), fBoolean("DataFlg"),
                   fString("DataPas", 32), fString("PcName", 20)},
                  repeat(1, 4, {fSmallint("Ip#")})}),
            {primaryIndex({"Searchkey"}), caseInsensitiveIndex("OpCodeIndex", {"OpCode"})}};
}

// The company master, one row. MNum, MNPW and the communication password
// Password1 only ever hold enciphered text, which is why Password1 is as
// wide as the other two.
TableDef mKaisya()
{
    // With mode 0, procInitSGTable takes the processing year from this table, so the row must be
    // there before the attendance tables are seeded. The width of 100 on Password1, MNum and MNPW
    // bounds the enciphered text, not the clear text a user types. KijyunDate is four characters
    // of text while KoukinDate is a real date-time field, so the two cannot be read or compared in
    // the same way. The two amounts, KurikosiCyouka and KoukinSMax, are currency fields; the Ritu
    // fields are floating-point.
    return {QStringLiteral("mKaisya.db"),
            {
                fInteger("Searchkey"),
                fInteger("Version"),
                fString("Password1", 100),
                fInteger("HonsitenKbn"),
                fString("OpCode", 4),
                fString("KaisyaCode", 4),
                fString("Content", 40),
                fString("KaisyaMei", 40),
                fString("KaisyaKana", 40),
                fString("PostCode", 10),
                fString("Address1", 40),
                fString("Address2", 40),
                fString("AddressKana1", 40),
                fString("AddressKana2", 40),
                fString("Tel", 15),
                fString("Fax", 15),
                fString("BSyumoku", 30),
                fInteger("BTaikei"),
                fString("BTaikeiNM", 20),
                fInteger("BYakusyoku"),
                fString("BShimei", 20),
                fString("BShimeiKN", 20),
                fString("BAddress1", 40),
                fString("BAddress2", 40),
                fInteger("CSyozokuCode"),
                fString("CSyozokuMei1", 10),
                fString("CSyozokuMei2", 10),
                fString("CShimei", 20),
                fString("ZeimusyoMei", 30),
                fString("ZeimusyoCode", 8),
                fString("ChosyuCode", 8),
                fString("ZeirisiMei", 20),
                fString("ZeirisiTel", 15),
                fString("RoumusiMei", 20),
                fString("YuuseiCode", 4),
                fString("UkeireCode", 2),
                fString("PstOfficeCode", 8),
                fString("PstKouzaCode", 8),
                fInteger("ResiTaxNo"),
                fCurrency("KurikosiCyouka"),
                fInteger("KurikosiKanpuMM"),
                fInteger("KurikosiWay"),
                fBoolean("PaidKubun"),
                fInteger("PaidMaxDays"),
                fInteger("GengoKubun"),
                fInteger("SyoriNen"),
                fInteger("DonyuNen"),
                fFloat("WorkDaysMonth"),
                fFloat("WorkTimeDay"),
                fFloat("WorkTimeMonth"),
                fInteger("KihonKyuHasuu"),
                fInteger("ShikyuHasuu"),
                fInteger("GengakuHasuu"),
                fInteger("KoujoHasuu"),
                fInteger("HasuuWay"),
                fInteger("HasuuTani"),
                fInteger("TimeTani"),
                fInteger("PaperKind"),
                fInteger("HokenryoKind"),
                fBoolean("KenpoJoin"),
                fString("KenpoBCode", 8),
                fString("KenpoBSign1", 6),
                fString("KenpoBSign2", 8),
                fFloat("KenpoSKRitu"),
                fFloat("KenpoBKRitu"),
                fFloat("KenpoSSRitu"),
                fFloat("KenpoBSRitu"),
                fBoolean("KounenJoin"),
                fString("KounenBSign1", 6),
                fString("KounenBSign2", 8),
                fFloat("KounenSKRitu"),
                fFloat("KounenBKRitu"),
                fFloat("KounenSSRitu"),
                fFloat("KounenBSRitu"),
                fBoolean("KoukinJoin"),
                fString("KoukinCode", 12),
                fString("KoukinBCode", 8),
                fDateTime("KoukinDate"),
                fFloat("KoukinSRitu"),
                fFloat("KoukinBRitu"),
                fFloat("JidouTeate"),
                fFloat("KaigoSRitu"),
                fFloat("KaigoBRitu"),
                fInteger("KisoNissu"),
                fInteger("KisoTaisyo"),
                fInteger("CyousyuTaisyo"),
                fString("RoudouCode", 14),
                fInteger("SyukeiTaisyo"),
                fBoolean("KoyouJoin"),
                fString("KoyouBCode", 13),
                fBoolean("IppanUse"),
                fInteger("IppanWay"),
                fFloat("IppanSRitu"),
                fFloat("IppanBRitu"),
                fBoolean("NourinUse"),
                fInteger("NourinWay"),
                fFloat("NourinSRitu"),
                fFloat("NourinBRitu"),
                fBoolean("KensetuUse"),
                fInteger("KensetuWay"),
                fFloat("KensetuSRitu"),
                fFloat("KensetuBRitu"),
                fBoolean("RousaiJoin"),
                fFloat("RousaiBRitu"),
                fInteger("SyotokuWay"),
                fFloat("ShikyuRitu"),
                fInteger("KijyunKubun"),
                fString("KijyunDate", 4),
                fBoolean("KaigoKubun"),
                fString("MeisaiMemo", 100),
                fString("ZaimuRendo", 100),
                fBoolean("PaidZenKuri"),
                fFloat("KaigoSSRitu"),
                fFloat("KaigoBSRitu"),
                fFloat("KoukinSSRitu"),
                fFloat("KoukinBSRitu"),
                fCurrency("KoukinSMax"),
                fFloat("JidouTeateS"),
                fFloat("IkujiRitu"),
                fInteger("KenpoHasuu"),
                fInteger("KonenHasuu"),
                fInteger("KikinHasuu"),
                fInteger("KoyouHasuu"),
                fFloat("KenpoHasuuR"),
                fFloat("KonenHasuuR"),
                fFloat("KikinHasuuR"),
                fFloat("KoyouHasuuR"),
                fFloat("KenpoSKRituT"),
                fFloat("KenpoBKRituT"),
                fFloat("KenpoSSRituT"),
                fFloat("KenpoBSRituT"),
                fFloat("ShikyuRituS"),
                fFloat("IkujiRituS"),
                fInteger("Todohuken"),
                fString("NendoNo", 3),
                fString("CShimeiKana", 20),
                fString("ZeirisiCoName", 40),
                fString("ZeirisiCode", 6),
                fBoolean("MNUse"),
                fString("MNum", 100),
                fString("MNPW", 100),
            },
            {primaryIndex({"Searchkey"})}};
}

// Closing and pay dates of the year, one row.
TableDef mSimeSikyu()
{
    // Each run is a repeat of its own, so the twelve KyuyoSikyu dates stand together and the
    // twelve KyuyoSimebi dates follow after KyuyoTaisyoMM. Counting SearchKey as 0, KyuyoSikyu05
    // is at 11 and KyuyoSimebi05 at 24, always 13 apart for the same month. The numbers have two
    // digits, so code that builds a name must ask for KyuyoSikyu05, not KyuyoSikyu5.
    // SyoyoSikyu04Kbn is a separate Boolean despite sharing its beginning with the generated date
    // SyoyoSikyu04. The January dates for the attendance tables come from this row.
    return {QStringLiteral("mSimeSikyu.db"),
            join({{fInteger("SearchKey"), fString("GroupeCode", 6), fString("GroupeMei", 20),
                   fInteger("Simebi"), fInteger("Sikyubi"), fInteger("SyahoNen"),
                   fInteger("KyuyoKaisiMM")},
                  repeat(1, 12, {fDate("KyuyoSikyu##")}),
                  {fInteger("KyuyoTaisyoMM")},
                  repeat(1, 12, {fDate("KyuyoSimebi##")}),
                  {fInteger("SyahoKaisiMM")},
                  repeat(1, 12, {fInteger("SyahoMM##")}),
                  {fInteger("SyoyoKaisiKai")},
                  repeat(1, 4, {fDate("SyoyoSikyu##")}),
                  repeat(1, 4, {fString("SyoyoMei##", 10)}),
                  {fInteger("SyoyoKaisuu"), fBoolean("SyoyoSikyu04Kbn"), fInteger("KyuyoSyoriMM"),
                   fInteger("SyoyoSyoriKai"), fInteger("SyoukyuMM"), fInteger("NenchoSyori"),
                   fDate("NenchoSikyubi"), fInteger("KabusokuOverKbn"),
                   fBoolean("KabusokuAllClear"), fInteger("KabusokuSikyuKbn"),
                   fInteger("ClearMonth")}}),
            {primaryIndex({"SearchKey"})}};
}

// Started and finalised flags of the months and rounds, one row. The pay
// order reads the flags by position, month by month.
TableDef tKakutei()
{
    // Both flags must stay in one group, since splitting them into two repeats would list all the
    // starts first and break reading by position. Counting SearchKey as 0, month n has its start
    // flag at 2n - 1 and its finalised flag at 2n, so month 3 uses 5 and 6. The rounds follow from
    // 25: round r uses 23 + 2r and 24 + 2r, which puts round 4 at 31 and 32. A field added before
    // these runs would shift them all. The names are not padded, unlike those in mSimeSikyu.db:
    // KyuyoStart3, not KyuyoStart03.
    return {QStringLiteral("tKakutei.DB"),
            join({{fInteger("SearchKey")},
                  repeat(1, 12, {fBoolean("KyuyoStart#"), fBoolean("KyuyoKakutei#")}),
                  repeat(1, 4, {fBoolean("SyoyoStart#"), fBoolean("SyoyoKakutei#")}),
                  {fInteger("JyuniCount")}}),
            {primaryIndex({"SearchKey"})}};
}

// The primary index bars a second row with the same SearchKey but does not by itself limit the
// table to one row.
TableDef tSyoriNo()
{
    return {QStringLiteral("tSyoriNo.db"),
            {fInteger("SearchKey"), fInteger("SyoriNo"), fInteger("KeisanKbn")},
            {primaryIndex({"SearchKey"})}};
}

// Print-menu entries: name and shown mark of entry n, entry by entry.
TableDef tPMMente()
{
    // Entry n has its name at 2n - 1 and its mark at 2n, counting SearchKey as 0, so entry 10 is
    // ItemMei10 at 19 and Koumoku10 at 20. Raising 60 adds pairs at the end and leaves the earlier
    // positions as they are.
    return {QStringLiteral("tPMMente.db"),
            join({{fInteger("SearchKey")},
                  repeat(1, 60, {fString("ItemMei#", 64), fBoolean("Koumoku#")})}),
            {primaryIndex({"SearchKey"})}};
}

// Saved option settings: memo slots so that a screen may keep a text of any
// length in its slot.
TableDef tTaihiKbn()
{
    // Set1 to Set254 sit at the position of their number, with SearchKey at 0, which makes 255
    // fields in all. A slot is known only by its number, so renumbering one would hand a screen
    // the text of another.
    return {QStringLiteral("tTaihiKbn.DB"),
            join({{fInteger("SearchKey")}, repeat(1, 254, {fMemo("Set#", 1)})}),
            {primaryIndex({"SearchKey"})}};
}

// Employee order chosen for each list and screen, one row.
TableDef tSYainSort()
{
    // Each list has a column of its own, so a new list needs a new field here rather than a new
    // row. The attendance screens keep their orders apart, in tSGSySor.db.
    return {QStringLiteral("tSYainSort.DB"),
            {fInteger("SearchKey"), fInteger("KMeisaiKojin"), fInteger("SMeisaiKojin"),
             fInteger("KMeisaiIchiran"), fInteger("SMeisaiIchiran"), fInteger("NenchoKojin"),
             fInteger("NenchoIchiran"), fInteger("SanteiKiso"), fInteger("GetugakuHenkou"),
             fInteger("Syain"), fInteger("Fuyou"), fInteger("NenchoHoken"),
             fInteger("BeforeMeisai")},
            {primaryIndex({"SearchKey"})}};
}

// Bank-transfer file settings, one row.
TableDef tFBData()
{
    // The repeat gives TesuuRyo1 to TesuuRyo3 ahead of FileName; a fourth would move FileName and
    // the fields after it by one position.
    return {QStringLiteral("tFBData.DB"),
            join({{fInteger("SearchKey")},
                  repeat(1, 3, {fCurrency("TesuuRyo#")}),
                  {fString("FileName", 100), fInteger("RecordLength"), fBoolean("RecordEndKbn"),
                   fBoolean("DataEndKbn")}}),
            {primaryIndex({"SearchKey"})}};
}

// My Number access log; the table numbers its rows. Serial is declared
// with no width and is only ever written empty.
TableDef tMNLog()
{
    // SearchKey is numbered by the table, so an insert leaves it unset, whereas the other tables
    // here have a plain integer key that the writer must supply. Codes and names are stored as
    // text beside BumonKey and SyainKey, so an entry stays readable after the employee's own
    // record is changed or deleted. The primary index is the only one, so a search by ProcessDate
    // or SyainKey has no index to help it.
    return {QStringLiteral("tMNLog.DB"),
            {fAutoInc("SearchKey"), fString("Serial", 0), fInteger("AppKbn"),
             fString("ProcessName", 40), fDateTime("ProcessDate"), fString("ProcessSub", 255),
             fString("OpCode", 4), fString("OpName", 16), fString("PcName", 20),
             fInteger("BumonKey"), fInteger("SyainKey"), fInteger("FRowID"),
             fString("SyainCode", 10), fString("SyainName", 20), fString("FuyouName", 20)},
            {primaryIndex({"SearchKey"})}};
}

}  // namespace wd::schema::layouts
