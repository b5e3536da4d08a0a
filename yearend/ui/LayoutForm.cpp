/*
 * Turns a parsed layout file into lines and labels on a report band and returns pointers to the
 * labels that change from copy to copy. The caller fills those labels before each print and can
 * blank them with Clear. Two dialects are handled: B keeps fixed, bound and slot records in
 * separate lists, while the other mixes them in one list and tells them apart by Kind.
 */
#include "yearend/ui/LayoutForm.h"

namespace wd::yearend {

namespace {

// The file's alignment (0 left, 1 centred, 2 right) as the builder's
// (0 left, 1 right, 2 centred).
int alignmentOf(int align)
{
    return align == 1 ? 2 : align == 2 ? 1 : 0;
}

TQRLabel* text(TQRBand* band, const QString& t, double x, double y, int size, int align)
{
    TQRLabel* l = nullptr;
    procQRLabel(band, l, t, x, y, 0, true, alignmentOf(align), size, 0);
    return l;
}

}  // namespace

// Slots may hold null and are tested; Bound is only ever filled with labels just made. Fixed texts
// are not touched.
void TLayoutCopy::Clear() const
{
    for (TQRLabel* l : Slots)
        if (l)
            l->text.clear();
    for (const auto& [field, l] : Bound)
        l->text.clear();
}

TLayoutCopy procLayoutBuild(TQRBand* band, const TLayoutFile& file, const TLayoutBuild& how)
{
    const bool b = how.Dialect == TLayoutDialect::B;
    TLayoutCopy copy;
    // Draws one unchanging record and returns a label only for plain text; lines, spread text and
    // vertical text give null. Only B honours Hidden, the length -1 and the thick bar for Size 1:
    // there a horizontal line of Measure -1 with FullWidth 170 comes out 170 long.
    const auto fixed = [&](const TMyRec& r) -> TQRLabel* {
        if (b && r.Hidden != 0)
            return nullptr;
        const double x = how.Dx + r.X, y = how.Dy + r.Y;
        TQRPrintable* s = nullptr;
        switch (r.Kind) {
        case 0:
        case 1: {
            const bool across = r.Kind == 0;
            double length = r.Measure;
            if (b && length == -1)
                length = across ? how.FullWidth : how.FullHeight;
            const bool bar = b && r.Size == 1;
            procQRLine(band, s, bar ? 0 : ThinPenWidth, x, y, across ? length : 0, across ? 0 : length, 0,
                       bar ? ThickBarWidth : 0, 0, across ? 3 : 2, bar ? 2 : 1);
            return nullptr;
        }
        case 2:
            // Spreading needs at least two characters to put space between; a single one is placed
            // as plain text.
            if (how.Spread && r.Measure != 0 && r.Text.size() >= 2) {
                procQRLabelKintou(band, r.Text, r.Size, x, y, r.Measure, 0);
                return nullptr;
            }
            return text(band, r.Text, x, y, r.Size, r.Align);
        case 3:
            if (how.Vertical)
                procQRLabelTate(band, r.Text, r.Size, x, y, 0, r.Measure, 0);
            return nullptr;
        default:
            return nullptr;
        }
    };
    if (!b) {
        copy.Slots.assign(size_t(std::max(file.N3, 0)), nullptr);
        // Runs parallel to file.Fixed, because SlotRecords names a slot's label by its record's
        // index there. A negative index leaves the slot null.
        std::vector<TQRLabel*> labels(file.Fixed.size(), nullptr);
        for (size_t i = 0; i < file.Fixed.size(); ++i) {
            const TMyRec& r = file.Fixed[i];
            if (r.Kind == 4) {
                copy.Bound.emplace_back(r.Text, text(band, QString(), how.Dx + r.X, how.Dy + r.Y, r.Size, r.Align));
            } else if (r.Kind == 5) {
                labels[i] = text(band, QString(), how.Dx + r.X, how.Dy + r.Y, r.Size, r.Align);
            } else if (TQRLabel* l = fixed(r); l && r.Kind == 2 && r.Text == QStringLiteral("還付額")) {
                copy.Refund.push_back(l);
            }
        }
        const std::vector<int> placed = file.SlotRecords();
        for (size_t s = 0; s < placed.size(); ++s)
            if (placed[s] >= 0)
                copy.Slots[s] = labels[size_t(placed[s])];
        return copy;
    }
    for (const TMyRec& r : file.Fixed)
        fixed(r);
    for (const TMyRec& r : file.Bound)
        copy.Bound.emplace_back(r.Text, text(band, QString(), how.Dx + r.X, how.Dy + r.Y, r.Size, r.Align));
    for (const TMyRec& r : file.Labels)
        copy.Slots.push_back(text(band, QString(), how.Dx + r.X, how.Dy + r.Y, r.Size, r.Align));
    // Slots ends up N3 long: with N3 = 5 and three labels the last two are null, and labels beyond
    // N3 stay on the band but are no longer reachable here. The max stops a negative N3 from
    // turning into a huge size.
    copy.Slots.resize(size_t(std::max(file.N3, 0)), nullptr);
    return copy;
}

}  // namespace wd::yearend
