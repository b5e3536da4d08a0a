// One row of a workstation's list of company folders, as the data
// selection carries it between its lists and hands it to the new-company
// library. It crosses library boundaries by address, so its bytes are
// fixed: packed, 174 bytes, texts zero-terminated CP932 in fixed arrays,
// numbers little-endian.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace wd {

#pragma pack(push, 1)
struct TDataListRec {
    char KaisyaCode[5];
    char OpCode[5];
    char Content[41];
    char Password1[11];
    char Holder[33];  // the data folder (system or native path)
    char KaisyaMei[41];
    std::int32_t GengoKubun;  // 0 era dates, 1 Western dates
    std::int32_t SyoriNen;
    std::int32_t SyoriTuki;
    std::int32_t SyoriKai;
    std::int32_t DatKbn;
    std::uint8_t MailKbn;
    std::uint8_t SyoninKbn;
    std::int32_t Soujyu1;
    std::int32_t Soujyu2;
    std::int32_t Soujyu3;
    std::int32_t Soujyu4;
};
#pragma pack(pop)

static_assert(sizeof(TDataListRec) == 174);
static_assert(offsetof(TDataListRec, KaisyaCode) == 0);
static_assert(offsetof(TDataListRec, OpCode) == 5);
static_assert(offsetof(TDataListRec, Content) == 10);
static_assert(offsetof(TDataListRec, Password1) == 51);
static_assert(offsetof(TDataListRec, Holder) == 62);
static_assert(offsetof(TDataListRec, KaisyaMei) == 95);
static_assert(offsetof(TDataListRec, GengoKubun) == 136);
static_assert(offsetof(TDataListRec, SyoriNen) == 140);
static_assert(offsetof(TDataListRec, SyoriTuki) == 144);
static_assert(offsetof(TDataListRec, SyoriKai) == 148);
static_assert(offsetof(TDataListRec, DatKbn) == 152);
static_assert(offsetof(TDataListRec, MailKbn) == 156);
static_assert(offsetof(TDataListRec, SyoninKbn) == 157);
static_assert(offsetof(TDataListRec, Soujyu1) == 158);
static_assert(offsetof(TDataListRec, Soujyu2) == 162);
static_assert(offsetof(TDataListRec, Soujyu3) == 166);
static_assert(offsetof(TDataListRec, Soujyu4) == 170);

// The export of tblseed.so that makes a new company in rec->Holder
// ("funcDllTableInit").
using TableInitFn = bool (*)(const char* operatorCode, std::int32_t mode, TDataListRec* rec);

// A text field of the record: its bytes up to the first zero (or the whole
// array when there is none), as CP932.
QString dataListText(const char* field, std::size_t size);
// Writes text as CP932, cut on a character boundary to size - 1 bytes, and
// fills the rest of the array with zeros.
void setDataListText(char* field, std::size_t size, const QString& text);

template <std::size_t N>
QString dataListText(const char (&field)[N])
{
    return dataListText(field, N);
}
template <std::size_t N>
void setDataListText(char (&field)[N], const QString& text)
{
    setDataListText(field, N, text);
}

}  // namespace wd
