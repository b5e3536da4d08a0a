#include "platform/lha/crc16.h"

#include <array>

namespace wd::lha {

namespace {

constexpr std::array<std::uint16_t, 256> makeTable()
{
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned r = i;
        for (int k = 0; k < 8; ++k)
            r = (r & 1) ? (r >> 1) ^ 0xA001u : r >> 1;
        table[i] = static_cast<std::uint16_t>(r);
    }
    return table;
}

constexpr auto kTable = makeTable();

}  // namespace

void Crc16::update(const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    unsigned v = value_;
    for (std::size_t i = 0; i < size; ++i)
        v = kTable[(v ^ p[i]) & 0xFF] ^ (v >> 8);
    value_ = static_cast<std::uint16_t>(v);
}

std::uint16_t Crc16::of(const void* data, std::size_t size)
{
    Crc16 c;
    c.update(data, size);
    return c.value();
}

}  // namespace wd::lha
