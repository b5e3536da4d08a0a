// The 16-bit CRC of LHA archives (polynomial 0x8005, reflected, start 0),
// over the file data and over level-2 headers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wd::lha {

class Crc16 {
public:
    void update(const void* data, std::size_t size);
    std::uint16_t value() const { return value_; }

    static std::uint16_t of(const void* data, std::size_t size);

private:
    std::uint16_t value_ = 0;
};

}  // namespace wd::lha
