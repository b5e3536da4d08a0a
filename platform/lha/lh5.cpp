#include "platform/lha/lh5.h"

#include "platform/lha/lhaerror.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <queue>

namespace wd::lha {

namespace {

constexpr int kMaxMatch = 256;
constexpr int kThreshold = 3;
constexpr int kNC = 256 + kMaxMatch + 2 - kThreshold;  // literals and lengths
constexpr int kCBits = 9;
constexpr int kNT = 19;  // code-length symbols, the three zero-run codes first
constexpr int kTBits = 5;
constexpr int kMaxCodeLength = 16;

// Window of -lh5-. The farthest match stays one byte short of the window, so
// no reader has to tell a full-window distance from a zero one.
constexpr int kWindowBits = 13;
constexpr int kWindow = 1 << kWindowBits;
constexpr int kMaxDistance = kWindow - 1;
constexpr int kNP5 = kWindowBits + 1;
constexpr int kPBits5 = 4;

constexpr int kHashBits = 15;
constexpr int kMaxChain = 96;
constexpr int kLazyBelow = 64;
constexpr std::size_t kBlockSymbols = 16384;
constexpr std::size_t kBufferSize = 1 << 16;

int bitLength(unsigned v)
{
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

// ---- Huffman code lengths, limited to 16 bits ----

std::vector<std::uint8_t> codeLengths(const std::vector<std::uint32_t>& freqIn)
{
    const int n = static_cast<int>(freqIn.size());
    std::vector<std::uint32_t> freq = freqIn;
    std::vector<std::uint8_t> lengths(n, 0);
    for (;;) {
        struct Node { std::uint64_t weight; int left, right; };
        std::vector<Node> nodes;
        using Item = std::pair<std::uint64_t, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
        for (int s = 0; s < n; ++s) {
            if (freq[s]) {
                nodes.push_back({freq[s], -1, s});
                heap.push({freq[s], static_cast<int>(nodes.size()) - 1});
            }
        }
        if (nodes.size() < 2)
            return lengths;  // the caller sends a lone symbol without a code
        while (heap.size() > 1) {
            const Item a = heap.top();
            heap.pop();
            const Item b = heap.top();
            heap.pop();
            nodes.push_back({a.first + b.first, a.second, b.second});
            heap.push({a.first + b.first, static_cast<int>(nodes.size()) - 1});
        }
        std::fill(lengths.begin(), lengths.end(), 0);
        int deepest = 0;
        std::vector<std::pair<int, int>> stack{{heap.top().second, 0}};
        while (!stack.empty()) {
            auto [i, depth] = stack.back();
            stack.pop_back();
            if (nodes[i].left < 0) {
                lengths[nodes[i].right] = static_cast<std::uint8_t>(depth);
                deepest = std::max(deepest, depth);
            } else {
                stack.push_back({nodes[i].left, depth + 1});
                stack.push_back({nodes[i].right, depth + 1});
            }
        }
        if (deepest <= kMaxCodeLength)
            return lengths;
        // Flatten the distribution until the deepest code fits.
        for (auto& f : freq)
            if (f)
                f = std::max<std::uint32_t>(1, f >> 1);
    }
}

// Canonical codes: shorter codes first, equal lengths in symbol order.
std::vector<std::uint16_t> canonicalCodes(const std::vector<std::uint8_t>& lengths)
{
    std::array<unsigned, kMaxCodeLength + 2> count{};
    for (auto l : lengths)
        ++count[l];
    count[0] = 0;
    std::array<unsigned, kMaxCodeLength + 2> next{};
    unsigned code = 0;
    for (int l = 1; l <= kMaxCodeLength; ++l) {
        code = (code + count[l - 1]) << 1;
        next[l] = code;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s])
            codes[s] = static_cast<std::uint16_t>(next[lengths[s]]++);
    return codes;
}

int usedSymbols(const std::vector<std::uint32_t>& freq, int& lone)
{
    int used = 0;
    lone = 0;
    for (std::size_t s = 0; s < freq.size(); ++s)
        if (freq[s]) {
            ++used;
            lone = static_cast<int>(s);
        }
    return used;
}

// ---- bit output, most significant bit first ----

class BitWriter {
public:
    explicit BitWriter(QIODevice& out) : out_(out) {}

    void put(int bits, unsigned value)
    {
        if (bits == 0)
            return;
        acc_ = (acc_ << bits) | (value & ((1u << bits) - 1));
        pending_ += bits;
        while (pending_ >= 8) {
            buffer_.append(static_cast<char>(acc_ >> (pending_ - 8)));
            pending_ -= 8;
        }
        acc_ &= (1u << pending_) - 1;
        if (buffer_.size() >= 1 << 16)
            flush();
    }

    void padToByte()
    {
        if (pending_)
            put(8 - pending_, 0);
    }

    void flush()
    {
        if (buffer_.isEmpty())
            return;
        if (out_.write(buffer_) != buffer_.size())
            throw writeFailure(out_);
        total_ += buffer_.size();
        buffer_.clear();
    }

    qint64 total() const { return total_ + buffer_.size(); }

private:
    QIODevice& out_;
    QByteArray buffer_;
    unsigned acc_ = 0;
    int pending_ = 0;
    qint64 total_ = 0;
};

}  // namespace

// ---- encoder ----

struct Lh5Encoder::State {
    explicit State(QIODevice& out) : bits(out) {}

    BitWriter bits;
    std::vector<std::uint8_t> buf = std::vector<std::uint8_t>(kBufferSize);
    qint64 base = 0;      // stream position of buf[0]
    std::size_t size = 0; // bytes held in buf
    qint64 pos = 0;       // next position to code
    qint64 hashedUpTo = 0;
    std::vector<qint64> head = std::vector<qint64>(1 << kHashBits, -1);
    std::vector<qint64> prev = std::vector<qint64>(kWindow, -1);
    std::vector<std::uint16_t> symbols;
    std::vector<std::uint16_t> distances;  // distance - 1, one per match
    bool finished = false;

    qint64 end() const { return base + static_cast<qint64>(size); }
    std::uint8_t at(qint64 p) const { return buf[static_cast<std::size_t>(p - base)]; }

    unsigned hashAt(qint64 p) const
    {
        return ((unsigned(at(p)) << 10) ^ (unsigned(at(p + 1)) << 5) ^ at(p + 2)) & ((1u << kHashBits) - 1);
    }

    void insertUpTo(qint64 p)
    {
        for (; hashedUpTo < p; ++hashedUpTo) {
            if (hashedUpTo + 2 >= end())
                continue;
            const unsigned h = hashAt(hashedUpTo);
            prev[hashedUpTo & (kWindow - 1)] = head[h];
            head[h] = hashedUpTo;
        }
    }

    int longestMatch(qint64 p, int& distance) const
    {
        const int avail = static_cast<int>(std::min<qint64>(kMaxMatch, end() - p));
        if (avail < kThreshold)
            return 0;
        const std::uint8_t* here = &buf[static_cast<std::size_t>(p - base)];
        int best = 0;
        qint64 cand = head[hashAt(p)];
        for (int chain = kMaxChain; cand >= 0 && p - cand <= kMaxDistance && cand >= base && chain > 0; --chain) {
            const std::uint8_t* there = &buf[static_cast<std::size_t>(cand - base)];
            if (there[best] == here[best] && there[0] == here[0]) {
                int l = 0;
                while (l < avail && there[l] == here[l])
                    ++l;
                if (l > best) {
                    best = l;
                    distance = static_cast<int>(p - cand);
                    if (l == avail)
                        break;
                }
            }
            cand = prev[cand & (kWindow - 1)];
        }
        return best >= kThreshold ? best : 0;
    }

    void emitLiteral(std::uint8_t c)
    {
        symbols.push_back(c);
        if (symbols.size() >= kBlockSymbols)
            writeBlock();
    }

    void emitMatch(int length, int distance)
    {
        symbols.push_back(static_cast<std::uint16_t>(length - kThreshold + 256));
        distances.push_back(static_cast<std::uint16_t>(distance - 1));
        if (symbols.size() >= kBlockSymbols)
            writeBlock();
    }

    void code(bool final)
    {
        const qint64 keep = final ? 0 : kMaxMatch + 1;
        while (end() - pos > keep) {
            insertUpTo(pos);
            int distance = 0;
            const int length = longestMatch(pos, distance);
            insertUpTo(pos + 1);
            if (length == 0) {
                emitLiteral(at(pos));
                ++pos;
                continue;
            }
            if (length < kLazyBelow && pos + 1 < end()) {
                int nextDistance = 0;
                if (longestMatch(pos + 1, nextDistance) > length) {
                    emitLiteral(at(pos));
                    ++pos;
                    continue;
                }
            }
            emitMatch(length, distance);
            pos += length;
        }
    }

    void compact()
    {
        const qint64 keepFrom = std::max(base, pos - kWindow);
        const std::size_t drop = static_cast<std::size_t>(keepFrom - base);
        std::memmove(buf.data(), buf.data() + drop, size - drop);
        size -= drop;
        base = keepFrom;
    }

    void writeLengths(const std::vector<std::uint8_t>& lengths, int bitsForCount, int special)
    {
        int n = static_cast<int>(lengths.size());
        while (n > 0 && lengths[n - 1] == 0)
            --n;
        bits.put(bitsForCount, n);
        int i = 0;
        while (i < n) {
            const int k = lengths[i++];
            if (k <= 6)
                bits.put(3, k);
            else
                bits.put(k - 3, (1u << (k - 3)) - 2);
            if (i == special) {
                while (i < 6 && i < n && lengths[i] == 0)
                    ++i;
                bits.put(2, (i - 3) & 3);
            }
        }
    }

    // The literal/length code lengths go out as symbols of a small code:
    // 0 one zero, 1 three to eighteen zeros, 2 twenty or more, k+2 length k.
    template <class Fn>
    static void walkCodeLengths(const std::vector<std::uint8_t>& cLen, Fn&& fn)
    {
        int n = kNC;
        while (n > 0 && cLen[n - 1] == 0)
            --n;
        int i = 0;
        while (i < n) {
            const int k = cLen[i++];
            if (k != 0) {
                fn(k + 2, 0, 0);
                continue;
            }
            int run = 1;
            while (i < n && cLen[i] == 0) {
                ++i;
                ++run;
            }
            if (run <= 2) {
                for (int j = 0; j < run; ++j)
                    fn(0, 0, 0);
            } else if (run <= 18) {
                fn(1, 4, run - 3);
            } else if (run == 19) {
                fn(0, 0, 0);
                fn(1, 4, 15);
            } else {
                fn(2, kCBits, run - 20);
            }
        }
    }

    void writeBlock()
    {
        if (symbols.empty())
            return;
        std::vector<std::uint32_t> cFreq(kNC, 0), pFreq(kNP5, 0);
        std::size_t m = 0;
        for (auto s : symbols) {
            ++cFreq[s];
            if (s >= 256)
                ++pFreq[bitLength(distances[m++])];
        }
        bits.put(16, static_cast<unsigned>(symbols.size()));

        int lone = 0;
        std::vector<std::uint8_t> cLen(kNC, 0);
        std::vector<std::uint16_t> cCode(kNC, 0);
        if (usedSymbols(cFreq, lone) >= 2) {
            cLen = codeLengths(cFreq);
            cCode = canonicalCodes(cLen);
            std::vector<std::uint32_t> tFreq(kNT, 0);
            walkCodeLengths(cLen, [&](int sym, int, int) { ++tFreq[sym]; });
            int tLone = 0;
            std::vector<std::uint8_t> tLen(kNT, 0);
            if (usedSymbols(tFreq, tLone) >= 2) {
                tLen = codeLengths(tFreq);
                writeLengths(tLen, kTBits, 3);
            } else {
                bits.put(kTBits, 0);
                bits.put(kTBits, tLone);
            }
            const auto tCode = canonicalCodes(tLen);
            int n = kNC;
            while (n > 0 && cLen[n - 1] == 0)
                --n;
            bits.put(kCBits, n);
            walkCodeLengths(cLen, [&](int sym, int extraBits, int extra) {
                bits.put(tLen[sym], tCode[sym]);
                bits.put(extraBits, extra);
            });
        } else {
            bits.put(kTBits, 0);
            bits.put(kTBits, 0);
            bits.put(kCBits, 0);
            bits.put(kCBits, lone);
        }

        std::vector<std::uint8_t> pLen(kNP5, 0);
        if (usedSymbols(pFreq, lone) >= 2) {
            pLen = codeLengths(pFreq);
            writeLengths(pLen, kPBits5, -1);
        } else {
            bits.put(kPBits5, 0);
            bits.put(kPBits5, lone);
        }
        const auto pCode = canonicalCodes(pLen);

        m = 0;
        for (auto s : symbols) {
            bits.put(cLen[s], cCode[s]);
            if (s >= 256) {
                const unsigned d = distances[m++];
                const int pc = bitLength(d);
                bits.put(pLen[pc], pCode[pc]);
                if (pc > 1)
                    bits.put(pc - 1, d & ((1u << (pc - 1)) - 1));
            }
        }
        symbols.clear();
        distances.clear();
    }
};

Lh5Encoder::Lh5Encoder(QIODevice& out) : d(std::make_unique<State>(out)) {}

Lh5Encoder::~Lh5Encoder() = default;

void Lh5Encoder::write(const char* data, qint64 size)
{
    while (size > 0) {
        if (d->size == d->buf.size())
            d->compact();
        const std::size_t n = std::min<std::size_t>(d->buf.size() - d->size, static_cast<std::size_t>(size));
        std::memcpy(d->buf.data() + d->size, data, n);
        d->size += n;
        data += n;
        size -= static_cast<qint64>(n);
        d->code(false);
    }
}

void Lh5Encoder::finish()
{
    if (d->finished)
        return;
    d->code(true);
    d->writeBlock();
    d->bits.padToByte();
    d->bits.flush();
    d->finished = true;
}

qint64 Lh5Encoder::bytesOut() const { return d->bits.total(); }

// ---- decoder ----

namespace {

QString corrupt() { return QStringLiteral("圧縮データが壊れています。"); }

class BitReader {
public:
    BitReader(QIODevice& in, qint64 size) : in_(in), remaining_(size) {}

    unsigned get(int bits)
    {
        if (bits == 0)
            return 0;
        while (pending_ < bits) {
            acc_ = (acc_ << 8) | nextByte();
            pending_ += 8;
        }
        pending_ -= bits;
        const unsigned v = (acc_ >> pending_) & ((1u << bits) - 1);
        acc_ &= (1u << pending_) - 1;
        return v;
    }

    unsigned bit() { return get(1); }

private:
    unsigned nextByte()
    {
        if (pos_ == len_) {
            if (remaining_ <= 0) {
                // A coder pads the last byte only; reading further means
                // the data ended before the file did.
                if (++overrun_ > 4)
                    throw LhaError(corrupt());
                return 0;
            }
            const qint64 want = std::min<qint64>(remaining_, sizeof(buf_));
            const qint64 got = in_.read(buf_, want);
            if (got <= 0)
                throw LhaError(QStringLiteral("書庫が途中で切れています。"));
            remaining_ -= got;
            pos_ = 0;
            len_ = static_cast<int>(got);
        }
        return static_cast<unsigned char>(buf_[pos_++]);
    }

    QIODevice& in_;
    qint64 remaining_;
    char buf_[1 << 15];
    int pos_ = 0;
    int len_ = 0;
    unsigned acc_ = 0;
    int pending_ = 0;
    int overrun_ = 0;
};

class HuffmanDecoder {
public:
    void setLone(int symbol) { lone_ = symbol; }

    void build(const std::vector<std::uint8_t>& lengths)
    {
        lone_ = -1;
        count_.fill(0);
        for (auto l : lengths)
            ++count_[l];
        count_[0] = 0;
        int left = 1;
        for (int l = 1; l <= kMaxCodeLength; ++l) {
            left = (left << 1) - count_[l];
            if (left < 0)
                throw LhaError(corrupt());
        }
        std::array<int, kMaxCodeLength + 2> offset{};
        for (int l = 1; l <= kMaxCodeLength; ++l)
            offset[l + 1] = offset[l] + count_[l];
        symbols_.assign(lengths.size(), 0);
        for (std::size_t s = 0; s < lengths.size(); ++s)
            if (lengths[s])
                symbols_[offset[lengths[s]]++] = static_cast<std::uint16_t>(s);
    }

    int decode(BitReader& in) const
    {
        if (lone_ >= 0)
            return lone_;
        int code = 0, first = 0, index = 0;
        for (int l = 1; l <= kMaxCodeLength; ++l) {
            code |= static_cast<int>(in.bit());
            const int count = count_[l];
            if (code - first < count)
                return symbols_[index + code - first];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        throw LhaError(corrupt());
    }

private:
    int lone_ = -1;
    std::array<int, kMaxCodeLength + 2> count_{};
    std::vector<std::uint16_t> symbols_;
};

void readLengths(BitReader& in, int symbols, int bitsForCount, int special, HuffmanDecoder& out)
{
    const int n = static_cast<int>(in.get(bitsForCount));
    if (n == 0) {
        const int lone = static_cast<int>(in.get(bitsForCount));
        if (lone >= symbols)
            throw LhaError(corrupt());
        out.setLone(lone);
        return;
    }
    if (n > symbols)
        throw LhaError(corrupt());
    std::vector<std::uint8_t> lengths(symbols, 0);
    int i = 0;
    while (i < n) {
        int c = static_cast<int>(in.get(3));
        if (c == 7) {
            while (in.bit()) {
                if (++c > kMaxCodeLength)
                    throw LhaError(corrupt());
            }
        }
        lengths[i++] = static_cast<std::uint8_t>(c);
        if (i == special) {
            int skip = static_cast<int>(in.get(2));
            while (skip-- > 0 && i < symbols)
                lengths[i++] = 0;
        }
    }
    out.build(lengths);
}

void readCodeLengths(BitReader& in, const HuffmanDecoder& t, HuffmanDecoder& out)
{
    const int n = static_cast<int>(in.get(kCBits));
    if (n == 0) {
        const int lone = static_cast<int>(in.get(kCBits));
        if (lone >= kNC)
            throw LhaError(corrupt());
        out.setLone(lone);
        return;
    }
    if (n > kNC)
        throw LhaError(corrupt());
    std::vector<std::uint8_t> lengths(kNC, 0);
    int i = 0;
    while (i < n) {
        const int c = t.decode(in);
        if (c <= 2) {
            const int run = c == 0 ? 1 : c == 1 ? static_cast<int>(in.get(4)) + 3
                                                : static_cast<int>(in.get(kCBits)) + 20;
            if (i + run > kNC)
                throw LhaError(corrupt());
            i += run;
        } else {
            lengths[i++] = static_cast<std::uint8_t>(c - 2);
        }
    }
    out.build(lengths);
}

}  // namespace

void lh5Decode(QIODevice& in, qint64 compressedSize, qint64 originalSize, int dictionaryBits,
               const ByteSink& sink)
{
    if (dictionaryBits < 13 || dictionaryBits > 16)
        throw LhaError(corrupt());
    const int np = dictionaryBits + 1;
    const int pBits = dictionaryBits == 13 ? kPBits5 : 5;
    const std::size_t mask = (std::size_t(1) << dictionaryBits) - 1;
    // Bytes before the start of the stream read as spaces, as LHA coders
    // have always assumed.
    std::vector<char> ring(mask + 1, ' ');
    std::size_t r = 0;
    std::vector<char> out;
    out.reserve(1 << 16);
    auto put = [&](char c) {
        ring[r] = c;
        r = (r + 1) & mask;
        out.push_back(c);
        if (out.size() == out.capacity()) {
            sink(out.data(), static_cast<qint64>(out.size()));
            out.clear();
        }
    };

    BitReader bits(in, compressedSize);
    HuffmanDecoder t, c, p;
    unsigned blockLeft = 0;
    qint64 remaining = originalSize;
    while (remaining > 0) {
        if (blockLeft == 0) {
            blockLeft = bits.get(16);
            if (blockLeft == 0)
                throw LhaError(corrupt());
            readLengths(bits, kNT, kTBits, 3, t);
            readCodeLengths(bits, t, c);
            readLengths(bits, np, pBits, -1, p);
        }
        --blockLeft;
        const int sym = c.decode(bits);
        if (sym < 256) {
            put(static_cast<char>(sym));
            --remaining;
            continue;
        }
        const int length = sym - 256 + kThreshold;
        int pc = p.decode(bits);
        unsigned distance = pc == 0 ? 0 : (1u << (pc - 1)) + bits.get(pc - 1);
        if (length > remaining)
            throw LhaError(corrupt());
        std::size_t from = (r - distance - 1) & mask;
        for (int k = 0; k < length; ++k) {
            put(ring[from]);
            from = (from + 1) & mask;
        }
        remaining -= length;
    }
    if (!out.empty())
        sink(out.data(), static_cast<qint64>(out.size()));
}

}  // namespace wd::lha
