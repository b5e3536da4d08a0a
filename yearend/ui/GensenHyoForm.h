// The withholding slip on blank A4 landscape paper, two slips a sheet: the
// statutory form drawn whole in code twice (left and right half, 148.5 mm
// apart), each half switched to its copy before it is filled, and the run
// of the slips from the chosen employees to the access log.
#pragma once

#include "foundation/printing/gReport.h"
#include "yearend/uGensenHyo2016.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

namespace wd::yearend {

// The form of one run. The run's data is read before the form is built; the
// report only fills the halves of its sheets from it, as often as it is laid
// out (a preview rendered again, or printed from the preview, starts again
// from the first sheet).
class TGensenForm {
public:
    TGensenForm(std::vector<int> keys, QHash<int, TGensenData> data, TGensenRun run, TEraTable eras);
    TGensenForm(const TGensenForm&) = delete;
    TGensenForm& operator=(const TGensenForm&) = delete;

    // Builds the report into MyReport (pcMakeForm). Raises
    // engine::YearEndRuleError for a tax year without rules.
    void pcMakeForm();

    // Sets a half to its copy: captions, shown, hidden and greyed shapes.
    void pcSetZeimusyo(int half) { setCopy(half, ctZeimusyo); }
    void pcSetJyukyusya(int half) { setCopy(half, ctJyukyusya); }
    void pcSetSichoson(int half) { setCopy(half, ctSichoson); }

    // Sheets laid out by the last pass, for the tests.
    int SheetsMade() const { return made_; }

    // The sizes of the form.
    static constexpr double SlipLeft = 10.0;
    static constexpr double SlipPitch = 148.5;
    static constexpr double SlipTop = 16.5;
    static constexpr double SlipWidth = 132.5;
    static constexpr double SlipHeight = 182.0;

private:
    struct Cell {
        TQRLabel* label = nullptr;
        report::VerticalText* vertical = nullptr;
        double size = 0;
    };
    enum Layer { ShownUnlessRecipient, TaxOfficeOnly, TownOnly, CoverOnRecipient, CoverUnlessTown, Layers };
    void drawHalf(int half);
    void setCopy(int half, int copy);
    void fill(int half, const TFormPage& page);

    std::vector<int> keys_;
    QHash<int, TGensenData> data_;
    TGensenRun run_;
    TEraTable eras_;
    std::vector<TGensenSheet> sheets_;
    QHash<QString, Cell> cells_[2];
    std::vector<report::Shape*> layers_[2][Layers];
    size_t next_ = 0;
    int made_ = 0;
};

// The run after the dialog: result 1 prints, 6 previews; keys in the
// dialog's list order. Who is chosen but gets no slip is named after the
// output. True when the slips were output; the access log then has a row
// per kind of number ticked. False after a cancel, an error, a failed
// recalculation (nothing kept) or nothing to print.
bool funcGensenhyoRun(const QList<int>& keys, const TGensenChoice& choice, int result);

}  // namespace wd::yearend
