/*
 * Keeps the main window's commands, button groups and masters in constant tables and looks rows up
 * in them. A button from menuGroup carries a code, and findCommand turns that code into the row
 * that says what to check, close, record and open. The same rows can be found by entry name, while
 * the masters have a separate table behind findMaster. Each table is built at the first call and
 * never changes afterwards, so the references and pointers handed out stay valid while the program
 * runs.
 */
#include "shell/CommandTable.h"

namespace wd {

namespace {

using H = HistoryRule;
using K = TargetKind;

// Designated initialisers must follow the order in which MenuCommand declares its fields, and a
// field left out keeps its default: level 0, no history, no condition. Rows without a history rule
// also leave out jobNo and historyText. jobNo mostly repeats the code, but 506 to 509 use 5010 to
// 5013, so neither number can be derived from the other. Rows may share a target: linkmail serves
// 205, 301 and 308, and the args 6, 7 and 8 set them apart.
std::vector<MenuCommand> makeCommands()
{
    // An empty closeName means every work window only in a row that also sets closes; rows such as
    // 106 or 603 leave both out and close nothing. Window rows name their own target as closeName,
    // so an open window of that form gives way before the new one. 207 is a dialog that closes
    // fmNenchoHoken, the window of 203.
    const QString all;  // closeName of "every work window"
    // Saving and restoring data replace or carry away a whole company, so they
    // need the same level as the other administration commands.
    return {
        {.code = 101, .entry = "M_F_D", .caption = "自動保存データ復元(&D)", .level = 3, .jobNo = 101,
         .historyText = "自動保存データ復元", .history = H::BothAfter, .kind = K::Routine,
         .target = "procAutoBackupShow", .closes = true, .closeName = all, .hidesPanels = true,
         .releasesInUse = true, .refreshes = true},
        {.code = 102, .entry = "M_F_A", .caption = "データ保存(&A)", .level = 3, .jobNo = 102,
         .historyText = "データ保存", .history = H::BothAfter, .kind = K::Routine, .target = "M_F_AClick",
         .closes = true, .closeName = all, .hidesPanels = true, .refreshes = true},
        {.code = 103, .entry = "M_F_B", .caption = "データ復元(&B)", .level = 3, .jobNo = 103,
         .historyText = "データ復元", .history = H::BothAfter, .kind = K::Routine, .target = "M_F_BClick",
         .closes = true, .closeName = all, .hidesPanels = true, .refreshes = true},
        {.code = 104, .entry = "M_F_C", .caption = "データ修復処理(&C)", .level = 3, .jobNo = 104,
         .historyText = "データ修復処理", .history = H::Around, .kind = K::Dialog, .target = "TmdlDBRecover",
         .closes = true, .closeName = all, .hidesPanels = true},
        {.code = 105, .entry = "M_F_K", .caption = "翌年度更新処理(&K)", .level = 3, .jobNo = 105,
         .historyText = "翌年渡更新処理", .history = H::Around, .kind = K::Dialog, .target = "TmdlNenjiUp",
         .closes = true, .closeName = all, .hidesPanels = true, .refreshes = true},
        {.code = 106, .entry = "M_F_P", .caption = "プリンタ設定(&P)", .jobNo = 106, .historyText = "プリンタ設定",
         .history = H::Around, .kind = K::Own, .target = "procPrinterSet", .hidesPanels = true},
        {.code = 107, .entry = "M_F_N", .caption = "マイナンバー管理履歴(&N)", .jobNo = 107,
         .historyText = "マイナンバー管理履歴", .history = H::Around, .kind = K::Routine, .target = "procMNLogShow",
         .closes = true, .closeName = all, .needsMNAdmin = true},

        {.code = 201, .entry = "M_A_1", .caption = "勤怠データ入力(&1)", .jobNo = 201, .historyText = "勤怠データ入力",
         .history = H::Around, .kind = K::Own, .target = "fmKyuyoMeisaiIchiran", .hidesPanels = true,
         .entryRoute = 1},
        {.code = 202, .entry = "M_A_2", .caption = "賞与データ入力(&2)", .level = 2, .jobNo = 202,
         .historyText = "賞与データ入力", .history = H::Around, .kind = K::Own, .target = "fmSyoyoMeisaiIchiran",
         .hidesPanels = true},
        {.code = 203, .entry = "M_A_3", .caption = "年調データ入力(&3)", .level = 3, .kind = K::Window,
         .target = "fmNenchoHoken", .closes = true, .closeName = "fmNenchoHoken", .needsEmployees = true},
        {.code = 204, .entry = "M_A_4", .caption = "就業データ入力(&5)", .jobNo = 204, .historyText = "就業データ入力",
         .history = H::Around, .kind = K::Own, .target = "fmTimeCard", .hidesPanels = true, .entryRoute = 2},
        {.code = 205, .entry = "M_A_5", .caption = "デ ー タ 送 信(&6)", .jobNo = 205,
         .historyText = "データ送信クライアント", .history = H::BothAfter, .kind = K::Own, .target = "linkmail",
         .args = {6}, .closes = true, .closeName = all, .hidesPanels = true},
        {.code = 206, .entry = "M_A_6", .caption = "デ ー タ 作 成(&7)", .jobNo = 206,
         .historyText = "データ作成クライアント", .history = H::BothAfter, .kind = K::Routine,
         .target = "procDaikouExportShow", .args = {1, 2}, .closes = true, .closeName = all, .hidesPanels = true,
         .needsApproval = true, .needsCommSettings = true},
        {.code = 207, .entry = "M_A_7", .caption = "保険料・扶養控除申告書(&4)", .level = 3, .jobNo = 207,
         .historyText = "保険料・扶養控除申告書", .history = H::Around, .kind = K::Dialog,
         .target = "TmdlNSinkokuInput", .closes = true, .closeName = "fmNenchoHoken", .needsEmployees = true},

        {.code = 301, .entry = "M_B_1", .caption = "デ ー タ 受 信(&1)", .jobNo = 301,
         .historyText = "データ受信クライアント", .history = H::BothAfter, .kind = K::Own, .target = "linkmail",
         .args = {7}, .closes = true, .closeName = all, .hidesPanels = true, .relogs = true},
        {.code = 302, .entry = "M_B_2", .caption = "デ ー タ 取 込(&2)", .jobNo = 302,
         .historyText = "データ取込クライアント", .history = H::BothAfter, .kind = K::Routine,
         .target = "procDaikouInportShow", .args = {1, 2}, .closes = true, .closeName = all, .hidesPanels = true,
         .relogs = true, .refreshes = true, .needsCommSettings = true},
        {.code = 303, .entry = "M_B_3", .caption = "給　与　印　刷(&3)", .kind = K::Own, .target = "fmMKyuyo",
         .closes = true, .closeName = "fmMKyuyo", .group = 1},
        {.code = 304, .entry = "M_B_4", .caption = "賞　与　印　刷(&4)", .kind = K::Own, .target = "fmMSyoyo",
         .closes = true, .closeName = "fmMSyoyo", .group = 2},
        {.code = 305, .entry = "M_B_5", .caption = "年末調整印刷(&5)", .kind = K::Own, .target = "fmMNenCyo",
         .closes = true, .closeName = "fmMNenCyo", .group = 3},
        {.code = 306, .entry = "M_B_6", .caption = "社会保険印刷(&6)", .kind = K::Own, .target = "fmMSyaho",
         .closes = true, .closeName = "fmMSyaho", .group = 4},
        {.code = 307, .entry = "M_B_7", .caption = "管理資料印刷(&7)", .kind = K::Own, .target = "fmMKanri",
         .closes = true, .closeName = "fmMKanri", .group = 5},
        {.code = 308, .entry = "M_B_8", .caption = "印刷承認メール送信(&8)", .jobNo = 308,
         .historyText = "印刷承認メール送信", .history = H::BothAfter, .kind = K::Own, .target = "linkmail",
         .args = {8}, .closes = true, .closeName = all, .hidesPanels = true},

        {.code = 401, .entry = "M_I_1", .caption = "締／支給日設定(&1)", .level = 3, .kind = K::Window,
         .target = "fmSimeSikyu", .closes = true, .closeName = "fmSimeSikyu", .flag = 54},
        {.code = 402, .entry = "M_I_2", .caption = "社員情報設定(&2)", .level = 2, .kind = K::Window, .target = "fmSyain",
         .closes = true, .closeName = "fmSyain", .flag = 55},
        {.code = 403, .entry = "M_I_3", .caption = "有給休暇設定(&3)", .level = 3, .kind = K::Window, .target = "fmYukyu",
         .closes = true, .closeName = "fmYukyu", .needsEmployees = true, .flag = 56},
        {.code = 404, .entry = "M_I_4", .caption = "マイナンバー設定(&4)", .level = 3, .kind = K::Window,
         .target = "fmMyNumber", .closes = true, .closeName = "fmMyNumber", .needsEmployees = true,
         .needsMNAdmin = true, .flag = 57, .needsMyNumberUse = true},

        {.code = 501, .entry = "M_W_0", .caption = "就業初期設定", .level = 3, .kind = K::Window, .target = "fmMSyuugyo",
         .closes = true, .closeName = "fmMSyuugyo"},
        {.code = 502, .entry = "M_W_7", .caption = "就業データ入力(&7)", .kind = K::Window, .target = "fmTimeCard",
         .closes = true, .closeName = "fmTimeCard", .entryRoute = 3},
        {.code = 503, .entry = "M_W_8", .caption = "打刻漏れチェックリスト(&8)", .kind = K::Window, .target = "fmTSErr",
         .closes = true, .closeName = "fmTSErr", .entryRoute = 3},
        {.code = 504, .entry = "M_W_9", .caption = "就業日報入力(&9)", .kind = K::Window, .target = "fmSGNippou",
         .closes = true, .closeName = "fmSGNippou"},
        {.code = 505, .entry = "M_W_A", .caption = "就業月報入力(&A)", .kind = K::Window, .target = "fmSGGeppou",
         .closes = true, .closeName = "fmSGGeppou"},
        {.code = 506, .entry = "M_W_B", .caption = "勤怠データ取込(&B)", .jobNo = 5010, .historyText = "勤怠データ取込",
         .history = H::Around, .kind = K::Dialog, .target = "TmdlMeisaiPush", .closes = true, .closeName = all,
         .hidesPanels = true},
        {.code = 507, .entry = "M_W_C", .caption = "打刻データ取込(&C)", .jobNo = 5011, .historyText = "打刻データ取込",
         .history = H::Around, .kind = K::Dialog, .target = "TmdlTSGet2", .closes = true, .closeName = all,
         .hidesPanels = true},
        {.code = 508, .entry = "M_W_D", .caption = "就業データの翌年度更新処理(&D)", .level = 3, .jobNo = 5012,
         .historyText = "就業データの翌年度更新処理", .history = H::Around, .kind = K::Dialog,
         .target = "TmdlSGNendoUp", .closes = true, .closeName = all, .hidesPanels = true},
        {.code = 509, .entry = "M_W_6", .caption = "承認機能選択(&6)", .level = 3, .jobNo = 5013,
         .historyText = "承認機能選択", .history = H::Around, .kind = K::Dialog, .target = "TmdlSGSyounin",
         .closes = true, .closeName = all, .hidesPanels = true},

        {.code = 601, .entry = "M_E_1", .caption = "オペレータ登録(&1)", .level = 4, .jobNo = 601,
         .historyText = "オペレータ登録", .history = H::Around, .kind = K::Own, .target = "TfmOpInfSet",
         .hidesPanels = true},
        {.code = 602, .entry = "M_E_2", .caption = "通信情報設定(&2)", .level = 2, .jobNo = 602,
         .historyText = "通信情報設定", .history = H::Around, .kind = K::Dialog, .target = "TfmDAccount",
         .hidesPanels = true},
        {.code = 603, .entry = "M_E_3", .caption = "フォームサイズの初期化(&3)", .kind = K::Own, .target = "M_E_3Click"},
        {.code = 604, .entry = "M_E_4", .caption = "フォームサイズを揃える(&4)", .kind = K::Own, .target = "M_E_4Click"},
        {.code = 605, .entry = "M_E_5", .caption = "フォームパレット(&5)", .kind = K::Window, .target = "fmColorSet",
         .closes = true, .closeName = "fmColorSet"},
        {.code = 606, .entry = "M_E_6", .caption = "環境設定(&6)", .jobNo = 606, .historyText = "環境設定",
         .history = H::Around, .kind = K::Dialog, .target = "TmdlKankyo", .hidesPanels = true},

        // The masters kept on this workstation: reached from the initial
        // settings menu and its group of the menu window, at the masters'
        // own level.
        {.code = 701, .entry = "Master1Click", .caption = "給与マスタ参照", .level = 3, .kind = K::Window,
         .target = "fmMMaster1", .closes = true, .closeName = "fmMMaster1"},
        {.code = 702, .entry = "Master2Click", .caption = "就業マスタ参照", .level = 3, .kind = K::Window,
         .target = "fmMMaster2", .closes = true, .closeName = "fmMMaster2"},
    };
}

// Pads a short list with default SubButton values, which have no caption and code 0: the six
// entries of the File group get three blanks at the end. A list longer than kSubButtons would lose
// its tail without any message, so a tenth button needs the constant raised first.
std::vector<SubButton> group(std::initializer_list<SubButton> buttons)
{
    std::vector<SubButton> v(buttons);
    v.resize(kSubButtons);
    return v;
}

}  // namespace

// The static local is built when first asked for, not at program start, and only once even if
// several threads ask. Callers get a reference to the one table, not a copy.
const std::vector<MenuCommand>& menuCommands()
{
    static const std::vector<MenuCommand> commands = makeCommands();
    return commands;
}

// Goes through the rows in order and returns the first hit, so codes have to stay unique. The
// result is null for an unknown code, among them the 0 of a blank button, and must be tested
// before use. The pointer leads into the static table; the caller does not own it.
const MenuCommand* findCommand(int code)
{
    for (const MenuCommand& c : menuCommands())
        if (c.code == code)
            return &c;
    return nullptr;
}

// Compares the whole entry name, capitals included: "M_F_D" finds code 101, "m_f_d" finds nothing
// and gives null. The entries Master1Click and Master2Click are different keys from the Master1
// and Master2 that findMaster knows: Master1Click has the target fmMMaster1, Master1 has the form
// fmKaisya.
const MenuCommand* findCommand(const QString& entry)
{
    for (const MenuCommand& c : menuCommands())
        if (c.entry == entry)
            return &c;
    return nullptr;
}

// The value of g is the index into the array, with no range check, so the lists must stand in the
// order of the MenuGroup enum: Settings is 1 and gives the list beginning with code 401. A new
// group needs an enum value, a larger kMenuGroups, a list here and a caption in menuGroupCaption.
const std::vector<SubButton>& menuGroup(MenuGroup g)
{
    using M = ButtonMark;
    // The place in a list is the place of the button, so empty braces are gaps: in the Input group
    // they keep 205 and 206 at eighth and ninth. The number after a mark repeats the flag or group
    // of the command row, for example 54 for code 401 and 1 for code 303. Both must change
    // together, or the button's look and the command's own condition would disagree. The order
    // need not follow the codes: 509 comes directly after 501. No button sends 107.
    static const std::vector<SubButton> groups[kMenuGroups] = {
        group({{"勤怠データ入力", 201},
               {"賞与データ入力", 202},
               {"年調データ入力", 203},
               {"保険料・扶養控除申告書", 207},
               {"就業データ入力", 204, M::Attendance},
               {},
               {},
               {"デ ー タ 送 信", 205},
               {"デ ー タ 作 成", 206}}),
        group({{"締／支給日設定", 401, M::Flag, 54},
               {"社員情報設定", 402, M::Flag, 55},
               {"有給休暇設定", 403, M::Flag, 56},
               {"マイナンバー設定", 404, M::MyNumber, 57},
               {"給与マスタ参照", 701},
               {"就業マスタ参照", 702, M::Attendance}}),
        group({{"自動保存データ復元", 101},
               {"デ ー タ 保 存", 102},
               {"デ ー タ 復 元", 103},
               {"データ修復処理", 104},
               {"翌年度更新処理", 105},
               {"プリンタ 設 定", 106}}),
        group({{"デ ー タ 受 信", 301},
               {"デ ー タ 取 込", 302},
               {},
               {"給 与  印 刷", 303, M::Group, 1},
               {"賞 与  印 刷", 304, M::Group, 2},
               {"年末調整印刷", 305, M::Group, 3},
               {"社会保険印刷", 306, M::Group, 4},
               {"管理資料印刷", 307, M::Group, 5},
               {"印刷承認メール送信", 308}}),
        group({{"オペレータ登録", 601, M::Level4},
               {"通信情報設定", 602},
               {"フォームサイズの初期化", 603},
               {"フォームサイズを揃える", 604},
               {"フォームパレット", 605},
               {"環境設定", 606}}),
        group({{"就業初期設定", 501, M::Attendance},
               {"承認機能選択", 509, M::Attendance},
               {"就業データ入力", 502, M::Attendance},
               {"打刻漏れチェックリスト", 503, M::Attendance},
               {"就業日報入力", 504, M::Attendance},
               {"就業月報入力", 505, M::Attendance},
               {"勤怠データ取込", 506, M::Attendance},
               {"打刻データ取込", 507, M::Attendance},
               {"就業データの翌年度更新処理", 508, M::Attendance}}),
    };
    return groups[static_cast<int>(g)];
}

// Every enum value has its case and there is no default, so a compiler that checks switches can
// point out a group added without a caption. The empty string after the switch is reached only by
// a value outside the enum.
QString menuGroupCaption(MenuGroup g)
{
    switch (g) {
    case MenuGroup::Input: return QStringLiteral("入力・送信");
    case MenuGroup::Settings: return QStringLiteral("初期設定");
    case MenuGroup::File: return QStringLiteral("ファイル");
    case MenuGroup::Receive: return QStringLiteral("受信・印刷");
    case MenuGroup::Environment: return QStringLiteral("環　　境");
    case MenuGroup::Attendance: return QStringLiteral("就業管理");
    }
    return QString();
}

const std::vector<MasterCommand>& masterCommands()
{
    // No row gives a level, so each keeps the 3 that MasterCommand sets by default. Three forms
    // are also targets in the command table: fmSimeSikyu, fmSyain and fmYukyu. The two tables are
    // independent, and fmSyain has level 2 as command 402 but 3 as Master12, so a change of level
    // has to consider both ways in.
    static const std::vector<MasterCommand> masters = {
        {"Master1", "会社情報設定", "fmKaisya"},
        {"Master2", "締／支給日設定", "fmSimeSikyu"},
        {"Master3", "金融機関設定", "fmKinyuu"},
        {"Master4", "市町村設定", "fmSichouson"},
        {"Master5", "明細項目設定", "fmKoumoku"},
        {"Master6", "計算単価設定", "fmKeisanTanka"},
        {"Master7", "計算式設定", "fmKeisanSiki"},
        {"Master8", "明細書設計", "fmMeisaidesign"},
        {"Master9", "部門設定", "fmBumon"},
        {"Master10", "役職設定", "fmPost"},
        {"Master11", "固定単価設定", "fmKoteiTanka"},
        {"Master12", "社員情報設定", "fmSyain"},
        {"Master13", "家族構成／扶養人数設定", "fmFuyou"},
        {"Master14", "有給休暇設定", "fmYukyu"},
        {"Master21", "会社休日設定", "fmKyuujitu"},
        {"Master22", "事由設定", "fmJiyuu"},
        {"Master23", "勤務体系設定", "fmKinmu"},
        {"Master24", "カレンダー設定", "fmCalender"},
        {"Master25", "社員就業情報設定", "fmSGSyain"},
    };
    return masters;
}

// Matches the full name and gives null when there is none, as for "Master15", which falls in the
// gap between Master14 and Master21. "Master12" yields the row whose formName is fmSyain.
const MasterCommand* findMaster(const QString& name)
{
    for (const MasterCommand& m : masterCommands())
        if (m.name == name)
            return &m;
    return nullptr;
}

}  // namespace wd
