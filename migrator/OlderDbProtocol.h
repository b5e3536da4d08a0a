// What the migrator and its reader of older databases ("migrator-reader
// <file>") say over the reader's standard input and output. Plain C++: the
// reader links nothing but mdbtools.
//
// The reader opens the file and answers at once with the catalogue: a Table
// frame per user table, then an End frame. Then each request is answered:
//
//   request  Read: u32 length and bytes of the table's name, u32 count of
//            columns, for each column u32 length and bytes of its name
//   answer   a Row frame per row, then End (status; rows sent)
//
// A frame is a tag byte, a u32 length and that many bytes. Names and values
// are UTF-8; numbers are little-endian.
#pragma once

#include <cstdint>

namespace wd::migrator::olderdb {

constexpr char kRead = 'R';

constexpr char kTable = 'N';  // u32 first definition page, the name
constexpr char kRow = 'W';    // per column: u32 length, the value
constexpr char kEnd = 'E';    // u32 status, u32 detail

enum Status : std::uint32_t {
    Ok = 0,         // detail: the rows sent
    NoTable = 1,
    NoColumn = 2,   // detail: the column's place in the request
    Unreadable = 3, // the file, the table's definition or its columns
};

// The longest value the reader gives (the library's bound buffer).
constexpr std::uint32_t kMaxValue = 16384;
// The longest name either side takes, and the most columns a request holds.
constexpr std::uint32_t kMaxName = 1024;
constexpr std::uint32_t kMaxColumns = 1024;

}  // namespace wd::migrator::olderdb
