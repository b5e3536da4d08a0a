// Column positions of the payslip tables, which the engine reads and writes
// by position: the order of their columns is part of their format.
#pragma once

namespace wd::payslip {

// tMeisai.DB
namespace meisai {
constexpr int SearchKey = 0, BumonKey = 1, SyainKey = 2, ShikyuKubun = 3, ShikyuKai = 4, SyouyoMei = 5,
              FuyouNinzu = 6, SyoyoRitu = 7, SyoyoCalcuObj = 8, SyoyoKazeiObj = 9, SyuugyoNissu = 10,
              SyukkinNissu = 11;
constexpr int kintaiKey(int slot) { return 12 + 2 * (slot - 1); }  // the value follows the key
constexpr int sikyuKey(int slot) { return 52 + 2 * (slot - 1); }
constexpr int koujoKey(int slot) { return 122 + 2 * (slot - 1); }
constexpr int gokeiKey(int slot) { return 178 + 2 * (slot - 1); }
constexpr int rangaiMei(int line) { return 192 + 2 * (line - 1); }
constexpr int KinmuSuu = 198, KekkinSuu = 199, Memo = 200, MemoKojin = 201, HousyuKinsen = 202,
              HousyuGenbutu = 203, KoteiChingin = 204;
constexpr int Count = 205;
}  // namespace meisai

// tMeisaiInput.DB
namespace input {
constexpr int MeisaiKey = 0, SyainKey = 1, InputKubun = 2, SyoyoCalcuInp = 3, SyoyoKazeiInp = 4;
constexpr int sikyuInput(int slot) { return 4 + slot; }
constexpr int koujoInput(int slot) { return 39 + slot; }
constexpr int Count = 68;
}  // namespace input

// tMeisaiDesign.DB: each slot's item key, followed by its print flag.
namespace design {
constexpr int SearchKey = 0, Sikyukbn = 1, GroupNM = 2;
constexpr int kintai(int slot) { return 3 + 2 * (slot - 1); }
constexpr int sikyu(int slot) { return 43 + 2 * (slot - 1); }
constexpr int koujo(int slot) { return 113 + 2 * (slot - 1); }
constexpr int gokei(int slot) { return 169 + 2 * (slot - 1); }
constexpr int Count = 183;
}  // namespace design

// tMeisaiKmkPoint.DB: lists of slot numbers, entry n of each list.
namespace kmkpoint {
constexpr int DesignKey = 0;
constexpr int KintaiKey(int n) { return n; }
constexpr int SikyuKoteiKey(int n) { return 20 + n; }
constexpr int SikyuKeisanKey(int n) { return 55 + n; }
constexpr int SikyuTKeisanKey(int n) { return 90 + n; }
constexpr int SikyuTSyukeiKey(int n) { return 100 + n; }
constexpr int KoujoKoteiKey(int n) { return 110 + n; }
constexpr int KoujoKeisanKey(int n) { return 138 + n; }
constexpr int KoujoTKeisanKey(int n) { return 166 + n; }
constexpr int KoujoTSyukeiKey(int n) { return 176 + n; }
constexpr int GoukeiKey(int n) { return 186 + n; }
constexpr int Count = 194;
}  // namespace kmkpoint

}  // namespace wd::payslip
