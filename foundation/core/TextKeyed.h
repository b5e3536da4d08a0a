// Values kept by a text's identity rather than by its contents, for texts
// a run asks about again and again (formula texts, their operand codes)
// whose hashing costs more than what is kept. A text kept here keeps its
// buffer alive, and a shared buffer is never written in place: a text on
// the same buffer with the same length is the same text. A text made
// afresh with the same contents is another text, and is kept again.
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <utility>

namespace wd {

template <class T, std::size_t N = 256>
class TextKeyed {
public:
    const T* find(const QString& text) const
    {
        const Slot& s = slots_[slotOf(text)];
        return s.filled && s.text.constData() == text.constData() && s.text.size() == text.size() ? &s.value
                                                                                                  : nullptr;
    }
    const T& keep(const QString& text, T value)
    {
        Slot& s = slots_[slotOf(text)];
        s.text = text;
        s.value = std::move(value);
        s.filled = true;
        return s.value;
    }
    void clear() { slots_.fill(Slot()); }

private:
    struct Slot {
        QString text;
        T value{};
        bool filled = false;
    };
    static std::size_t slotOf(const QString& text)
    {
        // Texts lie a few bytes apart: every bit of the address counts.
        const auto at = quint64(reinterpret_cast<quintptr>(text.constData()));
        return std::size_t((at * 0x9E3779B97F4A7C15ull) >> 32) % N;
    }
    std::array<Slot, N> slots_{};
};

}  // namespace wd
