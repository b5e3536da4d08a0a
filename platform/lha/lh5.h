// The sliding-dictionary coder of LHA: LZSS matches over a window, each block
// of symbols coded with static Huffman tables sent at the block's head.
// -lh5- has an 8 KiB window; the reader also takes the 32 and 64 KiB windows
// of -lh6- and -lh7-, which differ only in the distance table.
#pragma once

#include <QIODevice>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace wd::lha {

// Compresses a stream as -lh5- into out, holding only the window and one
// block of symbols in memory.
class Lh5Encoder {
public:
    explicit Lh5Encoder(QIODevice& out);
    ~Lh5Encoder();
    Lh5Encoder(const Lh5Encoder&) = delete;
    Lh5Encoder& operator=(const Lh5Encoder&) = delete;

    void write(const char* data, qint64 size);
    // Codes what is left and pads the last byte; nothing may follow.
    void finish();
    qint64 bytesOut() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

using ByteSink = std::function<void(const char* data, qint64 size)>;

// Decodes compressedSize bytes read from in into exactly originalSize bytes
// handed to sink. dictionaryBits: 13 for -lh5-, 15 for -lh6-, 16 for -lh7-.
// Throws LhaError on data that does not decode.
void lh5Decode(QIODevice& in, qint64 compressedSize, qint64 originalSize,
               int dictionaryBits, const ByteSink& sink);

}  // namespace wd::lha
